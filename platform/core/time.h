#pragma once
// Frame time. The frame step is fixed in tests and headless runs and measured in the window.
#include <cstdint>

namespace af {

class Time {
public:
    // Scaled seconds since the last frame; during a physics step, the physics interval.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled seconds since the start of the run.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    // Frames stepped so far; the first frame is 1.
    int64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : 0.02f; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class World;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    int64_t frameCount_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    bool inFixedStep_ = false;
    double fixedAccumulator_ = 0;
};

}  // namespace af
