// A sphere dug deep under flat ground: the mesh is a closed, consistently wound surface whose volume
// matches the zero set of the dig formula, and its normals point into the dug air.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "burrow/meshing/chunk_mesher.h"
#include "flat_terrain_host.h"
#include "game_dig.h"
#include "mesh_test_support.h"

namespace burrow {
namespace {

using aftest::TestChunk;

constexpr float kGround = 40;  // above the chunk, so only the pocket is in it
constexpr float kRadius = 6;
constexpr float kIntensity = 4;

// Volume of the air the dig formula leaves, integrated on a grid of `step` over the brush's box:
// value after the dig = tv + intensity * max(1, 0.75 |tv|) * max(0, radius - |d|).
double DugVolumeOnGrid(af::Vector3 center, double step) {
    double volume = 0;
    const double cell = step * step * step;
    for (double x = center.x - kRadius; x < center.x + kRadius; x += step)
        for (double y = center.y - kRadius; y < center.y + kRadius; y += step)
            for (double z = center.z - kRadius; z < center.z + kRadius; z += step) {
                const double px = x + step / 2, py = y + step / 2, pz = z + step / 2;
                const double tv = py - kGround;
                const double d =
                    std::sqrt((px - center.x) * (px - center.x) + (py - center.y) * (py - center.y) +
                              (pz - center.z) * (pz - center.z));
                const double dist = kRadius - d;
                const double value =
                    tv + (dist > 0 ? kIntensity * std::max(1.0, 0.75 * std::fabs(tv)) * dist : 0);
                if (value >= 0) volume += cell;
            }
    return volume;
}

struct WeldedMesh {
    std::vector<int> triangles;  // welded vertex ids
    std::vector<af::Vector3> positions;
};

// Joins vertices that cells created separately for the same edge.
WeldedMesh Weld(const af::Mesh& mesh) {
    WeldedMesh w;
    std::map<std::array<long long, 3>, int> ids;
    std::vector<int> remap(mesh.vertexCount());
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        const af::Vector3 p = mesh.vertices()[i];
        std::array<long long, 3> key{std::llround(p.x * 1e4), std::llround(p.y * 1e4),
                                     std::llround(p.z * 1e4)};
        auto [it, added] = ids.emplace(key, static_cast<int>(w.positions.size()));
        if (added) w.positions.push_back(p);
        remap[i] = it->second;
    }
    for (int idx : mesh.triangles())
        w.triangles.push_back(remap[idx]);
    return w;
}

// Closed, consistently wound, enclosing the dig formula's volume, normals into the air.
void CheckPocket(const af::Mesh& mesh, af::Vector3 center, bool strictlyClosed) {
    const WeldedMesh w = Weld(mesh);

    // Every directed edge appears once and its reverse once.
    std::map<std::pair<int, int>, int> directed;
    int collapsed = 0;
    for (size_t t = 0; t < w.triangles.size(); t += 3) {
        const int a = w.triangles[t], b = w.triangles[t + 1], d = w.triangles[t + 2];
        if (a == b || b == d || a == d) {
            ++collapsed;
            continue;
        }
        ++directed[{a, b}];
        ++directed[{b, d}];
        ++directed[{d, a}];
    }
    EXPECT_EQ(collapsed, 0);
    int open = 0, wideOpen = 0;
    for (const auto& [e, n] : directed) {
        auto rev = directed.find({e.second, e.first});
        if (n != 1 || rev == directed.end() || rev->second != 1) {
            ++open;
            if (af::Vector3::Distance(w.positions[e.first], w.positions[e.second]) > 0.01f) ++wideOpen;
        }
    }
    // Slivers whose cross product is below the colinear tolerance are dropped; where the surface
    // grazes a lattice point that leaves a pinhole a few thousandths wide, never more.
    EXPECT_EQ(wideOpen, 0) << "edges without exactly one opposite partner";
    if (strictlyClosed) {
        EXPECT_EQ(open, 0);
    }

    // Enclosed volume by the divergence theorem.
    double signedVolume = 0;
    for (size_t t = 0; t < w.triangles.size(); t += 3) {
        const af::Vector3 p0 = w.positions[w.triangles[t]], p1 = w.positions[w.triangles[t + 1]],
                          p2 = w.positions[w.triangles[t + 2]];
        signedVolume += af::Vector3::Dot(p0, af::Vector3::Cross(p1, p2)) / 6.0;
    }
    const double expected = DugVolumeOnGrid(center, 0.04);
    // The formula's zero set is a sphere of radius 6 - 1/3 down there (0.75 |tv| > 1).
    EXPECT_NEAR(expected, 4.0 / 3.0 * std::numbers::pi * std::pow(kRadius - 1.0 / 3.0, 3), expected * 0.01);
    EXPECT_NEAR(std::fabs(signedVolume), expected, expected * 0.05);
    // Triangles face the air: cross(p1 - p0, p2 - p0) points out of the ground, here into the pocket,
    // so the enclosed volume comes out negative.
    EXPECT_LT(signedVolume, 0);

    // Normals follow the rising value, into the air of the pocket. Above the centre the untouched
    // ground's upward gradient is blended in, so only the lower half is checked.
    int lower = 0;
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        const af::Vector3 p = mesh.vertices()[i];
        if (p.y >= center.y) continue;
        ++lower;
        EXPECT_GT(af::Vector3::Dot(mesh.normals()[i], center - p), 0) << p;
    }
    EXPECT_GT(lower, 0);
}

// The voxel field written straight from the dig rule, at two horizontal spacings.
TEST(DugSphere, ClosedSurfaceEnclosingTheDugVolume) {
    struct Case {
        af::Vector3 heightmapScale;
        bool closed;  // no pinholes at all at this spacing
    };
    for (const Case& k : {Case{{1, 1, 1}, true}, Case{{0.75f, 1, 0.75f}, false}}) {
        SCOPED_TRACE(::testing::Message() << "scale " << k.heightmapScale);
        TestChunk c(32, k.heightmapScale);
        c.FlatTerrain(kGround);
        const af::Vector3 center(16 * k.heightmapScale.x, kGround - 15, 16 * k.heightmapScale.z);
        c.DigSphere(center, kRadius, kIntensity);
        af::Mesh mesh;
        ASSERT_TRUE(BuildVisualMesh(c.Source(), 1, mesh));
        CheckPocket(mesh, center, k.closed);
    }
}

// The same dig through the engine's own brush kernel and terrain sampling.
TEST(DugSphere, KernelDigGivesTheSameClosedPocket) {
    aftest::FlatTerrainHost site(kGround);
    VoxelChunk& chunk = site.Chunk({0, 0, 0});
    const af::Vector3 center(16, kGround - 15, 16);
    aftest::GameDig(chunk, center, kRadius, kIntensity);
    af::Mesh mesh;
    ASSERT_TRUE(BuildVisualMesh(site.MeshSource(chunk), 1, mesh));
    CheckPocket(mesh, center, true);
}

}  // namespace
}  // namespace burrow
