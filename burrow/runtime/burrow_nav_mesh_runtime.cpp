/*
 * Holds several lists per navigation surface, tied together by the index i, and turns them into
 * updated navigation data. Awake sizes the lists, CollectNavMeshSources fills the static ones, and
 * UpdateNavMeshAsync merges the chunk meshes in at once, before it starts a routine that feeds the
 * result to the builder. That routine reads the member lists across frames, so their sizes must
 * not change while it runs.
 */
#include "burrow/runtime/burrow_nav_mesh_runtime.h"

#include <algorithm>

#include "burrow/system/chunk_object.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace burrow {

// Gives each per-surface list exactly one slot per surface found, because the other methods index
// them by the surface's place without a check.
void BurrowNavMeshRuntime::Awake() {
    burrowSystems.clear();
    for (BurrowSystem* system : world().FindObjectsOfType<BurrowSystem>())
        burrowSystems.emplace_back(system);
    surfaces.clear();
    for (af::NavMeshSurface* surface : world().FindObjectsOfType<af::NavMeshSurface>())
        surfaces.emplace_back(surface);
    const size_t n = surfaces.size();
    initialNavMeshBuildSourcesPerSurface.assign(n, {});
    navMeshBuildSources.assign(n, {});
    initialBoundsPerSurface.assign(n, af::Bounds());
    boundsPerSurface.assign(n, af::Bounds());
}

// A box from (0,0,0) to (10,10,10) with min (-5,2,0) and max (8,20,10) becomes (-5,0,0) to
// (10,20,10): it can grow but not shrink.
af::Bounds BurrowNavMeshRuntime::ExpandBounds(const af::Bounds& box, af::Vector3 min, af::Vector3 max) {
    return af::Bounds::FromMinMax(af::Vector3::Min(min, box.min()), af::Vector3::Max(max, box.max()));
}

void BurrowNavMeshRuntime::CollectNavMeshSources() {
    for (size_t i = 0; i < surfaces.size(); ++i) {
        std::vector<af::NavMeshBuildSource>& initial = initialNavMeshBuildSourcesPerSurface[i];
        initial.clear();
        if (!surfaces[i]) continue;
        surfaces[i]->CollectSources(initial);
        // RefreshNavMeshSources adds the chunk meshes itself, so any left here would be counted
        // twice and go stale after a dig. Sources without a component are kept.
        std::erase_if(initial, [](const af::NavMeshBuildSource& s) {
            return s.component && s.component->sceneObject().GetComponent<ChunkObject>() != nullptr;
        });
        initialBoundsPerSurface[i] = surfaces[i]->CalculateWorldBounds(initial);
        navMeshBuildSources[i].clear();
        // The extra 100 leaves room for chunk meshes, so a refresh can often fill the list without
        // reallocating.
        navMeshBuildSources[i].reserve(initial.capacity() + 100);
    }
    collected_ = true;
}

void BurrowNavMeshRuntime::RefreshNavMeshSources() {
    for (size_t i = 0; i < surfaces.size(); ++i) {
        std::vector<af::NavMeshBuildSource>& working = navMeshBuildSources[i];
        working.clear();
        working.insert(working.end(), initialNavMeshBuildSourcesPerSurface[i].begin(),
                       initialNavMeshBuildSourcesPerSurface[i].end());
        // Starts from the static box again, so the bounds do not build up from one update to the
        // next.
        af::Bounds bounds = initialBoundsPerSurface[i];
        for (const auto& system : burrowSystems) {
            if (!system) continue;
            system->AddNavMeshSources(working);
            // The systems keep their chunk box relative to their terrain; surfaces work in world space.
            const af::Bounds chunkBox = system->WorldBounds();
            bounds = ExpandBounds(bounds, chunkBox.min(), chunkBox.max());
        }
        boundsPerSurface[i] = bounds;
    }
}

void BurrowNavMeshRuntime::UpdateNavMeshAsync(std::function<void()> callback) {
    if (!collected_) {
        af::log::Get("burrow")->error(
            "Cannot update the navigation: CollectNavMeshSources must be called once before the first "
            "update");
        return;
    }
    RefreshNavMeshSources();
    StartRoutine(UpdateRoutine(std::move(callback)));
}

af::Routine BurrowNavMeshRuntime::UpdateRoutine(std::function<void()> callback) {
    for (size_t i = 0; i < surfaces.size(); ++i) {
        const af::Ref<af::NavMeshSurface> surface = surfaces[i];
        if (!surface) continue;
        // With nothing to walk on, the old data is taken away instead of being updated.
        if (navMeshBuildSources[i].empty()) {
            surface->RemoveData();
            continue;
        }
        const af::NavMeshBuildSettings settings = surface->GetBuildSettings();
        // A surface without data first gets one built from no sources, so the update below has an
        // object to fill.
        if (!surface->navMeshData())
            surface->SetNavMeshData(af::NavMeshBuilder::BuildNavMeshData(settings, {}, af::Bounds(),
                                                                         surface->transform().position(),
                                                                         surface->transform().rotation()));
        const af::NavMeshUpdateOperation op = af::NavMeshBuilder::UpdateNavMeshDataAsync(
            surface->navMeshData(), settings, navMeshBuildSources[i], boundsPerSurface[i], &world());
        // The operation lives in this routine's frame; the condition only points at it (g++ 12 mishandles
        // awaited temporaries that own captured objects).
        const af::NavMeshUpdateOperation* pending = &op;
        co_await af::WaitUntil{[pending] { return pending->isDone(); }};
        if (!surface) continue;
        surface->RemoveData();
        surface->AddData();
    }
    if (callback) callback();
}

}  // namespace burrow
