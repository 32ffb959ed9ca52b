/*
 * Keeps the list of sounding voices and decides from frame time when each one ends, while the
 * backend is told of every start, stop and volume change. StartVoice adds a voice and a play
 * record; StopVoice or Update removes the voice, but the record stays. A voice stores its volume
 * without the master volume, which is multiplied in when a level is sent out or recorded.
 * BeginFrame has to set frame_ before the frame's sounds start, because Update compares start
 * frames with it.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace af {
namespace {
constexpr double kEndEpsilon = 1e-5;  // summed float frame times reach a clip's end on time

std::shared_ptr<af::log::Logger> Log() {
    static auto log = log::Get("audio");
    return log;
}
}  // namespace

// The null backend means backend_ can be used everywhere without a null check.
AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    for (auto& v : voices_)
        backend_->Stop(v.id);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old output must be silenced before the assignment below destroys it.
    for (auto& v : voices_)
        backend_->Stop(v.id);
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // What plays goes on from the start on the new output (its position is not carried over).
    for (auto& v : voices_)
        backend_->Play(v.id, *v.clip, v.volume * master_, v.loop);
}

void AudioSystem::RegisterClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->name().empty()) {
        Log()->error("a clip without a name cannot be registered");
        return;
    }
    // A clip of the same name replaces the earlier one, while voices already playing keep the clip
    // they started with.
    clips_.insert_or_assign(clip->name(), std::move(clip));
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log()->warn("clip not found: {}", name);
        return nullptr;
    }
    return it->second;
}

void AudioSystem::SetMasterVolume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
    for (auto& voice : voices_)
        backend_->SetVolume(voice.id, voice.volume * master_);
}

VoiceId AudioSystem::StartVoice(const Component* source, std::shared_ptr<const AudioClip> clip, float volume,
                                bool loop, bool oneShot) {
    // 0 is the id for no voice, and IsVoicePlaying answers false for it.
    if (!clip) return 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    Voice v{nextVoice_++, std::move(clip), 0.0, volume, loop, frame_};
    AudioPlayRecord rec;
    rec.clip = v.clip->name();
    if (source) {
        rec.source = source->sceneObject().name();
        rec.sourceId = source->instanceId();
    }
    rec.frame = frame_;
    rec.oneShot = oneShot;
    rec.loop = loop;
    rec.volume = volume * master_;
    plays_.push_back(std::move(rec));
    backend_->Play(v.id, *v.clip, volume * master_, loop);
    // v is moved from here, so the id is read back from the list.
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioSystem::StopVoice(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    // An unknown id is ignored, so a source may stop a voice that has already ended.
    if (it == voices_.end()) return;
    backend_->Stop(id);
    voices_.erase(it);
}

void AudioSystem::SetVoiceVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) {
        // Stored without the master volume, so SetMasterVolume can later rescale it correctly: 0.5
        // under a master of 0.4 is sent as 0.2.
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        backend_->SetVolume(id, v->volume * master_);
    }
}

bool AudioSystem::IsVoicePlaying(VoiceId id) const {
    return id != 0 && Find(id) != nullptr;
}

float AudioSystem::VoiceTime(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? static_cast<float>(v->time) : 0.0f;
}

void AudioSystem::BeginFrame(World& world) {
    frame_ = world.time().frameCount();
}

void AudioSystem::Update(World& world) {
    // Unscaled time keeps sounds running at normal speed when game time is slowed or stopped.
    const double dt = world.time().unscaledDeltaTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        // A voice does not age in the frame it started: one begun in frame 10 first gains time in
        // frame 11.
        if (it->startFrame >= frame_) {
            ++it;
            continue;
        }
        it->time += dt;
        double len = it->clip->length();
        if (it->time >= len - kEndEpsilon) {
            // A loop of zero length ends like a plain clip, which keeps fmod from dividing by
            // zero.
            if (it->loop && len > 0) {
                // Keeps the overshoot: a 2 s loop at 2.05 s goes on from 0.05 s.
                it->time = std::fmod(std::max(0.0, it->time), len);
                // fmod leaves a time just short of the end as it is, such as 1.999995 of 2, so
                // that case is set to the start by hand.
                if (it->time >= len - kEndEpsilon) it->time = 0;
            } else {
                backend_->Stop(it->id);
                // erase already yields the next voice, so the increment below is skipped.
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
    backend_->Update();
}

int AudioSystem::PlayCount(std::string_view clip) const {
    // Counts starts from the records, so sounds that have ended are included.
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [clip](const AudioPlayRecord& r) { return r.clip == clip; }));
}

}  // namespace af
