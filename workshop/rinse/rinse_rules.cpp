/*
 * Holds the arithmetic of rinsing apart from the scene: nozzle limits, clump shrinking, progress
 * and the fragile parts' flash clock.
 */
#include "workshop/rinse/rinse_rules.h"

#include <algorithm>

namespace af::rinse {

// Expects 0 to 360. The allowed range runs through 0, so 180 divides the two sides.
float ClampPitch(float pitch) {
    if (pitch > kPitchDown && pitch <= 180) return kPitchDown;
    if (pitch > 180 && pitch < kPitchUp) return kPitchUp;
    return pitch;
}

float ClampYaw(float yaw) {
    if (yaw > kYawRight && yaw <= 180) return kYawRight;
    if (yaw > 180 && yaw < kYawLeft) return kYawLeft;
    return yaw;
}

Vector3 WashClump(Vector3 scale, float dt) {
    const float step = kWashPerSecond * dt;
    // With a step of 0.1, (1, -1, 0.05) becomes (0.9, -0.9, 0); the test below then looks at x
    // alone.
    auto shrink = [step](float v) { return v > 0 ? std::max(v - step, 0.0f) : std::min(v + step, 0.0f); };
    Vector3 s{shrink(scale.x), shrink(scale.y), shrink(scale.z)};
    if (s.x <= kGoneScale) s = Vector3::zero();
    return s;
}

float WashProgress(float sumOfScales, int clumpCount) {
    // No clumps counts as clean, which also avoids dividing by zero.
    if (clumpCount <= 0) return 1;
    return 1 - sumOfScales / static_cast<float>(clumpCount);
}

bool FragileFlash::Step(float dt) {
    CD += dt;
    countDown += dt;
    if (CD >= upCDFloat) {
        CD = 0;
        isColorRed = !isColorRed;
        // Each colour change shortens the next interval, down to kShortestInterval.
        upCDFloat = std::max(upCDFloat - kIntervalStep, kShortestInterval);
    }
    return countDown >= kBreakSeconds;
}

}  // namespace af::rinse
