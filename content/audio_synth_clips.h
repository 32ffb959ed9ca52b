#pragma once
// Puts every synthesised clip into a world's audio system under its game name, at start-up.
//
//   af::RegisterSynthesizedClips(world.System<af::AudioSystem>());
//   auto click = world.System<af::AudioSystem>().FindClip("general_button");
#include "platform/audio/audio_system.h"

namespace af {

// Synthesises each clip of af::synth::ClipNames() (about 10 s of sound, a few milliseconds of work)
// and registers it; a clip registered earlier under the same name is replaced. Returns the count.
int RegisterSynthesizedClips(AudioSystem& audio);

}  // namespace af
