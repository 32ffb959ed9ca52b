#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/world.h"
#include "platform/haptics/haptics.h"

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
    EXPECT_EQ(played, 1);
}

TEST_F(HapticsTest, AFailingBackendIsIgnored) {
    SetBackend([](HapticTypes) { throw std::runtime_error("no vibrator"); });
    EXPECT_NO_THROW(Haptic(HapticTypes::LightImpact));
    EXPECT_NO_THROW(Haptic(HapticTypes::LightImpact));
}

}  // namespace
}  // namespace af::haptics
