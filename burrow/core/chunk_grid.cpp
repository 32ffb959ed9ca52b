/*
 * Turns terrain measurements and the engine settings into voxel spacing, then uses that spacing to
 * convert between chunk cells and world positions. Create must fill the grid first, since the
 * conversions read its sizes and scales.
 */
#include "burrow/core/chunk_grid.h"

#include <algorithm>

namespace burrow {

ChunkGrid ChunkGrid::Create(const BurrowMaster& master, af::Vector3 terrainPosition,
                            af::Vector3 terrainHeightmapScale, int heightmapResolution,
                            af::Vector3 terrainSize, int holesResolution) {
    ChunkGrid g;
    g.sizeOfMesh = master.SizeOfMesh();
    g.resolutionMult = master.ResolutionMult();
    g.heightmapResolution = heightmapResolution;
    g.terrainPosition = terrainPosition;
    const float mult = static_cast<float>(g.resolutionMult);
    // A multiplier of 2 halves the voxel spacing: a heightmap scale of 1 becomes 0.5. The
    // multiplier is a divisor, so it must not be 0.
    g.heightmapScale = terrainHeightmapScale / mult;
    g.heightmapScale.y = 1.0f / mult;
    const float holes = static_cast<float>(holesResolution);
    g.holeMapScale = {terrainSize.x / holes, 1.0f, terrainSize.z / holes};
    return g;
}

af::Vector3 ChunkGrid::CutMargin() const {
    // Hole cells 0.5 wide give 1.05, raised to 2; cells 2 wide give 4.2.
    return {std::max(2.0f, 2.1f * holeMapScale.x), std::max(2.0f, 2.1f * holeMapScale.y),
            std::max(2.0f, 2.1f * holeMapScale.z)};
}

float ChunkGrid::MaxCutMargin() const {
    const af::Vector3 m = CutMargin();
    return std::max(m.x, std::max(m.y, m.z));
}

af::Vector3 ChunkGrid::ToTerrainRelativePosition(Vector3i cp) const {
    const float s = static_cast<float>(sizeOfMesh);
    return {static_cast<float>(cp.x) * s * heightmapScale.x, static_cast<float>(cp.y) * s,
            static_cast<float>(cp.z) * s * heightmapScale.z};
}

af::Vector3 ChunkGrid::ToWorldPosition(Vector3i cp) const {
    return terrainPosition + ToTerrainRelativePosition(cp);
}

Vector3i ChunkGrid::ToChunkPosition(af::Vector3 worldPoint) const {
    const af::Vector3 d = worldPoint - terrainPosition;
    // Only x and z are divided by the spacing. With spacing 0.5 and 32 cells, x = 20 is column 40,
    // so chunk 1, whose origin lies at 16.
    const Vector3i column(d.x / heightmapScale.x, d.y, d.z / heightmapScale.z);
    return column / sizeOfMesh;
}

af::Bounds ChunkGrid::GetChunkBounds() const {
    const float s = static_cast<float>(sizeOfMesh);
    const af::Vector3 size{s * heightmapScale.x, s, s * heightmapScale.z};
    return af::Bounds(size * 0.5f, size);
}

}  // namespace burrow
