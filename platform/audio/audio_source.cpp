/*
 * Turns calls on one object into voices of the world's AudioSystem and keeps only their ids, main_
 * for the clip and oneShots_ for the overlapping sounds. The system ends voices by itself, so a
 * stored id may already be dead; Prune removes such one-shots, and main_ is looked up when its
 * state is asked for. A main_ of 0 means no voice.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled() && !destroying()) return true;
    log::Get("audio")->warn("{} on '{}' ignored: the audio source is disabled or inactive", what,
                            sceneObject().name());
    return false;
}

void AudioSource::Prune() const {
    const auto& audio = world().System<AudioSystem>();
    // Works from const methods because oneShots_ is mutable.
    std::erase_if(oneShots_, [&](const OneShot& o) { return !audio.IsVoicePlaying(o.id); });
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    auto& audio = world().System<AudioSystem>();
    if (main_) audio.SetVoiceVolume(main_, Effective(1));
    Prune();
    // Each one-shot keeps its own scale: volume 0.8 and scale 0.5 give 0.4.
    for (auto& o : oneShots_)
        audio.SetVoiceVolume(o.id, Effective(o.scale));
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    // Sends the new level to the sounding voices; volume_ itself is unchanged, so unmuting
    // restores it.
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    auto& audio = world().System<AudioSystem>();
    if (main_) audio.StopVoice(main_);
    // Cleared before the clip check, so Play without a clip leaves the old sound stopped and no
    // stale id behind.
    main_ = 0;
    if (!clip_) {
        log::Get("audio")->warn("Play on '{}' without a clip", sceneObject().name());
        return;
    }
    main_ = audio.StartVoice(this, clip_, Effective(1), loop, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!c) {
        log::Get("audio")->warn("PlayOneShot on '{}' without a clip", sceneObject().name());
        return;
    }
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    // Dropping ended one-shots before adding keeps the list from growing with every sound played.
    Prune();
    VoiceId id =
        world().System<AudioSystem>().StartVoice(this, std::move(c), Effective(volumeScale), false, true);
    oneShots_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
    auto* audio = world().FindSystem<AudioSystem>();
    // Disabling and destroying also come through here, and without an audio system there is
    // nothing to stop.
    if (!audio) return;
    if (main_) audio->StopVoice(main_);
    main_ = 0;
    for (auto& o : oneShots_)
        audio->StopVoice(o.id);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const auto& audio = world().System<AudioSystem>();
    if (audio.IsVoicePlaying(main_)) return true;
    Prune();
    return !oneShots_.empty();
}

float AudioSource::time() const {
    return world().System<AudioSystem>().VoiceTime(main_);
}

void AudioSource::OnEnable() {
    // The flag makes this happen once; enabling the source again later does not replay the clip.
    if (playOnAwake && !awakePlayed_) {
        awakePlayed_ = true;
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace af
