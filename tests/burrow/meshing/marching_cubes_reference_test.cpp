// The extraction against a straightforward marching cubes written from the same tables: one loop
// over every cell, no row walk, no shared edges. Same triangle set on every cube case, on smooth fields
// at every level of detail, through both cell paths and on any number of worker threads.
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "burrow/meshing/chunk_mesher.h"
#include "burrow/meshing/marching_cubes_tables.h"
#include "mesh_test_support.h"
#include "platform/jobs/jobs.h"

namespace burrow {
namespace {

using aftest::PositionTriangle;
using aftest::TestChunk;

af::Vector3 RefInterp(af::Vector3 p1, af::Vector3 p2, float a, float b) {
    if (std::fabs(a) < 1e-5f) return p1;
    if (std::fabs(b) < 1e-5f) return p2;
    return p1 + (p2 - p1) * ((0.0f - a) / (b - a));
}

bool RefDegenerate(const std::array<af::Vector3, 3>& p) {
    auto same = [](af::Vector3 a, af::Vector3 b) {
        return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
    };
    af::Vector3 c = af::Vector3::Cross(p[1] - p[0], p[2] - p[0]);
    return same(p[0], p[1]) || same(p[1], p[2]) || same(p[0], p[2]) || same(c, af::Vector3());
}

std::vector<PositionTriangle> ReferenceTriangles(TestChunk& c, int lod, bool alteredOnly) {
    using T = MarchingCubesTables;
    const int n = c.SizeVox();
    const af::Vector3 hs = c.grid.heightmapScale;
    std::vector<PositionTriangle> tris;
    for (int x = 0; x < n - lod - 1; x += lod)
        for (int y = 0; y < n - lod - 1; y += lod)
            for (int z = 0; z < n - lod - 1; z += lod) {
                Voxel v[8];
                int cube = 0;
                bool altered = false;
                for (int i = 0; i < 8; ++i) {
                    const af::Vector3 o = T::ConstCorners[i];
                    v[i] = c.At(x + lod * int(o.x), y + lod * int(o.y), z + lod * int(o.z));
                    if (v[i].Value < 0) cube |= 1 << i;
                    altered |= v[i].Alteration() != Voxel::Unaltered;
                }
                if (alteredOnly && !altered) continue;
                for (int k = 0; T::ConstTriTable[cube][k] != -1; k += 3) {
                    std::array<af::Vector3, 3> p;
                    for (int j = 0; j < 3; ++j) {
                        const int e = T::ConstTriTable[cube][k + j];
                        int a = T::ConstEdgeCorners[e][0], b = T::ConstEdgeCorners[e][1];
                        // A lattice edge's vertex is interpolated from its lower end, whichever way
                        // the cell's edge runs (edges 2, 3, 6, 7 run downward), so the four cells on
                        // one edge agree to the last bit. With both ends on the surface the cell's
                        // own first end is kept.
                        const bool bothOnSurface =
                            std::fabs(v[a].Value) < 1e-5f && std::fabs(v[b].Value) < 1e-5f;
                        if ((e == 2 || e == 3 || e == 6 || e == 7) && !bothOnSurface) std::swap(a, b);
                        af::Vector3 local =
                            RefInterp(T::ConstCorners[a], T::ConstCorners[b], v[a].Value, v[b].Value);
                        af::Vector3 q = local * float(lod) + af::Vector3(float(x), float(y), float(z));
                        p[j] = af::Vector3(q.x * hs.x, q.y, q.z * hs.z);
                    }
                    if (!RefDegenerate(p)) tris.push_back(aftest::CanonicalPositions(p));
                }
            }
    std::sort(tris.begin(), tris.end());
    return tris;
}

// Magnitudes kept away from zero so no vertex snaps onto a corner.
float RandomMagnitude(std::mt19937& rng) {
    return std::uniform_real_distribution<float>(0.05f, 2.0f)(rng);
}

TEST(MarchingCubesReference, EveryCubeCaseGivesTheReferenceTriangles) {
    std::mt19937 rng(1234);
    for (int cube = 0; cube < 256; ++cube) {
        for (int trial = 0; trial < 3; ++trial) {
            TestChunk c(1);  // 3 voxels per edge: exactly one cell at lod 1
            for (Voxel& v : c.voxels) {
                v = Voxel(RandomMagnitude(rng) * (rng() % 2 ? 1.0f : -1.0f));
                v.SetAlteration(Voxel::NearBelowSurface);
            }
            for (int i = 0; i < 8; ++i) {
                const af::Vector3 o = MarchingCubesTables::ConstCorners[i];
                Voxel& v = c.At(int(o.x), int(o.y), int(o.z));
                v.Value = (cube >> i & 1) ? -RandomMagnitude(rng) : RandomMagnitude(rng);
            }
            const ExtractionResult r = Extract(c.Source(), 1, 0, true, true);
            ASSERT_FALSE(r.overflowed);
            EXPECT_EQ(aftest::SortedPositionTriangles(r), ReferenceTriangles(c, 1, true)) << "case " << cube;
            // Every crossed edge gets its own vertex.
            EXPECT_EQ(r.vertexCount,
                      std::popcount(static_cast<unsigned>(MarchingCubesTables::ConstEdgeTable[cube])))
                << "case " << cube;
        }
    }
}

// A smooth field with a patchwork of altered and untouched voxels, so the altered-only skip matters.
TestChunk SmoothField(af::Vector3 heightmapScale = {1, 1, 1}) {
    TestChunk c(32, heightmapScale);
    std::mt19937 rng(99);
    for (int x = 0; x < c.SizeVox(); ++x)
        for (int y = 0; y < c.SizeVox(); ++y)
            for (int z = 0; z < c.SizeVox(); ++z) {
                float f = std::sin(x * 0.37f) * 3 + std::cos(z * 0.29f + y * 0.11f) * 3 + (y - 16) * 0.4f +
                          std::sin(x * 0.13f + z * 0.21f) * 2;
                if (std::fabs(f) < 1e-3f) f = 1e-3f;
                Voxel v(f);
                v.SetAlteration(((x / 5 + y / 7 + z / 3) % 3 == 0) ? Voxel::Unaltered : 1 + rng() % 5);
                v.SetFirstTextureIndex(rng() % 8);
                v.SetSecondTextureIndex(rng() % 8);
                v.SetTextureLerp(rng() % 64);
                c.At(x, y, z) = v;
            }
    return c;
}

TEST(MarchingCubesReference, SmoothFieldAtEveryLevelAndScale) {
    for (af::Vector3 hs : {af::Vector3(1, 1, 1), af::Vector3(2.5f, 1, 0.75f)}) {
        TestChunk c = SmoothField(hs);
        for (int lod : {1, 2, 4}) {
            for (bool alteredOnly : {true, false}) {
                const ExtractionResult r = Extract(c.Source(), lod, 0, alteredOnly, true);
                const auto expected = ReferenceTriangles(c, lod, alteredOnly);
                ASSERT_FALSE(expected.empty());
                EXPECT_EQ(aftest::SortedPositionTriangles(r), expected)
                    << "lod " << lod << " alteredOnly " << alteredOnly << " scale " << hs;
            }
        }
    }
}

// A chunk edge longer than a row mask (64 voxels) is meshed through the per-index path.
TEST(MarchingCubesReference, WideChunkUsesThePerIndexPath) {
    TestChunk c(70);
    for (int x = 0; x < c.SizeVox(); ++x)
        for (int y = 0; y < c.SizeVox(); ++y)
            for (int z = 0; z < c.SizeVox(); ++z) {
                Voxel v(std::sin(x * 0.21f) * 2 + std::cos(z * 0.17f) * 2 + (y - 35) + 0.01f);
                v.SetAlteration((x + z) % 11 == 0 ? Voxel::Unaltered : Voxel::FarBelowSurface);
                c.At(x, y, z) = v;
            }
    for (int lod : {1, 2, 4}) {
        const auto expected = ReferenceTriangles(c, lod, true);
        ASSERT_FALSE(expected.empty());
        const ExtractionResult r = Extract(c.Source(), lod, 0, true, true);
        ASSERT_FALSE(r.overflowed);
        EXPECT_EQ(aftest::SortedPositionTriangles(r), expected) << "lod " << lod;
    }
}

// The per-index entry point (any voxel index as a candidate cell origin) and the row walk agree on
// every channel.
TEST(MarchingCubesReference, IndexPathEqualsRowWalk) {
    TestChunk c = SmoothField();
    c.LinearAlphamaps({513, 513}, {0, 0}, {40, 40}, 6);
    NativeCollectionsPool& pool = NativeCollectionsPool::Instance();
    for (int lod : {1, 2, 4}) {
        const auto viaRows = aftest::SortedTriangles(Extract(c.Source(), lod, 0, true, true));

        std::atomic<int> vertices{0}, indices{0};
        std::atomic<bool> overflow{false};
        MarchingCubesJob job;
        job.SizeVox = c.SizeVox();
        job.SizeVox2 = job.SizeVox * job.SizeVox;
        job.edgeTable = pool.GetMCEdgeTable();
        job.triTable = pool.GetMCTriTable();
        job.corners = pool.GetMCCorners();
        job.voxels = c.voxels.data();
        job.alphamaps = c.alphamaps.data();
        job.alphamapsSize = c.alphamapsSize;
        job.localAlphamapsSize = c.alphamapArraySize;
        job.alphamapOrigin = c.alphamapArrayOrigin;
        job.uvScale = af::Vector2(1 / c.terrainSize.x, 1 / c.terrainSize.y);
        job.vertexCounter = &vertices;
        job.triangleCounter = &indices;
        job.overflowed = &overflow;
        job.lod = lod;
        job.SetOutput(pool.GetMCOut());
        af::jobs::ParallelFor(job.SizeVox * job.SizeVox2, 4, [&](int i) { job.Execute(i); });
        ExtractionResult r;
        r.vertexCount = job.VertexCount();
        r.indexCount = job.IndexCount();
        EXPECT_EQ(aftest::SortedTriangles(r), viaRows) << "lod " << lod;
    }
}

// Counters make the output order vary with the number of workers; the set of triangles, with every
// vertex channel, must not.
TEST(MarchingCubesReference, SameTrianglesOnOneTwoAndEightThreads) {
    TestChunk c(32);
    c.FlatTerrain(20.5f);
    c.LinearAlphamaps({513, 513}, {0, 0}, {40, 40}, 9);
    c.DigSphere({16, 20, 16}, 5, 4);
    c.DigSphere({8, 12, 20}, 4, 2);
    c.DigSphere({25, 17, 9}, 3.5f, 4);
    for (int lod : {1, 2, 4}) {
        std::vector<std::vector<aftest::TriangleRecord>> sets;
        for (int threads : {1, 2, 8}) {
            af::jobs::SetThreadCount(threads);
            sets.push_back(aftest::SortedTriangles(Extract(c.Source(), lod, 0, true, true)));
        }
        ASSERT_GT(sets[0].size(), 50u) << "lod " << lod;
        EXPECT_EQ(sets[0], sets[1]) << "lod " << lod;
        EXPECT_EQ(sets[0], sets[2]) << "lod " << lod;
    }
    af::jobs::SetThreadCount(0);
}

}  // namespace
}  // namespace burrow
