/*
 * Plays clips through SDL_mixer, with MixerDevice opening the output and MixerAudioBackend mapping
 * voices to mixer channels. Play gets a chunk from ChunkFor, which wraps the samples in an
 * in-memory WAV and caches the result per clip address, then notes the voice in channelVoice_
 * under the channel the mixer chose. Stop and SetVolume look the channel up again through
 * ChannelOf. Update clears finished channels, and 0 in the table means no voice.
 */
#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"

namespace af::sdl {
namespace {

constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 64;

// Lowest byte first, as WAV requires: 44100 (0xAC44) is written as 44 AC 00 00.
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
// A four-letter chunk tag (byte by byte: g++ 12 misreads an initializer-list insert here as overflowing).
void PutTag(std::vector<uint8_t>& v, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        v.push_back(static_cast<uint8_t>(tag[i]));
}
void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}

int MixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

bool MixerDevice::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Get("audio")->info("no audio driver ({}); sound is silent", SDL_GetError());
        return false;
    }
    // Set before the device is opened, so that Close gives the subsystem back even when
    // Mix_OpenAudio fails and open_ is still false.
    ownsSubsystem_ = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log::Get("audio")->info("no audio device ({}); sound is silent", Mix_GetError());
        Close();
        return false;
    }
    Mix_AllocateChannels(kStartChannels);
    open_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    log::Get("audio")->info("{} device open", driver ? driver : "?");
    return true;
}

void MixerDevice::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        open_ = false;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

// Holding device_ keeps the device object alive until the destructor body has freed the chunks.
// Asking for -1 channels changes nothing and returns the current count, which sizes the table.
MixerAudioBackend::MixerAudioBackend(std::shared_ptr<MixerDevice> device) : device_(std::move(device)) {
    channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(-1)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_)
        Mix_FreeChunk(c.chunk);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    if (!clip.hasSamples()) return nullptr;
    const auto& s = clip.samples();
    auto it = chunks_.find(&clip);
    if (it != chunks_.end()) {
        // The address alone does not identify a clip, so the sample pointer and count must match
        // as well.
        if (it->second.data == s.data() && it->second.count == s.size()) return it->second.chunk;
        // Another clip now lives at this address: drop the stale chunk.
        for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch)
            if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second.chunk);
        chunks_.erase(it);
    }
    // A WAV header over the samples, so the mixer converts to the device format.
    const uint32_t bytes = static_cast<uint32_t>(s.size() * sizeof(int16_t));
    const uint16_t channels = static_cast<uint16_t>(std::max(1, clip.channels()));
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    wav_.clear();
    PutTag(wav_, "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36: 1000
    // mono samples are 2000 bytes and give 2036.
    Put32(wav_, 36 + bytes);
    PutTag(wav_, "WAVE");
    PutTag(wav_, "fmt ");
    Put32(wav_, 16);
    Put16(wav_, 1);  // PCM
    Put16(wav_, channels);
    Put32(wav_, rate);
    // Bytes per second, then bytes per sample frame: stereo at 44100 gives 176400 and 4.
    Put32(wav_, rate * channels * 2);
    Put16(wav_, static_cast<uint16_t>(channels * 2));
    Put16(wav_, 16);
    PutTag(wav_, "data");
    Put32(wav_, bytes);
    const size_t header = wav_.size();
    wav_.resize(header + bytes);
    std::memcpy(wav_.data() + header, s.data(), bytes);
    // The final 1 makes the mixer close the stream. The chunk owns its converted audio, so wav_
    // can be reused for the next clip.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav_.data(), static_cast<int>(wav_.size())), 1);
    if (!chunk) {
        log::Get("audio")->warn("clip '{}' not playable: {}", clip.name(), Mix_GetError());
        // Failures are not cached, so the next Play of this clip tries again.
        return nullptr;
    }
    chunks_[&clip] = {chunk, s.data(), s.size()};
    return chunk;
}

// Gives -1 for a voice whose sound has ended even if Update has not cleared its entry yet.
int MixerAudioBackend::ChannelOf(VoiceId voice) const {
    for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch)
        if (channelVoice_[ch] == voice) return Mix_Playing(ch) ? ch : -1;
    return -1;
}

void MixerAudioBackend::Play(VoiceId voice, const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Doubling takes 16 channels to 32 and then 64; at 64 a new sound finds no room and is
    // dropped.
    if (ch < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        // Every channel busy: more channels (up to a limit), then try again.
        const int n = std::min(kMaxChannels, static_cast<int>(channelVoice_.size()) * 2);
        Mix_AllocateChannels(n);
        channelVoice_.resize(static_cast<size_t>(n), 0);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0) return;  // a sound too many: dropped
    if (ch >= static_cast<int>(channelVoice_.size())) channelVoice_.resize(static_cast<size_t>(ch) + 1, 0);
    // Overwrites the voice of a sound that ended here since the last Update, so the old voice
    // cannot control the new sound.
    channelVoice_[ch] = voice;
    // A channel keeps its volume from the sound before, so it is set on each start.
    Mix_Volume(ch, MixVolume(volume));
}

// The table is cleared even when ChannelOf gives -1, which removes the entry of a sound that has
// already ended.
void MixerAudioBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_HaltChannel(ch);
    for (VoiceId& v : channelVoice_)
        if (v == voice) v = 0;
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioBackend::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// The mixer counts paused channels as playing, so voices keep their channels through SetPaused.
void MixerAudioBackend::Update() {
    // Channels that finished by themselves no longer speak for their voice.
    for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch)
        if (channelVoice_[ch] && !Mix_Playing(ch)) channelVoice_[ch] = 0;
}

// Checks the mixer as well as the table, so ended sounds do not count even before Update runs.
int MixerAudioBackend::activeChannels() const {
    int n = 0;
    for (int ch = 0; ch < static_cast<int>(channelVoice_.size()); ++ch)
        if (channelVoice_[ch] && Mix_Playing(ch)) ++n;
    return n;
}

}  // namespace af::sdl
