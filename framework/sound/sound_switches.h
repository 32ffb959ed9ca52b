#pragma once
// The player's two switches in the preference store: "IsAudio" (sound) and "IsVibrate" (vibration),
// integers, 1 on and 0 off. Reading a switch that is not stored yet stores 1 (and saves the store)
// and reports on; otherwise it is on exactly when the stored value is 1.
//
//   ApplySoundSwitches(SoundController::Find());   // what the main panel does when shown
#include <string_view>

namespace af {

class SoundController;

inline constexpr std::string_view kIsAudioKey = "IsAudio";
inline constexpr std::string_view kIsVibrateKey = "IsVibrate";

bool IsAudio();
bool IsVibrate();
// Stores the switch and saves the preference store at once.
void SetAudio(bool on);
void SetVibrate(bool on);

// MuteAudio with the sound switch on `sound` (when given) and haptics on or off by the vibration switch.
void ApplySoundSwitches(SoundController* sound);

}  // namespace af
