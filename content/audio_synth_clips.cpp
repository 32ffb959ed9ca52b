/*
 * Runs the synthesiser once, wraps each resulting clip in an AudioClip registered under its own
 * name, and counts them.
 */
#include "content/audio_synth_clips.h"

#include "content/audio_synth.h"
#include "platform/audio/audio_clip.h"

namespace af {

int RegisterSynthesizedClips(AudioSystem& audio) {
    int n = 0;
    for (synth::ClipPcm& pcm : synth::SynthesizeAll()) {
        audio.RegisterClip(AudioClip::FromSamples(pcm.name, std::move(pcm.samples), pcm.sampleRate, 1));
        ++n;
    }
    return n;
}

}  // namespace af
