// The start-up synthesiser: every clip the game plays exists, sounds, has its declared length, does
// not clip, and loops seamlessly where it is meant to loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/audio_synth.h"
#include "content/audio_synth_clips.h"
#include "platform/core/world.h"

namespace {

using af::AudioSystem;
using af::RegisterSynthesizedClips;
using af::World;
using af::synth::ClipPcm;

// The clip names the sound player's fields carry, plus the three rinsing parts.
const char* const kGameClips[] = {
    "挖掘",
    "倾倒",
    "melting",
    "add_decoration",
    "back_button",
    "bills_add_to_bar",
    "button_pop",
    "day_complete",
    "general_button",
    "new_item_unlock",
    "sale_success",
    "success",
    "user_didnt_press_RV_man",
    "user_didnt_press_RV_woman",
};

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / (to - from)) / 32768.0 : 0.0;
}

TEST(AudioSynth, EveryGameClipIsKnownAudibleAndOfItsDeclaredLength) {
    std::vector<std::string> names(std::begin(kGameClips), std::end(kGameClips));
    for (auto n : af::synth::RinseClipNames())
        names.emplace_back(n);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ClipPcm pcm;
        ASSERT_TRUE(af::synth::Synthesize(name, pcm));
        EXPECT_EQ(pcm.name, name);
        EXPECT_EQ(pcm.sampleRate, af::synth::kSampleRate);
        const float seconds = af::synth::ClipSeconds(name);
        EXPECT_GT(seconds, 0.05f);
        EXPECT_LT(seconds, 3.0f);  // effects, not music
        EXPECT_EQ(pcm.samples.size(), static_cast<size_t>(std::lround(seconds * pcm.sampleRate)));
        EXPECT_GT(Rms(pcm.samples, 0, pcm.samples.size()), 0.02) << "too quiet to hear";
        int peak = 0;
        for (int16_t s : pcm.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

TEST(AudioSynth, ButtonClicksAreShortAndLoopsAreMarked) {
    EXPECT_LT(af::synth::ClipSeconds("general_button"), 0.25f);
    EXPECT_LT(af::synth::ClipSeconds("back_button"), 0.3f);
    ClipPcm pcm;
    for (const char* loop : {"挖掘", "倾倒", "洗涤_loop"}) {
        ASSERT_TRUE(af::synth::Synthesize(loop, pcm));
        EXPECT_TRUE(pcm.loops) << loop;
    }
    for (const char* once : {"general_button", "洗涤_start", "洗涤_end", "melting"}) {
        ASSERT_TRUE(af::synth::Synthesize(once, pcm));
        EXPECT_FALSE(pcm.loops) << once;
    }
}

TEST(AudioSynth, OneShotsEndInSilenceAndLoopsJoinWithoutAJump) {
    for (const ClipPcm& pcm : af::synth::SynthesizeAll()) {
        SCOPED_TRACE(pcm.name);
        ASSERT_GT(pcm.samples.size(), 100u);
        if (pcm.name == af::synth::RinseClipNames()[0]) {
            // The rinsing start runs straight into its loop part, so it ends at full level.
            continue;
        }
        if (!pcm.loops) {
            // The last millisecond is near silence, so the clip does not stop with a click.
            const size_t n = pcm.samples.size();
            EXPECT_LT(Rms(pcm.samples, n - 44, n), 0.02);
        } else {
            // Wrapping from the last sample to the first is no bigger a step than the clip's
            // ordinary sample-to-sample steps.
            int maxStep = 0;
            for (size_t i = 1; i < pcm.samples.size(); ++i)
                maxStep = std::max(maxStep, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
            EXPECT_LE(std::abs(pcm.samples.front() - pcm.samples.back()), maxStep);
        }
    }
}

TEST(AudioSynth, SameBytesEveryRunAndUnknownNamesRefused) {
    ClipPcm a, b;
    ASSERT_TRUE(af::synth::Synthesize("挖掘", a));
    ASSERT_TRUE(af::synth::Synthesize("挖掘", b));
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_FALSE(af::synth::Synthesize("no_such_clip", a));
    EXPECT_TRUE(a.samples.empty());
    EXPECT_EQ(af::synth::ClipSeconds("no_such_clip"), 0.0f);
    EXPECT_EQ(af::synth::SynthesizeAll().size(), af::synth::ClipNames().size());
}

TEST(AudioSynth, RegisteredClipsAreFoundByNameWithTheirLength) {
    World world;
    AudioSystem& audio = world.System<AudioSystem>();
    EXPECT_EQ(RegisterSynthesizedClips(audio), static_cast<int>(af::synth::ClipNames().size()));
    for (const char* name : {"general_button", "挖掘", "洗涤_end"}) {
        auto clip = audio.FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(clip->hasSamples());
        EXPECT_NEAR(clip->length(), af::synth::ClipSeconds(name), 1e-4f) << name;
    }
}

}  // namespace
