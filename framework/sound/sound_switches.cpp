/*
 * Keeps the sound and vibration switches in the preference store. The setters only store a value;
 * sound and haptics follow once ApplySoundSwitches runs.
 */
#include "framework/sound/sound_switches.h"

#include "framework/sound/sound_controller.h"
#include "platform/haptics/haptics.h"
#include "platform/prefs/prefs.h"

namespace af {
namespace {

bool ReadSwitch(std::string_view key) {
    PrefStore& prefs = prefs::Default();
    if (!prefs.HasKey(key)) {
        prefs.SetInt(key, 1);
        prefs.Save();
        return true;
    }
    return prefs.GetInt(key, 1) == 1;
}

void WriteSwitch(std::string_view key, bool on) {
    PrefStore& prefs = prefs::Default();
    prefs.SetInt(key, on ? 1 : 0);
    prefs.Save();
}

}  // namespace

bool IsAudio() {
    return ReadSwitch(kIsAudioKey);
}

bool IsVibrate() {
    return ReadSwitch(kIsVibrateKey);
}

void SetAudio(bool on) {
    WriteSwitch(kIsAudioKey, on);
}

void SetVibrate(bool on) {
    WriteSwitch(kIsVibrateKey, on);
}

// Haptics are set even without a sound player, so the vibration switch also takes effect in a
// scene that has none.
void ApplySoundSwitches(SoundController* sound) {
    if (sound) sound->MuteAudio(IsAudio());
    haptics::SetHapticsActive(IsVibrate());
}

}  // namespace af
