/*
 * Drives a world's input system frame by frame and checks what game code would see of pointers,
 * keys and focus. Events come from a script attached to the world, from direct queue calls or from
 * a replayed recording, and take effect when the world steps, so each expectation belongs to the
 * frame just run. A watcher behaviour samples the static pointer queries in its update, which lets
 * a recorded run be compared with its replay. The remaining tests cover the text form of
 * recordings and the key names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

namespace af {
namespace {

// What the primary pointer looked like to behaviours on one frame.
struct PointerFrame {
    bool down, held, up;
    Vector2 pos;
    int touches;
    // Positions are compared with Vector2's own equality; the other fields must match exactly.
    bool operator==(const PointerFrame& o) const {
        return down == o.down && held == o.held && up == o.up && pos == o.pos && touches == o.touches;
    }
};

class PointerWatcher : public Behaviour {
public:
    std::vector<PointerFrame> frames;
    void Update() override {
        frames.push_back({Input::PointerDown(), Input::PointerHeld(), Input::PointerUp(),
                          Input::PointerPosition(), Input::TouchCount()});
    }
};

class InputTest : public ::testing::Test {
protected:
    World world;
    InputSystem& input = world.System<InputSystem>();
    // The watcher is added before any frame runs, so its list has one entry for each frame
    // stepped, starting with the first.
    PointerWatcher& watcher = world.CreateObject("watch").AddComponent<PointerWatcher>();
};

TEST_F(InputTest, ScriptedPressDragReleaseGivesEachPhaseItsFrame) {
    ScriptedInput::Attach(world).Press({100, 200}).Drag({{100, 200}, {100, 500}}, 3).Release().Wait(1);
    world.RunFrames(6);
    // One row per frame: the press, three drag steps of 300 / 3 = 100 units, the release, and the
    // wait. On the release frame the touch still counts as 1 and keeps its last position; the
    // count drops to 0 a frame later.
    std::vector<PointerFrame> want = {
        {true, true, false, {100, 200}, 1},  {false, true, false, {100, 300}, 1},
        {false, true, false, {100, 400}, 1}, {false, true, false, {100, 500}, 1},
        {false, false, true, {100, 500}, 1}, {false, false, false, {100, 500}, 0},
    };
    ASSERT_EQ(watcher.frames.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(watcher.frames[i], want[i]);
    }
}

TEST_F(InputTest, DragFollowsThePathAtAnEvenSpeed) {
    // An L-shaped path of length 200: frame k of 4 is 50 k along it.
    ScriptedInput::Attach(world).Press({0, 0}).Drag({{0, 0}, {100, 0}, {100, 100}}, 4);
    // This step takes up the press alone, so the four drag frames start with the next one.
    world.Step(0.02f);
    std::vector<Vector2> want = {{50, 0}, {100, 0}, {100, 50}, {100, 100}};
    for (Vector2 w : want) {
        world.Step(0.02f);
        EXPECT_EQ(input.pointerPosition(), w);
        // The delta is the movement since the previous frame. It stays 50 long at the corner too,
        // because the second step ends exactly on {100, 0}.
        EXPECT_NEAR(input.pointerDelta().magnitude(), 50, 1e-3);
        EXPECT_EQ(input.primary()->phase, TouchPhase::Moved);
    }
    // The script has run out but the finger was never released, so the touch stays primary and
    // turns stationary.
    world.Step(0.02f);
    EXPECT_EQ(input.primary()->phase, TouchPhase::Stationary);
    EXPECT_EQ(input.pointerDelta(), Vector2::zero());
}

TEST_F(InputTest, DownAndUpBetweenTwoFramesAreSeenOnConsecutiveFrames) {
    input.QueuePointerDown({10, 10});
    input.QueuePointerUp({12, 10});
    input.QueuePointerDown({30, 30});  // a second tap, still queued behind the up
    // All three events are waiting, yet this frame takes only the down. Applying the up as well
    // would hide the press from code that polls once a frame. The up follows on the second step
    // and the second tap on the third, which empties the queue.
    world.Step(0.02f);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_FALSE(input.pointerUp());
    world.Step(0.02f);
    EXPECT_TRUE(input.pointerUp());
    EXPECT_EQ(input.pointerPosition(), Vector2(12, 10));
    world.Step(0.02f);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_EQ(input.pointerPosition(), Vector2(30, 30));
    EXPECT_EQ(input.queuedCount(), 0u);
}

TEST_F(InputTest, ApplyingTwiceInOneFrameChangesNothing) {
    ScriptedInput::Attach(world).Press({5, 5}).Release();
    world.Step(0.02f);
    // The step has already applied this frame. If the second call took the next event, the release
    // would arrive now and the press would be lost.
    input.ApplyFrame(world);
    EXPECT_TRUE(input.pointerDown());
    world.Step(0.02f);
    EXPECT_TRUE(input.pointerUp());
}

TEST_F(InputTest, KeysGoDownHeldAndUp) {
    // By frame: 1 Space down, 2 and 3 waiting, 4 Space up, 5 A down, 6 A up. KeyPress therefore
    // spreads its down and up over two frames.
    ScriptedInput::Attach(world).KeyDown(KeyCode::Space).Wait(2).KeyUp(KeyCode::Space).KeyPress(KeyCode::A);
    world.Step(0.02f);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    // The static query must agree with the instance one, since behaviours use the static form.
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    world.RunFrames(2);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    world.Step(0.02f);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    world.Step(0.02f);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(input.anyKeyDown());
    world.Step(0.02f);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
}

TEST_F(InputTest, LosingFocusEndsTouchesAndReleasesKeys) {
    // By frame: 1 press, 2 W down, 3 focus lost, 4 waiting, 5 focus gained. The script never
    // releases the finger or the key, so the up states on frame 3 come from the focus loss itself.
    ScriptedInput::Attach(world).Press({1, 1}).KeyDown(KeyCode::W).LoseFocus().Wait(1).GainFocus();
    world.RunFrames(2);
    EXPECT_TRUE(input.pointerHeld());
    world.Step(0.02f);
    EXPECT_FALSE(input.hasFocus());
    EXPECT_TRUE(input.focusLostThisFrame());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
    world.Step(0.02f);
    EXPECT_FALSE(input.focusLostThisFrame());
    EXPECT_EQ(input.touchCount(), 0);
    world.Step(0.02f);
    EXPECT_TRUE(input.hasFocus());
}

TEST_F(InputTest, PrimaryPointerIsTheFirstTouchDown) {
    auto& s = ScriptedInput::Attach(world);
    // By frame: 1 first finger down, 2 second finger down, 3 first finger up, 4 waiting. The
    // second finger becomes primary on frame 4, held but without a down, so the handover cannot be
    // taken for a new press.
    s.Press({10, 10}, 1).Press({90, 90}, 2).Release(1).Wait(1);
    world.RunFrames(2);
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.pointerPosition(), Vector2(10, 10));
    EXPECT_FALSE(input.pointerDown());  // the second finger's arrival is not a primary press
    world.Step(0.02f);
    EXPECT_TRUE(input.pointerUp());
    world.Step(0.02f);
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.pointerPosition(), Vector2(90, 90));
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.pointerDown());
}

TEST_F(InputTest, RecordingReplaysToTheSameFrames) {
    input.StartRecording();
    // Mixes two fingers, a key and a focus loss so that different event kinds pass through the
    // text. The coordinates 0.1f and 1e5f must also survive it, because the entries are compared
    // for equality afterwards.
    ScriptedInput::Attach(world)
        .Tap({3, 4})
        .Press({7, 8}, 0)
        .Drag({{7, 8}, {70, 80}, {0.1f, 1e5f}}, 5)
        .Frame({InputEvent::Down({1, 1}, 4), InputEvent::KeyPressed(KeyCode::F5)})
        .Release()
        .Release(4)
        .LoseFocus();
    world.RunFrames(14);
    InputRecording rec = input.StopRecording();
    ASSERT_FALSE(rec.entries.empty());

    std::string error;
    auto parsed = InputRecording::FromText(rec.ToText(), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->entries, rec.entries);

    // A fresh world starts again at the first frame with no touches left over, and must run the
    // same 14 frames for the two lists to have equal length.
    World replay;
    auto& w2 = replay.CreateObject("watch").AddComponent<PointerWatcher>();
    ReplayInput::Attach(replay, *parsed);
    replay.RunFrames(14);
    ASSERT_EQ(w2.frames.size(), watcher.frames.size());
    for (size_t i = 0; i < w2.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w2.frames[i], watcher.frames[i]);
    }
}

TEST(InputRecordingText, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each reason is looked for as part of the error text. The first case has a good line before
    // the bad one, showing that lines are counted from 1.
    for (Case c : {Case{"0 down 0 1 2\nx up 0 1 2\n", "line 2: bad frame number"},
                   Case{"0 tap 0 1 2\n", "unknown event type"}, Case{"0 down 0 1\n", "pointer events need"},
                   Case{"3 move 0 1 2\n1 move 0 1 2\n", "frames go backwards"},
                   Case{"0 key_down Hyper\n", "unknown key name"}, Case{"0 up 0 1 nan2\n", "bad pointer"}}) {
        std::string error;
        EXPECT_FALSE(InputRecording::FromText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // Comment lines, blank lines and trailing comments give no entries, so four lines yield two.
    auto ok = InputRecording::FromText("# a comment\n\n2 key_up Return  # trailing\n5 focus_gained\n");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->entries.size(), 2u);
    EXPECT_EQ(ok->entries[0].event.key, KeyCode::Return);
}

TEST(KeyCodes, NamesRoundTrip) {
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        auto name = KeyCodeName(static_cast<KeyCode>(k));
        EXPECT_EQ(ParseKeyCode(name), static_cast<KeyCode>(k)) << name;
    }
    // A value outside the enumeration still gets a name instead of failing.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(9999)), "None");
}

}  // namespace
}  // namespace af
