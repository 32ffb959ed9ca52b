#pragma once
// Small chunks for the mesher tests: a flat terrain, the game's dig formula applied straight from its
// rule, splat blocks with known weights, and helpers that read the pooled job output back as a sorted
// set of triangles.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "burrow/core/chunk_grid.h"
#include "burrow/core/voxel.h"
#include "burrow/meshing/chunk_mesher.h"
#include "burrow/meshing/native_collections_pool.h"

namespace aftest {
using namespace burrow;

struct TestChunk {
    ChunkGrid grid;
    int chunkAltitude = 0;  // voxel y of the chunk's layer 0
    std::vector<Voxel> voxels;
    std::vector<float> heights;  // per column, x * SizeVox + z
    std::vector<float> alphamaps;
    Vector3i alphamapArraySize;
    Vector2i alphamapArrayOrigin;
    Vector2i alphamapsSize;
    af::Vector2 terrainSize{512, 512};
    af::Vector3 chunkWorldPosition;
    Vector3i chunkPosition{0, 0, 0};
    TerrainMaterialType materialType = TerrainMaterialType::Standard;
    const af::TerrainData* terrainData = nullptr;

    explicit TestChunk(int sizeOfMesh = 32, af::Vector3 heightmapScale = {1, 1, 1}) {
        grid.sizeOfMesh = sizeOfMesh;
        grid.heightmapScale = heightmapScale;
        voxels.assign(static_cast<size_t>(SizeVox()) * SizeVox() * SizeVox(), Voxel(1.0f));
        heights.assign(static_cast<size_t>(SizeVox()) * SizeVox(), 0.0f);
    }
    int SizeVox() const { return grid.SizeVox(); }
    Voxel& At(int x, int y, int z) { return voxels[(x * SizeVox() + y) * SizeVox() + z]; }

    // Untouched terrain at a constant height (terrain value y + altitude - height, Unaltered).
    void FlatTerrain(float height) {
        for (int x = 0; x < SizeVox(); ++x)
            for (int z = 0; z < SizeVox(); ++z) {
                heights[x * SizeVox() + z] = height;
                for (int y = 0; y < SizeVox(); ++y)
                    At(x, y, z) = Voxel(chunkAltitude + y - height);
            }
    }

    // The dig brush rule: a sphere of `radius` at chunk-local `center` (world units), the weight
    // max(1, 0.75 |tv|), the OnSurface margin and the re-classification on flat ground.
    void DigSphere(af::Vector3 center, float radius, float intensity, float margin = 2.1f,
                   uint32_t texture = 1) {
        const af::Vector3 hs = grid.heightmapScale;
        for (int x = 0; x < SizeVox(); ++x)
            for (int y = 0; y < SizeVox(); ++y)
                for (int z = 0; z < SizeVox(); ++z) {
                    Voxel& v = At(x, y, z);
                    const float tv = y + chunkAltitude - heights[x * SizeVox() + z];
                    const af::Vector3 d = af::Vector3(x * hs.x, static_cast<float>(y), z * hs.z) - center;
                    const float dist = radius - d.magnitude();
                    const float flat = radius + margin - std::sqrt(d.x * d.x + d.z * d.z);
                    const float w = std::max(1.0f, 0.75f * std::fabs(tv));
                    v.Value = std::max(v.Value, v.Value + intensity * w * dist);
                    if (dist >= 0) {
                        v.SetAlteration(Voxel::FarAboveSurface);
                        v.AddTexture(texture, 1);
                    } else if (flat > 0 && v.Alteration() == Voxel::Unaltered) {
                        v.SetAlteration(Voxel::OnSurface);
                    }
                    Reclassify(v, tv);
                }
    }

    static void Reclassify(Voxel& v, float tv) {
        uint32_t code = v.Alteration();
        if (code == Voxel::Unaltered || code == Voxel::OnSurface) return;
        // Near means |tv| <= 1 / verticalNormal + 0.5, and the vertical normal is 1 on flat ground.
        if (code >= Voxel::FarBelowSurface && std::fabs(tv) <= 1.5f) code = Voxel::NearAboveSurface;
        if (tv < v.Value) {
            if (code == Voxel::NearAboveSurface) code = Voxel::NearBelowSurface;
            if (code == Voxel::FarAboveSurface) code = Voxel::FarBelowSurface;
        } else {
            if (code == Voxel::NearBelowSurface) code = Voxel::NearAboveSurface;
            if (code == Voxel::FarBelowSurface) code = Voxel::FarAboveSurface;
        }
        v.SetAlteration(code);
    }

    // A splat block whose layer L at alphamap sample (u, v) is 0.01 * (L + 1) + 0.002 * u + 0.003 * v:
    // linear, so a bilinear sample anywhere inside reproduces it exactly.
    void LinearAlphamaps(Vector2i terrainSamples, Vector2i origin, Vector2i blockSize, int layers) {
        alphamapsSize = terrainSamples;
        alphamapArrayOrigin = origin;
        alphamapArraySize = Vector3i(blockSize.x, blockSize.y, layers);
        alphamaps.assign(static_cast<size_t>(blockSize.x) * blockSize.y * layers, 0.0f);
        for (int u = 0; u < blockSize.x; ++u)
            for (int v = 0; v < blockSize.y; ++v)
                for (int l = 0; l < layers; ++l)
                    alphamaps[(u * blockSize.y + v) * layers + l] =
                        LinearWeight(l, origin.x + u, origin.y + v);
    }
    static float LinearWeight(int layer, float u, float v) {
        return 0.01f * (layer + 1) + 0.002f * u + 0.003f * v;
    }

    ChunkMeshSource Source() const {
        ChunkMeshSource s;
        s.grid = &grid;
        s.voxels = voxels.data();
        s.voxelCount = voxels.size();
        s.chunkPosition = chunkPosition;
        s.chunkWorldPosition = chunkWorldPosition;
        s.terrainSize = terrainSize;
        s.alphamapsSize = alphamapsSize;
        s.alphamaps = alphamaps.empty() ? nullptr : alphamaps.data();
        s.alphamapCount = alphamaps.size();
        s.alphamapArraySize = alphamapArraySize;
        s.alphamapArrayOrigin = alphamapArrayOrigin;
        s.materialType = materialType;
        s.terrainData = terrainData;
        return s;
    }
};

// One output vertex with every channel, for exact comparisons.
struct VertexRecord {
    af::Vector3 position, normal;
    uint32_t info = 0;
    af::Vector2 uv;
    af::Vector4 color, uv2, uv3, uv4;
    auto Key() const {
        return std::make_tuple(position.x, position.y, position.z, normal.x, normal.y, normal.z, info, uv.x,
                               uv.y, color.x, color.y, color.z, color.w, uv2.x, uv2.y, uv2.z, uv2.w, uv3.x,
                               uv3.y, uv3.z, uv3.w, uv4.x, uv4.y, uv4.z, uv4.w);
    }
    bool operator<(const VertexRecord& o) const { return Key() < o.Key(); }
    bool operator==(const VertexRecord& o) const { return Key() == o.Key(); }
};

// A triangle as three records, rotated so the smallest comes first (winding kept).
using TriangleRecord = std::array<VertexRecord, 3>;

inline TriangleRecord Canonical(TriangleRecord t) {
    int m = 0;
    for (int i = 1; i < 3; ++i)
        if (t[i] < t[m]) m = i;
    return {t[m], t[(m + 1) % 3], t[(m + 2) % 3]};
}

// The triangles left in the pooled output by the last extraction, canonical and sorted.
inline std::vector<TriangleRecord> SortedTriangles(const ExtractionResult& r, bool fullOutput = true) {
    const MarchingCubesJob::Out& out = NativeCollectionsPool::Instance().GetMCOut();
    auto record = [&](int i) {
        VertexRecord v;
        v.position = out.outVertices[i];
        v.normal = out.outNormals[i];
        if (fullOutput) {
            v.info = out.outInfos[i];
            v.uv = out.outUV1s[i];
            v.color = out.outColors[i];
            v.uv2 = out.outUV2s[i];
            v.uv3 = out.outUV3s[i];
            v.uv4 = out.outUV4s[i];
        }
        return v;
    };
    std::vector<TriangleRecord> tris;
    for (int t = 0; t + 2 < r.indexCount; t += 3)
        tris.push_back(Canonical(
            {record(out.outTriangles[t]), record(out.outTriangles[t + 1]), record(out.outTriangles[t + 2])}));
    std::sort(tris.begin(), tris.end());
    return tris;
}

// Positions only, for comparing against an independent reference.
using PositionTriangle = std::array<std::array<float, 3>, 3>;

inline PositionTriangle CanonicalPositions(std::array<af::Vector3, 3> p) {
    auto key = [](af::Vector3 v) { return std::array<float, 3>{v.x, v.y, v.z}; };
    int m = 0;
    for (int i = 1; i < 3; ++i)
        if (key(p[i]) < key(p[m])) m = i;
    return {key(p[m]), key(p[(m + 1) % 3]), key(p[(m + 2) % 3])};
}

inline std::vector<PositionTriangle> SortedPositionTriangles(const ExtractionResult& r) {
    const MarchingCubesJob::Out& out = NativeCollectionsPool::Instance().GetMCOut();
    std::vector<PositionTriangle> tris;
    for (int t = 0; t + 2 < r.indexCount; t += 3)
        tris.push_back(CanonicalPositions({out.outVertices[out.outTriangles[t]],
                                           out.outVertices[out.outTriangles[t + 1]],
                                           out.outVertices[out.outTriangles[t + 2]]}));
    std::sort(tris.begin(), tris.end());
    return tris;
}

}  // namespace aftest
