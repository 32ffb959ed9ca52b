#pragma once
// Built navigation data: a tiled navigation mesh. Created and updated by NavMeshBuilder; made walkable
// for agents by adding it to the navigation world (NavMeshSurface does both). Main thread only; the
// asynchronous update builds on a worker from a copy of the sources and swaps the new tiles in on the
// main thread at the start of a frame.
#include <functional>
#include <memory>

#include "platform/math/geometry.h"
#include "platform/math/quaternion.h"
#include "platform/navigation/nav_mesh_build.h"

namespace af {

namespace nav_detail {
struct DataImpl;
struct Operation;
}  // namespace nav_detail

class NavMeshData {
public:
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Where the tile grid is anchored (tiles are laid out in world x/z from this point).
    Vector3 position() const;
    Quaternion rotation() const;
    // World box of the sources of the last build or update.
    Bounds sourceBounds() const;
    const NavMeshBuildSettings& settings() const;
    int tileCount() const;
    int polygonCount() const;
    // Bumped every time tiles are swapped in.
    uint64_t version() const;

    nav_detail::DataImpl& impl() { return *impl_; }

private:
    std::unique_ptr<nav_detail::DataImpl> impl_;
};

// An update running on a worker. Done once its tiles are in the data (on the main thread).
class NavMeshUpdateOperation {
public:
    explicit NavMeshUpdateOperation(std::shared_ptr<nav_detail::Operation> op) : op_(std::move(op)) {}
    bool isDone() const;
    // 0 until the worker finished, 1 when done.
    float progress() const;
    // Tiles rebuilt (or removed) by this update.
    int changedTiles() const;
    // Runs on the main thread right after the tiles are swapped in (at once if already done).
    void OnCompleted(std::function<void()> callback);

private:
    std::shared_ptr<nav_detail::Operation> op_;
};

}  // namespace af
