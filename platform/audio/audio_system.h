#pragma once
// Sound playback for a world, reached as world.System<AudioSystem>(). AudioSource behaviours play
// through it. It keeps every voice's play time itself (on unscaled frame time, like a real audio
// device, so sound goes on while the game is paused), which makes isPlaying and time deterministic
// whatever the backend; the backend only makes the sound audible.
//
// Every play is recorded (clip, source, frame), so tests can see what sounded:
//   EXPECT_EQ(world.System<AudioSystem>().PlayCount("general_button"), 1);
//
// Frame rule: a voice started during frame k first advances on frame k+1; a clip of length L started
// before frame 1 at 0.02 s per frame stops playing on frame round(L / 0.02).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"

namespace af {

struct AudioPlayRecord {
    std::string clip;
    std::string source;  // the source's object name ("" when played without a source)
    uint64_t sourceId = 0;
    int64_t frame = 0;
    bool oneShot = false;
    bool loop = false;
    float volume = 1;  // as sent to the backend
};

class AudioSystem final : public WorldSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // --- clips by name ---
    void RegisterClip(std::shared_ptr<const AudioClip> clip);
    // Null and a log line when no clip has that name.
    std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;
    // Whether a clip of that name is registered (no log line when it is not).
    bool HasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

    // Applies to every voice (the listener's volume), 0..1.
    void SetMasterVolume(float v);
    float masterVolume() const { return master_; }

    // --- voices (used by AudioSource) ---
    VoiceId StartVoice(const Component* source, std::shared_ptr<const AudioClip> clip, float volume,
                       bool loop, bool oneShot);
    void StopVoice(VoiceId id);
    void SetVoiceVolume(VoiceId id, float volume);
    bool IsVoicePlaying(VoiceId id) const;
    float VoiceTime(VoiceId id) const;
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    void BeginFrame(World& world) override;
    void Update(World& world) override;

    // --- what played ---
    const std::vector<AudioPlayRecord>& plays() const { return plays_; }
    int PlayCount(std::string_view clip) const;
    void ClearPlays() { plays_.clear(); }

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double time = 0;
        float volume = 1;  // before the master volume
        bool loop = false;
        int64_t startFrame = 0;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    std::vector<Voice> voices_;
    std::vector<AudioPlayRecord> plays_;
    VoiceId nextVoice_ = 1;
    int64_t frame_ = 0;
    float master_ = 1;
};

}  // namespace af
