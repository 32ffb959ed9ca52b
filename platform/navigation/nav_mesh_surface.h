#pragma once
// A navigation surface: collects build sources from the scene, builds navigation data from them and
// puts it in use while enabled.
//
//   auto& surface = level.AddComponent<NavMeshSurface>();
//   surface.BuildNavMesh();                       // collect, build, add
//   std::vector<NavMeshBuildSource> sources;
//   surface.CollectSources(sources);              // ... add or drop some ...
//   auto op = NavMeshBuilder::UpdateNavMeshDataAsync(surface.navMeshData(), surface.GetBuildSettings(),
//                                                    sources, surface.CalculateWorldBounds(sources));
//
// Sources: the meshes shown by enabled MeshRenderers (or, with PhysicsColliders, box and mesh
// colliders) and every enabled Terrain, on objects in the chosen layers, either in the whole scene
// or below this object. A terrain is read when the build runs, with its holes left open. An
// object with a NavMeshAgent is skipped with its children (agents do not walk on themselves).
// NavMeshModifier on an object (and, by default, its children) overrides the area or leaves it out.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/navigation_world.h"

namespace af {

enum class CollectObjects { All, Children };
enum class NavMeshCollectGeometry { RenderMeshes, PhysicsColliders };

class NavMeshModifier final : public Behaviour {
public:
    bool overrideArea = false;
    int area = NavMeshAreas::Walkable;
    bool ignoreFromBuild = false;
    bool applyToChildren = true;
};

class NavMeshSurface final : public Behaviour {
public:
    CollectObjects collectObjects = CollectObjects::All;
    NavMeshCollectGeometry useGeometry = NavMeshCollectGeometry::RenderMeshes;
    LayerMask layerMask = LayerMask::Everything();
    int defaultArea = NavMeshAreas::Walkable;
    bool ignoreNavMeshAgent = true;
    NavMeshBuildSettings buildSettings;

    NavMeshBuildSettings GetBuildSettings() const { return buildSettings; }
    void CollectSources(std::vector<NavMeshBuildSource>& out) const;
    // World box around the sources (the zero box at the surface when there are none).
    Bounds CalculateWorldBounds(const std::vector<NavMeshBuildSource>& sources) const;

    // The data this surface holds (may be null) and puts in use while enabled.
    const std::shared_ptr<NavMeshData>& navMeshData() const { return data_; }
    void SetNavMeshData(std::shared_ptr<NavMeshData> data);
    // Collects, builds at once and puts the result in use.
    void BuildNavMesh();
    // Rebuilds the changed tiles of its data from a fresh collection, on a worker.
    NavMeshUpdateOperation UpdateNavMesh();
    // Takes the data out of use / puts it in use (while enabled).
    void RemoveData();
    void AddData();

    // Every enabled surface of the current world, in enabling order.
    static std::vector<NavMeshSurface*> activeSurfaces();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<NavMeshData> data_;
    NavMeshDataInstance instance_;
};

}  // namespace af
