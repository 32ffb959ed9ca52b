/*
 * Keeps the clock of one pour: Press restarts the hold time, Advance turns it into poured time and
 * reports thresholds crossed, and Release stops it while poured_ carries over to the next press.
 */
#include "workshop/pouring/pour_flow.h"

#include <algorithm>

namespace af {

bool PourFlow::Press() {
    if (done_ || held_) return false;
    held_ = true;
    streamShown_ = false;
    sincePress_ = 0;
    return true;
}

bool PourFlow::Release() {
    if (!held_) return false;
    held_ = false;
    return true;
}

PourEvents PourFlow::Advance(float dt) {
    PourEvents e;
    if (!held_ || done_ || dt <= 0) return e;
    const float before = sincePress_;
    sincePress_ += dt;
    if (!streamShown_ && sincePress_ >= kStreamDelay - kSlack) {
        streamShown_ = true;
        e.streamStarted = true;
    }
    if (sincePress_ < kFlowDelay - kSlack) return e;
    if (before < kFlowDelay - kSlack) {
        e.flowStarted = true;
        e.firstFlow = !everFlowed_;
        everFlowed_ = true;
    }
    // Only the part of the frame past the delay counts: going from 0.78 s to 0.83 s adds 0.03 s,
    // not 0.05 s.
    const float ran = std::max(0.0f, sincePress_ - std::max(before, kFlowDelay));
    poured_ = std::min(kPourSeconds, poured_ + ran);
    if (poured_ >= kPourSeconds - kSlack) {
        poured_ = kPourSeconds;
        done_ = true;
        e.finished = true;
    }
    return e;
}

}  // namespace af
