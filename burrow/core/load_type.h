/*
 * Bundles three independent switches into a value that can be compared, hashed and printed. The
 * named constants go step by step from nothing to everything, and the constructor accepts the
 * other combinations too, such as rebuilding without loading. The fields are public, so the
 * accessors only offer a second way to read them.
 */
#pragma once
// What loading a terrain system does with its stored chunks.
#include <cstdint>
#include <string>

namespace burrow {

struct LoadType {
    bool loadVoxels = false;
    bool rebuildMeshes = false;
    bool syncVoxelsWithTerrain = false;

    constexpr LoadType() = default;
    constexpr LoadType(bool load, bool rebuild, bool sync)
        : loadVoxels(load), rebuildMeshes(rebuild), syncVoxelsWithTerrain(sync) {}

    constexpr bool LoadVoxels() const { return loadVoxels; }
    constexpr bool RebuildMeshes() const { return rebuildMeshes; }
    constexpr bool SyncVoxelsWithTerrain() const { return syncVoxelsWithTerrain; }

    constexpr bool operator==(const LoadType&) const = default;
    // (h(load) * 397 ^ h(rebuild)) * 397 ^ h(sync), h(true) = 1, h(false) = 0.
    constexpr int32_t GetHashCode() const {
        // All eight combinations hash differently: load alone gives 397 * 397 = 157609, and all
        // three give (397 ^ 1) * 397 ^ 1 = 157213.
        return ((static_cast<int32_t>(loadVoxels) * 397) ^ static_cast<int32_t>(rebuildMeshes)) * 397 ^
               static_cast<int32_t>(syncVoxelsWithTerrain);
    }
    std::string ToString() const {
        auto b = [](bool v) { return v ? "True" : "False"; };
        return std::string("LoadType(loadVoxels=") + b(loadVoxels) + ", rebuildMeshes=" + b(rebuildMeshes) +
               ", syncVoxelsWithTerrain=" + b(syncVoxelsWithTerrain) + ")";
    }

    // Only declared here, because a constexpr member of the struct's own type needs the complete
    // type; the values follow below.
    static const LoadType Minimal;
    static const LoadType Minimal_and_LoadVoxels;
    static const LoadType Minimal_and_LoadVoxels_and_RebuildMeshes;
    static const LoadType Minimal_and_LoadVoxels_and_SyncVoxelsWithTerrain_and_RebuildMeshes;
};

inline constexpr LoadType LoadType::Minimal{false, false, false};
inline constexpr LoadType LoadType::Minimal_and_LoadVoxels{true, false, false};
inline constexpr LoadType LoadType::Minimal_and_LoadVoxels_and_RebuildMeshes{true, true, false};
inline constexpr LoadType LoadType::Minimal_and_LoadVoxels_and_SyncVoxelsWithTerrain_and_RebuildMeshes{
    true, true, true};

}  // namespace burrow
