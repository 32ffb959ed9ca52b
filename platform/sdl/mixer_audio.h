#pragma once
// The audio backend over SDL2_mixer: one mixer channel per voice, so one-shots overlap and a looping
// effect runs beside them. Clips become mixer chunks on first play (16-bit PCM wrapped as WAV data so
// the mixer converts rate and channels to the device's) and are kept while the clip lives.
//
// Opening can fail (no device on a build machine): Open() returns false after one log line and the
// world keeps its silent backend. In an offscreen run no device is opened unless SDL_AUDIODRIVER
// names one (the "disk" driver writes what would be heard, for checks).
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace af::sdl {

class MixerDevice {
public:
    ~MixerDevice() { Close(); }
    bool Open();
    void Close();
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
    bool ownsSubsystem_ = false;
};

// Backends keep the device open: a world that outlives the window still stops its voices safely.
class MixerAudioBackend final : public AudioBackend {
public:
    explicit MixerAudioBackend(std::shared_ptr<MixerDevice> device);
    ~MixerAudioBackend() override;
    std::string_view name() const override { return "sdl_mixer"; }
    void Play(VoiceId voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(bool paused) override;
    void Update() override;

    // Voices currently sounding on a mixer channel.
    int activeChannels() const;

private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        const int16_t* data = nullptr;  // identifies the clip's samples
        size_t count = 0;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;

    std::shared_ptr<MixerDevice> device_;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::vector<VoiceId> channelVoice_;  // voice on each mixer channel (0: none)
    std::vector<uint8_t> wav_;           // scratch for building WAV data
};

}  // namespace af::sdl
