#include "burrow/cutters/terrain_cutter_20193.h"

#include <algorithm>

#include "burrow/core/burrow_master.h"
#include "platform/core/scene_object.h"
#include "platform/files/files.h"
#include "platform/log/log.h"

namespace burrow {
namespace {

auto Log() {
    return af::log::Get("burrow");
}

}  // namespace

TerrainCutter20193& TerrainCutter20193::CreateInstance(af::Component& owner, CutterSource& source) {
    auto& cutter = owner.sceneObject().AddComponent<TerrainCutter20193>();
    cutter.owner = &owner;
    cutter.source = &source;
    cutter.Refresh();
    return cutter;
}

void TerrainCutter20193::Refresh() {
    const CutterSource* from = owner ? source : nullptr;
    terrainData = from ? from->TerrainDataPtr() : nullptr;
    const BurrowMaster* master = from ? from->MasterSettings() : nullptr;
    holesResolution = terrainData ? terrainData->holesResolution() : 0;
    sizeOfMesh = master ? master->SizeOfMesh() : 0;
    voxResolution = master ? std::max(1, master->ResolutionMult()) : 1;
    sizeOfMeshHoles = sizeOfMesh / voxResolution;
    holesPerChunk.clear();
    const int perSide = sizeOfMesh > 0 ? holesResolution / sizeOfMesh : 0;
    holesPerChunk.reserve(size_t(perSide) * size_t(perSide));
    if (terrainData && holesResolution > 0) terrainData->SetHoles(0, 0, terrainData->GetHoles(0, 0, 1, 1));
}

std::shared_ptr<af::Grid2D<bool>>& TerrainCutter20193::CachedHoles(Vector3i chunkPosition,
                                                                   Vector3i voxelPosition) {
    auto [it, added] = holesPerChunk.try_emplace(Vector2i(chunkPosition.x, chunkPosition.z));
    if (added) {
        // Clipped by the terrain at its far edges, so the rectangle may be smaller than a chunk.
        it->second = std::make_shared<af::Grid2D<bool>>(
            terrainData
                ? terrainData->GetHoles(voxelPosition.x / voxResolution, voxelPosition.z / voxResolution,
                                        sizeOfMeshHoles, sizeOfMeshHoles)
                : af::Grid2D<bool>());
    }
    return it->second;
}

af::Grid2D<bool>& TerrainCutter20193::GetCreateHoles(Vector3i chunkPosition, Vector3i voxelPosition) {
    return *CachedHoles(chunkPosition, voxelPosition);
}

bool TerrainCutter20193::CellVoted(std::span<const int> chunkHoles, int i, int j) const {
    for (int k = 0; k < voxResolution; ++k) {
        for (int l = 0; l < voxResolution; ++l) {
            const size_t at =
                size_t(j * voxResolution + l) + size_t(i * voxResolution + k) * size_t(sizeOfMesh);
            if (at < chunkHoles.size() && chunkHoles[at] != 0) return true;
        }
    }
    return false;
}

void TerrainCutter20193::Cut(std::span<const int> chunkHoles, Vector3i voxelPosition,
                             Vector3i chunkPosition) {
    if (!terrainData) return;
    std::shared_ptr<af::Grid2D<bool>>& cached = CachedHoles(chunkPosition, voxelPosition);
    af::Grid2D<bool>& r = *cached;
    const int rows = std::min(r.rows, sizeOfMeshHoles), cols = std::min(r.cols, sizeOfMeshHoles);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (r.at(i, j) && CellVoted(chunkHoles, i, j)) r.at(i, j) = false;
    if (delayedHolesToApply.capacity() < 250) delayedHolesToApply.reserve(250);
    delayedHolesToApply.push_back({voxelPosition.x / voxResolution, voxelPosition.z / voxResolution, cached});
    needsSync = true;
}

void TerrainCutter20193::UnCut(std::span<const int> chunkHoles, Vector3i voxelPosition,
                               Vector3i chunkPosition) {
    if (!terrainData) return;
    af::Grid2D<bool>& r = GetCreateHoles(chunkPosition, voxelPosition);
    const int rows = std::min(r.rows, sizeOfMeshHoles), cols = std::min(r.cols, sizeOfMeshHoles);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j)
            if (!r.at(i, j) && CellVoted(chunkHoles, i, j)) r.at(i, j) = true;
    terrainData->SetHolesDelayLOD(voxelPosition.x / voxResolution, voxelPosition.z / voxResolution, r);
    needsSync = true;
}

void TerrainCutter20193::ApplyInternal(bool /*persist*/) {
    if (!needsSync) return;
    needsSync = false;
    if (terrainData) {
        for (const DelayedHoles& d : delayedHolesToApply)
            terrainData->SetHolesDelayLOD(d.XBase, d.YBase, *d.Holes);
        terrainData->SyncHoles();
    }
    delayedHolesToApply.clear();
}

bool TerrainCutter20193::SaveTo(const std::string& path) {
    if (!terrainData || holesResolution <= 0) return true;
    const int n = holesResolution;
    const af::Grid2D<bool> map = terrainData->GetHoles(0, 0, n, n);
    if (map.rows < n || map.cols < n) return true;

    std::string bytes(size_t(n) * size_t(n), '\0');
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z)
            bytes[size_t(x) * size_t(n) + size_t(z)] = map.at(z, x) ? char(1) : char(0);
    // A new temporary beside the target, renamed over it: the old map survives a failed or cut-off
    // save, and a link planted at the target or a temporary name is never written through.
    std::string error;
    if (!af::files::WriteFileAtomic(path, bytes, &error)) {
        Log()->error("Cannot save the hole map: {}", error);
        return false;
    }
    return true;
}

bool TerrainCutter20193::LoadFrom(const std::string& path) {
    if (!af::files::Exists(path) && !af::files::IsSymbolicLink(path)) return true;
    Refresh();
    if (!terrainData || holesResolution <= 0) return true;
    const int n = holesResolution;
    const size_t expected = size_t(n) * size_t(n);
    // One byte more than a map is allowed through, so a longer file is told apart from one that
    // cannot be read; anything bigger is refused by the bounded read itself.
    std::string bytes, error;
    if (!af::files::ReadFile(path, bytes, &error, {.maxBytes = expected + 1})) {
        Log()->error("Cannot load the hole map: {}", error);
        return false;
    }
    if (bytes.size() < expected) {
        // A short file is not a hole map of this terrain: the terrain keeps its current map.
        Log()->error("Cannot load the hole map '{}': it holds fewer than {} bytes", path, expected);
        return false;
    }
    if (bytes.size() > expected) {
        // Nor is a longer one (a bigger terrain's map): read as this one, its columns would be skewed.
        Log()->error("Cannot load the hole map '{}': it holds more than {} bytes", path, expected);
        return false;
    }
    af::Grid2D<bool> map(n, n, true);
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < n; ++z)
            map.at(z, x) = bytes[size_t(x) * size_t(n) + size_t(z)] != 0;
    terrainData->SetHoles(0, 0, map);
    return true;
}

}  // namespace burrow
