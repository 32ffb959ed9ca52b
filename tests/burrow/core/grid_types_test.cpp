/*
 * Checks the small value types under the digging engine's chunk grid against hand-worked numbers,
 * with no scene or world. A BurrowMaster supplies the sizes, a ChunkGrid built from it turns world
 * positions into chunk coordinates and back, and those coordinates become voxel offsets and chunk
 * names. Inside a chunk, voxels are addressed by one flat index, and trigger bounds grow around
 * the points they are given. Rounding toward zero runs through the vector and grid cases, so
 * negative coordinates are where a change is likeliest to show. The tests share no mutable state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>
#include <unordered_map>

#include "burrow/core/burrow_master.h"
#include "burrow/core/chunk_grid.h"
#include "burrow/core/chunk_names.h"
#include "burrow/core/chunk_trigger_bounds.h"
#include "burrow/core/collider_comparer.h"
#include "burrow/core/load_type.h"
#include "burrow/core/vector2i.h"
#include "burrow/core/vector3i.h"
#include "burrow/core/voxel_index.h"

namespace burrow {
namespace {

// Truncation is not floor: -1.7 gives -1, not -2, and -7 / 2 gives -3. Values on both sides of
// zero therefore meet at 0, which the chunk positions below show again.
TEST(Vector3i, FloatConstructorsTruncateTowardZero) {
    EXPECT_EQ(Vector3i(-1.7f, 2.9f, 0.2f), Vector3i(-1, 2, 0));
    EXPECT_EQ(Vector3i(-1.7, 2.9, -0.2), Vector3i(-1, 2, 0));
    EXPECT_EQ(Vector3i(af::Vector3(3.99f, -3.99f, 0)), Vector3i(3, -3, 0));
    EXPECT_EQ(Vector3i(-7, 7, 1) / 2, Vector3i(-3, 3, 0));
}

TEST(Vector3i, Arithmetic) {
    const Vector3i a(1, -2, 3), b(4, 5, -6);
    EXPECT_EQ(a + b, Vector3i(5, 3, -3));
    EXPECT_EQ(a - b, Vector3i(-3, -7, 9));
    EXPECT_EQ(-a, Vector3i(-1, 2, -3));
    EXPECT_EQ(a * 3, Vector3i(3, -6, 9));
    EXPECT_EQ(3 * a, a * 3);
    const af::Vector3 f = a * 0.5f;
    EXPECT_FLOAT_EQ(f.x, 0.5f);
    EXPECT_FLOAT_EQ(f.y, -1.0f);
    EXPECT_FLOAT_EQ(f.z, 1.5f);
    const af::Vector3 c = a;
    EXPECT_FLOAT_EQ(c.z, 3.0f);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], -2);
    EXPECT_EQ(a[2], 3);
}

// A comparison holds when it holds for x, y and z together. Here z is 3 in both, so a < b fails,
// and a >= b fails as well: the negation of one is not the other. This makes < unfit as a key
// order for sorted containers.
TEST(Vector3i, OrderingHoldsOnlyOnEveryComponent) {
    const Vector3i a(1, 2, 3), b(2, 3, 3);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a >= b);
    EXPECT_TRUE(a <= b);
    EXPECT_FALSE(a > b);
    EXPECT_TRUE(Vector3i(0, 0, 0) < Vector3i(1, 1, 1));
    EXPECT_TRUE(Vector3i(1, 1, 1) >= Vector3i(1, 0, 1));
}

// The difference is (3, 4, 0), so the squared distance is 9 + 16 = 25. The flat form leaves y out
// and gives 9. The cube test includes its edge: an offset of 1 on x and y is inside range 1, an
// offset of 2 is outside.
TEST(Vector3i, Distances) {
    const Vector3i a(1, 2, 3), b(4, 6, 3);
    EXPECT_EQ(Vector3i::DistanceSquared(a, b), 25);
    EXPECT_EQ(a.DistanceSquared(b), 25);
    EXPECT_EQ(Vector3i::FlatDistanceSquared(a, b), 9);
    EXPECT_FLOAT_EQ(Vector3i::Distance(a, b), 5.0f);
    EXPECT_FLOAT_EQ(Vector3i(1, 2, 2).MagnitudeSquared(), 9.0f);
    EXPECT_TRUE(Vector3i(2, -1, 0).IsInCubeArea(Vector3i(1, 0, 0), 1));
    EXPECT_FALSE(Vector3i(3, 0, 0).IsInCubeArea(Vector3i(1, 0, 0), 1));
}

// The hash is x ^ (y << 2) ^ (z >> 2). For z = 3 the shift gives 0, so neighbours along z can
// share a hash and equality has to tell them apart. For z = -8 the sign must be kept, giving -2.
TEST(Vector3i, HashUsesArithmeticShift) {
    EXPECT_EQ(Vector3i(1, 2, 3).GetHashCode(), 1 ^ 8 ^ 0);
    EXPECT_EQ(Vector3i(0, 0, -8).GetHashCode(), -2);
    EXPECT_EQ(Vector3i(5, -1, 0).GetHashCode(), 5 ^ -4);
    EXPECT_EQ(Vector2i(3, 5).GetHashCode(), 3 ^ 20);
    // The comparer is passed twice because it serves as both the hasher and the equality test.
    std::unordered_map<Vector3i, int, Vector3iComparer, Vector3iComparer> map;
    map[Vector3i(1, 2, 3)] = 7;
    map[Vector3i(-1, 2, 3)] = 8;
    EXPECT_EQ(map.at(Vector3i(1, 2, 3)), 7);
    EXPECT_EQ(map.at(Vector3i(-1, 2, 3)), 8);
}

TEST(Vector3i, DirectionArrays) {
    // Tuples are used as keys because they have a full ordering, which Vector3i's own < does not
    // give. The expected 26 is a 3 x 3 x 3 block less its centre.
    std::set<std::tuple<int, int, int>> all, ordered;
    for (Vector3i d : Vector3i::allDirections)
        all.insert({d.x, d.y, d.z});
    for (Vector3i d : Vector3i::allDirectionsOrdered)
        ordered.insert({d.x, d.y, d.z});
    EXPECT_EQ(all.size(), 26u);
    EXPECT_EQ(all, ordered);
    EXPECT_EQ(all.count({0, 0, 0}), 0u);
    // The order of this array is fixed as well as its contents: left, right, back, forward.
    EXPECT_EQ(Vector3i::directions[0], Vector3i::left);
    EXPECT_EQ(Vector3i::directions[1], Vector3i::right);
    EXPECT_EQ(Vector3i::directions[2], Vector3i::back);
    EXPECT_EQ(Vector3i::directions[3], Vector3i::forward);
    EXPECT_EQ(Vector3i::back_left_down, Vector3i(-1, -1, -1));
    EXPECT_EQ(Vector3i::forward_right_up, Vector3i::forward + Vector3i::right + Vector3i::up);
    EXPECT_EQ(Vector3i::down_left, Vector3i::down + Vector3i::left);
    for (Vector3i d : Vector3i::planeDirections)
        EXPECT_EQ(d.y, 0);
}

TEST(VectorInts, ToString) {
    EXPECT_EQ(Vector3i(1, -2, 3).ToString(), "Vector3i(1 -2 3)");
    EXPECT_EQ(Vector2i(4, -5).ToString(), "Vector2i(4 -5)");
}

TEST(Vector2i, Arithmetic) {
    const Vector2i a(3, -4), b(1, 2);
    EXPECT_EQ(a + b, Vector2i(4, -2));
    EXPECT_EQ(a - b, Vector2i(2, -6));
    EXPECT_EQ(-a, Vector2i(-3, 4));
    EXPECT_EQ(2 * a, Vector2i(6, -8));
    EXPECT_EQ(a / 2, Vector2i(1, -2));
    EXPECT_EQ(Vector2i::DistanceSquared(a, b), 40);
    EXPECT_TRUE(Vector2iComparer{}(a, Vector2i(3, -4)));
}

// Colliders are compared by address, not by value: a and b both hold 0 and still differ. Two null
// pointers count as equal.
TEST(ColliderComparer, AbsentAndIdentity) {
    int a = 0, b = 0;
    ColliderComparer cmp;
    EXPECT_TRUE(cmp(static_cast<const int*>(nullptr), static_cast<const int*>(nullptr)));
    EXPECT_FALSE(cmp(static_cast<const int*>(&a), static_cast<const int*>(nullptr)));
    EXPECT_FALSE(cmp(static_cast<const int*>(&a), static_cast<const int*>(&b)));
    EXPECT_TRUE(cmp(static_cast<const int*>(&a), static_cast<const int*>(&a)));
}

// The three sizes differ by one each: 32 mesh cells, 33 for the chunk and 34 voxels along a side.
// 39304 is 34 cubed, so SizeVox2 is the square, 1156.
TEST(BurrowMaster, DefaultsAndDerivedSizes) {
    BurrowMaster m;
    EXPECT_EQ(m.ChunkSize(), 33);
    EXPECT_EQ(m.SizeOfMesh(), 32);
    EXPECT_EQ(m.SizeVox(), 34);
    EXPECT_EQ(m.SizeVox() * m.SizeVox2(), 39304);
    EXPECT_FLOAT_EQ(m.ScreenRelativeTransitionHeightLod0(), 0.1f);
    EXPECT_FLOAT_EQ(m.ScreenRelativeTransitionHeightLod1(), 0.05f);
    EXPECT_TRUE(m.CreateLODs());
    EXPECT_EQ(m.ResolutionMult(), 1);
    EXPECT_EQ(m.ChunksTag(), "Untagged");
    m.SetChunksTag("Dig");
    EXPECT_EQ(m.ChunksTag(), "Dig");
    // An absent tag brings back the default, not an empty string.
    m.SetChunksTag(std::nullopt);
    EXPECT_EQ(m.ChunksTag(), "Untagged");
    m.SetSceneDataFolder("Excavate");
    EXPECT_EQ(m.SceneDataPath(), std::filesystem::path("Assets/BurrowData/Scenes/Excavate"));
}

ChunkGrid FlatGrid(int resolutionMult = 1, af::Vector3 terrainPos = {}) {
    BurrowMaster m;
    m.SetResolutionMult(resolutionMult);
    return ChunkGrid::Create(m, terrainPos, {1, 20, 1}, 513, {512, 20, 512}, 512);
}

TEST(ChunkGrid, ScalesAndMargins) {
    BurrowMaster m;
    m.SetResolutionMult(2);
    const ChunkGrid g = ChunkGrid::Create(m, {}, {2, 30, 2}, 257, {512, 30, 512}, 1024);
    EXPECT_FLOAT_EQ(g.heightmapScale.x, 1.0f);
    // The vertical scale is 1 / resolutionMult = 0.5; the 30 passed for y does not enter into it.
    // Horizontally the 2 passed is divided by the multiplier, giving 1.
    EXPECT_FLOAT_EQ(g.heightmapScale.y, 0.5f);
    EXPECT_FLOAT_EQ(g.heightmapScale.z, 1.0f);
    EXPECT_FLOAT_EQ(g.holeMapScale.x, 0.5f);
    EXPECT_FLOAT_EQ(g.holeMapScale.y, 1.0f);
    const af::Vector3 margin = g.CutMargin();
    EXPECT_FLOAT_EQ(margin.x, 2.0f);
    EXPECT_FLOAT_EQ(margin.y, 2.1f);
    EXPECT_FLOAT_EQ(margin.z, 2.0f);
    // Here 512 / 128 gives 4-unit cells and a margin of 2.1 x 4 = 8.4. The finer grid's 0.5-unit
    // cells would give 1.05 that way, yet its margin is 2, so the hole cell alone does not set it.
    const ChunkGrid coarse = ChunkGrid::Create(m, {}, {2, 30, 2}, 257, {512, 30, 512}, 128);  // 4-unit cells
    EXPECT_FLOAT_EQ(coarse.CutMargin().x, 8.4f);
    EXPECT_FLOAT_EQ(coarse.MaxCutMargin(), 8.4f);
    EXPECT_EQ(g.TerrainChunkWidth(), 257 * 2 / 32 - 1);
}

// The position is taken relative to the terrain, divided by 32 and truncated. Chunk 0 therefore
// takes in offsets from above -32 to below 32, twice the width of its neighbours.
TEST(ChunkGrid, ChunkPositionTruncatesTowardZero) {
    const ChunkGrid g = FlatGrid(1, {100, 5, -50});
    const struct {
        float x;
        int chunkX;
    } cases[] = {{31.9f, 0}, {-31.9f, 0}, {32.0f, 1}, {-32.0f, -1}, {64.5f, 2}};
    for (const auto& c : cases) {
        const af::Vector3 p = g.terrainPosition + af::Vector3(c.x, 0.5f, c.x);
        const Vector3i cp = g.ToChunkPosition(p);
        EXPECT_EQ(cp.x, c.chunkX) << c.x;
        EXPECT_EQ(cp.z, c.chunkX) << c.x;
    }
    // The chunk's corner is 32 x (1, -1, 2) plus the terrain position, so x is 32 + 100 = 132 and
    // y is -32 + 5 = -27. Going back from a point just inside does not return the same chunk when
    // a coordinate is negative.
    const af::Vector3 w = g.ToWorldPosition(Vector3i(1, -1, 2));
    EXPECT_FLOAT_EQ(w.x, 132.0f);
    EXPECT_FLOAT_EQ(w.y, -27.0f);
    EXPECT_FLOAT_EQ(w.z, 14.0f);
    EXPECT_EQ(g.ToChunkPosition(w + af::Vector3(0.5f, 0.5f, 0.5f)), Vector3i(1, 0, 2));  // y: -26.5 -> 0
    // Voxel positions step by the mesh size, 32, and leave the terrain position out.
    EXPECT_EQ(g.GetVoxelPosition(Vector3i(1, -1, 2)), Vector3i(32, -32, 64));
}

TEST(ChunkGrid, ChunkBoundsAndOwnership) {
    BurrowMaster m;
    const ChunkGrid g = ChunkGrid::Create(m, {}, {2, 20, 0.5f}, 129, {256, 20, 64}, 128);
    const af::Bounds b = g.GetChunkBounds();
    // Each side is 32 cells times its scale: 32 x 2 = 64 and 32 x 0.5 = 16. The height uses a
    // scale of 1, not the 20 passed in. The box starts at the origin and is not centred on it.
    EXPECT_FLOAT_EQ(b.size().x, 64.0f);
    EXPECT_FLOAT_EQ(b.size().y, 32.0f);
    EXPECT_FLOAT_EQ(b.size().z, 16.0f);
    EXPECT_FLOAT_EQ(b.min().x, 0.0f);
    EXPECT_FLOAT_EQ(b.min().z, 0.0f);
    // 129 / 32 - 1 = 3 in whole numbers. It is the last chunk index that belongs to the terrain,
    // not a count: index 3 is accepted and 4 refused. Height is not limited, as y = -5 shows.
    EXPECT_EQ(g.TerrainChunkWidth(), 3);
    EXPECT_TRUE(g.IsChunkBelongingToMe({3, -5, 0}));
    EXPECT_FALSE(g.IsChunkBelongingToMe({4, 0, 0}));
    EXPECT_FALSE(g.IsChunkBelongingToMe({0, 0, -1}));
}

// z runs fastest, then y, then x. The samples sit on both sides of each carry: 33 and 34 move from
// z to y, 1155 and 1156 from y to x, and 39303 is the last voxel. For example, 20000 is 17 x 1156
// + 10 x 34 + 8, so (17, 10, 8).
TEST(VoxelIndex, RoundTrip) {
    const int sv = 34;
    EXPECT_EQ(VoxelIndex(1, 2, 3, sv), 1 * 34 * 34 + 2 * 34 + 3);
    EXPECT_EQ(ColumnIndex(5, 7, sv), 5 * 34 + 7);
    for (int i : {0, 1, 33, 34, 1155, 1156, 20000, 39303}) {
        const Vector3i p = VoxelCoordinates(i, sv);
        EXPECT_EQ(VoxelIndex(p.x, p.y, p.z, sv), i);
        EXPECT_TRUE(p >= Vector3i::zero && p < Vector3i(sv, sv, sv));
    }
}

TEST(ChunkNames, FormatsAndRoundTrip) {
    const Vector3i p(3, -1, 0);
    EXPECT_EQ(GetChunkName(p), "Chunk_3_-1_0");
    EXPECT_EQ(GetChunkLODGroupName(p), "ChunkLODGroup_3_-1_0");
    EXPECT_EQ(GetChunkObjectName(p), "ChunkObject_3_-1_0");
    EXPECT_EQ(GetPositionFromName("Chunk_3_-1_0"), p);
    EXPECT_EQ(GetPositionFromName("Chunk_3_-1_0.vox3"), p);
    EXPECT_EQ(GetPositionFromName("Chunk_-2_0_15.vox3"), Vector3i(-2, 0, 15));
    // The smallest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    for (Vector3i q : {Vector3i(0, 0, 0), Vector3i(-100, 7, 2147483647), Vector3i(-2147483647 - 1, 1, -1)})
        EXPECT_EQ(GetPositionFromName(GetChunkName(q) + ".vox3"), q);
}

// Each of the three numbers must be present, whole and within int range; a letter right after the
// third spoils it. A further part after an underscore is ignored, like the file extension above.
TEST(ChunkNames, MalformedNamesGiveNothing) {
    for (const char* bad :
         {"", "Chunk_", "Chunk_1_2", "Chunk_a_b_c", "Chunk_1__2", "Chunk_1_2_3x", "Chunk_99999999999_0_0"})
        EXPECT_FALSE(GetPositionFromName(bad).has_value()) << bad;
    EXPECT_EQ(GetPositionFromName("Chunk_1_2_3_extra"), Vector3i(1, 2, 3));
}

TEST(ChunkTriggerBounds, ExtendsFromVirgin) {
    ChunkTriggerBounds b({1, 1, 1}, 32);
    EXPECT_TRUE(b.IsVirgin());
    // The first point replaces the virgin limits with a box one unit wide, from the point to the
    // point + 1. Later points stretch the box just to themselves, so y = 10 below gives a maximum
    // of 10, not 11.
    b.ExtendIfNeeded({2, 3, 4});
    EXPECT_FALSE(b.IsVirgin());
    EXPECT_EQ(b.Min(), af::Vector3(2, 3, 4));
    EXPECT_EQ(b.Max(), af::Vector3(3, 4, 5));
    b.ExtendIfNeeded({1, 10, 4});
    EXPECT_EQ(b.Min(), af::Vector3(1, 3, 4));
    EXPECT_EQ(b.Max(), af::Vector3(3, 10, 5));
    b.ExtendIfNeeded({50, -3, 40});  // clamped to [0, 32] first
    EXPECT_EQ(b.Min(), af::Vector3(1, 0, 4));
    EXPECT_EQ(b.Max(), af::Vector3(32, 10, 32));
    const af::Bounds box = b.ToBounds();
    EXPECT_EQ(box.min(), af::Vector3(1, 0, 4));
    EXPECT_EQ(box.max(), af::Vector3(32, 10, 32));
}

// The same scale gives two different height limits: the constructor for stored bounds uses y, 32 x
// 0.5 = 16, while the one for fresh bounds takes y as 1 and gives 32.
TEST(ChunkTriggerBounds, StoredConstructorKeepsScaleY) {
    const ChunkTriggerBounds b(false, {1, 1, 1}, {2, 2, 2}, {2, 0.5f, 2}, 32);
    EXPECT_FALSE(b.IsVirgin());
    EXPECT_EQ(b.maxMax, af::Vector3(64, 16, 64));
    const ChunkTriggerBounds fresh({2, 0.5f, 2}, 32);
    EXPECT_EQ(fresh.maxMax, af::Vector3(64, 32, 64));
    EXPECT_TRUE(ChunkTriggerBounds(true, {}, {}, {1, 1, 1}, 32).IsVirgin());
}

TEST(LoadType, PresetsEqualityHashAndText) {
    EXPECT_EQ(LoadType::Minimal, LoadType(false, false, false));
    EXPECT_TRUE(LoadType::Minimal_and_LoadVoxels.LoadVoxels());
    EXPECT_FALSE(LoadType::Minimal_and_LoadVoxels.RebuildMeshes());
    EXPECT_TRUE(LoadType::Minimal_and_LoadVoxels_and_RebuildMeshes.RebuildMeshes());
    EXPECT_FALSE(LoadType::Minimal_and_LoadVoxels_and_RebuildMeshes.SyncVoxelsWithTerrain());
    // The preset's name puts the sync before the rebuild, but the constructor takes load, rebuild,
    // sync in that order.
    EXPECT_TRUE(
        LoadType::Minimal_and_LoadVoxels_and_SyncVoxelsWithTerrain_and_RebuildMeshes.SyncVoxelsWithTerrain());
    EXPECT_NE(LoadType::Minimal, LoadType::Minimal_and_LoadVoxels);
    // The flags fold in as ((load x 397) ^ rebuild) x 397 ^ sync. With load and sync set this is
    // 157609 ^ 1 = 157608; with rebuild alone it is 1 x 397.
    EXPECT_EQ(LoadType(true, false, true).GetHashCode(), (397 ^ 0) * 397 ^ 1);
    EXPECT_EQ(LoadType(false, true, false).GetHashCode(), 397);
    EXPECT_EQ(LoadType(true, false, true).ToString(),
              "LoadType(loadVoxels=True, rebuildMeshes=False, syncVoxelsWithTerrain=True)");
}

}  // namespace
}  // namespace burrow
