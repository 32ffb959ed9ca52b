#pragma once
// Where sound goes. The audio system decides what plays and for how long (deterministically, on frame
// time); a backend only makes it audible. The SDL mixer backend (platform/sdl) implements this; the
// null backend, used headless and in tests, does nothing.
//
// A new backend must provide Play, Stop and SetVolume; SetPaused and Update are optional. Voices are
// ids chosen by the audio system, unique for the run; Stop and SetVolume may name a voice that already
// ended by itself and must then do nothing.
#include <cstdint>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace af {

using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;
    // Starts `clip` from its beginning at `volume` (0..1, mute and master volume applied).
    virtual void Play(VoiceId voice, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Silences (or resumes) all output, e.g. while the app is in the background.
    virtual void SetPaused(bool /*paused*/) {}
    // Once per frame, after the voices were advanced.
    virtual void Update() {}
};

class NullAudioBackend final : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    void Play(VoiceId, const AudioClip&, float, bool) override {}
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
};

}  // namespace af
