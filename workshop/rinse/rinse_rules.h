#pragma once
// The rinsing step's rules without a scene: how far the nozzle may turn, how fast the jet washes a
// clump, how the progress is counted, and how a fragile part under the jet flashes and breaks.
#include "platform/math/vector.h"

namespace af::rinse {

// The nozzle keeps within -5..33 degrees of pitch and -9..9 degrees of yaw. Euler angles read back in
// [0, 360), so an angle past a limit is recognised by the half of the circle it fell into.
inline constexpr float kPitchDown = 33;  // the largest pitch
inline constexpr float kPitchUp = 355;   // -5 degrees
inline constexpr float kYawRight = 9;
inline constexpr float kYawLeft = 351;  // -9 degrees
// Pixels of pointer travel count twice, times the frame time, as degrees of turn.
inline constexpr float kDragGain = 2;

float ClampPitch(float pitch);
float ClampYaw(float yaw);

// A clump under flowing water loses 1.5 of its local scale per second on each axis; once its x scale
// is 0.15 or less it is gone (scale zero).
inline constexpr float kWashPerSecond = 1.5f;
inline constexpr float kGoneScale = 0.15f;
Vector3 WashClump(Vector3 scale, float dt);

// 1 - (sum of the clumps' x scales) / clump count: 0 with every clump whole, 1 with all gone. A piece
// without clumps is clean from the start.
float WashProgress(float sumOfScales, int clumpCount);

// Rinsing ends this long after the first clump was touched, even with clumps left.
inline constexpr float kRinseSeconds = 4;

// The flashing of a fragile part while the jet rests on it: red at once, back after 1 s, red again
// after 0.5 s more, then every interval 0.5 s shorter down to 0.1 s; it breaks after 2.5 s. Lifting
// the finger or moving the jet off the part starts it over.
struct FragileFlash {
    static constexpr float kFirstInterval = 1;
    static constexpr float kIntervalStep = 0.5f;
    static constexpr float kShortestInterval = 0.1f;
    static constexpr float kBreakSeconds = 2.5f;

    float CD = 0;  // seconds since the last flip
    float upCDFloat = kFirstInterval;
    bool isColorRed = true;
    float countDown = 0;  // seconds under the jet

    void Reset() { *this = FragileFlash{}; }
    // Advances by dt under the jet; true once the part has been under it long enough to break.
    bool Step(float dt);
};

}  // namespace af::rinse
