// Brush operations through VoxelChunk::DoOperation on a small flat terrain.
#include <gtest/gtest.h>

#include <cmath>

#include "burrow/kernels/voxel_chunk.h"
#include "flat_terrain_host.h"
#include "game_dig.h"
#include "platform/random/random.h"

namespace burrow {
namespace {

using aftest::FlatTerrainHost;
using aftest::GameDig;
using aftest::VoxelAt;

// Returns the indices of voted cells in rising order, so a test can compare them with a literal
// list.
std::vector<int> NonZeroCells(const std::vector<int>& holes) {
    std::vector<int> cells;
    for (size_t i = 0; i < holes.size(); ++i)
        if (holes[i] != 0) cells.push_back(static_cast<int>(i));
    return cells;
}

TEST(DigSphere, VoxelJustBelowTheSurfaceBecomesNearBelowAir) {
    FlatTerrainHost sys(10.2f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    const Voxel before = c.voxelArray[VoxelAt(c, 5, 10, 5)];
    ASSERT_NEAR(before.Value, -0.2f, 1e-5f);  // tv = 10 - 10.2

    GameDig(c, {5, 10, 5});  // the brush centre on that voxel: dist = radius = 0.7

    const Voxel v = c.voxelArray[VoxelAt(c, 5, 10, 5)];
    EXPECT_NEAR(v.Value, before.Value + 4.0f * 1.0f * 0.7f, 1e-5f);  // -0.2 + 2.8 = 2.6
    EXPECT_NEAR(v.Value, 2.6f, 1e-5f);
    EXPECT_EQ(v.Alteration(), Voxel::NearBelowSurface);
    EXPECT_EQ(v.SecondTextureIndex(), 1u);  // shows the brush texture only
    EXPECT_EQ(v.NormalizedTextureLerp(), 1.0f);

    // Only that voxel is inside a 0.7 ball on a unit lattice; it votes for the 2 x 2 cells around its
    // column, and the chunk hands them to Cut.
    ASSERT_EQ(sys.cutter.calls.size(), 1u);
    const auto& call = sys.cutter.calls[0];
    EXPECT_TRUE(call.cut);
    EXPECT_EQ(call.chunkPosition, Vector3i(0, 0, 0));
    EXPECT_EQ(call.voxelPosition, Vector3i(0, 0, 0));
    const int s = 32;
    // The column at (5, 5) is a shared corner of cells 4 and 5 on both axes. Cells are indexed x +
    // z * 32, which gives 132, 133, 164 and 165.
    EXPECT_EQ(NonZeroCells(call.holes), (std::vector<int>{4 + 4 * s, 5 + 4 * s, 4 + 5 * s, 5 + 5 * s}));
    EXPECT_EQ(sys.persisted, 1);
}

TEST(DigSphere, DeepVoxelGainsInProportionToDepthAndStaysFar) {
    FlatTerrainHost sys(10.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    GameDig(c, {5, 0.5f, 5});  // voxel (5, 0, 5): tv = -10, 0.5 from the centre, dist 0.2, weight 7.5
    const Voxel v = c.voxelArray[VoxelAt(c, 5, 0, 5)];
    // The weight grows with depth: 0.2 below the surface it was 1 in the test above, here it is
    // 7.5. So a dist of 0.2 gains 6, more than the 2.8 that a dist of 0.7 gained there.
    EXPECT_NEAR(v.Value, -10.0f + 4.0f * 7.5f * 0.2f, 1e-4f);  // -4: still solid
    EXPECT_EQ(v.Alteration(), Voxel::FarBelowSurface);
    ASSERT_EQ(sys.cutter.calls.size(), 1u);
    EXPECT_TRUE(NonZeroCells(sys.cutter.calls[0].holes).empty());  // too deep to cut the terrain
}

TEST(DigSphere, MarginColumnsBecomeOnSurfaceOnlyWhenUnaltered) {
    FlatTerrainHost sys(10.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    // The brush radius plus a cut margin of 2.1: columns within this horizontal distance are
    // marked even where the ball does not reach.
    const float rwm = 0.7f + sys.grid.MaxCutMargin();  // 2.8
    // An altered voxel in what will be the margin ring keeps its code.
    c.voxelArray[VoxelAt(c, 12, 3, 10)].SetAlteration(Voxel::FarAboveSurface);
    // Copied after the code is set, so it holds the state just before the dig.
    const std::vector<Voxel> before = c.voxelArray;
    GameDig(c, {10, 9.8f, 10});
    for (int x = 0; x < c.sizeVox; ++x) {
        for (int z = 0; z < c.sizeVox; ++z) {
            // Height plays no part here, so the ring is a full vertical cylinder. Column (12, 11)
            // is 2.24 from the axis and inside; (12, 12) is 2.83 away and just outside.
            const float flat = rwm - std::sqrt(float((x - 10) * (x - 10) + (z - 10) * (z - 10)));
            for (int y = 0; y < c.sizeVox; ++y) {
                const float d =
                    std::sqrt(float((x - 10) * (x - 10) + (z - 10) * (z - 10)) + (y - 9.8f) * (y - 9.8f));
                if (d <= 0.7f) continue;  // inside the brush
                const size_t i = VoxelAt(c, x, y, z);
                EXPECT_EQ(c.voxelArray[i].Value, before[i].Value);
                // This column is 2 from the axis, well within the ring, so an unaltered voxel here
                // would have become OnSurface.
                if (x == 12 && y == 3 && z == 10) {
                    // tv equals the value: at least as solid as the terrain, so it stays FarAbove, not
                    // OnSurface.
                    EXPECT_EQ(c.voxelArray[i].Alteration(), Voxel::FarAboveSurface);
                } else if (flat > 0) {
                    EXPECT_EQ(c.voxelArray[i].Alteration(), Voxel::OnSurface) << x << " " << y << " " << z;
                } else {
                    EXPECT_EQ(c.voxelArray[i].Alteration(), Voxel::Unaltered);
                }
            }
        }
    }
}

TEST(DigAndAdd, NeverGoTheWrongWay) {
    // A fixed seed makes the random brushes repeat, so a failure can be reproduced.
    af::Random rng(7);
    for (ActionType action : {ActionType::Dig, ActionType::Add}) {
        for (BrushType brush :
             {BrushType::Sphere, BrushType::HalfSphere, BrushType::RoundedCube, BrushType::Stalagmite}) {
            FlatTerrainHost sys(12.0f);
            VoxelChunk& c = sys.Chunk({0, 0, 0});
            for (int k = 0; k < 4; ++k) {
                // Edits pile up over the four passes, so each pass is compared with the state just
                // before it and not with the fresh terrain.
                const std::vector<Voxel> before = c.voxelArray;
                // Centres between 6 and 16 straddle the ground at 12, so brushes land in solid
                // ground as well as in air.
                const af::Vector3 p(rng.Range(0.0f, 33.0f), rng.Range(6.0f, 16.0f), rng.Range(0.0f, 33.0f));
                c.DoOperation(brush, action, rng.Range(0.5f, 4.0f), p, rng.Range(1.0f, 4.0f),
                              rng.Range(1.0f, 5.0f), k % 2 == 1, 2, false, false);
                int changed = 0;
                for (size_t i = 0; i < before.size(); ++i) {
                    // Digging may only raise values towards air and adding may only lower them.
                    // The whole chunk is compared, so a wrong change outside the brush fails too.
                    if (action == ActionType::Dig)
                        EXPECT_GE(c.voxelArray[i].Value, before[i].Value);
                    else
                        EXPECT_LE(c.voxelArray[i].Value, before[i].Value);
                    changed += c.voxelArray[i].Value != before[i].Value;
                }
                // Without this an operation that did nothing would pass both comparisons.
                EXPECT_GT(changed, 0) << int(brush);
            }
        }
    }
}

TEST(Paint, WeightsAndTexturesInsideTheBrushOnly) {
    FlatTerrainHost sys(10.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    // The texture number also selects what is painted: 28 is wetness, 29 puddles and 31 lava,
    // while 5 further down is an ordinary texture. The last argument turns the amount from an
    // increment into a target.
    c.DoOperation(BrushType::Sphere, ActionType::Paint, 0.5f, {8, 10, 8}, 1.5f, 0, false, 29, false, false);
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 8, 10, 8)].PuddlesWeight(), 3u);  // 0.5 * 7 truncated
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 8, 10, 8)].Value, 0.0f);          // value untouched
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 8, 10, 8)].Alteration(), Voxel::Unaltered);
    // Three units from the centre, twice the brush radius.
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 8, 10, 11)].PuddlesWeight(), 0u);  // outside

    // Increments add up and clamp; a target sets; a negative paint removes.
    c.DoOperation(BrushType::Sphere, ActionType::Paint, 0.5f, {8, 10, 8}, 1.5f, 0, false, 29, false, false);
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 8, 10, 8)].PuddlesWeight(), 6u);  // (3/7 + 0.5) * 7 = 6.5 -> 6
    // An amount of 2 is clamped to full weight, 7 of 7, and does not overflow the three bits.
    c.DoOperation(BrushType::Sphere, ActionType::Paint, 2.0f, {8, 10, 8}, 1.5f, 0, false, 31, false, false);
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 8, 10, 8)].LavaWeight(), 7u);
    c.DoOperation(BrushType::Sphere, ActionType::Paint, 0.3f, {8, 10, 8}, 1.5f, 0, false, 28, false, true);
    // A target of 0.3 is 2.1 of 7 and is stored as 2.
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 8, 10, 8)].WetnessWeight(), 2u);
    c.DoOperation(BrushType::Sphere, ActionType::Paint, -1.0f, {8, 10, 8}, 1.5f, 0, false, 31, false, false);
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 8, 10, 8)].LavaWeight(), 0u);
    // Both texture slots still hold 0 with a blend of 0, so the second is the less visible one and
    // takes texture 5.
    c.DoOperation(BrushType::Sphere, ActionType::Paint, 0.8f, {8, 10, 8}, 1.5f, 0, false, 5, false, true);
    const Voxel v = c.voxelArray[VoxelAt(c, 8, 10, 8)];
    EXPECT_EQ(v.SecondTextureIndex(), 5u);
    EXPECT_EQ(v.TextureLerp(), 50u);  // 0.8 * 63 = 50.4
    c.DoOperation(BrushType::Sphere, ActionType::Paint, 0.5f, {8, 10, 8}, 1.5f, 0, false, 40, false, false);
    // Comparing the whole word covers textures, weights and the alteration code at once.
    EXPECT_EQ(c.voxelArray[VoxelAt(c, 8, 10, 8)].properties, v.properties);  // beyond 31: nothing
}

TEST(Reset, RestoresTerrainValuesAndUncutsTheDugColumns) {
    FlatTerrainHost sys(10.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    // The untouched terrain, which the reset has to reproduce bit for bit.
    const std::vector<Voxel> fresh = c.voxelArray;
    GameDig(c, {10, 9.5f, 10}, 2.5f);
    GameDig(c, {12.5f, 9.5f, 10}, 2.5f);  // the second dig's core reaches into the reset's margin ring
    // Drops the calls made by the two digs, so that the first recorded call below is the reset's
    // own.
    sys.cutter.calls.clear();

    // With the margin of 2.1 the ring runs from 2.5 to 4.6 around the axis. The second dig reaches
    // x = 15, so its dug voxels fill part of that ring.
    const float radius = 2.5f, rwm = radius + sys.grid.MaxCutMargin();
    const std::vector<Voxel> dug = c.voxelArray;
    c.DoOperation(BrushType::Sphere, ActionType::Reset, 1.0f, {10, 9.5f, 10}, radius, 0, false, 0, false,
                  false);
    ASSERT_EQ(sys.cutter.calls.size(), 1u);
    EXPECT_FALSE(sys.cutter.calls[0].cut);  // UnCut
    const std::vector<int>& votes = sys.cutter.calls[0].holes;
    for (int x = 0; x < c.sizeVox; ++x) {
        for (int z = 0; z < c.sizeVox; ++z) {
            // Distance from the vertical axis only: the reset restores whole columns, not just the
            // ball around the centre.
            const float f = std::sqrt(float((x - 10) * (x - 10) + (z - 10) * (z - 10)));
            for (int y = 0; y < c.sizeVox; ++y) {
                const size_t i = VoxelAt(c, x, y, z);
                const Voxel& v = c.voxelArray[i];
                if (f > rwm) {
                    EXPECT_EQ(v.Value, dug[i].Value);
                    continue;
                }
                EXPECT_EQ(v.Value, fresh[i].Value);  // the terrain value, exactly
                // The mask drops the top four bits, the alteration code, which is checked on its
                // own below.
                EXPECT_EQ(v.properties & 0x0FFFFFFFu, dug[i].properties & 0x0FFFFFFFu);  // textures kept
                // Inside the radius each code returns to Unaltered. In the ring a voxel that was
                // never altered stays so, while an altered one becomes OnSurface, although its
                // value is restored as well.
                if (f < radius || dug[i].Alteration() == Voxel::Unaltered)
                    EXPECT_EQ(v.Alteration(), Voxel::Unaltered);
                else
                    EXPECT_EQ(v.Alteration(), Voxel::OnSurface);
            }
            // Each restored column votes for its own cell once per restored voxel.
            if (x < 32 && z < 32) {
                // Counts the voxels of the column that end as Unaltered. A column in the core
                // expects a vote from each layer, one in the ring only from layers that were
                // unaltered before, and one beyond the ring none, as the loop does not run.
                int expected = 0;
                for (int y = 0; y < c.sizeVox && f <= rwm; ++y)
                    expected += (f < radius || dug[VoxelAt(c, x, y, z)].Alteration() == Voxel::Unaltered);
                EXPECT_EQ(votes[size_t(x + z * 32)], expected) << x << "," << z;
            }
        }
    }
}

// A cone only 0.05 high holds no voxel centre, so no value may change even at strength 4, yet the
// columns around it must still be marked.
TEST(Stalagmite, FlatConeHasNoInsideButStillMarksTheMargin) {
    FlatTerrainHost sys(10.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    const std::vector<Voxel> before = c.voxelArray;
    // Centre off the lattice so that no voxel lies on the axis.
    c.DoOperation(BrushType::Stalagmite, ActionType::Dig, 4.0f, {10.5f, 10, 10.5f}, 2.0f, 0.05f, false, 1,
                  false, false);
    int onSurface = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(c.voxelArray[i].Value, before[i].Value);
        onSurface += c.voxelArray[i].Alteration() == Voxel::OnSurface;
        // Codes above OnSurface stand for near or far alterations, so none may appear when nothing
        // was dug.
        EXPECT_LE(c.voxelArray[i].Alteration(), Voxel::OnSurface);
    }
    EXPECT_GT(onSurface, 0);
}

TEST(Stalagmite, ConeDigsBelowItsTipAndMirrorsUpsideDown) {
    for (bool upsideDown : {false, true}) {
        FlatTerrainHost sys(20.0f);
        VoxelChunk& c = sys.Chunk({0, 0, 0});
        const std::vector<Voxel> before = c.voxelArray;
        // Mirrors the probe heights around the centre at 16: layers 18, 25 and 22 upright, 14, 7
        // and 10 upside down.
        const float s = upsideDown ? -1.0f : 1.0f;
        // Tip 0.95 * 8 from the centre, base 8 further: the axis voxels between them are inside.
        c.DoOperation(BrushType::Stalagmite, ActionType::Dig, 1.0f, {16, 16, 16}, 3.0f, 8.0f, upsideDown, 1,
                      false, false);
        EXPECT_GT(c.voxelArray[VoxelAt(c, 16, int(16 + s * 2), 16)].Value,
                  before[VoxelAt(c, 16, int(16 + s * 2), 16)].Value);
        // The tip is 0.95 * 8 = 7.6 from the centre, so 9 is past it.
        EXPECT_EQ(c.voxelArray[VoxelAt(c, 16, int(16 + s * 9), 16)].Value,
                  before[VoxelAt(c, 16, int(16 + s * 9), 16)].Value);  // above the tip
        // Six from the centre is 1.6 short of the tip, where the cone is about 3 * 1.6 / 8 = 0.6
        // wide in radius; a voxel 3 from the axis is far outside.
        EXPECT_EQ(c.voxelArray[VoxelAt(c, 19, int(16 + s * 6), 16)].Value,
                  before[VoxelAt(c, 19, int(16 + s * 6), 16)].Value);  // outside the cone near its tip
    }
}

TEST(Operations, RefusedOnAnUnloadedChunk) {
    FlatTerrainHost sys;
    VoxelChunk c;
    // Init ties the chunk to its host and position but leaves the voxel array empty, so the dig
    // has to return before it cuts or persists.
    c.Init(&sys, {0, 0, 0});
    GameDig(c, {1, 1, 1});
    EXPECT_TRUE(c.voxelArray.empty());
    EXPECT_TRUE(sys.cutter.calls.empty());
    EXPECT_EQ(sys.persisted, 0);
}

TEST(Operations, UnknownBrushWritesNothingButStillReportsVotes) {
    FlatTerrainHost sys;
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    const std::vector<Voxel> before = c.voxelArray;
    // The value 9 matches none of the brushes. The cutter is still called, with an all-zero vote
    // map, so a call alone does not show that a voxel changed.
    c.DoOperation(static_cast<BrushType>(9), ActionType::Dig, 4.0f, {5, 10, 5}, 2.0f, 0, false, 1, false,
                  false);
    EXPECT_EQ(c.voxelArray, before);
    ASSERT_EQ(sys.cutter.calls.size(), 1u);
    EXPECT_TRUE(NonZeroCells(sys.cutter.calls[0].holes).empty());
}

}  // namespace
}  // namespace burrow
