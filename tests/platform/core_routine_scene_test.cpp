/*
 * Checks two things a World does over several frames: resuming coroutines and replacing scenes.
 * Routines note the frame number at which they continue, so a wait that ends a frame early or late
 * is caught. Scene tests register builder functions by name, request a load, then look at which
 * objects survived and which scene is active. A load asked for within a frame takes effect at its
 * end, whereas one asked for between frames is done on return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {
namespace {

// Logs each step of its routines with the frame it ran in. The flag lets a test hold Main at its
// WaitUntil for as long as it likes.
class Sequencer : public Behaviour {
public:
    std::vector<std::pair<std::string, int64_t>> log;
    bool flag = false;
    void Mark(std::string what) { log.emplace_back(std::move(what), world().time().frameCount()); }
    Routine Child() {
        Mark("child begin");
        co_await NextFrame{};
        Mark("child end");
    }
    // Runs straight on from one wait to the next, so marks without a wait between them carry the
    // same frame number.
    Routine Main() {
        Mark("begin");
        co_await NextFrame{};
        Mark("after frame");
        co_await WaitSeconds{0.1f};
        Mark("after 0.1s");
        // The lambda holds this, so the routine must not outlive its behaviour; the world stops it
        // when the owner is destroyed.
        co_await WaitUntil{[this] { return flag; }};
        Mark("after flag");
        co_await Child();
        Mark("after child");
    }
};

TEST(Routines, WaitsResumeOnTheExpectedFrames) {
    World world;
    auto& s = world.CreateObject("S").AddComponent<Sequencer>();
    auto id = s.StartRoutine(s.Main());
    EXPECT_TRUE(s.IsRoutineRunning(id));
    ASSERT_EQ(s.log.size(), 1u);  // ran synchronously to the first wait
    world.Step(0.02f);            // frame 1
    EXPECT_EQ(s.log.back(), std::make_pair(std::string("after frame"), int64_t{1}));
    world.RunFrames(5);  // 0.1 s of waiting: frames 2..6
    EXPECT_EQ(s.log.back(), std::make_pair(std::string("after 0.1s"), int64_t{6}));
    // Frames 7 to 9: the flag is still false, so nothing new is logged.
    world.RunFrames(3);
    EXPECT_EQ(s.log.back().first, "after 0.1s");
    s.flag = true;
    world.Step(0.02f);  // frame 10: condition holds, child starts at once
    EXPECT_EQ(s.log.back(), std::make_pair(std::string("child begin"), int64_t{10}));
    world.Step(0.02f);
    // The child's end and the parent's next mark share frame 11: awaiting a finished child costs
    // no extra frame.
    EXPECT_EQ(s.log[s.log.size() - 2], std::make_pair(std::string("child end"), int64_t{11}));
    EXPECT_EQ(s.log.back(), std::make_pair(std::string("after child"), int64_t{11}));
    EXPECT_FALSE(s.IsRoutineRunning(id));
}

TEST(Routines, WaitSecondsFollowsTimeScaleAndRealtimeDoesNot) {
    class Waiter : public Behaviour {
    public:
        // -1 stands for not finished; frame counts never go that low.
        int64_t scaledDone = -1, realDone = -1;
        Routine Scaled() {
            co_await WaitSeconds{0.2f};
            scaledDone = world().time().frameCount();
        }
        Routine Real() {
            co_await WaitSecondsRealtime{0.2f};
            realDone = world().time().frameCount();
        }
    };
    World world;
    world.time().SetTimeScale(0.5f);
    auto& w = world.CreateObject("W").AddComponent<Waiter>();
    w.StartRoutine(w.Scaled());
    w.StartRoutine(w.Real());
    world.RunFrames(30);
    EXPECT_EQ(w.realDone, 10);    // 10 x 0.02 unscaled
    EXPECT_EQ(w.scaledDone, 20);  // 20 x 0.01 scaled
}

TEST(Routines, StopWhenOwnerDestroyedOrDeactivated) {
    World world;
    auto& go = world.CreateObject("S");
    auto& s = go.AddComponent<Sequencer>();
    auto id = s.StartRoutine(s.Main());
    go.SetActive(false);
    EXPECT_FALSE(s.IsRoutineRunning(id));
    go.SetActive(true);
    // Reactivation does not bring the stopped routine back, so a new one is started for the
    // destroy case.
    id = s.StartRoutine(s.Main());
    world.Destroy(go);
    // Asked of the world, because the behaviour itself is gone by now.
    EXPECT_FALSE(world.IsRoutineRunning(id));
    world.RunFrames(3);  // nothing resumes into the destroyed behaviour
}

class Marker : public Behaviour {
public:
    // Static, so it is shared by all Markers in the program and carries over between tests; reset
    // it before counting.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

// Objects a builder creates belong to the scene being loaded.
void BuildShop(World& w, Scene&) {
    w.CreateObject("ShopRoot").AddComponent<Marker>();
}
void BuildLoading(World& w, Scene&) {
    w.CreateObject("LoadingRoot");
}

TEST(Scenes, SynchronousLoadReplacesOpenScenesButKeepsPersistentObjects) {
    World world;
    world.scenes().Register("ShopScene", BuildShop);
    world.scenes().Register("LoadingScene", BuildLoading);
    auto& keeper = world.CreateObject("GameManager");
    world.DontDestroyOnLoad(keeper);
    // A plain object made before any load, so it goes away when the scene is replaced, unlike the
    // keeper.
    Ref<SceneObject> temp(world.CreateObject("Temp"));
    log::StartCapture();
    EXPECT_TRUE(world.scenes().LoadScene("LoadingScene"));
    EXPECT_TRUE(log::CapturedContains("scene active: LoadingScene"));
    log::StopCapture();
    EXPECT_FALSE(temp);
    EXPECT_NE(world.Find("GameManager"), nullptr);
    EXPECT_NE(world.Find("LoadingRoot"), nullptr);
    EXPECT_EQ(world.scenes().activeScene().name(), "LoadingScene");
    // An unknown name is refused before anything is torn down, so the active scene stays.
    EXPECT_FALSE(world.scenes().LoadScene("NoSuchScene"));
    EXPECT_EQ(world.scenes().activeScene().name(), "LoadingScene");
}

TEST(Scenes, LoadRequestedDuringFrameHappensAtItsEnd) {
    class Loader : public Behaviour {
    public:
        bool sawOldSceneAfterRequest = false;
        void Update() override {
            world().scenes().LoadScene("ShopScene");
            sawOldSceneAfterRequest = world().scenes().activeScene().name() != "ShopScene";
        }
    };
    World world;
    world.scenes().Register("ShopScene", BuildShop);
    auto& loader = world.CreateObject("L").AddComponent<Loader>();
    // Taken before the step, since the plain reference dangles once the load has destroyed the
    // object.
    Ref<Loader> ref(loader);
    world.Step(0.02f);
    EXPECT_FALSE(ref);  // destroyed with the old scene
    EXPECT_EQ(world.scenes().activeScene().name(), "ShopScene");
}

TEST(Scenes, BackgroundLoadWaitsForActivationPermission) {
    World world;
    world.scenes().Register("ShopScene", BuildShop);
    world.scenes().SetAsyncLoadFrames(3);
    Marker::awakes = 0;
    auto op = world.scenes().LoadSceneAsync("ShopScene");
    // Must be set before the first step, so that the load cannot activate the scene by itself.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        world.Step(0.02f);
        progress.push_back(op->progress);
    }
    // Three load frames share the span up to 0.9, so each adds 0.3.
    EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
    EXPECT_NEAR(progress[2], 0.9f, 1e-5f);
    EXPECT_NEAR(progress[5], 0.9f, 1e-5f);  // held at 0.9 until allowed
    EXPECT_FALSE(op->isDone);
    // The builder has not run while activation is held back: no Marker has woken.
    EXPECT_EQ(Marker::awakes, 0);
    op->allowSceneActivation = true;
    world.Step(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Marker::awakes, 1);
    EXPECT_EQ(world.scenes().activeScene().name(), "ShopScene");
    // An unknown name still returns an operation, marked as failed, not a null pointer.
    auto bad = world.scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(bad->failed);
}

}  // namespace
}  // namespace af
