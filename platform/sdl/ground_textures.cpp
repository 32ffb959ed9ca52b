#include "platform/sdl/ground_textures.h"

#include <algorithm>
#include <cmath>

namespace af::sdl {
namespace {

// A lattice value in [0, 1] for integer point (x, y) of a grid that repeats every `period` cells.
float Lattice(int x, int y, int period, uint32_t seed) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Smooth value noise at texel (u, v) of an image `size` wide, `period` lattice cells across it.
float Noise(float u, float v, int size, int period, uint32_t seed) {
    const float fx = u * period / size, fy = v * period / size;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
    const float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Octaves from `period` upwards (each twice as fine, half as strong), in [0, 1].
float Fbm(float u, float v, int size, int period, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves && period <= size; ++o, period *= 2, amp *= 0.5f) {
        sum += amp * Noise(u, v, size, period, seed + static_cast<uint32_t>(o) * 17u);
        weight += amp;
    }
    return weight > 0 ? sum / weight : 0.5f;
}

// Distance to the nearest and second nearest of one jittered point per cell of a `cells` x `cells`
// grid that repeats with the image (in cell units), and the nearest cell's own random value.
void Cells(float u, float v, int size, int cells, uint32_t seed, float& f1, float& f2, float& id) {
    const float fx = u * cells / size, fy = v * cells / size;
    const int cx = static_cast<int>(std::floor(fx)), cy = static_cast<int>(std::floor(fy));
    f1 = f2 = 1e9f;
    id = 0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int x = cx + i, y = cy + j;
            const float px = x + 0.15f + 0.7f * Lattice(x, y, cells, seed);
            const float py = y + 0.15f + 0.7f * Lattice(x, y, cells, seed + 7u);
            const float d = std::hypot(fx - px, fy - py);
            if (d < f1) {
                f2 = f1;
                f1 = d;
                id = Lattice(x, y, cells, seed + 13u);
            } else if (d < f2) {
                f2 = d;
            }
        }
}

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The texel's brightness and tint (each about 1) of a kind, before the mean is set.
void Texel(GroundKind kind, float u, float v, int n, float& r, float& g, float& b) {
    constexpr float kPi = 3.14159265f;
    switch (kind) {
        case GroundKind::Grass: {
            // Fine blades over soft clumps; drier, yellower patches here and there.
            const float blades = Fbm(u, v, n, n / 4, 3, 11u);
            const float clumps = Fbm(u, v, n, 8, 3, 23u);
            const float dry = Smooth(0.5f, 0.85f, Fbm(u, v, n, 4, 2, 31u));
            const float l = 0.8f + 0.18f * (blades - 0.5f) + 0.14f * (clumps - 0.5f);
            r = l * (1 + 0.10f * dry);
            g = l * (1 + 0.02f * dry);
            b = l * (1 - 0.12f * dry);
            break;
        }
        case GroundKind::Soil:
        case GroundKind::Earth: {
            // Crumbly grain with lighter pebbles; deep earth adds wavy bands (strata on the walls).
            const uint32_t s = kind == GroundKind::Soil ? 41u : 53u;
            const float grain = Fbm(u, v, n, n / 8, 3, s);
            const float lumps = Fbm(u, v, n, 8, 3, s + 5u);
            float f1, f2, id;
            Cells(u, v, n, 32, s + 9u, f1, f2, id);
            const float pebble = id > 0.75f ? Smooth(0.3f, 0.18f, f1) : 0.0f;
            float l = 0.8f + 0.26f * (grain - 0.5f) + 0.2f * (lumps - 0.5f) + 0.06f * pebble;
            if (kind == GroundKind::Earth)
                l += 0.09f * std::sin(2 * kPi * (v / n * 5 + 0.25f * Fbm(u, v, n, 4, 2, s + 3u)));
            r = g = b = l;
            break;
        }
        case GroundKind::Stone: {
            // Cobbles: cells of their own shade, dark cracks between them, fine speckle.
            float f1, f2, id;
            Cells(u, v, n, 8, 71u, f1, f2, id);
            const float crack = Smooth(0.0f, 0.12f, f2 - f1);
            const float speck = Fbm(u, v, n, n / 4, 2, 73u);
            const float l = (0.80f + 0.22f * (id - 0.5f) + 0.16f * (speck - 0.5f)) * (0.62f + 0.38f * crack);
            r = g = b = l;
            b *= 1.02f;
            break;
        }
    }
}

}  // namespace

const char* GroundTextureName(GroundKind kind) {
    switch (kind) {
        case GroundKind::Grass:
            return "ground/grass";
        case GroundKind::Soil:
            return "ground/soil";
        case GroundKind::Earth:
            return "ground/earth";
        case GroundKind::Stone:
            return "ground/stone";
    }
    return "ground/soil";
}

std::vector<uint8_t> MakeGroundTexture(GroundKind kind, int size) {
    int n = 16;
    while (n < size && n < 2048)
        n *= 2;
    std::vector<float> rgb(static_cast<size_t>(n) * n * 3);
    double sum = 0;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float r = 1, g = 1, b = 1;
            Texel(kind, static_cast<float>(x), static_cast<float>(y), n, r, g, b);
            float* p = &rgb[(static_cast<size_t>(y) * n + x) * 3];
            p[0] = r, p[1] = g, p[2] = b;
            sum += (r + g + b) / 3.0;
        }
    // Every kind averages kGroundTextureMean, so a layer colour can be picked for its average.
    const float scale = static_cast<float>(kGroundTextureMean * n * n / std::max(sum, 1e-6));
    std::vector<uint8_t> out(static_cast<size_t>(n) * n * 4);
    for (size_t i = 0, count = static_cast<size_t>(n) * n; i < count; ++i) {
        for (int c = 0; c < 3; ++c)
            out[i * 4 + c] =
                static_cast<uint8_t>(std::clamp(rgb[i * 3 + c] * scale, 0.0f, 1.0f) * 255.0f + 0.5f);
        out[i * 4 + 3] = 255;
    }
    return out;
}

Color AverageTexel(const std::vector<uint8_t>& rgba) {
    double s[3] = {};
    const size_t count = rgba.size() / 4;
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            s[c] += rgba[i * 4 + c];
    const double k = count ? 1.0 / (255.0 * static_cast<double>(count)) : 0.0;
    return Color(static_cast<float>(s[0] * k), static_cast<float>(s[1] * k), static_cast<float>(s[2] * k), 1);
}

}  // namespace af::sdl
