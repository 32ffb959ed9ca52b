/*
 * Plays effects and button sounds through a SoundController wired by hand to two audio sources,
 * and checks the stored sound and vibration switches. Timing tests advance the world by amounts
 * chosen around the clip lengths, then read the audio system's play records or ask the source
 * whether it is still playing. The switch tests go through the preference store, and
 * ApplySoundSwitches carries the stored values over to source volumes and haptics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/sound/sound_controller.h"
#include "framework/sound/sound_switches.h"
#include "framework_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/haptics/haptics.h"
#include "platform/prefs/prefs.h"

namespace af {
namespace {

using aftest::FrameworkTest;

class SoundTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The controller's fields are filled directly here. The child object names matter, because
        // EffectPlays tells the sources apart by them.
        SceneObject& go = world.CreateObject("SoundController");
        sound = &go.AddComponent<SoundController>();
        sound->audioSource = &world.CreateObject("Effects", &go.transform()).AddComponent<AudioSource>();
        sound->buttonAudioSource =
            &world.CreateObject("Buttons", &go.transform()).AddComponent<AudioSource>();
        sound->general_button = std::make_shared<AudioClip>("general_button", 0.2f);
    }
    void TearDown() override {
        // The world has to go before the base fixture is torn down. After this line both world and
        // sound refer to destroyed objects.
        owned.reset();
        FrameworkTest::TearDown();
    }
    // The clips the effect source started, in order, with "(loop)" for looping ones.
    std::vector<std::string> EffectPlays() {
        // Button sounds come from the source named Buttons and are left out, so tests can compare
        // the whole list exactly.
        std::vector<std::string> out;
        for (const AudioPlayRecord& r : world.System<AudioSystem>().plays())
            if (r.source == "Effects") out.push_back(r.clip + (r.loop ? " (loop)" : ""));
        return out;
    }
    // Members are initialised in declaration order, so owned must stay above world, which is bound
    // to the object it holds.
    std::unique_ptr<World> owned = std::make_unique<World>();
    World& world = *owned;
    SoundController* sound = nullptr;
    ClipRef start = std::make_shared<AudioClip>("start", 0.5f);
    ClipRef loop = std::make_shared<AudioClip>("loop", 1.0f);
    ClipRef end = std::make_shared<AudioClip>("end", 0.3f);
};

TEST_F(SoundTest, ThreePartEffectPlaysStartThenLoopsUntilTheEnd) {
    sound->PlayStartAudioClip({start, loop, end});
    // At 0.4 s the 0.5 s start clip is still playing; the next 0.2 s brings the total to 0.6 s,
    // past its end.
    world.RunFor(0.4f);
    EXPECT_EQ(EffectPlays(), (std::vector<std::string>{"start"}));
    // isEnd is true while the effect is running and turns false once the end part is requested,
    // the reverse of what the name suggests.
    EXPECT_TRUE(sound->isEnd);
    world.RunFor(0.2f);  // the start part is over
    EXPECT_EQ(EffectPlays(), (std::vector<std::string>{"start", "loop (loop)"}));
    world.RunFor(3.0f);
    EXPECT_TRUE(sound->audioSource->isPlaying());
    sound->PlayEndAudioClip();
    EXPECT_FALSE(sound->isEnd);
    EXPECT_EQ(EffectPlays(), (std::vector<std::string>{"start", "loop (loop)", "end"}));
    // The end clip lasts 0.3 s, so after 0.5 s the source must have fallen silent.
    world.RunFor(0.5f);
    EXPECT_FALSE(sound->audioSource->isPlaying());
}

TEST_F(SoundTest, EndingBeforeTheFirstPartIsOverKeepsTheLoopFromStarting) {
    sound->PlayStartAudioClip({start, loop, end});
    world.RunFor(0.2f);
    sound->PlayEndAudioClip();
    // The start clip would have finished 0.3 s into this wait. A loop still pending from
    // PlayStartAudioClip would therefore show up in the list.
    world.RunFor(2.0f);
    EXPECT_EQ(EffectPlays(), (std::vector<std::string>{"start", "end"}));
}

TEST_F(SoundTest, AOneClipListPlaysOnceAndEndingItStopsTheSource) {
    sound->PlayStartAudioClip({loop});
    // The clip lasts 1.0 s: it is half played here, and the 0.6 s below takes the total to 1.1 s.
    // The record has no loop mark, so a single clip is not repeated, even one named loop.
    world.RunFor(0.5f);
    EXPECT_TRUE(sound->audioSource->isPlaying());
    world.RunFor(0.6f);
    EXPECT_EQ(EffectPlays(), (std::vector<std::string>{"loop"}));
    EXPECT_FALSE(sound->audioSource->isPlaying());
    sound->PlayStartAudioClip({loop});
    world.RunFor(0.2f);
    sound->PlayEndAudioClip();
    EXPECT_FALSE(sound->audioSource->isPlaying());
    // Two parts: the end also only stops.
    sound->PlayStartAudioClip({start, loop});
    // 0.6 s is past the 0.5 s first clip, so the stop is asked for during the second part.
    world.RunFor(0.6f);
    sound->PlayEndAudioClip();
    EXPECT_FALSE(sound->audioSource->isPlaying());
}

TEST_F(SoundTest, AnEmptyListPlaysNothing) {
    sound->PlayStartAudioClip({});
    world.RunFor(1.0f);
    EXPECT_TRUE(EffectPlays().empty());
    EXPECT_TRUE(sound->tempClip.empty());
}

TEST_F(SoundTest, OneShotsOverlapAndTheEffectSourceReplaces) {
    // Both calls come without a frame between them, so the second press has to sound while the
    // first is still going.
    sound->PlayButtonAudio(sound->general_button);
    sound->PlayButtonAudio(sound->general_button);
    EXPECT_EQ(world.System<AudioSystem>().PlayCount("general_button"), 2);
    sound->PlayAudioClip(loop, true);
    sound->PlayAudioClip(start, false);
    // The replacing clip is 0.5 s long and does not loop. Had the looping clip survived, the
    // source would still be playing at 0.6 s.
    world.RunFor(0.6f);
    EXPECT_FALSE(sound->audioSource->isPlaying());  // the looping clip was replaced
}

TEST_F(SoundTest, MuteSetsBothSourcesVolumes) {
    sound->MuteAudio(false);
    EXPECT_EQ(sound->audioSource->volume(), 0.0f);
    EXPECT_EQ(sound->buttonAudioSource->volume(), 0.0f);
    sound->MuteAudio(true);  // true means audible
    EXPECT_EQ(sound->audioSource->volume(), 1.0f);
    EXPECT_EQ(sound->buttonAudioSource->volume(), 1.0f);
}

TEST_F(SoundTest, ButtonFeedbackIsTheButtonClipAndAMediumPulse) {
    // No controller is passed in, so ButtonFeedback has to find the one in the world by itself.
    ButtonFeedback();
    EXPECT_EQ(world.System<AudioSystem>().PlayCount("general_button"), 1);
    ASSERT_EQ(haptics::RecordedPulses().size(), 1u);
    EXPECT_EQ(haptics::RecordedPulses()[0].type, haptics::HapticTypes::MediumImpact);
}

TEST_F(SoundTest, ClipsAreFoundByTheirFieldNames) {
    AudioSystem& audio = world.System<AudioSystem>();
    // LoadClips matches registered clip names against field names. A list field is filled from the
    // names ending in _start, _loop and _end, in that order, so index 1 is the loop. A field with
    // no registered clip, such as melting, stays null.
    audio.RegisterClip(std::make_shared<AudioClip>("挖掘", 2.0f));
    audio.RegisterClip(std::make_shared<AudioClip>("洗涤_start", 0.5f));
    audio.RegisterClip(std::make_shared<AudioClip>("洗涤_loop", 1.0f));
    audio.RegisterClip(std::make_shared<AudioClip>("洗涤_end", 0.5f));
    audio.RegisterClip(std::make_shared<AudioClip>("sale_success", 0.5f));
    sound->LoadClips(audio);
    ASSERT_NE(sound->挖掘, nullptr);
    EXPECT_EQ(sound->挖掘->name(), "挖掘");
    ASSERT_EQ(sound->洗涤.size(), 3u);
    EXPECT_EQ(sound->洗涤[1]->name(), "洗涤_loop");
    EXPECT_NE(sound->sale_success, nullptr);
    EXPECT_EQ(sound->melting, nullptr);
}

TEST_F(SoundTest, FirstRunSwitchesReadOnAndStoreOne) {
    PrefStore& prefs = prefs::Default();
    // The defaults are only exercised if the key is absent, hence the assertion before the first
    // read. That read also writes: IsAudio and IsVibrate store 1 when nothing is there, and the -1
    // fallback below would reveal a value that was not stored.
    ASSERT_FALSE(prefs.HasKey(kIsAudioKey));
    EXPECT_TRUE(IsAudio());
    EXPECT_TRUE(IsVibrate());
    EXPECT_EQ(prefs.GetInt(kIsAudioKey, -1), 1);
    EXPECT_EQ(prefs.GetInt(kIsVibrateKey, -1), 1);
    EXPECT_FALSE(prefs.dirty());  // written to the store's file at once
}

TEST_F(SoundTest, ASwitchIsOnExactlyWhenItsValueIsOne) {
    PrefStore& prefs = prefs::Default();
    // 2 is non-zero yet reads as off, so the switch is a comparison with 1 and not a truth test.
    prefs.SetInt(kIsAudioKey, 2);
    EXPECT_FALSE(IsAudio());
    SetAudio(true);
    EXPECT_TRUE(IsAudio());
    SetVibrate(false);
    EXPECT_FALSE(IsVibrate());
    EXPECT_EQ(prefs.GetInt(kIsVibrateKey, -1), 0);
    // Applying: sound on, vibration off.
    ApplySoundSwitches(sound);
    EXPECT_EQ(sound->audioSource->volume(), 1.0f);
    EXPECT_FALSE(haptics::HapticsActive());
    // With vibration off, the same call that records a medium pulse in the earlier test records
    // none.
    ButtonFeedback();
    EXPECT_TRUE(haptics::RecordedPulses().empty());
}

}  // namespace
}  // namespace af
