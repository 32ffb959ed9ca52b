/*
 * Gathers geometry from the scene, has it built into navigation data and keeps that data
 * registered with the navigation world while the surface is enabled. Collected sources give both
 * the build input and the world box passed with it. A full build swaps in new data once it is
 * ready, while an update changes the current data asynchronously. The instance handle records
 * whether the data is registered, and adding and removing both check it first.
 */
#include "platform/navigation/nav_mesh_surface.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"

namespace af {
namespace {

std::vector<NavMeshSurface*>& Enabled() {
    // One list serves all worlds and holds plain pointers, so a surface has to leave it in
    // OnDisable before it is destroyed.
    static std::vector<NavMeshSurface*> surfaces;
    return surfaces;
}

// The modifier that governs `go`: its own, else the nearest parent's that applies to children.
const NavMeshModifier* ModifierFor(const SceneObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        const NavMeshModifier* m = t->sceneObject().GetComponent<NavMeshModifier>();
        // A disabled modifier, or a parent's that does not apply to children, does not end the
        // search; the walk goes on to the next parent.
        if (m && m->isActiveAndEnabled() && (t == &go.transform() || m->applyToChildren)) return m;
    }
    return nullptr;
}

bool UnderAgent(const SceneObject& go) {
    // The walk starts at the object itself, so both an agent's own geometry and that of its
    // descendants are matched.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (t->sceneObject().GetComponent<NavMeshAgent>()) return true;
    return false;
}

bool HasTriangles(const Mesh* m) {
    return m && m->vertexCount() > 0 && m->indexCount() >= 3;
}

}  // namespace

// Appends to `out` without clearing it. Candidates are gathered first and filtered afterwards, and
// one object can add several sources, such as a terrain plus a number of colliders.
void NavMeshSurface::CollectSources(std::vector<NavMeshBuildSource>& out) const {
    std::vector<SceneObject*> objects;
    if (collectObjects == CollectObjects::Children) {
        std::vector<Transform*> stack{&transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            objects.push_back(&t->sceneObject());
            // Children are pushed in reverse so that they pop in sibling order: for A, B, C the
            // stack gets C, B, A, and A's whole subtree is visited before B.
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it)
                stack.push_back(*it);
        }
    } else {
        objects = world().AllObjects();
    }
    for (SceneObject* go : objects) {
        if (!go->activeInHierarchy() || go->destroying() || !layerMask.Contains(go->layer())) continue;
        if (ignoreNavMeshAgent && UnderAgent(*go)) continue;
        const NavMeshModifier* mod = ModifierFor(*go);
        if (mod && mod->ignoreFromBuild) continue;
        // This area goes to every source the object adds. An object marked Not Walkable is still
        // collected, because it has to block, whereas an ignored one was skipped above.
        int area = mod && mod->overrideArea ? mod->area : defaultArea;
        Matrix4x4 l2w = go->transform().localToWorldMatrix();
        auto addMesh = [&](const std::shared_ptr<const Mesh>& mesh, Component& from) {
            NavMeshBuildSource s;
            s.shape = NavMeshBuildSourceShape::Mesh;
            s.sourceObject = mesh;
            s.transform = l2w;
            s.area = area;
            s.component = Ref<Component>(&from);
            out.push_back(std::move(s));
        };
        // Terrains count in both geometry modes (their collider is their surface).
        if (auto* terrain = go->GetComponent<Terrain>();
            terrain && terrain->enabled() && terrain->terrainData) {
            NavMeshBuildSource s;
            s.shape = NavMeshBuildSourceShape::Terrain;
            s.terrainData = terrain->terrainData;
            // Only the terrain's position is used; rotation and scale of its object do not reach
            // the source.
            s.transform = Matrix4x4::Translate(terrain->GetPosition());
            s.area = area;
            s.component = Ref<Component>(terrain);
            out.push_back(std::move(s));
        }
        if (useGeometry == NavMeshCollectGeometry::RenderMeshes) {
            auto* filter = go->GetComponent<MeshFilter>();
            auto* renderer = go->GetComponent<MeshRenderer>();
            if (!filter || !renderer || !renderer->enabled() || !HasTriangles(filter->sharedMesh().get()))
                continue;
            addMesh(filter->sharedMesh(), *filter);
        } else {
            for (auto* box : go->GetComponents<BoxCollider>()) {
                if (!box->enabled() || box->isTrigger()) continue;
                NavMeshBuildSource s;
                s.shape = NavMeshBuildSourceShape::Box;
                s.size = box->size();
                // The center offset is applied in local space, before the object's matrix. With
                // scale 2, a center of (0, 1, 0) lands 2 units from the origin, and a size of 1
                // covers 2 units.
                s.transform = l2w * Matrix4x4::Translate(box->center());
                s.area = area;
                s.component = Ref<Component>(box);
                out.push_back(std::move(s));
            }
            for (auto* mc : go->GetComponents<MeshCollider>()) {
                if (!mc->enabled() || mc->isTrigger() || !HasTriangles(mc->sharedMesh().get())) continue;
                addMesh(mc->sharedMesh(), *mc);
            }
        }
    }
}

Bounds NavMeshSurface::CalculateWorldBounds(const std::vector<NavMeshBuildSource>& sources) const {
    Bounds b;
    bool any = false;
    for (const auto& s : sources) {
        Bounds sb = s.WorldBounds();
        // The first source replaces the default box instead of extending it, so the result does
        // not depend on where that box lies.
        if (!any)
            b = sb;
        else
            b.Encapsulate(sb);
        any = true;
    }
    if (!any) b.center = transform().position();
    return b;
}

void NavMeshSurface::SetNavMeshData(std::shared_ptr<NavMeshData> data) {
    // The old instance must go first: AddData does nothing while the handle is valid, so the old
    // data would stay registered in place of the new.
    RemoveData();
    data_ = std::move(data);
    if (isActiveAndEnabled()) AddData();
}

void NavMeshSurface::BuildNavMesh() {
    std::vector<NavMeshBuildSource> sources;
    CollectSources(sources);
    auto data = NavMeshBuilder::BuildNavMeshData(buildSettings, sources, CalculateWorldBounds(sources),
                                                 transform().position(), transform().rotation());
    SetNavMeshData(std::move(data));
}

NavMeshUpdateOperation NavMeshSurface::UpdateNavMesh() {
    std::vector<NavMeshBuildSource> sources;
    CollectSources(sources);
    if (!data_)
        SetNavMeshData(NavMeshBuilder::BuildNavMeshData(buildSettings, {}, Bounds(), transform().position(),
                                                        transform().rotation()));
    // The surface's own world is passed, because the default would be the current world, which may
    // be another one.
    return NavMeshBuilder::UpdateNavMeshDataAsync(data_, buildSettings, sources,
                                                  CalculateWorldBounds(sources), &world());
}

void NavMeshSurface::RemoveData() {
    if (!instance_.valid()) return;
    if (auto* nw = world().FindSystem<NavigationWorld>()) nw->RemoveNavMeshData(instance_);
    // Clearing the handle makes a second removal harmless and lets AddData register again.
    instance_ = {};
}

void NavMeshSurface::AddData() {
    if (!data_ || instance_.valid() || !isActiveAndEnabled()) return;
    instance_ = world().System<NavigationWorld>().AddNavMeshData(data_);
}

std::vector<NavMeshSurface*> NavMeshSurface::activeSurfaces() {
    std::vector<NavMeshSurface*> out;
    World* w = World::CurrentOrNull();
    for (NavMeshSurface* s : Enabled())
        if (w && &s->world() == w && !s->destroying()) out.push_back(s);
    return out;
}

void NavMeshSurface::OnEnable() {
    // The search prevents a double entry, which would make activeSurfaces return this surface
    // twice.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
    AddData();
}

void NavMeshSurface::OnDisable() {
    std::erase(Enabled(), this);
    RemoveData();
}

}  // namespace af
