// Per-vertex rules of the extraction: where a vertex sits on its edge, which voxel it takes its
// textures from, the splat weights it carries, and the packing used by the packed splat shader.
#include <gtest/gtest.h>

#include "burrow/meshing/marching_cubes_job.h"
#include "mesh_test_support.h"

namespace burrow {
namespace {

Voxel Make(float value, uint32_t code) {
    Voxel v(value);
    v.SetAlteration(code);
    return v;
}

TEST(VertexRules, VertexInterp) {
    MarchingCubesJob job;
    const af::Vector3 p1(0, 0, 0), p2(2, 0, 0);
    struct Case {
        float a, b, iso, expectedX;
    };
    const Case cases[] = {
        {-1, 1, 0, 1},          // halfway
        {-3, 1, 0, 1.5f},       // three quarters toward the smaller magnitude
        {5e-6f, 1, 0, 0},       // a on the surface: p1
        {-1, -5e-6f, 0, 2},     // b on the surface: p2
        {-1, 3, 1, 1},          // another level: crossing of 1 halfway between -1 and 3
        {-1e-6f, 1e-6f, 0, 0},  // both on the surface: p1 wins
    };
    for (const Case& c : cases) {
        job.Isovalue = c.iso;
        const af::Vector3 p = job.VertexInterp(p1, p2, Voxel(c.a), Voxel(c.b));
        EXPECT_FLOAT_EQ(p.x, c.expectedX) << c.a << " " << c.b << " iso " << c.iso;
    }
}

TEST(VertexRules, VertexInfoPrefersAlteredThenCloserThenB) {
    struct Case {
        Voxel a, b;
        bool expectA;
    };
    const Case cases[] = {
        {Make(0.5f, Voxel::NearBelowSurface), Make(0.1f, Voxel::Unaltered), true},
        {Make(0.5f, Voxel::Unaltered), Make(0.9f, Voxel::OnSurface), false},
        {Make(0.7f, Voxel::FarBelowSurface), Make(-0.2f, Voxel::FarBelowSurface), false},
        {Make(-0.3f, Voxel::FarAboveSurface), Make(0.4f, Voxel::FarAboveSurface), true},
        {Make(0.3f, Voxel::NearAboveSurface), Make(-0.3f, Voxel::NearAboveSurface), false},
    };
    for (const Case& c : cases) {
        const Voxel& got = MarchingCubesJob::VertexInfo(c.a, c.b);
        EXPECT_EQ(&got, c.expectA ? &c.a : &c.b) << c.a.Value << " vs " << c.b.Value;
    }
}

TEST(VertexRules, GetControlForShowsAtMostTwoLayers) {
    struct Case {
        uint32_t first, second;
        float lerp;
        int k;
        af::Vector4 expected;
    };
    const Case cases[] = {
        {3, 3, 0.25f, 0, {0, 0, 0, 0.75f}},  // same texture twice: it gets 1 - lerp
        {1, 6, 0.25f, 0, {0, 0.75f, 0, 0}}, {1, 6, 0.25f, 1, {0, 0, 0.25f, 0}},
        {1, 6, 0.25f, 2, {0, 0, 0, 0}},     {15, 12, 1.0f, 3, {1, 0, 0, 0}},
        {31, 0, 0.0f, 7, {0, 0, 0, 1}},  // 32 layers addressable through eight vectors
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarchingCubesJob::GetControlFor(c.first, c.second, c.lerp, c.k), c.expected)
            << c.first << "/" << c.second << " k " << c.k;
    }
}

TEST(VertexRules, EncodeToFloatPacksEightBitsPerChannel) {
    struct Case {
        af::Vector4 c;
        double expected;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, 0.99609375},            // 255 * 2^24 / 2^32
        {{0, 1, 0, 0}, 255.0 / 65536},         // 255 * 2^16 / 2^32
        {{0, 0, 0, 1}, 255.0 / 4294967296.0},  // lowest byte
        {{0.999f, 0, 0, 0}, 254.0 / 256},      // channels truncate: 254.745 -> 254
        {{0.5f, 0.5f, 0, 0}, (127.0 * 256 + 127) / 65536},
        {{-1, 2, 0, 0}, 255.0 / 65536},  // clamped into 0..255
        {{0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarchingCubesJob::EncodeToFloat(c.c), static_cast<float>(c.expected)) << c.c;
    EXPECT_EQ(MarchingCubesJob::EncodeToFloat({1, 0, 0, 0}), 0.99609375f);
}

// A linear splat field is reproduced exactly by the bilinear sample, wherever the local block sits in
// the terrain's alphamap; layers past the block's count read 0.
TEST(VertexRules, GetControlAtSamplesTheLocalBlockBilinearly) {
    aftest::TestChunk c(32);
    c.LinearAlphamaps({257, 129}, {40, 20}, {12, 9}, 6);
    MarchingCubesJob job;
    job.alphamaps = c.alphamaps.data();
    job.alphamapsSize = c.alphamapsSize;
    job.localAlphamapsSize = c.alphamapArraySize;
    job.alphamapOrigin = c.alphamapArrayOrigin;
    const af::Vector2 samples[] = {{41.0f, 21.0f}, {43.25f, 24.5f}, {50.9f, 27.99f}, {40.0f, 20.0f}};
    for (af::Vector2 s : samples) {
        const af::Vector2 uv(s.x / 256.0f, s.y / 128.0f);
        for (int k = 0; k < 3; ++k) {
            const af::Vector4 got = job.GetControlAt(uv, k);
            for (int ch = 0; ch < 4; ++ch) {
                const int layer = 4 * k + ch;
                const float expected = layer < 6 ? aftest::TestChunk::LinearWeight(layer, s.x, s.y) : 0.0f;
                EXPECT_NEAR(got[ch], expected, 2e-6f) << "sample " << s << " layer " << layer;
            }
        }
    }
    // Far outside the block the sample stays on the block's edge samples instead of reading past it.
    const af::Vector4 far = job.GetControlAt({2.0f, -3.0f}, 0);
    for (int ch = 0; ch < 4; ++ch)
        EXPECT_TRUE(std::isfinite(far[ch]));
    // No splat data at all: zero weights.
    MarchingCubesJob empty;
    EXPECT_EQ(empty.GetControlAt({0.5f, 0.5f}, 0), af::Vector4());
}

}  // namespace
}  // namespace burrow
