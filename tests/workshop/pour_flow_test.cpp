// The pour's timing: when metal runs, how much counts, and when the pour is done.
#include "workshop/pouring/pour_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace aftest {
namespace {

using namespace af;

constexpr float kFrame = 0.02f;

struct Counts {
    int streams = 0, flows = 0, firstFlows = 0, finishes = 0;
};

// Holds for `seconds` in frames, then releases; adds up what happened.
Counts Hold(PourFlow& flow, float seconds) {
    Counts c;
    flow.Press();
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
        const PourEvents e = flow.Advance(kFrame);
        c.streams += e.streamStarted;
        c.flows += e.flowStarted;
        c.firstFlows += e.firstFlow;
        c.finishes += e.finished;
    }
    flow.Release();
    return c;
}

TEST(PourFlow, MetalCountsFromEightTenthsOfASecondAfterEachPress) {
    struct Case {
        std::vector<float> holds;  // seconds of each press
        float poured;
        int firstFlows;
        bool done;
    };
    const Case cases[] = {
        {{0.5f}, 0.0f, 0, false},  // released early: nothing runs, the ants stay
        {{0.76f}, 0.0f, 0, false},
        {{1.8f}, 1.0f, 1, false},
        {{1.8f, 1.9f}, 2.0f, 1, true},               // the first flow happens once
        {{0.5f, 0.5f, 0.5f, 0.5f}, 0.0f, 0, false},  // short taps never add up
        {{2.8f}, 2.0f, 1, true},
        {{9.0f}, 2.0f, 1, true},  // never more than the hill holds
        {{1.3f, 0.4f, 2.4f}, 2.0f, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first hold " << c.holds[0] << " of " << c.holds.size());
        PourFlow flow;
        Counts all;
        for (float h : c.holds) {
            const Counts one = Hold(flow, h);
            all.firstFlows += one.firstFlows;
            all.finishes += one.finishes;
        }
        EXPECT_NEAR(flow.poured(), c.poured, 0.021f);
        EXPECT_EQ(all.firstFlows, c.firstFlows);
        EXPECT_EQ(flow.done(), c.done);
        EXPECT_EQ(all.finishes, c.done ? 1 : 0);
        EXPECT_NEAR(flow.progress(), c.poured / PourFlow::kPourSeconds, 0.011f);
    }
}

TEST(PourFlow, TheStreamShowsBeforeTheMetalCounts) {
    PourFlow flow;
    ASSERT_TRUE(flow.Press());
    EXPECT_FALSE(flow.Press()) << "a second finger does not start a second press";
    PourEvents e = flow.Advance(0.29f);
    EXPECT_FALSE(e.streamStarted);
    e = flow.Advance(0.02f);
    EXPECT_TRUE(e.streamStarted);
    EXPECT_FALSE(e.flowStarted);
    EXPECT_FALSE(flow.flowing());
    e = flow.Advance(0.6f);  // crosses 0.8 s inside the frame: only the part after it counts
    EXPECT_TRUE(e.flowStarted);
    EXPECT_TRUE(e.firstFlow);
    EXPECT_TRUE(flow.flowing());
    EXPECT_NEAR(flow.poured(), 0.11f, 1e-4f);
}

TEST(PourFlow, ADonePourIgnoresPresses) {
    PourFlow flow;
    Hold(flow, 3.0f);
    ASSERT_TRUE(flow.done());
    EXPECT_FALSE(flow.Press());
    EXPECT_FALSE(flow.Advance(1.0f).finished);
    EXPECT_FLOAT_EQ(flow.progress(), 1.0f);
    EXPECT_FALSE(flow.Release()) << "nothing is held";
}

}  // namespace
}  // namespace aftest
