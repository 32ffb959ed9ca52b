#pragma once
// Inside of NavMeshData and of a running update (navigation .cpp files only; pulls in Detour).
#include <DetourNavMesh.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/navigation/internal/tile_build.h"
#include "platform/navigation/nav_mesh_data.h"

namespace af::nav_detail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};

struct DataImpl {
    NavMeshBuildSettings settings;
    Vector3 position;
    Quaternion rotation;
    Bounds sourceBounds;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    // Hash of the inputs each present tile (with or without polygons) was built from.
    std::map<std::pair<int, int>, uint64_t> tileHashes;
    uint64_t version = 0;
    // Bumped when the mesh object itself is replaced (new settings): crowds must be rebuilt.
    uint64_t meshGeneration = 0;

    // (Re)creates an empty tiled mesh for these settings.
    bool Init(const NavMeshBuildSettings& s);
    int TileX(float worldX) const;
    int TileY(float worldZ) const;
};

// A planned update: the tiles to build (from a snapshot) and the tiles to drop.
struct Plan {
    BuildInput input;
    std::vector<std::pair<int, int>> removals;
    bool reinit = false;
    NavMeshBuildSettings settings;
    Bounds bounds;
    bool valid = true;
};

// Main thread: decides which tiles changed and copies their geometry.
Plan MakePlan(DataImpl& data, const NavMeshBuildSettings& settings,
              const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds);
// Main thread: puts built tiles in (taking ownership of their data). Returns the tiles changed.
int ApplyPlan(DataImpl& data, Plan& plan, std::vector<TileResult>& results);

struct Operation {
    ~Operation();
    std::shared_ptr<NavMeshData> data;
    Plan plan;
    std::vector<TileResult> results;
    std::thread worker;
    std::atomic<bool> built{false};
    bool done = false;
    int changed = 0;
    std::vector<std::function<void()>> callbacks;

    void Start();
    // Waits for the worker if asked, else returns false while it runs; applies and calls back.
    bool Finish(bool wait);
};

}  // namespace af::nav_detail
