/*
 * Creates clips whose rate, channel count and length are forced into a usable range. Tone computes
 * a sine wave and passes it to FromSamples, which derives the length and goes through the
 * constructor.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace af {

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : name_(std::move(name)),
      length_(std::max(0.0f, lengthSeconds)),
      frequency_(std::max(1, frequency)),
      channels_(std::clamp(channels, 1, 8)) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                        int frequency, int channels) {
    // Clamped here as well as in the constructor because the length below divides by both values.
    frequency = std::max(1, frequency);
    channels = std::clamp(channels, 1, 8);
    // Samples are counted per channel: 44100 samples in 2 channels at 22050 Hz last 1 second.
    float length =
        static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(frequency);
    auto clip = std::make_shared<AudioClip>(std::move(name), length, frequency, channels);
    clip->samples_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Tone(std::string name, float seconds, float hz, int frequency,
                                                 float amplitude) {
    frequency = std::max(1, frequency);
    size_t n = static_cast<size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(frequency)));
    std::vector<int16_t> s(n);
    // The clamp keeps peaks within 16 bits; amplitude 0.4 gives a peak of about 13107.
    const double a = std::clamp(amplitude, 0.0f, 1.0f) * 32767.0;
    const double w = 2.0 * 3.14159265358979323846 * hz / frequency;
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<int16_t>(std::lround(a * std::sin(w * static_cast<double>(i))));
    return FromSamples(std::move(name), std::move(s), frequency, 1);
}

}  // namespace af
