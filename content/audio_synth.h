#pragma once
// The game's sound effects, made at start-up by a small synthesiser instead of shipped as files.
//
// Each clip is a recipe of voices (a waveform with a pitch glide, an attack/decay/sustain/release
// envelope, optional low-pass and tremolo) mixed into mono 16-bit PCM at 44.1 kHz. Recipes are
// fixed and the noise is seeded per clip, so every run makes the same bytes. Looping clips (digging,
// pouring, the middle part of rinsing) cross-fade their tail into their head so the loop has no click.
//
//   af::synth::ClipPcm pcm;
//   if (af::synth::Synthesize("general_button", pcm)) audio.AddClip(pcm.name, pcm.samples, pcm.sampleRate);
//
// Names are the clip names the game plays (SoundController's fields); the rinsing list is three
// clips, RinseClipNames() in order start, loop, end.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace af::synth {

inline constexpr int kSampleRate = 44100;

struct ClipPcm {
    std::string name;
    int sampleRate = kSampleRate;
    bool loops = false;            // made to be played looped
    std::vector<int16_t> samples;  // mono
    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// Every clip this synthesiser knows, in a fixed order.
std::span<const std::string_view> ClipNames();
// The three parts of the rinsing sound: start, loop, end.
std::array<std::string_view, 3> RinseClipNames();

// Length in seconds of a named clip; 0 for an unknown name.
float ClipSeconds(std::string_view name);
// Fills `out` with the clip; false (and `out` emptied) for an unknown name.
bool Synthesize(std::string_view name, ClipPcm& out);
// Every known clip.
std::vector<ClipPcm> SynthesizeAll();

}  // namespace af::synth
