/*
 * Plays a scene's sounds through two sources, one for long effects and one for short one-shots. A
 * three-part effect is kept in tempClip: its start plays at once, a routine waits out that clip's
 * length and then starts the loop, and PlayEndAudioClip moves on to the end part. isEnd is how the
 * end call tells a routine that is still waiting not to start the loop.
 */
#include "framework/sound/sound_controller.h"

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"

namespace af {

// Searches the current world on each call and gives null when there is no world or it holds no
// controller, so callers check the result.
SoundController* SoundController::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindObjectOfType<SoundController>() : nullptr;
}

void SoundController::PlayAudioClip(ClipRef clip, bool isLoop) {
    AudioSource* src = audioSource.get();
    if (!src) return;
    src->SetClip(std::move(clip));
    src->loop = isLoop;
    src->Play();
}

void SoundController::StopAudioClip() {
    if (AudioSource* src = audioSource.get()) src->Stop();
}

void SoundController::PlayButtonAudio(ClipRef clip) {
    if (AudioSource* src = buttonAudioSource.get(); src && clip) src->PlayOneShot(std::move(clip));
}

// An empty list replaces the stored clips but starts nothing new.
void SoundController::PlayStartAudioClip(std::vector<ClipRef> clips) {
    tempClip = std::move(clips);
    if (tempClip.empty()) return;
    PlayAudioClip(tempClip[0], false);
    isEnd = true;
    // A new effect replaces the wait of an earlier one, so the earlier one cannot start this loop early.
    if (waiting_) StopRoutine(waiting_);
    // With a start clip of 1.5 s the loop follows 1.5 s later; an empty first clip counts as 0 s.
    float length = tempClip[0] ? tempClip[0]->length() : 0.0f;
    waiting_ = StartRoutine(WaitForLoopPart(length));
}

Routine SoundController::WaitForLoopPart(float seconds) {
    co_await WaitSeconds{seconds};
    // Both conditions are read after the wait, because PlayEndAudioClip clears isEnd without
    // stopping this routine.
    if (isEnd && tempClip.size() >= 2) PlayAudioClip(tempClip[1], true);
}

void SoundController::PlayEndAudioClip() {
    isEnd = false;
    if (tempClip.size() < 3)
        StopAudioClip();
    else
        PlayAudioClip(tempClip[2], false);
}

void SoundController::MuteAudio(bool isMuteAudio) {
    float v = isMuteAudio ? 1.0f : 0.0f;
    if (AudioSource* src = audioSource.get()) src->SetVolume(v);
    if (AudioSource* src = buttonAudioSource.get()) src->SetVolume(v);
}

void SoundController::LoadClips(AudioSystem& audio) {
    auto get = [&audio](const char* name) -> ClipRef { return audio.FindClip(name); };
    挖掘 = get("挖掘");
    倾倒 = get("倾倒");
    // Cleared first, so loading again does not append the parts a second time. Order matters: the
    // three-part player reads start, loop and end by position.
    洗涤.clear();
    for (const char* part : {"洗涤_start", "洗涤_loop", "洗涤_end"})
        if (ClipRef c = get(part)) 洗涤.push_back(c);
    melting = get("melting");
    add_decoration = get("add_decoration");
    back_button = get("back_button");
    bills_add_to_bar = get("bills_add_to_bar");
    button_pop = get("button_pop");
    day_complete = get("day_complete");
    general_button = get("general_button");
    new_item_unlock = get("new_item_unlock");
    sale_success = get("sale_success");
    success = get("success");
    user_didnt_press_RV_man = get("user_didnt_press_RV_man");
    user_didnt_press_RV_woman = get("user_didnt_press_RV_woman");
}

void ButtonFeedback() {
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->general_button);
    haptics::Haptic(haptics::HapticTypes::MediumImpact);
}

}  // namespace af
