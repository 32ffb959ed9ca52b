// A scripted stroke gives the same voxels, hole map and triangles whatever the worker thread count,
// and the same as the last commit that changed digging on purpose (a committed golden hash).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ios>

#include "burrow/runtime/burrow_master_runtime.h"
#include "burrow_test_scene.h"
#include "platform/jobs/jobs.h"

namespace burrow {
namespace {

using aftest::BurrowTestScene;

struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Add(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    }
};

// What the scripted stroke below hashes to. A change of digging or meshing behaviour changes it: when
// that change is intended, put the value the failing test prints here and give the reason in the
// commit message.
constexpr uint64_t kGoldenStroke = 0x77fcadc5d0776ebeull;

struct StrokeResult {
    uint64_t voxels = 0, holes = 0, triangles = 0;
    size_t chunks = 0;
    int totalTriangles = 0;

    uint64_t Combined() const {
        Fnv all;
        const uint64_t chunkCount = chunks, triangleCount = static_cast<uint64_t>(totalTriangles);
        for (uint64_t part : {chunkCount, voxels, holes, triangles, triangleCount})
            all.Add(&part, sizeof(part));
        return all.h;
    }
};

// Each triangle as its three corner positions; the list sorted, since the mesher's order varies.
void HashTriangles(const af::Mesh& mesh, Fnv& fnv, int& count) {
    std::vector<std::array<float, 9>> tris;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        std::array<float, 9> tri;
        for (int k = 0; k < 3; ++k) {
            const af::Vector3 p = v[size_t(t[i + size_t(k)])];
            tri[size_t(3 * k)] = p.x, tri[size_t(3 * k + 1)] = p.y, tri[size_t(3 * k + 2)] = p.z;
        }
        tris.push_back(tri);
    }
    std::sort(tris.begin(), tris.end());
    for (const auto& tri : tris)
        fnv.Add(tri.data(), sizeof(tri));
    count += static_cast<int>(tris.size());
}

StrokeResult RunStroke(int threads) {
    af::jobs::SetThreadCount(threads);
    BurrowTestScene scene;
    BurrowSystem& system = scene.AddSystem(scene.AddTerrain({.resolution = 129, .size = 128}), "stroke");
    auto& runtime = scene.world.CreateObject("BurrowRuntime").AddComponent<BurrowMasterRuntime>();
    scene.world.Step(0.02f);
    system.stopwatch.SetClock([] { return 0.0; });
    // 200 digs of the game's brush across the border between chunks x 0 and 1, sinking as they go.
    for (int i = 0; i < 200; ++i) {
        const float t = float(i) / 199.0f;
        const af::Vector3 p{26.0f + 12.0f * t, 9.8f - 2.5f * t, 20.0f + 3.0f * std::sin(6.0f * t)};
        EXPECT_TRUE(runtime.ModifyAsyncBuffured(p, BrushType::Sphere, ActionType::Dig, 1, 4.0f, 0.7f, false,
                                                false, 0, false, false));
        scene.world.Step(0.02f);
    }
    scene.world.Step(0.02f);
    EXPECT_EQ(system.modificationsApplied, 200u);

    std::vector<Vector3i> positions;
    for (auto& [cp, chunk] : system.chunks)
        positions.push_back(cp);
    std::sort(positions.begin(), positions.end(), Vector3iLexicographicLess{});
    StrokeResult r;
    r.chunks = positions.size();
    Fnv voxels, triangles;
    for (Vector3i cp : positions) {
        Chunk* chunk = aftest::ChunkAt(system, cp);
        voxels.Add(&cp, sizeof(cp));
        const auto& array = chunk->VoxelChunk()->store.voxelArray;
        voxels.Add(array.data(), array.size() * sizeof(Voxel));
        for (auto& level : chunk->chunkLodGroup->chunks)
            if (level->Mesh()) HashTriangles(*level->Mesh(), triangles, r.totalTriangles);
    }
    const af::TerrainData& data = *system.Terrain->terrainData;
    const af::Grid2D<bool> holes = data.GetHoles(0, 0, data.holesResolution(), data.holesResolution());
    Fnv holeHash;
    holeHash.Add(holes.data.data(), holes.data.size());
    r.voxels = voxels.h;
    r.holes = holeHash.h;
    r.triangles = triangles.h;
    return r;
}

TEST(DigDeterminism, SameStrokeSameResultOnOneTwoAndEightThreads) {
    const StrokeResult one = RunStroke(1);
    EXPECT_GE(one.chunks, 2u);
    EXPECT_GT(one.totalTriangles, 0);
    for (int threads : {2, 8}) {
        const StrokeResult r = RunStroke(threads);
        EXPECT_EQ(r.chunks, one.chunks) << threads;
        EXPECT_EQ(r.voxels, one.voxels) << threads;
        EXPECT_EQ(r.holes, one.holes) << threads;
        EXPECT_EQ(r.triangles, one.triangles) << threads;
        EXPECT_EQ(r.totalTriangles, one.totalTriangles) << threads;
    }
    af::jobs::SetThreadCount(0);
    EXPECT_EQ(one.Combined(), kGoldenStroke)
        << "the scripted stroke now hashes to 0x" << std::hex << one.Combined() << " (" << std::dec
        << one.chunks << " chunks, " << one.totalTriangles << " triangles); if digging was changed on "
        << "purpose, set kGoldenStroke to it and say why in the commit message";
}

}  // namespace
}  // namespace burrow
