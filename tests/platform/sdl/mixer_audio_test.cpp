// The mixer backend through SDL's "disk" audio driver, which writes what would be heard to a file:
// a played clip really reaches the output, one-shots overlap on their own channels, a stop ends only
// its own voice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/sdl/mixer_audio.h"

namespace af::sdl {
namespace {

// Each test gets its own mixer device, opened on SDL's disk driver so that playback lands in a raw
// file instead of on speakers. The tests build a backend over that device, start voices under ids
// they choose, and judge the result by the count of active channels. Only the playback test goes
// on to close the device and read the samples back.
class MixerAudio : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() / ("af_mixer_" + std::to_string(::getpid()) + ".raw");
        // These settings go in before Open, because SDL reads them while it starts audio.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        device_ = std::make_shared<MixerDevice>();
        if (!device_->Open()) GTEST_SKIP() << "SDL's disk audio driver is not available";
    }
    void TearDown() override {
        // The device goes first, so the file is no longer being written when it is removed.
        device_.reset();
        unsetenv("SDL_AUDIODRIVER");
        std::filesystem::remove(file_);
    }
    // Peak absolute sample written to the output file so far.
    int PeakWritten() {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int peak = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // Low byte first: 0x00, 0x40 gives 16384. Going through uint8_t keeps a low byte of
            // 0x80 or more from sign-extending over the high byte.
            const int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                   (static_cast<uint8_t>(bytes[i + 1]) << 8));
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return peak;
    }
    std::filesystem::path file_;
    std::shared_ptr<MixerDevice> device_;
};

TEST_F(MixerAudio, APlayedClipReachesTheOutput) {
    auto tone = AudioClip::Tone("tone", 0.3f, 440, 22050, 0.5f);
    {
        MixerAudioBackend backend(device_);
        backend.Play(1, *tone, 1.0f, false);
        EXPECT_EQ(backend.activeChannels(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        backend.Update();
        EXPECT_EQ(backend.activeChannels(), 0);  // it ended by itself
    }
    // The backend is already destroyed here; closing before the read lets buffered output reach
    // the file.
    device_->Close();
    EXPECT_GT(PeakWritten(), 3000);
}

TEST_F(MixerAudio, OneShotsOverlapAndAStopEndsOnlyItsVoice) {
    auto a = AudioClip::Tone("a", 2.0f, 440);
    auto b = AudioClip::Tone("b", 2.0f, 660);
    MixerAudioBackend backend(device_);
    backend.Play(10, *a, 1.0f, false);
    backend.Play(11, *b, 1.0f, false);
    // Voice 10 plays this same clip, so voices must be told apart by id, not by clip.
    backend.Play(12, *a, 0.5f, true);
    EXPECT_EQ(backend.activeChannels(), 3);
    backend.Stop(11);
    EXPECT_EQ(backend.activeChannels(), 2);
    backend.Stop(11);   // already stopped
    backend.Stop(999);  // never played
    backend.SetVolume(999, 0.2f);
    EXPECT_EQ(backend.activeChannels(), 2);
    backend.Stop(10);
    backend.Stop(12);
    EXPECT_EQ(backend.activeChannels(), 0);
}

TEST_F(MixerAudio, ManyOverlappingSoundsGetMoreChannels) {
    auto a = AudioClip::Tone("a", 2.0f, 440);
    MixerAudioBackend backend(device_);
    // No play may be refused or replace an earlier voice, or the count falls below 24.
    for (VoiceId v = 1; v <= 24; ++v)
        backend.Play(v, *a, 0.1f, false);
    EXPECT_EQ(backend.activeChannels(), 24);
}

TEST_F(MixerAudio, AClipWithoutSamplesIsSilentlySkipped) {
    AudioClip lengthOnly("named", 1.0f);
    MixerAudioBackend backend(device_);
    backend.Play(1, lengthOnly, 1.0f, false);
    EXPECT_EQ(backend.activeChannels(), 0);
}

}  // namespace
}  // namespace af::sdl
