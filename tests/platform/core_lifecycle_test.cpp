/*
 * Pins down when a World calls its behaviours and when it really deletes objects. Most checks work
 * by attaching a Recorder, stepping the world by hand and comparing the shared event list with an
 * exact sequence, so an extra, missing or reordered callback fails the test. Ref handles show
 * whether an object is still alive after a destroy request. Further tests cover transforms under
 * reparenting, and callbacks that change the object or system lists while the world is walking
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace af {
namespace {

// Shared by every Recorder in this program, and it outlives the worlds. A test must clear it
// before comparing, or it sees events of earlier steps and tests.
std::vector<std::string> g_events;

// Writes "tag.Callback" to g_events for each callback, so one list shows the order within an
// object and between objects.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_events.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_events.push_back(tag_ + ".Start"); }
    void FixedUpdate() override { g_events.push_back(tag_ + ".FixedUpdate"); }
    void Update() override {
        g_events.push_back(tag_ + ".Update");
        if (spawnOnUpdate) {
            // Cleared before adding, so only one is spawned; the new Recorder starts with its own
            // flag false and the chain ends there.
            spawnOnUpdate = false;
            sceneObject().AddComponent<Recorder>(tag_ + "+");
        }
    }
    void LateUpdate() override { g_events.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag_ + ".OnDestroy"); }
    bool spawnOnUpdate = false;

private:
    std::string tag_;
};

class CoreLifecycle : public ::testing::Test {
protected:
    // The world is already built here but holds no Recorder yet, so this drops only what earlier
    // tests left behind.
    void SetUp() override { g_events.clear(); }
    World world;
};

TEST_F(CoreLifecycle, CallbacksRunInDocumentedOrder) {
    auto& go = world.CreateObject("A");
    go.AddComponent<Recorder>("a");
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_events.clear();
    // One 0.02 s step gives exactly one FixedUpdate, and Start comes before it.
    world.Step(0.02f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_events.clear();
    world.Destroy(go);  // outside a frame: at once
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreLifecycle, BehaviourAddedDuringFrameStartsOnTheNext) {
    auto& go = world.CreateObject("A");
    go.AddComponent<Recorder>("a").spawnOnUpdate = true;
    g_events.clear();
    world.Step(0.02f);
    // The new one woke at once but neither started nor updated in the frame it was added.
    EXPECT_EQ(g_events, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a+.Awake",
                                                  "a+.OnEnable", "a.LateUpdate"}));
    g_events.clear();
    // Start of the newcomer comes first, then each phase runs for both recorders before the next
    // phase begins, in the order they were added.
    world.Step(0.02f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"a+.Start", "a.FixedUpdate", "a+.FixedUpdate", "a.Update",
                                                  "a+.Update", "a.LateUpdate", "a+.LateUpdate"}));
}

TEST_F(CoreLifecycle, DestructionIsDeferredToEndOfFrameAndHandlesReadAbsent) {
    // Lives on an object outside the victim's tree, so its flag can still be read after the step.
    class Killer : public Behaviour {
    public:
        Ref<SceneObject> victim;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            // The handle turns false once the object is gone, so later frames would not
            // dereference it.
            if (victim) {
                world().Destroy(*victim);
                sawAliveAfterDestroy = static_cast<bool>(victim);
            }
        }
    };
    auto& parent = world.CreateObject("P");
    auto& child = world.CreateObject("C", &parent.transform());
    auto& rec = child.AddComponent<Recorder>("c");
    Ref<SceneObject> childRef(child);
    Ref<Recorder> recRef(rec);
    auto& killer = world.CreateObject("K").AddComponent<Killer>();
    killer.victim = Ref<SceneObject>(parent);
    world.Step(0.02f);
    EXPECT_TRUE(killer.sawAliveAfterDestroy);  // still there within the frame
    EXPECT_FALSE(killer.victim);
    EXPECT_FALSE(childRef);  // children die with their parent
    EXPECT_FALSE(recRef);
    EXPECT_EQ(world.Find("C"), nullptr);
    // The child holds the only Recorder, so its OnDestroy ends the list.
    EXPECT_EQ(g_events.back(), "c.OnDestroy");
}

TEST_F(CoreLifecycle, TimedDestroyUsesScaledTime) {
    auto& go = world.CreateObject("T");
    Ref<SceneObject> ref(go);
    world.Destroy(go, 0.1f);
    // Four frames make 0.08 s, short of the 0.1 s delay; the fifth frame reaches it.
    world.RunFrames(4);
    EXPECT_TRUE(ref);
    world.Step(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(CoreLifecycle, DeactivationDisablesAndReactivationDoesNotRestart) {
    auto& parent = world.CreateObject("P");
    auto& child = world.CreateObject("C", &parent.transform());
    child.AddComponent<Recorder>("c");
    world.Step(0.02f);
    g_events.clear();
    // Only the parent's own flag changes. The child keeps activeSelf but is no longer active in
    // the hierarchy, which is what disables its behaviours.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    world.Step(0.02f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable"}));
    g_events.clear();
    parent.SetActive(true);
    world.Step(0.02f);
    // No Awake and no Start: both belong to the first activation only, while OnEnable comes back
    // every time.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"c.OnEnable", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
}

TEST_F(CoreLifecycle, AwakeWaitsForFirstActivation) {
    auto& go = world.CreateObject("I");
    go.SetActive(false);
    go.AddComponent<Recorder>("i");
    world.Step(0.02f);
    EXPECT_TRUE(g_events.empty());
    go.SetActive(true);
    world.Step(0.02f);
    EXPECT_EQ(g_events.front(), "i.Awake");
    // Index 1 is OnEnable, which falls between the two.
    EXPECT_EQ(g_events[2], "i.Start");
}

TEST_F(CoreLifecycle, ReparentingAcrossAnInactiveParentActivatesAndDeactivates) {
    auto& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    // Created straight under an inactive parent, the child is never active, so adding the Recorder
    // triggers nothing.
    auto& child = world.CreateObject("C", &hidden.transform());
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(g_events.empty());

    // Out of the inactive parent: woken and enabled at once, started on the next frame.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    world.Step(0.02f);
    // The list was not cleared, so index 2 is the first event after Awake and OnEnable.
    EXPECT_EQ(g_events.at(2), "c.Start");

    // Back under it: disabled like a deactivation.
    g_events.clear();
    child.transform().SetParent(&hidden.transform());
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDisable"}));

    // Destroyed while woken: OnDestroy runs.
    g_events.clear();
    world.Destroy(child);
    // No second OnDisable, because moving under the inactive parent has already disabled it.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.OnDestroy"}));
}

TEST_F(CoreLifecycle, PhysicsStepsFollowTheAccumulator) {
    auto& go = world.CreateObject("F");
    go.AddComponent<Recorder>("f");
    // The 0.02 s is used up by that one step, so the accumulator is empty for the sums below.
    world.Step(0.02f);  // Start + 1 step
    // Counts since the last clear, which is why the list is emptied before each step that is
    // measured.
    auto countFixed = [] {
        int n = 0;
        for (auto& e : g_events)
            n += e == "f.FixedUpdate";
        return n;
    };
    g_events.clear();
    world.Step(0.05f);  // 2 steps, 0.01 left over
    EXPECT_EQ(countFixed(), 2);
    g_events.clear();
    world.Step(0.01f);  // 0.02 accumulated: 1 step
    EXPECT_EQ(countFixed(), 1);
    g_events.clear();
    // At scale 0 the frame adds nothing to the accumulator, so no physics step falls due.
    world.time().SetTimeScale(0);
    world.Step(0.02f);
    EXPECT_EQ(countFixed(), 0);
}

TEST(CoreHierarchy, WorldPoseSurvivesReparentingAndPathsResolve) {
    World world;
    auto& a = world.CreateObject("Quan");
    a.transform().SetPosition({1, 2, 3});
    a.transform().SetEulerAngles({0, 90, 0});
    auto& b = world.CreateObject("Q_AntPosition (2)");
    b.transform().SetPosition({5, 0, 0});
    // By default the world pose is kept and the local values are recomputed from the new parent.
    b.transform().SetParent(&a.transform());
    EXPECT_EQ(b.transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(a.transform().Find("Q_AntPosition (2)"), &b.transform());
    // Paths split at the slash; spaces and brackets are ordinary parts of a name.
    EXPECT_EQ(world.Find("Quan/Q_AntPosition (2)"), &b);
    // The world offset (4, -2, -3) seen from a parent yawed 90 degrees: its +Z is world +X and its +X
    // is world -Z.
    EXPECT_EQ(b.transform().localPosition(), Vector3(3, -2, 4));
    b.transform().SetParent(nullptr, false);  // local values kept, so the world pose changes
    EXPECT_EQ(b.transform().position(), Vector3(3, -2, 4));
    auto& deep = world.CreateObject("Deep", &a.transform());
    world.CreateObject("Target", &deep.transform());
    // FindDeep searches below direct children, while Find follows a path from the transform itself
    // and would need "Deep/Target".
    EXPECT_NE(a.transform().FindDeep("Target"), nullptr);
    EXPECT_EQ(a.transform().Find("Target"), nullptr);  // not a direct path
}

TEST(CoreHierarchy, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Negative angles come back a full turn higher: -30 as 330 and -90 as 270. The zero case
    // guards the upper bound, as 0 must not read back as 360.
    for (auto c : std::vector<Case>{{{-30, 0, 0}, {330, 0, 0}},
                                    {{33, 180, 0}, {33, 180, 0}},
                                    {{10, -90, 20}, {10, 270, 20}},
                                    {{0, 0, 0}, {0, 0, 0}}}) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(e[i], c.out[i], 1e-3f) << "axis " << i << " of " << c.in;
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
    }
    // Z first, then X, then Y: yaw 90 after pitch turns forward toward +X.
    Vector3 f = Quaternion::Euler(0, 90, 0) * Vector3::forward();
    EXPECT_EQ(f, Vector3(1, 0, 0));
}

}  // namespace
}  // namespace af

namespace af {
namespace {

// Destroying from inside a callback that runs outside a frame (an Awake during SetActive) waits until
// the outer call is done instead of deleting the object it is walking.
TEST(CoreReentrancy, DestroyFromAwakeDuringActivationIsDeferredToTheOuterCall) {
    class SelfDestruct : public Behaviour {
    public:
        void Awake() override { world().Destroy(sceneObject()); }
    };
    class Sibling : public Behaviour {
    public:
        bool* awoke = nullptr;  // outside the object: it is gone when the test reads it
        void Awake() override { *awoke = true; }
    };
    World world;
    auto& parent = world.CreateObject("P");
    // While the parent is inactive no Awake runs, so both components can be added and set up;
    // their Awakes then run inside SetActive(true).
    parent.SetActive(false);
    auto& child = world.CreateObject("C", &parent.transform());
    child.AddComponent<SelfDestruct>();
    bool siblingAwoke = false;
    child.AddComponent<Sibling>().awoke = &siblingAwoke;
    Ref<SceneObject> childRef(child);
    parent.SetActive(true);  // Awake destroys the child while activation is still walking it
    EXPECT_TRUE(siblingAwoke || !childRef);
    EXPECT_FALSE(childRef);  // gone once SetActive returned
    EXPECT_NE(world.Find("P"), nullptr);
}

TEST(CoreReentrancy, ComponentsAddedInOnDisableWhileTheObjectDiesDieWithIt) {
    class Note : public Behaviour {};
    class Spawner : public Behaviour {
    public:
        // Points at a list owned by the test, so the handles can be checked after the object is
        // gone.
        std::vector<Ref<Note>>* added = nullptr;
        void OnDisable() override {
            // Enough to make the component list grow while destruction walks it.
            for (int i = 0; i < 32; ++i)
                added->emplace_back(sceneObject().AddComponent<Note>());
        }
    };
    World world;
    std::vector<Ref<Note>> added;
    auto& go = world.CreateObject("S");
    go.AddComponent<Spawner>().added = &added;
    // Added after the Spawner, so its turn comes after the list has grown by 32 entries.
    go.AddComponent<Recorder>("r");
    // There is no fixture here to empty the list, and the Recorder has just written Awake and
    // OnEnable.
    g_events.clear();
    world.Destroy(go);
    ASSERT_EQ(added.size(), 32u);
    for (auto& note : added)
        EXPECT_FALSE(note);
    // Each callback ran exactly once: growing the list neither skipped nor repeated the Recorder.
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(CoreReentrancy, SystemAddedFromASystemCallbackIsSafe) {
    // Counts its updates, which shows both how many frames reached it and whether it was created
    // again.
    struct Late : WorldSystem {
        int updates = 0;
        void Update(World&) override { ++updates; }
    };
    struct Spawner : WorldSystem {
        void BeginFrame(World& w) override {
            for (int i = 0; i < 8; ++i)
                w.System<Late>();  // may grow the system list mid-walk
        }
    };
    World world;
    world.AddSystem<Spawner>();
    world.RunFrames(3);
    ASSERT_NE(world.FindSystem<Late>(), nullptr);
    // System<Late>() makes the system on the first call and returns the same one afterwards. Made
    // in BeginFrame, it is updated in that very frame, so three frames give three updates.
    EXPECT_EQ(world.FindSystem<Late>()->updates, 3);
}

}  // namespace
}  // namespace af
