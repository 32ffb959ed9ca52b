#pragma once
// The phone's haptics: four impact pulses and a global on/off (the player's vibration switch).
//
//   af::haptics::Haptic(af::haptics::HapticTypes::MediumImpact);
//   af::haptics::SetHapticsActive(false);        // later pulses are not played
//
// A backend plays the pulses (the window build may install one; headless has none). Every pulse that
// is played is also recorded, so tests and the sandbox can see what the game asked for. A failing
// backend is caught here and ignored: a pulse never stops the game. Main thread.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace af::haptics {

enum class HapticTypes { LightImpact, MediumImpact, HeavyImpact, SoftImpact };
std::string_view ToString(HapticTypes type);

struct PulseRecord {
    HapticTypes type;
    int64_t frame;  // world frame when it was played, -1 outside a world
};

void Haptic(HapticTypes type) noexcept;

void SetHapticsActive(bool active);
bool HapticsActive();

// Replaces the backend (nullptr: none). It may throw; the throw is swallowed and logged once.
void SetBackend(std::function<void(HapticTypes)> backend);

const std::vector<PulseRecord>& RecordedPulses();
void ClearRecordedPulses();
// Active again, no backend, no records (tests).
void Reset();

}  // namespace af::haptics
