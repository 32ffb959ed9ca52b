/*
 * Turns build settings and sources into navigation tiles and exposes the resulting data and the
 * progress of updates. Every build starts with a plan made against the existing data. The
 * immediate path then builds the tiles and applies them in the same call, while the asynchronous
 * path queues an operation with the navigation world and returns a handle sharing it. A full build
 * is simply an update run on freshly initialised data.
 */
#include "platform/navigation/nav_mesh_builder.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/navigation/internal/data_impl.h"
#include "platform/navigation/internal/terrain_patches.h"
#include "platform/navigation/internal/world_impl.h"
#include "platform/navigation/navigation_world.h"
#include "platform/render/renderer.h"

namespace af {

// --- settings and sources ---

float NavMeshBuildSettings::CellSize() const {
    float cs = overrideVoxelSize ? voxelSize : agentRadius / 3.0f;
    // The floor keeps the size positive for a zero or negative radius. With the default radius 0.5
    // the cell is about 0.167, so a 64-voxel tile spans about 10.67 units.
    return cs > 0.01f ? cs : 0.01f;
}

int NavMeshBuildSettings::TileVoxels() const {
    int t = overrideTileSize ? tileSize : 64;
    // Out-of-range overrides are clamped, not rejected: 8 becomes 16 and 5000 becomes 1024.
    return t < 16 ? 16 : (t > 1024 ? 1024 : t);
}

Bounds NavMeshBuildSource::WorldBounds() const {
    if (shape == NavMeshBuildSourceShape::Box)
        return TransformBounds(transform, Bounds(Vector3::zero(), size));
    if (shape == NavMeshBuildSourceShape::Terrain) return nav_detail::TerrainBounds(*this);
    if (!sourceObject || sourceObject->vertexCount() == 0) {
        Bounds b;
        // A source without vertices still reports a box at its transform's origin, so that point
        // takes part in a union of source bounds.
        b.center = transform.MultiplyPoint3x4(Vector3::zero());
        return b;
    }
    // From the vertices: a mesh's stored bounds may be a loose box (chunks use their whole cell).
    Bounds local;
    bool first = true;
    for (const Vector3& v : sourceObject->vertices()) {
        if (first) {
            // The first vertex seeds the box, so the default box's own position never stretches
            // it: vertices at x 5 and 7 span exactly 5 to 7.
            local = Bounds(v, Vector3::zero());
            first = false;
        } else {
            local.Encapsulate(v);
        }
    }
    return TransformBounds(transform, local);
}

// --- data ---

NavMeshData::NavMeshData() : impl_(std::make_unique<nav_detail::DataImpl>()) {}
NavMeshData::~NavMeshData() = default;
Vector3 NavMeshData::position() const {
    return impl_->position;
}
Quaternion NavMeshData::rotation() const {
    return impl_->rotation;
}
Bounds NavMeshData::sourceBounds() const {
    return impl_->sourceBounds;
}
const NavMeshBuildSettings& NavMeshData::settings() const {
    return impl_->settings;
}
uint64_t NavMeshData::version() const {
    return impl_->version;
}

int NavMeshData::tileCount() const {
    const dtNavMesh* m = impl_->mesh.get();
    if (!m) return 0;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        // getMaxTiles counts slots, not loaded tiles; a slot without a header is empty and must be
        // skipped.
        if (t && t->header) ++n;
    }
    return n;
}

int NavMeshData::polygonCount() const {
    const dtNavMesh* m = impl_->mesh.get();
    if (!m) return 0;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

// --- operations ---

bool NavMeshUpdateOperation::isDone() const {
    // A handle without an operation counts as done, so waiting on a refused update ends at once
    // with 0 changed tiles.
    return !op_ || op_->done;
}
float NavMeshUpdateOperation::progress() const {
    return isDone() ? 1.0f : 0.0f;
}
int NavMeshUpdateOperation::changedTiles() const {
    return op_ ? op_->changed : 0;
}
void NavMeshUpdateOperation::OnCompleted(std::function<void()> callback) {
    if (!callback) return;
    if (isDone())
        callback();
    else
        op_->callbacks.push_back(std::move(callback));
}

// --- builder ---

namespace {
void CheckRotation(Quaternion rotation) {
    if (!(rotation == Quaternion::identity()))
        log::Get("navigation")->warn("navigation data is built in world axes; its rotation is ignored");
}
}  // namespace

std::shared_ptr<NavMeshData> NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                              const std::vector<NavMeshBuildSource>& sources,
                                                              const Bounds& bounds, Vector3 position,
                                                              Quaternion rotation) {
    CheckRotation(rotation);
    auto data = std::make_shared<NavMeshData>();
    auto& d = data->impl();
    // The anchor must be set before the update below plans any tiles, since the grid is laid out
    // from it. The rotation is stored and can be read back, though the tiles ignore it.
    d.position = position;
    d.rotation = rotation;
    d.Init(settings);
    UpdateNavMeshData(*data, settings, sources, bounds);
    return data;
}

int NavMeshBuilder::UpdateNavMeshData(NavMeshData& data, const NavMeshBuildSettings& settings,
                                      const std::vector<NavMeshBuildSource>& sources, const Bounds& bounds) {
    nav_detail::Plan plan = nav_detail::MakePlan(data.impl(), settings, sources, bounds);
    // Building works from the plan's input alone; only the planning and applying steps are given
    // the data itself.
    std::vector<nav_detail::TileResult> results = nav_detail::BuildTiles(plan.input);
    return nav_detail::ApplyPlan(data.impl(), plan, results);
}

NavMeshUpdateOperation NavMeshBuilder::UpdateNavMeshDataAsync(std::shared_ptr<NavMeshData> data,
                                                              const NavMeshBuildSettings& settings,
                                                              const std::vector<NavMeshBuildSource>& sources,
                                                              const Bounds& bounds, World* world) {
    if (!data) {
        log::Get("navigation")->error("UpdateNavMeshDataAsync needs navigation data");
        return NavMeshUpdateOperation(nullptr);
    }
    auto op = std::make_shared<nav_detail::Operation>();
    op->data = data;
    op->plan = nav_detail::MakePlan(data->impl(), settings, sources, bounds);
    World& w = world ? *world : World::Current();
    // The operation joins the world's list before its work starts. That list shares ownership, so
    // the caller may drop the returned handle without ending the operation.
    w.System<NavigationWorld>().impl().pending.push_back(op);
    op->Start();
    return NavMeshUpdateOperation(op);
}

}  // namespace af
