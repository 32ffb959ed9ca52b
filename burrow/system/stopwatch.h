#pragma once
// Measures the time budget of stepwise modifications. The clock is injectable (milliseconds, any
// origin) so tests can decide how long each chunk "takes"; the default is the steady wall clock.
#include <chrono>
#include <cstdint>
#include <functional>

namespace burrow {

class Stopwatch {
public:
    using Clock = std::function<double()>;  // milliseconds

    static double SteadyMilliseconds() {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void SetClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(&SteadyMilliseconds); }

    void Restart() {
        start_ = clock_();
        running_ = true;
        stoppedAt_ = 0;
    }
    void Stop() {
        if (!running_) return;
        stoppedAt_ = clock_() - start_;
        running_ = false;
    }
    bool IsRunning() const { return running_; }
    double Elapsed() const { return running_ ? clock_() - start_ : stoppedAt_; }
    // Whole milliseconds, as the budget rules count them.
    int64_t ElapsedMilliseconds() const { return static_cast<int64_t>(Elapsed()); }

private:
    Clock clock_{&SteadyMilliseconds};
    double start_ = 0;
    double stoppedAt_ = 0;
    bool running_ = false;
};

}  // namespace burrow
