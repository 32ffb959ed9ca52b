#pragma once
// The one sound player of a scene (each play scene holds one; code finds it with Find()). Two
// sources: audioSource for looping or long effects (digging, pouring, melting, rinsing, decorating)
// and buttonAudioSource for short one-shots (buttons, money, sales, reactions), which may overlap.
//
// The three-part effect (rinsing): PlayStartAudioClip({start, loop, end}) plays `start` once, then,
// unless PlayEndAudioClip came first, `loop` looping; PlayEndAudioClip plays `end` once (or stops the
// source when the list has no third part).
//
//   if (auto* sound = SoundController::Find()) sound->PlayButtonAudio(sound->general_button);
//   ButtonFeedback();   // general_button and a medium-impact pulse, for every ordinary button press
//
// Clips are set by the scene; LoadClips fills every clip field from the clips registered in the
// AudioSystem under the field's own name ("general_button", "挖掘", "洗涤_start"/"_loop"/"_end").
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace af {

class AudioSystem;

using ClipRef = std::shared_ptr<const AudioClip>;

class SoundController : public Behaviour {
public:
    // --- fields, in the scene's order ---
    ClipRef 挖掘;               // digging loop
    ClipRef 倾倒;               // pouring
    std::vector<ClipRef> 洗涤;  // rinsing: start, loop, end
    ClipRef melting;
    ClipRef add_decoration;
    ClipRef back_button;
    ClipRef bills_add_to_bar;
    ClipRef button_pop;
    ClipRef day_complete;
    ClipRef general_button;
    ClipRef new_item_unlock;
    ClipRef sale_success;
    ClipRef success;
    ClipRef user_didnt_press_RV_man;
    ClipRef user_didnt_press_RV_woman;
    Ref<AudioSource> audioSource;   // the effect source
    std::vector<ClipRef> tempClip;  // the three-part clip being played
    bool isEnd = true;              // the three-part clip is still in its start or loop part
    Ref<AudioSource> buttonAudioSource;

    // The scene's sound player, or null.
    static SoundController* Find();

    // On the effect source: set the clip and the loop flag, start playing (replacing what played).
    void PlayAudioClip(ClipRef clip, bool isLoop);
    void StopAudioClip();
    // Once on the one-shot source; one-shots may overlap.
    void PlayButtonAudio(ClipRef clip);
    void PlayStartAudioClip(std::vector<ClipRef> clips);
    void PlayEndAudioClip();
    // Volume 1 on both sources when true (the sound switch is on), 0 when false.
    void MuteAudio(bool isMuteAudio);

    // Fills the clip fields from clips registered under their names (missing ones stay empty).
    void LoadClips(AudioSystem& audio);

private:
    Routine WaitForLoopPart(float seconds);
    RoutineId waiting_;
};

// general_button on the scene's sound player and a medium-impact pulse; either may be absent.
void ButtonFeedback();

}  // namespace af
