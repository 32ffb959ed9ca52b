/*
 * Drives an AudioSystem through a fake device and checks both ends: what the system records about
 * its sources and what reaches the backend. Time moves only when a test steps the World, so clip
 * ends and loop positions are frame counts, not real waiting. The fixture registers a 0.2 s and a
 * 1 s clip, and the tests pick frame numbers around those lengths. The clip data test at the end
 * needs no world.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/log/log.h"

namespace af {
namespace {

// Remembers what the audio system told the device.
class FakeBackend final : public AudioBackend {
public:
    struct State {
        std::map<VoiceId, float> playing;  // voice -> volume
        std::vector<std::string> calls;
    };
    // The audio system takes ownership of the backend, so the state is shared with the test, which
    // keeps its own pointer to read it.
    explicit FakeBackend(std::shared_ptr<State> s) : s_(std::move(s)) {}
    std::string_view name() const override { return "fake"; }
    void Play(VoiceId v, const AudioClip& c, float volume, bool loop) override {
        s_->playing[v] = volume;
        s_->calls.push_back("play " + c.name() + (loop ? " loop" : ""));
    }
    void Stop(VoiceId v) override {
        if (s_->playing.erase(v)) s_->calls.push_back("stop");
    }
    void SetVolume(VoiceId v, float volume) override {
        // The check matters because operator[] would insert an unknown voice and make it look as
        // if it were playing.
        if (s_->playing.count(v)) s_->playing[v] = volume;
    }

private:
    std::shared_ptr<State> s_;
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio.SetBackend(std::make_unique<FakeBackend>(device));
        audio.RegisterClip(std::make_shared<AudioClip>("general_button", 0.2f));
        audio.RegisterClip(std::make_shared<AudioClip>("dig", 1.0f));
    }
    // Declared first because audio and source refer into it. Members are built in this order, so
    // the component exists before SetUp registers the clips.
    World world;
    AudioSystem& audio = world.System<AudioSystem>();
    std::shared_ptr<FakeBackend::State> device = std::make_shared<FakeBackend::State>();
    AudioSource& source = world.CreateObject("SoundController").AddComponent<AudioSource>();
};

TEST_F(AudioTest, PlayIsRecordedAndEndsWithTheClip) {
    world.RunFrames(3);
    source.SetClip(audio.FindClip("dig"));
    source.Play();
    ASSERT_EQ(audio.plays().size(), 1u);
    const AudioPlayRecord& r = audio.plays()[0];
    EXPECT_EQ(r.clip, "dig");
    EXPECT_EQ(r.source, "SoundController");
    EXPECT_EQ(r.sourceId, source.instanceId());
    EXPECT_EQ(r.frame, 3);
    EXPECT_FALSE(r.oneShot);
    // At 0.02 s a frame, 25 frames make 0.5 s; the 24 after them reach 0.98 s, still short of the
    // 1 s clip.
    world.RunFrames(25);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-5);
    world.RunFrames(24);
    EXPECT_TRUE(source.isPlaying());
    world.Step(0.02f);  // 50 frames after the one it started on: the 1 s clip is over
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(device->playing.empty());
}

TEST_F(AudioTest, LoopingClipWrapsAndPlaysOnThroughAPause) {
    source.SetClip(audio.FindClip("general_button"));
    source.loop = true;
    source.Play();
    world.time().SetTimeScale(0);  // the game pauses; sound does not
    world.RunFrames(13);           // 0.26 s into a 0.2 s loop
    EXPECT_TRUE(source.isPlaying());
    // 0.26 s less one full pass of 0.2 s leaves 0.06 s.
    EXPECT_NEAR(source.time(), 0.06f, 1e-4);
    EXPECT_EQ(device->calls, std::vector<std::string>{"play general_button loop"});
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsEverything) {
    source.SetClip(audio.FindClip("dig"));
    source.Play();
    source.PlayOneShot(audio.FindClip("general_button"));
    source.PlayOneShot(audio.FindClip("general_button"), 0.5f);
    EXPECT_EQ(audio.voiceCount(), 3);
    EXPECT_EQ(audio.PlayCount("general_button"), 2);
    EXPECT_EQ(audio.plays()[2].volume, 0.5f);
    EXPECT_TRUE(audio.plays()[1].oneShot);
    // Ten frames are 0.2 s, the whole length of general_button, while dig has 0.8 s left.
    world.RunFrames(10);  // both one-shots are over
    EXPECT_EQ(audio.voiceCount(), 1);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 0);
    // Only a one-shot sounding still counts as playing.
    source.PlayOneShot(audio.FindClip("general_button"));
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, VolumeMuteAndMasterReachTheDevice) {
    source.SetClip(audio.FindClip("dig"));
    source.SetVolume(0.8f);
    source.Play();
    source.PlayOneShot(audio.FindClip("dig"), 0.5f);
    ASSERT_EQ(device->playing.size(), 2u);
    // The map is ordered by VoiceId, so these lines expect the source's own voice to have a lower
    // id than the one-shot, whose volume is 0.8 x 0.5 = 0.4.
    EXPECT_FLOAT_EQ(device->playing.begin()->second, 0.8f);
    EXPECT_FLOAT_EQ(device->playing.rbegin()->second, 0.4f);
    source.SetMute(true);
    for (auto& [v, vol] : device->playing)
        EXPECT_EQ(vol, 0.0f);
    source.SetMute(false);
    source.SetVolume(3);  // clamped
    EXPECT_EQ(source.volume(), 1.0f);
    audio.SetMasterVolume(0.5f);
    // Master scales both: 1.0 x 0.5 for the clip, 1.0 x 0.5 x 0.5 for the one-shot.
    EXPECT_FLOAT_EQ(device->playing.begin()->second, 0.5f);
    EXPECT_FLOAT_EQ(device->playing.rbegin()->second, 0.25f);
}

TEST_F(AudioTest, DisabledOrDestroyedSourcesStopAndRefuseToPlay) {
    log::StartCapture();
    source.SetClip(audio.FindClip("dig"));
    source.Play();
    source.SetEnabled(false);
    EXPECT_EQ(audio.voiceCount(), 0);
    source.Play();
    EXPECT_TRUE(log::CapturedContains("Play on 'SoundController' ignored"));
    // A refused Play adds no record, so the count stays at one.
    EXPECT_EQ(audio.plays().size(), 1u);
    source.SetEnabled(true);
    source.Play();
    world.Destroy(source.sceneObject());
    EXPECT_EQ(audio.voiceCount(), 0);
    EXPECT_TRUE(device->playing.empty());
    EXPECT_EQ(audio.FindClip("no such clip"), nullptr);
    EXPECT_TRUE(log::CapturedContains("clip not found: no such clip"));
    log::StopCapture();
}

TEST_F(AudioTest, PlayOnAwakeStartsOnce) {
    SceneObject& go = world.CreateObject("Ambience");
    // Inactive first, since AddComponent on an active object runs Awake at once, before the clip
    // and the flag could be set.
    go.SetActive(false);
    auto& s = go.AddComponent<AudioSource>();
    s.SetClip(audio.FindClip("dig"));
    s.playOnAwake = true;
    EXPECT_EQ(audio.plays().size(), 0u);
    go.SetActive(true);
    EXPECT_EQ(audio.PlayCount("dig"), 1);
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(audio.PlayCount("dig"), 1);
}

TEST(AudioClips, GeneratedToneHasItsLengthAndSamples) {
    auto tone = AudioClip::Tone("beep", 0.5f, 440, 22050, 0.5f);
    EXPECT_EQ(tone->samples().size(), 11025u);
    EXPECT_FLOAT_EQ(tone->length(), 0.5f);
    int16_t peak = 0;
    for (int16_t s : tone->samples())
        peak = std::max<int16_t>(peak, s);
    // Half of 32767 is about 16383; the tolerance allows for samples that miss the crest of the
    // wave.
    EXPECT_NEAR(peak, 16383, 20);
    // 8000 values over 2 channels are 4000 per channel, one second at 4000 Hz.
    auto stereo = AudioClip::FromSamples("st", std::vector<int16_t>(8000, 0), 4000, 2);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
}

}  // namespace
}  // namespace af
