#pragma once
// Rebuilds the scene's navigation after digging, so walking agents follow the new tunnels and craters.
//
//   auto& nav = world.CreateObject("BurrowNavMesh").AddComponent<burrow::BurrowNavMeshRuntime>();
//   nav.CollectNavMeshSources();            // once, when the static scene is in place
//   ... after a dig:
//   nav.UpdateNavMeshAsync([] { ... });     // the callback runs once every surface is updated
//
// Finds the terrain systems and the navigation surfaces of the scene once, when it is created. The
// snapshot keeps each surface's static sources (chunk meshes removed); every update starts from it and
// adds the current chunk meshes of every terrain system, over the static bounds grown by every
// system's chunk bounds. Surfaces are updated one after another on a worker; the frame loop waits.
#include <functional>
#include <vector>

#include "burrow/system/burrow_system.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/math/geometry.h"
#include "platform/navigation/nav_mesh_surface.h"

namespace burrow {

class BurrowNavMeshRuntime final : public af::Behaviour {
public:
    std::vector<af::Ref<BurrowSystem>> burrowSystems;
    std::vector<af::Ref<af::NavMeshSurface>> surfaces;
    // One slot per surface, in the order the surfaces were found.
    std::vector<std::vector<af::NavMeshBuildSource>> initialNavMeshBuildSourcesPerSurface;
    std::vector<std::vector<af::NavMeshBuildSource>> navMeshBuildSources;
    std::vector<af::Bounds> initialBoundsPerSurface;
    std::vector<af::Bounds> boundsPerSurface;

    void Awake() override;

    // Takes the snapshot of the static scene; call once before the first update.
    void CollectNavMeshSources();
    // Refreshes the working lists now and starts the update on the frame loop.
    void UpdateNavMeshAsync() { UpdateNavMeshAsync(nullptr); }
    void UpdateNavMeshAsync(std::function<void()> callback);

    // The working lists: the static sources plus every chunk mesh, and the grown bounds.
    void RefreshNavMeshSources();
    // The box spanning the per-axis minimum of `min` and box's minimum to the maximum of `max` and its
    // maximum.
    static af::Bounds ExpandBounds(const af::Bounds& box, af::Vector3 min, af::Vector3 max);

private:
    af::Routine UpdateRoutine(std::function<void()> callback);
    bool collected_ = false;
};

}  // namespace burrow
