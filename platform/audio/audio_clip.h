#pragma once
// A sound: its name, length and, optionally, its PCM samples (16-bit, interleaved channels). Headless
// runs only need the name and the length; the SDL mixer backend plays the samples.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace af {

class AudioClip {
public:
    // A clip known by length only (no samples).
    AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 1);
    // A clip over the given samples; its length follows from their count.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                        int frequency, int channels = 1);
    // A generated sine tone (mono), for tests, the sandbox and placeholder sounds.
    static std::shared_ptr<const AudioClip> Tone(std::string name, float seconds, float hz = 440,
                                                 int frequency = 22050, float amplitude = 0.4f);

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    bool hasSamples() const { return !samples_.empty(); }
    const std::vector<int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    float length_ = 0;
    int frequency_ = 44100;
    int channels_ = 1;
    std::vector<int16_t> samples_;
};

}  // namespace af
