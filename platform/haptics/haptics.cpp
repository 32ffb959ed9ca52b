/*
 * Plays haptic pulses through an optional backend and keeps a record of them, all in one state
 * object built on first use. A pulse has to pass the active switch first, so one asked for while
 * haptics are off is neither recorded nor sent to the backend.
 */
#include "platform/haptics/haptics.h"

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af::haptics {
namespace {

struct State {
    bool active = true;
    bool reportedFailure = false;
    std::function<void(HapticTypes)> backend;
    std::vector<PulseRecord> records;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

std::string_view ToString(HapticTypes type) {
    switch (type) {
        case HapticTypes::LightImpact:
            return "LightImpact";
        case HapticTypes::MediumImpact:
            return "MediumImpact";
        case HapticTypes::HeavyImpact:
            return "HeavyImpact";
        case HapticTypes::SoftImpact:
            return "SoftImpact";
    }
    return "?";
}

void Haptic(HapticTypes type) noexcept {
    State& s = S();
    if (!s.active) return;
    try {
        World* w = World::CurrentOrNull();
        // Recorded before the backend runs, so a pulse whose backend throws still shows up in the
        // records.
        s.records.push_back({type, w ? w->time().frameCount() : -1});
        if (s.backend) s.backend(type);
    } catch (...) {
        // The flag is set before logging, so a logger that throws is not tried again until Reset.
        // The inner catch is needed because an exception leaving a noexcept function ends the
        // program.
        if (!s.reportedFailure) {
            s.reportedFailure = true;
            try {
                log::Get("haptics")->warn("a haptic pulse failed; ignoring haptic failures from now on");
            } catch (...) {
            }
        }
    }
}

void SetHapticsActive(bool active) {
    S().active = active;
}

bool HapticsActive() {
    return S().active;
}

void SetBackend(std::function<void(HapticTypes)> backend) {
    S().backend = std::move(backend);
}

const std::vector<PulseRecord>& RecordedPulses() {
    return S().records;
}

void ClearRecordedPulses() {
    S().records.clear();
}

void Reset() {
    S() = State{};
}

}  // namespace af::haptics
