#pragma once
// A behaviour that plays sounds from its object: one main clip (Play/Stop, optionally looping) and any
// number of overlapping one-shots. Stopping, disabling or destroying the source stops all of them.
//
//   auto& src = go.AddComponent<AudioSource>();
//   src.SetClip(audio.FindClip("挖掘"));
//   src.loop = true;
//   src.Play();
//   buttons.PlayOneShot(audio.FindClip("general_button"));
#include <memory>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/component.h"

namespace af {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip() const { return clip_; }
    // Takes effect on the next Play (the sound that plays goes on).
    void SetClip(std::shared_ptr<const AudioClip> c) { clip_ = std::move(c); }

    bool loop = false;
    // Plays the clip when the source first becomes active and enabled.
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);  // clamped to 0..1; applies to what plays now
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // Restarts the main clip from the beginning (replacing what the main voice played).
    void Play();
    // Plays `c` once, on top of anything playing, at volume() x volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale = 1);
    void Stop();
    // The main clip or a one-shot is still sounding.
    bool isPlaying() const;
    // Seconds into the main clip (0 when it does not play).
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId id;
        float scale;
    };
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    bool CanPlay(const char* what) const;
    void Prune() const;

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool awakePlayed_ = false;
    VoiceId main_ = 0;
    mutable std::vector<OneShot> oneShots_;
};

}  // namespace af
