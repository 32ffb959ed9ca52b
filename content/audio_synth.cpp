#include "content/audio_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace af::synth {
namespace {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One sound source inside a clip. Times in seconds from the clip start; the release is the last part
// of `length`, so the voice is silent at start + length.
struct Voice {
    Wave wave = Wave::Sine;
    float start = 0;
    float length = 0.1f;
    float freq0 = 440, freq1 = 440;  // exponential glide from freq0 to freq1 over the length
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 1.0f;  // level after the decay, 0..1
    float release = 0.02f;
    float gain = 1.0f;
    float lowpassHz = 0;     // one-pole low-pass; 0 is off
    float highpassHz = 0;    // one-pole high-pass; 0 is off
    float tremoloHz = 0;     // amplitude wobble
    float tremoloDepth = 0;  // 0..1
    float vibratoHz = 0;     // pitch wobble
    float vibratoDepth = 0;  // fraction of the frequency
};

struct Recipe {
    std::string_view name;
    float seconds;
    bool loops;
    float peak;  // loudest sample after normalising, fraction of full scale
    std::vector<Voice> voices;
};

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// --- voice helpers ---------------------------------------------------------------------------

// Attack, decay and release in seconds; sustain is the level held after the decay, 0..1.
void SetEnvelope(Voice& v, float attack, float decay, float sustain, float release) {
    v.attack = attack;
    v.decay = decay;
    v.sustain = sustain;
    v.release = release;
}

Voice Tone(Wave w, float start, float length, float f0, float f1, float gain) {
    Voice v;
    v.wave = w;
    v.start = start;
    v.length = length;
    v.freq0 = f0;
    v.freq1 = f1;
    v.gain = gain;
    return v;
}

Voice Pluck(Wave w, float start, float length, float freq, float gain) {
    Voice v = Tone(w, start, length, freq, freq, gain);
    SetEnvelope(v, 0.003f, length * 0.6f, 0.0f, length * 0.3f);
    return v;
}

Voice Noise(float start, float length, float lowpass, float gain, float highpass = 0) {
    Voice v;
    v.wave = Wave::Noise;
    v.start = start;
    v.length = length;
    v.lowpassHz = lowpass;
    v.highpassHz = highpass;
    v.gain = gain;
    SetEnvelope(v, 0.004f, length * 0.5f, 0.3f, length * 0.4f);
    return v;
}

// A struck metal bell: inharmonic sine partials that die away at different rates.
void Bell(std::vector<Voice>& out, float start, float freq, float length, float gain) {
    constexpr float kRatio[] = {1.0f, 2.0f, 2.76f, 5.4f};
    constexpr float kGain[] = {1.0f, 0.5f, 0.35f, 0.15f};
    for (int i = 0; i < 4; ++i) {
        Voice v = Pluck(Wave::Sine, start, length / (1.0f + i * 0.5f), freq * kRatio[i], gain * kGain[i]);
        v.decay = v.length * 0.8f;
        v.release = v.length * 0.2f;
        out.push_back(v);
    }
}

// A vowel-like grumble: a buzzy saw through a low-pass with a little vibrato.
Voice Grumble(float start, float length, float f0, float f1, float gain) {
    Voice v = Tone(Wave::Saw, start, length, f0, f1, gain);
    SetEnvelope(v, 0.03f, 0.1f, 0.8f, 0.12f);
    v.lowpassHz = f0 * 4.0f;
    v.vibratoHz = 6.0f;
    v.vibratoDepth = 0.02f;
    return v;
}

float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}
// Semitones from A4 of a few notes used below.
constexpr int C5 = 3, E5 = 7, G5 = 10, C6 = 15, E6 = 19, G6 = 22, C7 = 27;

// --- the clips --------------------------------------------------------------------------------

std::vector<Recipe> BuildRecipes() {
    std::vector<Recipe> r;

    {  // a short soft click
        Recipe c{"general_button", 0.09f, false, 0.55f, {}};
        Voice v = Pluck(Wave::Sine, 0, 0.08f, 1400, 0.9f);
        v.freq1 = 900;
        c.voices.push_back(v);
        c.voices.push_back(Noise(0, 0.015f, 6000, 0.3f));
        r.push_back(std::move(c));
    }
    {  // two falling blips
        Recipe c{"back_button", 0.2f, false, 0.55f, {}};
        c.voices.push_back(Pluck(Wave::Triangle, 0.0f, 0.08f, 880, 1.0f));
        c.voices.push_back(Pluck(Wave::Triangle, 0.09f, 0.1f, 587, 1.0f));
        r.push_back(std::move(c));
    }
    {  // a rising bubble pop
        Recipe c{"button_pop", 0.16f, false, 0.6f, {}};
        Voice v = Tone(Wave::Sine, 0, 0.15f, 320, 1100, 1.0f);
        SetEnvelope(v, 0.005f, 0.08f, 0.4f, 0.05f);
        c.voices.push_back(v);
        r.push_back(std::move(c));
    }
    {  // coins dropping onto the money bar
        Recipe c{"bills_add_to_bar", 0.42f, false, 0.6f, {}};
        Bell(c.voices, 0.0f, NoteHz(G6), 0.25f, 0.7f);
        Bell(c.voices, 0.08f, NoteHz(C7), 0.3f, 0.6f);
        c.voices.push_back(Noise(0.0f, 0.03f, 9000, 0.15f, 3000));
        r.push_back(std::move(c));
    }
    {  // a cash register: drawer noise, then a bright arpeggio
        Recipe c{"sale_success", 0.75f, false, 0.65f, {}};
        c.voices.push_back(Noise(0.0f, 0.08f, 4000, 0.4f, 500));
        Bell(c.voices, 0.06f, NoteHz(C6), 0.35f, 0.6f);
        Bell(c.voices, 0.16f, NoteHz(E6), 0.35f, 0.6f);
        Bell(c.voices, 0.26f, NoteHz(G6), 0.45f, 0.7f);
        r.push_back(std::move(c));
    }
    {  // a happy major arpeggio
        Recipe c{"success", 0.9f, false, 0.65f, {}};
        const int notes[] = {C5, E5, G5, C6};
        for (int i = 0; i < 4; ++i)
            c.voices.push_back(Pluck(Wave::Triangle, i * 0.12f, 0.5f, NoteHz(notes[i]), 0.8f));
        Voice pad = Tone(Wave::Sine, 0.36f, 0.54f, NoteHz(C6), NoteHz(C6), 0.4f);
        pad.attack = 0.05f;
        pad.sustain = 0.7f;
        pad.release = 0.3f;
        c.voices.push_back(pad);
        r.push_back(std::move(c));
    }
    {  // the end of a day: a short fanfare ending on a held chord
        Recipe c{"day_complete", 1.3f, false, 0.65f, {}};
        const int run[] = {C5, E5, G5};
        for (int i = 0; i < 3; ++i) {
            Voice v = Tone(Wave::Square, i * 0.14f, 0.13f, NoteHz(run[i]), NoteHz(run[i]), 0.35f);
            v.lowpassHz = 3000;
            c.voices.push_back(v);
        }
        for (int n : {C5, E5, G5, C6}) {
            Voice v = Tone(Wave::Square, 0.45f, 0.85f, NoteHz(n), NoteHz(n), 0.25f);
            v.lowpassHz = 2500;
            v.attack = 0.02f;
            v.sustain = 0.7f;
            v.release = 0.4f;
            c.voices.push_back(v);
        }
        r.push_back(std::move(c));
    }
    {  // sparkle: a fast rising run with a shimmering tail
        Recipe c{"new_item_unlock", 0.8f, false, 0.6f, {}};
        const int notes[] = {C6, E6, G6, C7};
        for (int i = 0; i < 4; ++i)
            Bell(c.voices, i * 0.07f, NoteHz(notes[i]), 0.45f, 0.5f);
        Voice shimmer = Tone(Wave::Sine, 0.25f, 0.55f, NoteHz(C7), NoteHz(C7), 0.25f);
        shimmer.tremoloHz = 14;
        shimmer.tremoloDepth = 0.8f;
        shimmer.release = 0.3f;
        c.voices.push_back(shimmer);
        r.push_back(std::move(c));
    }
    {  // hammer knocks, then a chime: something was fitted in the shop
        Recipe c{"add_decoration", 0.7f, false, 0.65f, {}};
        for (int i = 0; i < 2; ++i) {
            c.voices.push_back(Noise(i * 0.13f, 0.07f, 1200, 0.7f));
            c.voices.push_back(Pluck(Wave::Sine, i * 0.13f, 0.08f, 160, 0.8f));
        }
        Bell(c.voices, 0.3f, NoteHz(E6), 0.4f, 0.6f);
        r.push_back(std::move(c));
    }
    {  // a man's disappointed "hmm-mm"
        Recipe c{"user_didnt_press_RV_man", 0.55f, false, 0.6f, {}};
        c.voices.push_back(Grumble(0.0f, 0.22f, 150, 140, 0.8f));
        c.voices.push_back(Grumble(0.24f, 0.3f, 140, 100, 0.8f));
        r.push_back(std::move(c));
    }
    {  // a woman's disappointed "hmm-mm"
        Recipe c{"user_didnt_press_RV_woman", 0.55f, false, 0.6f, {}};
        c.voices.push_back(Grumble(0.0f, 0.22f, 290, 270, 0.8f));
        c.voices.push_back(Grumble(0.24f, 0.3f, 270, 200, 0.8f));
        r.push_back(std::move(c));
    }
    {  // digging loop: earth crunches four times a second over a low scrape
        Recipe c{"挖掘", 1.0f, true, 0.5f, {}};
        Voice bed = Noise(0, 1.0f, 500, 0.35f);
        bed.attack = 0;
        bed.sustain = 1;
        bed.decay = 0;
        bed.release = 0;
        c.voices.push_back(bed);
        for (int i = 0; i < 4; ++i)
            c.voices.push_back(Noise(i * 0.25f + 0.02f, 0.12f, 1800, 0.9f, 200));
        r.push_back(std::move(c));
    }
    {  // pouring molten metal: a heavy low rush that gurgles
        Recipe c{"倾倒", 1.5f, true, 0.5f, {}};
        Voice rush = Noise(0, 1.5f, 700, 1.0f, 60);
        SetEnvelope(rush, 0, 0, 1, 0);
        rush.tremoloHz = 4;  // whole cycles in the loop length keep the loop seamless
        rush.tremoloDepth = 0.4f;
        c.voices.push_back(rush);
        for (int i = 0; i < 6; ++i) {
            Voice g = Tone(Wave::Sine, 0.1f + i * 0.23f, 0.09f, 180 + 40 * (i % 3), 90, 0.3f);
            g.decay = 0.05f;
            g.sustain = 0.3f;
            c.voices.push_back(g);
        }
        r.push_back(std::move(c));
    }
    {  // rinsing, start: the jet opens
        Recipe c{"洗涤_start", 0.35f, false, 0.5f, {}};
        Voice v = Noise(0, 0.35f, 7000, 1.0f, 800);
        SetEnvelope(v, 0.25f, 0, 1, 0.0f);
        c.voices.push_back(v);
        r.push_back(std::move(c));
    }
    {  // rinsing, loop: a steady hiss of water
        Recipe c{"洗涤_loop", 1.0f, true, 0.5f, {}};
        Voice v = Noise(0, 1.0f, 7000, 1.0f, 800);
        SetEnvelope(v, 0, 0, 1, 0);
        v.tremoloHz = 5;
        v.tremoloDepth = 0.15f;
        c.voices.push_back(v);
        r.push_back(std::move(c));
    }
    {  // rinsing, end: the jet closes and a few drips fall
        Recipe c{"洗涤_end", 0.5f, false, 0.5f, {}};
        Voice v = Noise(0, 0.25f, 7000, 1.0f, 800);
        SetEnvelope(v, 0, 0.2f, 0, 0.05f);
        c.voices.push_back(v);
        for (int i = 0; i < 3; ++i) {
            Voice d = Tone(Wave::Sine, 0.22f + i * 0.09f, 0.06f, 1500 + 300 * i, 700, 0.3f);
            d.decay = 0.04f;
            d.sustain = 0;
            c.voices.push_back(d);
        }
        r.push_back(std::move(c));
    }
    {  // smelting: the furnace roars up with crackles
        Recipe c{"melting", 2.0f, false, 0.55f, {}};
        Voice roar = Noise(0, 2.0f, 400, 1.0f, 40);
        SetEnvelope(roar, 0.3f, 0.2f, 0.8f, 0.5f);
        roar.tremoloHz = 3;
        roar.tremoloDepth = 0.3f;
        c.voices.push_back(roar);
        for (int i = 0; i < 9; ++i)
            c.voices.push_back(Noise(0.15f + i * 0.19f, 0.025f, 5000, 0.35f, 1500));
        r.push_back(std::move(c));
    }
    return r;
}

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> kRecipes = BuildRecipes();
    return kRecipes;
}

const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& r : Recipes())
        if (r.name == name) return &r;
    return nullptr;
}

// --- rendering --------------------------------------------------------------------------------

// Small deterministic noise source; each clip seeds its own from its name.
struct NoiseSource {
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

uint32_t Seed(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h ? h : 1;
}

float Envelope(const Voice& v, float t) {
    if (t < 0 || t >= v.length) return 0;
    float level;
    if (t < v.attack) {
        level = t / v.attack;
    } else if (t < v.attack + v.decay) {
        const float k = (t - v.attack) / v.decay;
        level = 1.0f + (v.sustain - 1.0f) * k;
    } else {
        level = v.sustain;
    }
    const float untilEnd = v.length - t;
    if (v.release > 0 && untilEnd < v.release) level *= untilEnd / v.release;
    return level;
}

void RenderVoice(const Voice& v, NoiseSource& noise, std::vector<float>& mix) {
    const float dt = 1.0f / kSampleRate;
    const int first = static_cast<int>(std::lround(v.start * kSampleRate));
    const int count = static_cast<int>(std::lround(v.length * kSampleRate));
    const float lpA = v.lowpassHz > 0 ? 1.0f - std::exp(-kTwoPi * v.lowpassHz * dt) : 1.0f;
    const float hpA = v.highpassHz > 0 ? 1.0f - std::exp(-kTwoPi * v.highpassHz * dt) : 0.0f;
    const float glide = v.freq0 > 0 && v.freq1 > 0 ? std::log(v.freq1 / v.freq0) : 0.0f;
    float phase = 0, lp = 0, hp = 0;
    for (int i = 0; i < count; ++i) {
        const int at = first + i;
        if (at < 0 || at >= static_cast<int>(mix.size())) continue;
        const float t = i * dt;
        const float k = count > 1 ? static_cast<float>(i) / (count - 1) : 0.0f;
        float freq = v.freq0 * std::exp(glide * k);
        if (v.vibratoHz > 0) freq *= 1.0f + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
        phase += freq * dt;
        phase -= std::floor(phase);
        float s;
        switch (v.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                s = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::Square:
                s = phase < 0.5f ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                s = 2.0f * phase - 1.0f;
                break;
            case Wave::Noise:
            default:
                s = noise.Next();
                break;
        }
        lp += lpA * (s - lp);
        s = lp;
        if (hpA > 0) {
            hp += hpA * (s - hp);
            s -= hp;
        }
        float amp = Envelope(v, t) * v.gain;
        // Tremolo on the clip's clock, so whole cycles per loop length stay seamless.
        if (v.tremoloHz > 0)
            amp *= 1.0f - v.tremoloDepth * 0.5f * (1.0f - std::cos(kTwoPi * v.tremoloHz * (v.start + t)));
        mix[at] += s * amp;
    }
}

void Render(const Recipe& r, ClipPcm& out) {
    const int length = static_cast<int>(std::lround(r.seconds * kSampleRate));
    // A loop is rendered with a tail that is cross-faded over its head.
    const int fade = r.loops ? kSampleRate / 20 : 0;
    std::vector<float> mix(static_cast<size_t>(length + fade), 0.0f);
    NoiseSource noise{Seed(r.name)};
    for (const Voice& v : r.voices) {
        Voice extended = v;
        // Voices that run to the end of a loop continue into the tail.
        if (r.loops && v.start + v.length >= r.seconds - 1e-4f)
            extended.length += static_cast<float>(fade) / kSampleRate;
        RenderVoice(extended, noise, mix);
    }
    for (int i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / fade;
        mix[i] = mix[i] * w + mix[length + i] * (1.0f - w);
    }
    mix.resize(length);
    // Remove any offset (noise through a low-pass drifts), then normalise to the recipe's peak.
    double sum = 0;
    for (float s : mix)
        sum += s;
    const float mean = mix.empty() ? 0.0f : static_cast<float>(sum / mix.size());
    float peak = 0;
    for (float& s : mix) {
        s -= mean;
        peak = std::max(peak, std::fabs(s));
    }
    const float scale = peak > 0 ? r.peak / peak : 0.0f;
    out.name = std::string(r.name);
    out.sampleRate = kSampleRate;
    out.loops = r.loops;
    out.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out.samples[i] =
            static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale, -1.0f, 1.0f) * 32767.0f));
}

std::vector<std::string_view> BuildNames() {
    std::vector<std::string_view> names;
    for (const Recipe& r : Recipes())
        names.push_back(r.name);
    return names;
}

}  // namespace

std::span<const std::string_view> ClipNames() {
    static const std::vector<std::string_view> kNames = BuildNames();
    return kNames;
}

std::array<std::string_view, 3> RinseClipNames() {
    return {"洗涤_start", "洗涤_loop", "洗涤_end"};
}

float ClipSeconds(std::string_view name) {
    const Recipe* r = FindRecipe(name);
    return r ? r->seconds : 0.0f;
}

bool Synthesize(std::string_view name, ClipPcm& out) {
    const Recipe* r = FindRecipe(name);
    if (!r) {
        out = ClipPcm{};
        return false;
    }
    Render(*r, out);
    return true;
}

std::vector<ClipPcm> SynthesizeAll() {
    std::vector<ClipPcm> all;
    for (const Recipe& r : Recipes()) {
        ClipPcm pcm;
        Render(r, pcm);
        all.push_back(std::move(pcm));
    }
    return all;
}

}  // namespace af::synth
