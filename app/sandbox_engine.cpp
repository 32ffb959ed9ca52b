// `antfoundry --sandbox engine`: a few objects, a routine, a tween sequence, a button pressed by a
// scripted pointer and the sound it plays, each printing what it does on the frame it does it.
#include <cstdio>
#include <string>

#include "app/sandbox.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/input/scripted_input.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"

namespace {

// Plays a short scripted scene in fixed steps of 0.02 s and prints events with their frame number.
// RunEngineSandbox builds the objects, then owns the loop that moves time on. Foreman's routine
// starts the tween sequence and sleeps until that sequence's completion callback sets `landed`.
// The click handler only starts a sound; the loop learns of it afterwards from the audio system's
// list of plays and by polling the speaker.
void Say(af::World& world, const std::string& what) {
    std::printf("frame %lld: %s\n", static_cast<long long>(world.time().frameCount()), what.c_str());
}

std::string Pos(af::Vector3 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

// Watches the crate: waits, starts the lift, waits for it to land, reports.
class Foreman : public af::Behaviour {
public:
    af::Ref<af::Transform> crate;  // the crate may be destroyed while the routine waits
    bool landed = false;

    void Start() override {
        Say(world(), "foreman starts its routine");
        StartRoutine(Work());
    }

    // Control goes back to the world at a co_await, and the crate may be destroyed meanwhile, so
    // it is tested again after each wait; a missing crate ends the routine quietly.
    af::Routine Work() {
        co_await af::WaitSeconds{0.2f};
        if (!crate) co_return;
        Say(world(), "routine: 0.2 s waited, starting sequence 'lift'");
        StartLift();
        // Without the `!crate` half this would wait on `landed` alone, even with no crate left to
        // land.
        co_await af::WaitUntil{[this] { return landed || !crate; }};
        if (!crate) co_return;
        Say(world(), "routine: the crate has landed at " + Pos(crate->position()));
    }

    // The rise takes 1 s, the pause 0.3 s, and the turn and the joined descent share the next 0.5
    // s before the shake. Both moves are relative, +2 then -2, so the crate ends at its starting
    // height. The callbacks capture `this`, hence the link to this component.
    void StartLift() {
        af::World& w = world();
        af::Sequence s = af::Tweens::Sequence(w);
        s.SetId("lift");
        s.Append(af::Tweens::Move(*crate, {0, 2, 0}, 1.0f).SetRelative().SetId("up").OnComplete([&w, this] {
             if (crate) Say(w, "tween 'up' complete, crate at " + Pos(crate->position()));
         }))
            .AppendInterval(0.3f)
            .AppendCallback([&w] { Say(w, "callback after a 0.3 s interval"); })
            .Append(af::Tweens::Rotate(*crate, af::Vector3{0, 90, 0}, 0.5f).SetEase(af::Ease::Linear))
            .Join(af::Tweens::Move(*crate, {0, -2, 0}, 0.5f).SetRelative())
            .Append(af::Tweens::ShakeRotation(*crate, 0.3f, 5, 20, 10, true))
            .OnComplete([&w, this] {
                Say(w, "tween 'lift' complete");
                landed = true;
            })
            .SetLink(*this);
    }
};

}  // namespace

int RunEngineSandbox(af::World& world, int frames) {
    std::printf("engine sandbox: %d frames of 0.02 s\n", frames);

    af::SceneObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition({1, 0, 3});
    af::SceneObject& boss = world.CreateObject("Foreman");
    auto& foreman = boss.AddComponent<Foreman>();
    // Must be set before Work's 0.2 s wait is over (10 frames); a null crate there ends the
    // routine with no lift.
    foreman.crate = &crate.transform();
    std::printf("created '%s' at %s and '%s'\n", crate.name().c_str(),
                Pos(crate.transform().position()).c_str(), boss.name().c_str());

    // A button on a portrait canvas, tapped by a scripted pointer; its click plays a sound.
    auto& audio = world.System<af::AudioSystem>();
    audio.RegisterClip(af::AudioClip::Tone("general_button", 0.15f, 880));
    af::Canvas& canvas = af::UI::CreateCanvas(world, "UI_Canvas");
    af::Button& button =
        af::UI::CreateButton(world, "StartButton", canvas.transform(), {0, -600}, {400, 160});
    af::UI::CreateText(world, "Text", button.transform(), "<b>Start</b>", 60);
    auto& speaker = button.sceneObject().AddComponent<af::AudioSource>();
    button.onClick.AddListener([&] {
        Say(world, "button 'StartButton' clicked");
        speaker.PlayOneShot(audio.FindClip("general_button"));
    });
    // The press lands on the button's centre: 600 below the middle of a 1080 by 1920 canvas is
    // (540, 960 - 600). A run shorter than the 29 waited frames ends before the click.
    af::ScriptedInput::Attach(world).Wait(29).Press({540, 360}).Wait(2).Release();

    // Index of the first play not yet printed, so several sounds started in one step are reported
    // once each.
    size_t playsSeen = 0;
    bool wasPlaying = false;
    for (int i = 0; i < frames; ++i) {
        world.Step(0.02f);
        for (; playsSeen < audio.plays().size(); ++playsSeen)
            Say(world, "sound '" + audio.plays()[playsSeen].clip + "' plays on '" +
                           audio.plays()[playsSeen].source + "'");
        bool playing = speaker.isPlaying();
        if (wasPlaying && !playing) Say(world, "sound finished");
        wasPlaying = playing;
        if (world.time().frameCount() % 20 == 0)
            Say(world, "crate at " + Pos(crate.transform().position()) + ", " +
                           std::to_string(world.System<af::TweenSystem>().activeCount()) +
                           " tween(s) running");
    }
    std::printf("engine sandbox done after %lld frames\n", static_cast<long long>(world.time().frameCount()));
    return 0;
}
