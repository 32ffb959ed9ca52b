#pragma once
// Rules every modification job applies after changing a voxel: re-classification of its alteration
// code against the untouched terrain, and the hole votes of near-surface voxels.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <span>

#include "burrow/core/vector2i.h"
#include "burrow/core/voxel.h"

namespace burrow {

// Terrain value of layer y of a chunk at `chunkAltitude` over a column of height h (integer sum first).
inline float TerrainValue(int y, int chunkAltitude, float h) {
    return static_cast<float>(y + chunkAltitude) - h;
}

// Near and far, below and above, from the terrain value `tv` and the column's vertical normal `vn`.
// Unaltered and OnSurface voxels are never changed here.
inline void ReclassifyAlteration(Voxel& v, float tv, float vn) {
    uint32_t code = v.Alteration();
    if (code < Voxel::NearBelowSurface || code > Voxel::FarAboveSurface) return;
    if ((code == Voxel::FarBelowSurface || code == Voxel::FarAboveSurface) &&
        std::fabs(tv) <= 1.0f / std::max(vn, 0.001f) + 0.5f)
        code = Voxel::NearAboveSurface;
    if (tv < v.Value) {
        if (code == Voxel::NearAboveSurface)
            code = Voxel::NearBelowSurface;
        else if (code == Voxel::FarAboveSurface)
            code = Voxel::FarBelowSurface;
    } else {
        if (code == Voxel::NearBelowSurface)
            code = Voxel::NearAboveSurface;
        else if (code == Voxel::FarBelowSurface)
            code = Voxel::FarAboveSurface;
    }
    v.SetAlteration(code);
}

inline bool VotesForHoles(const Voxel& v) {
    const uint32_t code = v.Alteration();
    return code == Voxel::NearBelowSurface || code == Voxel::NearAboveSurface;
}

// Adds `count` votes to every cell of the CutSize neighbourhood of column (x, z):
// i in [-cutSize.y, cutSize.y) along z, j in [-cutSize.x, cutSize.x) along x, inside the chunk.
template <class AddFn>
inline void ForEachVotedCell(int x, int z, Vector2i cutSize, int sizeOfMesh, AddFn&& add) {
    const int i0 = std::max(-cutSize.y, -z), i1 = std::min(cutSize.y, sizeOfMesh - z);
    const int j0 = std::max(-cutSize.x, -x), j1 = std::min(cutSize.x, sizeOfMesh - x);
    for (int i = i0; i < i1; ++i)
        for (int j = j0; j < j1; ++j)
            add((x + j) + (z + i) * sizeOfMesh);
}

// One vote per voxel, from any worker at once.
inline void AtomicVote(std::span<int> holes, int cell) {
    std::atomic_ref<int>(holes[size_t(cell)]).fetch_add(1, std::memory_order_relaxed);
}

// After a job that counted near voxels per column (columnVotes[x * sizeVox + z]), adds each column's
// count to its cells once. Runs on the calling thread.
inline void ApplyColumnVotes(std::span<const int> columnVotes, int sizeVox, Vector2i cutSize, int sizeOfMesh,
                             std::span<int> holes) {
    for (int x = 0; x < sizeVox; ++x) {
        for (int z = 0; z < sizeVox; ++z) {
            const int n = columnVotes[size_t(x * sizeVox + z)];
            if (n == 0) continue;
            ForEachVotedCell(x, z, cutSize, sizeOfMesh, [&](int cell) { holes[size_t(cell)] += n; });
        }
    }
}

}  // namespace burrow
