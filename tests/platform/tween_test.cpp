/*
 * Steps a World a known number of frames and checks both the values tweens write and the exact
 * frames on which their callbacks fire. TweenTest supplies a world and a FrameLog, whose Mark
 * callbacks note the current frame; some tests build their own World so that frame counting starts
 * afresh. The expected frames rest on one rule: a tween first advances on the frame after its
 * creation and completes on the first frame that reaches its duration. One second at kStep
 * therefore ends on frame 50.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

namespace af {
namespace {

constexpr float kStep = 0.02f;

// Compares component by component, so a quaternion and its negation count as different although
// they describe the same rotation.
bool Same(Quaternion a, Quaternion b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f &&
           std::fabs(a.w - b.w) < 1e-6f;
}

// Records the frame on which each named event happened.
struct FrameLog {
    World* world = nullptr;
    std::vector<std::pair<std::string, int64_t>> events;
    // The callback keeps a pointer to this log, so the log must stay at its address for as long as
    // the callback can run. The frame is read when the callback fires, not when Mark is called.
    std::function<void()> Mark(std::string what) {
        return [this, what] { events.emplace_back(what, world->time().frameCount()); };
    }
    // Gives the first frame on which the event was logged, or -1 if it never was. Repeats do not
    // show here, so tests that care about them use Count.
    int64_t FrameOf(const std::string& what) const {
        for (auto& [w, f] : events)
            if (w == what) return f;
        return -1;
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (auto& e : events)
            n += e.first == what;
        return n;
    }
};

class TweenTest : public ::testing::Test {
protected:
    World world{7};
    FrameLog log{&world, {}};
    Transform& NewObject(const char* name = "T") { return world.CreateObject(name).transform(); }
};

// Every kind of transform tween ends exactly on its end value on frame 50 and completes that frame.
TEST_F(TweenTest, OneSecondTweensEndOnFrameFiftyWithTheirCallback) {
    // Pairs a way to start one kind of tween with the check that its target stands on the end
    // value. Both take the Transform as an argument because each case gets a new one.
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> start;
        std::function<bool(Transform&)> atEnd;
    };
    const Vector3 to{3, -2, 7};
    const Quaternion rot = Quaternion::Euler(10, 70, -20);
    std::vector<Case> cases = {
        {"Move", [&](Transform& t) { return Tweens::Move(t, to, 1); },
         [&](Transform& t) {
             return t.position().x == to.x && t.position().y == to.y && t.position().z == to.z;
         }},
        {"LocalMove", [&](Transform& t) { return Tweens::LocalMove(t, to, 1); },
         [&](Transform& t) { return t.localPosition().x == to.x && t.localPosition().z == to.z; }},
        {"Scale", [&](Transform& t) { return Tweens::Scale(t, 2.5f, 1); },
         [&](Transform& t) { return t.localScale().x == 2.5f && t.localScale().y == 2.5f; }},
        {"Rotate", [&](Transform& t) { return Tweens::Rotate(t, rot, 1); },
         [&](Transform& t) { return Same(t.rotation(), rot); }},
        {"LocalRotate",
         [&](Transform& t) {
             return Tweens::LocalRotate(t, Vector3{110, 0, 0}, 1);
         },
         [&](Transform& t) { return Same(t.localRotation(), Quaternion::Euler(110, 0, 0)); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Transform& t = w.CreateObject("T").transform();
        // Starting away from the origin keeps the start value distinct from the end value in the
        // move cases.
        t.SetLocalPosition({1, 1, 1});
        int completedOn = -1;
        c.start(t).OnComplete([&] { completedOn = static_cast<int>(w.time().frameCount()); });
        // Stopping one frame short shows that neither the end value nor the callback comes early;
        // the next single step must bring both.
        w.RunFrames(49, kStep);
        EXPECT_FALSE(c.atEnd(t));
        EXPECT_EQ(completedOn, -1);
        w.Step(kStep);
        EXPECT_TRUE(c.atEnd(t));
        EXPECT_EQ(completedOn, 50);
        // A finished tween must leave the system in the frame it completes, not one frame later.
        EXPECT_EQ(w.System<TweenSystem>().activeCount(), 0);
    }
}

TEST_F(TweenTest, FloatTweenAndValueTweenEndExactly) {
    float v = 2;
    float seen = -1;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 0.3f, 1).OnComplete(log.Mark("to"));
    Tweens::Value(10, 20, 1, [&](float x) { seen = x; }).SetEase(Ease::Linear).OnComplete(log.Mark("value"));
    world.RunFrames(25, kStep);
    // Linear from 10 to 20, 25 of 50 frames in: 10 + 10 * 0.5 = 15.
    EXPECT_NEAR(seen, 15, 1e-4);
    world.RunFrames(25, kStep);
    // Compared exactly on purpose: the last step has to land on the end value itself, not on a
    // rounded blend close to it.
    EXPECT_EQ(v, 0.3f);
    EXPECT_EQ(seen, 20.0f);
    EXPECT_EQ(log.FrameOf("to"), 50);
    EXPECT_EQ(log.FrameOf("value"), 50);
}

// The frame rule holds for other step sizes and lengths, where the summed float frame times drift.
TEST_F(TweenTest, EndFrameSurvivesFloatDrift) {
    struct Case {
        float duration, step;
        int64_t endFrame;
    };
    // Where the duration is not a whole number of steps, the end rounds up to the next frame: 0.05
    // / 0.02 = 2.5 gives frame 3. The others divide evenly, so rounding error in the summed times
    // must not cost or save a frame.
    for (Case c : {Case{1, 1.0f / 60, 60}, Case{3, 0.02f, 150}, Case{0.3f, 0.02f, 15}, Case{0.1f, 0.1f, 1},
                   Case{20, 0.02f, 1000}, Case{0.05f, 0.02f, 3}}) {
        SCOPED_TRACE(c.duration);
        World w;
        int64_t done = -1;
        float v = 0;
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, c.duration).OnComplete([&] {
            done = w.time().frameCount();
        });
        // The frame cap ends the loop if the tween never completes; done then stays -1 and the
        // check below fails.
        while (done < 0 && w.time().frameCount() < 5000)
            w.Step(c.step);
        EXPECT_EQ(done, c.endFrame);
        EXPECT_EQ(v, 1.0f);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndLinearIsAvailable) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    Tweens::Move(a, {10, 0, 0}, 1);
    Tweens::Move(b, {10, 0, 0}, 1).SetEase(Ease::Linear);
    world.RunFrames(25, kStep);
    EXPECT_NEAR(a.position().x, 10 * 0.75f, 1e-3);  // out-quad at t = 0.5: 1 - 0.5^2
    EXPECT_NEAR(b.position().x, 5, 1e-3);
}

TEST(Ease, CurvesStartAtZeroAndEndAtExactlyOne) {
    // Walks the enum by number, so it relies on OutBounce being the last value. An ease added
    // after it would go untested until this bound is moved.
    for (int e = 0; e <= static_cast<int>(Ease::OutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f);
        // Exact values at 0 and 1 could hide a curve that jumps at the very end, so a point just
        // before 1 must already be close to it.
        EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.999f), 1.0f, 0.02f);
    }
}

// A behaviour that starts a tween in its Update on a chosen frame.
class Starter : public Behaviour {
public:
    int64_t onFrame = 10;
    FrameLog* log = nullptr;
    void Update() override {
        if (world().time().frameCount() != onFrame) return;
        Tweens::Move(transform(), {0, 1, 0}, 1).OnComplete(log->Mark("late"));
    }
};

TEST_F(TweenTest, TweenStartsAdvancingOnTheFrameAfterItWasCreated) {
    auto& s = world.CreateObject("S").AddComponent<Starter>();
    s.log = &log;
    world.RunFrames(10, kStep);
    EXPECT_EQ(s.transform().position(), Vector3::zero());  // created on frame 10, not yet moved
    // Created during frame 10, the tween advances from frame 11, and its 50 steps end on frame 60.
    world.RunFrames(50, kStep);
    EXPECT_EQ(log.FrameOf("late"), 60);
}

// The delay takes 25 frames and the move 50, so completion falls on frame 75. Halfway through the
// move x is 4 + (10 - 4) / 2 = 7; a start value taken at creation would give 5 instead.
TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItBegins) {
    Transform& t = NewObject();
    Tweens::Move(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete(log.Mark("done"));
    world.RunFrames(10, kStep);
    EXPECT_EQ(t.position(), Vector3::zero());
    t.SetPosition({4, 0, 0});    // moved by someone else while the tween waits
    world.RunFrames(15, kStep);  // 0.5 s: the tween takes (4,0,0) as its start now
    world.RunFrames(25, kStep);  // halfway
    EXPECT_NEAR(t.position().x, 7, 1e-3);
    world.RunFrames(25, kStep);
    EXPECT_EQ(log.FrameOf("done"), 75);
    EXPECT_EQ(t.position().x, 10.0f);
}

// The end is added to the value found at the start: y goes from 2 to 2 + 5 = 7, and the scale from
// 1 to 1 + 0.5.
TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = NewObject();
    t.SetPosition({1, 2, 3});
    Tweens::Move(t, {0, 5, 0}, 1).SetRelative();
    Tweens::Scale(t, 0.5f, 1).SetRelative();
    world.RunFrames(50, kStep);
    EXPECT_EQ(t.position(), Vector3(1, 7, 3));
    EXPECT_EQ(t.localScale(), Vector3(1.5f, 1.5f, 1.5f));
}

TEST_F(TweenTest, SequenceLaysOutAppendsIntervalsInsertsJoinsAndCallbacks) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    Sequence s = Tweens::Sequence();
    // Append places an item at the current end of the sequence, Join at the start of the item
    // appended last, and Insert at an absolute time. Inserted items that finish earlier do not
    // lengthen it, so the duration is 1 + 0.5 + 0.3 = 1.8.
    s.Append(Tweens::Move(a, {1, 0, 0}, 1).OnComplete(log.Mark("move a")))                     // 0 .. 1
        .Join(Tweens::Scale(b, 2, 0.5f).OnComplete(log.Mark("scale b")))                       // 0 .. 0.5
        .AppendInterval(0.5f)                                                                  // 1 .. 1.5
        .AppendCallback(log.Mark("after interval"))                                            // 1.5
        .Insert(0.2f, Tweens::LocalMove(b, {0, 3, 0}, 0.4f).OnComplete(log.Mark("insert b")))  // 0.2 .. 0.6
        .Append(Tweens::Move(a, {1, 1, 0}, 0.3f).OnComplete(log.Mark("lift a")))               // 1.5 .. 1.8
        .InsertCallback(1.0f, log.Mark("at one"))
        .OnComplete(log.Mark("sequence"));
    EXPECT_NEAR(s.Duration(), 1.8f, 1e-6);
    // Runs ten frames past the end on frame 90, so that a sequence firing its callback again would
    // show up in the count below.
    world.RunFrames(100, kStep);
    EXPECT_EQ(log.FrameOf("scale b"), 25);
    EXPECT_EQ(log.FrameOf("insert b"), 30);
    EXPECT_EQ(log.FrameOf("move a"), 50);
    EXPECT_EQ(log.FrameOf("at one"), 50);
    EXPECT_EQ(log.FrameOf("after interval"), 75);
    EXPECT_EQ(log.FrameOf("lift a"), 90);
    EXPECT_EQ(log.FrameOf("sequence"), 90);
    // On a shared frame, the tween ending at 1.0 finishes before the callback placed at 1.0.
    EXPECT_LT(
        std::find(log.events.begin(), log.events.end(), std::make_pair(std::string("move a"), int64_t{50})),
        std::find(log.events.begin(), log.events.end(), std::make_pair(std::string("at one"), int64_t{50})));
    EXPECT_EQ(a.position(), Vector3(1, 1, 0));
    EXPECT_EQ(b.localPosition(), Vector3(0, 3, 0));
    EXPECT_EQ(log.Count("sequence"), 1);
}

TEST_F(TweenTest, LaterTweensInASequenceStartWhereTheEarlierOnesLeftOff) {
    Transform& t = NewObject();
    Sequence s = Tweens::Sequence();
    // Both tweens are described before either runs, yet the second must read its start only when
    // its turn comes. It then climbs from 1 to 2, and 0.26 s of 0.5 s is 0.52 of the way, giving
    // 1.52.
    s.Append(Tweens::Move(t, {0, 1, 0}, 0.5f).SetRelative())
        .Append(Tweens::Move(t, {0, 1, 0}, 0.5f).SetRelative().SetEase(Ease::Linear));
    world.RunFrames(25, kStep);
    EXPECT_EQ(t.position(), Vector3(0, 1, 0));
    world.RunFrames(13, kStep);  // 0.26 s into the second tween
    EXPECT_NEAR(t.position().y, 1.52f, 1e-3);
    world.RunFrames(12, kStep);
    EXPECT_EQ(t.position(), Vector3(0, 2, 0));
}

TEST_F(TweenTest, NestedSequencesAndDelayedCall) {
    Sequence inner = Tweens::Sequence();
    inner.AppendInterval(0.2f).AppendCallback(log.Mark("inner"));
    Sequence outer = Tweens::Sequence();
    // Appending the inner sequence hands its timing to the outer one: its callback falls at 0.3 +
    // 0.2 = 0.5 s, frame 25. Had it also kept running by itself, "inner" would first be logged on
    // frame 10.
    outer.AppendInterval(0.3f).Append(inner).AppendCallback(log.Mark("outer"));
    Tweens::DelayedCall(0.3f, log.Mark("delayed"));
    world.RunFrames(40, kStep);
    EXPECT_EQ(log.FrameOf("delayed"), 15);
    EXPECT_EQ(log.FrameOf("inner"), 25);
    EXPECT_EQ(log.FrameOf("outer"), 25);
}

TEST_F(TweenTest, SequenceRefusesChangesOnceRunningAndTweensThatAlreadyRan) {
    Transform& t = NewObject();
    Tween ran = Tweens::Move(t, {1, 0, 0}, 1);
    Sequence s = Tweens::Sequence();
    s.AppendInterval(1);
    // One step is enough to set the sequence running, after which the callback appended next is
    // ignored.
    world.Step(kStep);
    s.AppendCallback(log.Mark("too late"));
    Sequence s2 = Tweens::Sequence();
    s2.Append(ran);  // already started on its own: stays free-standing
    // Together with the step above this passes frame 50, where the refused tween still completes
    // on its own.
    world.RunFrames(60, kStep);
    EXPECT_EQ(log.Count("too late"), 0);
    EXPECT_EQ(t.position(), Vector3(1, 0, 0));
    EXPECT_TRUE(ran.IsComplete());
}

TEST_F(TweenTest, KillStopsWithoutCallbackAndKillCompleteJumpsToTheEnd) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    Tween ta = Tweens::Move(a, {10, 0, 0}, 1).OnComplete(log.Mark("a"));
    Tween tb = Tweens::Move(b, {10, 0, 0}, 1).OnComplete(log.Mark("b"));
    world.RunFrames(10, kStep);
    float frozen = a.position().x;
    ta.Kill();
    // Killing with true writes the end value and runs the callback inside the call, which is why
    // both are checked before the world steps again and the logged frame is 10.
    tb.Kill(true);
    EXPECT_EQ(b.position().x, 10.0f);
    EXPECT_EQ(log.FrameOf("b"), 10);
    world.RunFrames(50, kStep);
    EXPECT_EQ(a.position().x, frozen);
    EXPECT_EQ(log.Count("a"), 0);
    EXPECT_EQ(log.Count("b"), 1);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(ta.IsComplete());
    EXPECT_TRUE(tb.IsComplete());
    // Calls on finished tweens are harmless.
    ta.Kill(true);
    // The tween has already completed, so a callback attached now never runs, not even through
    // Complete.
    tb.SetEase(Ease::Linear).OnComplete(log.Mark("again")).Complete();
    EXPECT_EQ(log.Count("again"), 0);
}

TEST_F(TweenTest, CompletingASequenceRunsTheRestInOrder) {
    Transform& t = NewObject();
    Sequence s = Tweens::Sequence();
    s.AppendCallback(log.Mark("first"))
        .Append(Tweens::Move(t, {0, 0, 4}, 1).OnComplete(log.Mark("move")))
        .AppendInterval(2)
        .AppendCallback(log.Mark("last"))
        .OnComplete(log.Mark("sequence"));
    world.RunFrames(5, kStep);
    // The first callback already ran during the five frames, so only the remaining three events
    // are added. They run inside this call in timeline order, the sequence's own callback last,
    // and the interval is skipped without waiting.
    s.Complete();
    ASSERT_EQ(log.events.size(), 4u);
    EXPECT_EQ(log.events[0].first, "first");
    EXPECT_EQ(log.events[1].first, "move");
    EXPECT_EQ(log.events[2].first, "last");
    EXPECT_EQ(log.events[3].first, "sequence");
    EXPECT_EQ(t.position(), Vector3(0, 0, 4));
}

// Both callbacks sit at 0.1 s and fall due in the same frame. The kill happens while the sequence
// is working through its items, so it must look again before running the next one.
TEST_F(TweenTest, ACallbackCanKillItsOwnSequence) {
    Sequence s = Tweens::Sequence();
    s.AppendInterval(0.1f)
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(log.Mark("after kill"))
        .OnComplete(log.Mark("sequence"));
    world.RunFrames(20, kStep);
    EXPECT_EQ(log.Count("after kill"), 0);
    EXPECT_EQ(log.Count("sequence"), 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    SceneObject& go = world.CreateObject("gone");
    Transform& keep = NewObject("keep");
    Tweens::Move(go.transform(), {5, 0, 0}, 1).OnComplete(log.Mark("gone"));
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(go.transform(), 3, 0.5f).OnComplete(log.Mark("gone scale")))
        .Join(Tweens::Move(keep, {0, 2, 0}, 0.5f))
        .AppendCallback(log.Mark("sequence callback"));
    world.RunFrames(10, kStep);
    // Ten frames in, both the free tween and the one inside the sequence lose their target. The
    // sequence keeps the dead item's time slot, so its callback still fires at 0.5 s, frame 25.
    world.Destroy(go);
    world.RunFrames(60, kStep);
    EXPECT_EQ(log.Count("gone"), 0);
    EXPECT_EQ(log.Count("gone scale"), 0);
    // The sequence itself has no target: its other items still run.
    EXPECT_EQ(log.FrameOf("sequence callback"), 25);
    EXPECT_EQ(keep.position(), Vector3(0, 2, 0));
    EXPECT_EQ(world.System<TweenSystem>().activeCount(), 0);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsOwner) {
    SceneObject& owner = world.CreateObject("owner");
    Sequence s = Tweens::Sequence();
    // An interval and a callback have no target whose destruction could stop them, so the link
    // ties the sequence to the owner. The callback would have been due on frame 25, well after the
    // destruction on frame 5.
    s.AppendInterval(0.5f).AppendCallback(log.Mark("owner callback")).SetLink(owner);
    world.RunFrames(5, kStep);
    world.Destroy(owner);
    world.RunFrames(40, kStep);
    EXPECT_EQ(log.Count("owner callback"), 0);
    EXPECT_FALSE(s.IsActive());
}

struct FakeCamera : Behaviour {
    float fieldOfView = 60;
};
// Offers the angle through a getter and setter, where FakeCamera has a plain field. The two share
// no camera base class, so the tween has to bind to either shape by its member names.
struct FakeCameraWithAccessors : Behaviour {
    float fov = 60;
    float fieldOfView() const { return fov; }
    void SetFieldOfView(float v) { fov = v; }
};

TEST_F(TweenTest, FieldOfViewBindsToAnyCameraAndStopsWithIt) {
    auto& cam = world.CreateObject("cam").AddComponent<FakeCamera>();
    auto& cam2 = world.CreateObject("cam2").AddComponent<FakeCameraWithAccessors>();
    auto& doomed = world.CreateObject("doomed").AddComponent<FakeCamera>();
    Tweens::FieldOfView(cam, 40, 1).OnComplete(log.Mark("fov"));
    Tweens::FieldOfView(cam2, 80, 1);
    Tweens::FieldOfView(doomed, 10, 1).OnComplete(log.Mark("doomed"));
    world.RunFrames(5, kStep);
    world.Destroy(doomed);  // the component alone; its object stays
    world.RunFrames(45, kStep);
    EXPECT_EQ(cam.fieldOfView, 40.0f);
    EXPECT_EQ(cam2.fov, 80.0f);
    EXPECT_EQ(log.FrameOf("fov"), 50);
    EXPECT_EQ(log.Count("doomed"), 0);
}

TEST_F(TweenTest, ShakeRotationMovesAndEndsOnTheStartRotation) {
    Transform& t = NewObject();
    t.SetLocalRotation(Quaternion::Euler(20, 30, 0));
    const Quaternion start = t.localRotation();
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade);
        Tweens::ShakeRotation(t, 0.5f, 5, 15, 5, fade).OnComplete(log.Mark("shake"));
        float largest = 0;
        // Half a second is 25 frames: these 24 are checked while shaking, and the step after the
        // loop must restore the start rotation exactly. The second pass depends on that, since it
        // measures against the same start.
        for (int i = 0; i < 24; ++i) {
            world.Step(kStep);
            float a = Quaternion::Angle(start, t.localRotation());
            largest = std::max(largest, a);
            // Per-axis offsets of at most 5 degrees: at most 5 * sqrt(3) in total.
            EXPECT_LE(a, 5 * 1.7321f + 0.01f);
        }
        EXPECT_GT(largest, 1.0f);
        world.Step(kStep);
        EXPECT_EQ(t.localRotation().x, start.x);
        EXPECT_EQ(t.localRotation().w, start.w);
    }
    EXPECT_EQ(log.Count("shake"), 2);
}

TEST_F(TweenTest, ShakeIsDeterministicForASeed) {
    auto run = [](uint64_t seed) {
        World w(seed);
        Transform& t = w.CreateObject("c").transform();
        Tweens::ShakeRotation(t, 0.5f, Vector3{5, 5, 5}, 15, 90, true);
        // Stops after 7 of 25 frames, in the middle of the shake. At the end every seed would be
        // back on the start rotation and the comparison would prove nothing.
        w.RunFrames(7, kStep);
        return t.localRotation();
    };
    Quaternion a = run(3), b = run(3), c = run(4);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_FALSE(a == c);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, unscaled = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
        .SetUnscaled()
        .OnComplete(log.Mark("unscaled"));
    world.time().SetTimeScale(0);
    world.RunFrames(50, kStep);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(log.FrameOf("unscaled"), 50);
    // The scaled tween has not moved so far. At double speed each step counts 0.04 s, so 25 steps
    // make up its full second.
    world.time().SetTimeScale(2);
    world.RunFrames(25, kStep);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, PauseHoldsTheTweenAndPlayResumesIt) {
    float v = 0;
    Tween tw = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1).SetEase(Ease::Linear);
    world.RunFrames(10, kStep);
    tw.Pause();
    float held = v;
    world.RunFrames(30, kStep);
    EXPECT_EQ(v, held);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    // The 10 frames before the pause and these 40 make 50; the 30 paused frames do not count.
    world.RunFrames(40, kStep);
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(tw.IsComplete());
}

TEST_F(TweenTest, TweenStartedFromACompletionRunsFromTheNextFrame) {
    float v = 0;
    Tweens::DelayedCall(0.1f, [&] {
        // Mark only builds the callback, so the second pair of parentheses runs it at once.
        log.Mark("first")();
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.1f).OnComplete(log.Mark("second"));
    });
    world.RunFrames(20, kStep);
    EXPECT_EQ(log.FrameOf("first"), 5);
    // Created during frame 5, the second tween advances from frame 6 and needs five steps of 0.02
    // s.
    EXPECT_EQ(log.FrameOf("second"), 10);
}

TEST_F(TweenTest, KillTweensOfATarget) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    Tweens::Move(a, {1, 0, 0}, 1);
    Tweens::Scale(a, 2, 1).OnComplete(log.Mark("scale"));
    Tweens::Move(b, {1, 0, 0}, 1);
    world.Step(kStep);
    // Returns how many tweens it stopped, here the move and the scale of a. Passing true completes
    // them, so the end position and callback are there at once, while the tween on b stays active.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a.position(), Vector3(1, 0, 0));
    EXPECT_EQ(log.Count("scale"), 1);
    EXPECT_EQ(world.System<TweenSystem>().activeCount(), 1);
}

// The handle outlives the World that ran its tween. It must then report itself invalid, accept
// chained calls without effect and answer a duration of 0.
TEST(TweenHandle, IsSafeAfterItsWorldIsGone) {
    Tween tw;
    {
        World w;
        tw = Tweens::Move(w.CreateObject("x").transform(), {1, 1, 1}, 1);
        EXPECT_TRUE(tw.IsActive());
    }
    EXPECT_FALSE(tw.valid());
    EXPECT_FALSE(tw.IsActive());
    tw.SetDelay(1).OnComplete([] {}).Kill(true);
    EXPECT_EQ(tw.Duration(), 0.0f);
}

}  // namespace
}  // namespace af
