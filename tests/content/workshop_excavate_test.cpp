// The excavation step played headless on the workshop's scene file through scripted pointer input: a
// hill chosen by tapping its button, poured by holding, then dug by holding on the ground; the player
// only holds, drags and presses buttons where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "burrow/runtime/burrow_master_runtime.h"
#include "burrow/system/burrow_system.h"
#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/terrain/terrain.h"
#include "platform/ui/rect_transform.h"
#include "terrain_holes.h"
#include "workshop/excavate/excavate.h"
#include "workshop/excavate/excavate_trigger.h"
#include "workshop/rinse/rinse.h"
#include "workshop/select/select_ant.h"
#include "workshop_scene_fixture.h"

namespace aftest {
namespace {

using namespace af;

// Chooses a hill through its button and pours it (holding on the scene until two seconds of metal
// have flowed, then Next), so the excavation starts the way it does in the game.
struct ExcavateScene {
    explicit ExcavateScene(uint64_t seed = 5) : w(seed) {
        if (!w.loaded || !w.player.Press("Button", 10)) return;
        if (!w.player.RunUntil([&] { return w.player.DrawnCenter("HideImage").has_value(); }, 5)) return;
        w.player.Hold(*w.player.DrawnCenter("HideImage"), 3.2f);
        if (!w.player.Press("NextButton", 3)) return;
        // The cast is still rising into the hill for a moment.
        w.player.RunFor(1.5f);
        excavate = w.world.FindObjectOfType<Excavate>();
        data = ModelManager::GetModel<ModelAllData>();
        const auto& key = data->ExcavateData().SelectIndex();
        hill = key ? w.world.Find(*key) : nullptr;
        level = key ? static_cast<int>((*data->ExcavateData().antHillDataList.find(*key))->antArtLevel) : 0;
        SceneObject* base = w.world.Find("AntColliderBase");
        Transform* socket = base ? base->transform().Find("AntArt/AntRotate/AntPosition") : nullptr;
        cast = socket && socket->childCount() > 0 ? socket->GetChild(0) : nullptr;
        runtime = w.world.FindObjectOfType<burrow::BurrowMasterRuntime>();
        ready = excavate && runtime && cast && hill &&
                Singleton<UIManager>::Instance().IsOpen(PanelName::ExcavatePanel);
    }

    Vector2 ScreenOf(Vector3 p) const {
        Vector2 at;
        EXPECT_TRUE(w.player.ScreenPointOf(p, at));
        return at;
    }
    uint64_t DigsApplied() const {
        uint64_t n = 0;
        for (const auto& s : runtime->burrowSystems)
            if (s) n += s->modificationsApplied;
        return n;
    }
    bool NextShown() { return w.player.PressableButton("NextButton") != nullptr; }
    bool DigSoundPlaying() const {
        SoundController* sound = SoundController::Find();
        return sound && sound->audioSource && sound->audioSource->isPlaying();
    }
    // Titles whose highlight is lit, in the panel's order (Common, Rare, Legendary).
    int TitlesShown() const {
        SceneObject* panel = w.world.Find("ExcavatePanel");
        int n = 0;
        for (const char* slot : {"Titre 1", "Titre 2", "Titre 3"}) {
            Transform* t = panel ? panel->transform().FindDeep(slot) : nullptr;
            Transform* round = t ? t->Find("Round") : nullptr;
            n += round && round->sceneObject().activeInHierarchy() ? 1 : 0;
        }
        return n;
    }
    // Waits until the dig in flight is shown.
    void Settle() {
        w.player.RunUntil([&] { return !runtime->IsRunningAsync() && runtime->Buffer().empty(); }, 5);
    }

    WorkshopScene w;
    ModelAllData* data = nullptr;
    SceneObject* hill = nullptr;
    Transform* cast = nullptr;
    int level = 0;
    Excavate* excavate = nullptr;
    burrow::BurrowMasterRuntime* runtime = nullptr;
    bool ready = false;
};

TEST(WorkshopExcavate, FourSecondsOfDiggingFillTheBarWhateverTheFrameLength) {
    // Frame lengths whose sums miss 4 by a rounding step (1/24, 1/30), overshoot it (0.07) and a very
    // long frame; 0.02 is played by the dig-out test below.
    for (const float dt : {1.0f / 24, 1.0f / 30, 0.07f, 0.3f}) {
        SCOPED_TRACE(testing::Message() << "frame " << dt * 1000 << " ms");
        ExcavateScene s;
        ASSERT_TRUE(s.ready);
        int digFrames = 0, shownAt = -1;
        float secondsWhenShown = 0;
        s.w.player.Hold(s.ScreenOf(s.hill->transform().position()), 4.5f, dt, [&] {
            if (shownAt >= 0) return;
            ++digFrames;
            if (s.NextShown()) {
                shownAt = digFrames;
                secondsWhenShown = s.excavate->_CD;
            }
        });
        ASSERT_GE(shownAt, 0) << "Next never came after 4.5 s of digging";
        // Next comes on the very frame the digging time reaches four seconds, not a frame later.
        EXPECT_GE(static_cast<float>(shownAt) * dt, 4.0f - 1e-3f);
        EXPECT_LT(static_cast<float>(shownAt - 1) * dt, 4.0f - 1e-3f);
        EXPECT_GE(secondsWhenShown, 4.0f);
        EXPECT_FALSE(s.excavate->isPlayCD) << "the bar stops once it is full";
        EXPECT_GT(s.DigsApplied(), 0u);
        EXPECT_EQ(s.TitlesShown(), s.level) << "a hill reveals the titles up to its own";
    }
}

TEST(WorkshopExcavate, APressThatStartsOnAButtonNeverDigsAndLettingGoStopsTheSound) {
    ExcavateScene s;
    ASSERT_TRUE(s.ready);
    Button* gear = s.w.player.PressableButton("SetUpButton");
    ASSERT_NE(gear, nullptr);
    const Vector2 from = gear->sceneObject().GetComponent<RectTransform>()->ScreenCenter();
    const Vector2 ground = s.ScreenOf(s.hill->transform().position());
    const uint64_t before = s.DigsApplied();
    // Down on the settings button, then onto the ground and held there.
    s.w.player.Drag({from, ground, ground}, 60);
    s.Settle();
    EXPECT_EQ(s.DigsApplied(), before) << "a press that began on a button dug the ground";
    EXPECT_EQ(s.excavate->_CD, 0.0f);
    EXPECT_FALSE(s.DigSoundPlaying());
    // A real dig plays the sound while held and stops it on release.
    bool playedWhileHeld = false;
    s.w.player.Hold(ground, 0.5f, 0.02f, [&] { playedWhileHeld = playedWhileHeld || s.DigSoundPlaying(); });
    EXPECT_TRUE(playedWhileHeld);
    EXPECT_FALSE(s.DigSoundPlaying());
    EXPECT_GT(s.excavate->_CD, 0.4f);
}

TEST(WorkshopExcavate, DiggingUncoversTheBuriedCastAndNextHandsOverToRinsing) {
    ExcavateScene s;
    ASSERT_TRUE(s.ready);
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    // The cast's pour point, just under the hole: the ground is in front of it until it is dug.
    const Vector3 buried = s.cast->position() - Vector3{0, 0.1f, 0};
    auto groundInFront = [&] {
        const Vector3 eye = camera->transform().position();
        RaycastHit hit;
        const bool blocked = s.w.world.System<PhysicsWorld>().Raycast(Ray(eye, buried - eye), hit);
        return blocked && hit.distance < Vector3::Distance(eye, buried) - 0.05f;
    };
    EXPECT_TRUE(groundInFront()) << "the cast is not buried";
    auto* terrain = s.w.world.Find("Ground")->GetComponent<Terrain>();
    const int holesBefore = HoleCount(*terrain->terrainData);
    haptics::ClearRecordedPulses();
    s.w.player.Hold(s.ScreenOf(buried), 4.2f, 0.02f);
    s.Settle();
    // A soft buzz every third of a second of digging.
    const auto& pulses = haptics::RecordedPulses();
    const auto soft = std::count_if(pulses.begin(), pulses.end(), [](const haptics::PulseRecord& p) {
        return p.type == haptics::HapticTypes::SoftImpact;
    });
    EXPECT_GE(soft, 11);
    EXPECT_LE(soft, 13);
    EXPECT_GT(HoleCount(*terrain->terrainData), holesBefore);
    EXPECT_FALSE(groundInFront()) << "four seconds of digging left the cast under the earth";

    ASSERT_TRUE(s.w.player.Press("NextButton", 2));
    ASSERT_TRUE(s.w.player.RunUntil([&] { return s.w.world.FindObjectOfType<Rinse>() != nullptr; }, 3))
        << "Next did not hand over to rinsing";
    EXPECT_EQ(s.w.world.FindObjectOfType<Excavate>(), nullptr);
    EXPECT_FALSE(Singleton<UIManager>::Instance().IsOpen(PanelName::ExcavatePanel));
    SceneObject* art = s.w.world.Find("AntArt");
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->transform().parent(), nullptr) << "the cast still hangs in its holder";
}

TEST(WorkshopExcavate, AStoneDropsOnceTheGroundAroundItIsDugAway) {
    ExcavateScene s;
    ASSERT_TRUE(s.ready);
    // The stone nearest the chosen hill.
    Transform* stone = nullptr;
    for (ExcavateTrigger* t : s.w.world.FindObjectsOfType<ExcavateTrigger>())
        if (!stone || Vector3::Distance(t->transform().position(), s.hill->transform().position()) <
                          Vector3::Distance(stone->position(), s.hill->transform().position()))
            stone = &t->transform();
    ASSERT_NE(stone, nullptr);
    const float restY = stone->position().y;
    Ref<ExcavateTrigger> trigger(stone->sceneObject().GetComponent<ExcavateTrigger>());
    s.w.player.RunFor(0.2f);
    EXPECT_TRUE(trigger && trigger->isGravity) << "the stone does not know it lies in the ground";
    s.w.player.Hold(s.ScreenOf(stone->position()), 1.0f, 0.02f);
    s.w.player.RunFor(1.0f);
    EXPECT_FALSE(trigger) << "the stone is still held in place";
    EXPECT_LT(stone->position().y, restY - 0.2f) << "the stone did not fall into the pit";
}

}  // namespace
}  // namespace aftest
