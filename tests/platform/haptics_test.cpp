/*
 * Checks that a haptic request is recorded with its type and frame and handed to a replaceable
 * backend, and that neither happens while haptics are switched off. The recorded pulses, the
 * backend and the on/off switch are reached through free functions and outlive a test body, so the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"

namespace af::haptics {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
};

TEST_F(HapticsTest, PlayedPulsesAreRecordedWithTheirFrame) {
    World world;
    world.RunFrames(2);
    Haptic(HapticTypes::MediumImpact);
    Haptic(HapticTypes::SoftImpact);
    ASSERT_EQ(RecordedPulses().size(), 2u);
    EXPECT_EQ(RecordedPulses()[0].type, HapticTypes::MediumImpact);
    EXPECT_EQ(RecordedPulses()[1].type, HapticTypes::SoftImpact);
    // Two frames have run when the pulse is asked for, so it carries frame 2.
    EXPECT_EQ(RecordedPulses()[1].frame, 2);
}

TEST_F(HapticsTest, SwitchedOffNothingIsPlayed) {
    int played = 0;
    SetBackend([&](HapticTypes) { ++played; });
    SetHapticsActive(false);
    Haptic(HapticTypes::HeavyImpact);
    EXPECT_TRUE(RecordedPulses().empty());
    EXPECT_EQ(played, 0);
    SetHapticsActive(true);
    Haptic(HapticTypes::LightImpact);
    // The pulse refused while switched off is not played late: the count is 1, not 2.
    EXPECT_EQ(played, 1);
}

TEST_F(HapticsTest, AFailingBackendIsIgnored) {
    int calls = 0;
    SetBackend([&](HapticTypes) {
        ++calls;
        throw std::runtime_error("no vibrator");
    });
    log::StartCapture();
    EXPECT_NO_THROW(Haptic(HapticTypes::LightImpact));
    EXPECT_NO_THROW(Haptic(HapticTypes::HeavyImpact));
    std::vector<std::string> lines = log::Captured();
    log::StopCapture();
    // The game keeps asking and every pulse is still recorded; the failure is reported only once.
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(RecordedPulses().size(), 2u);
    EXPECT_EQ(RecordedPulses()[1].type, HapticTypes::HeavyImpact);
    auto failures = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a prefix test.
        return line.rfind("haptics:", 0) == 0 && line.find("failed") != std::string::npos;
    });
    EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace af::haptics
