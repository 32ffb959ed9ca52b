/*
 * Builds a chunk's object tree, edits its voxels and turns them into meshes in two stages. Modify
 * changes the voxel store, builds a mesh for each level into the waiting lists and starts cooking
 * the collision mesh on a worker. ApplyModify joins that cook and hands the waiting meshes to the
 * level group, so nothing new shows before it runs. RebuildMeshes builds and shows in one go,
 * without the lists or the cook. Voxels are loaded on first use through LazyLoad.
 */
#include "burrow/system/chunk.h"

#include <chrono>

#include "burrow/core/chunk_names.h"
#include "burrow/system/burrow_system.h"
#include "burrow/system/chunk_lod_group.h"
#include "burrow/system/voxel_chunk_component.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace burrow {
namespace {

// Steady clock, so only the difference between two readings has a meaning.
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string Chunk::GetName(Vector3i chunkPosition) {
    return GetChunkName(chunkPosition);
}

std::optional<Vector3i> Chunk::GetPositionFromName(std::string_view name) {
    return burrow::GetPositionFromName(name);
}

Chunk& Chunk::CreateChunk(Vector3i cp, BurrowSystem& burrowSystem, af::Terrain* terrain,
                          const std::vector<std::shared_ptr<af::Material>>& materials, int layer,
                          const std::string& tag) {
    af::SceneObject& go = burrowSystem.world().CreateObject(GetName(cp), &burrowSystem.transform());
    go.SetLayer(layer);
    const Vector3i vp = GetVoxelPosition(cp, burrowSystem.SizeOfMesh());
    const af::Vector3 hs = burrowSystem.HeightmapScale();
    // Only x and z are scaled; y stays in voxel units. With a mesh size of 32 and a horizontal
    // scale of 0.5, chunk (2, -1, 0) has voxel position (64, -32, 0) and lattice position (32,
    // -32, 0).
    const af::Vector3 lattice{static_cast<float>(vp.x) * hs.x, static_cast<float>(vp.y),
                              static_cast<float>(vp.z) * hs.z};
    go.transform().SetLocalPosition(lattice + af::Vector3(0, Lift, 0));
    go.transform().SetLocalRotation(af::Quaternion::identity());
    go.transform().SetLocalScale({1, 1, 1});

    Chunk& chunk = go.AddComponent<Chunk>();
    chunk.burrow = &burrowSystem;
    chunk.chunkPosition = cp;
    chunk.voxelPosition = vp;
    // Kept without the lift, because Modify subtracts it to get chunk-local positions and the lift
    // would shift each operation.
    chunk.worldPosition = lattice;
    chunk.sizeInWorld = hs * static_cast<float>(burrowSystem.SizeOfMesh());
    // The back reference and positions are filled in before the chunk is passed to the two Create
    // calls.
    chunk.voxelChunk = &VoxelChunkComponent::Create(chunk, burrowSystem);
    chunk.chunkLodGroup = &ChunkLODGroup::Create(cp, chunk, burrowSystem, terrain, materials, layer, tag);
    return chunk;
}

bool Chunk::IsLoaded() const {
    return voxelChunk && voxelChunk->IsLoaded();
}

af::NavMeshBuildSource Chunk::NavMeshBuildSource() const {
    af::NavMeshBuildSource source;
    source.shape = af::NavMeshBuildSourceShape::Mesh;
    source.area = burrow ? burrow->DefaultNavMeshArea : af::NavMeshAreas::Walkable;
    source.transform = transform().localToWorldMatrix();
    if (chunkLodGroup) source.sourceObject = chunkLodGroup->GetMeshForNavigation();
    source.component = af::Ref<af::Component>(const_cast<Chunk*>(this));
    if (burrow) source.size = burrow->GetChunkBounds().size();
    return source;
}

// Does nothing once the store is loaded. Otherwise it looks for the store among the children,
// creates one if that fails, and leaves the reading to LoadVoxels.
void Chunk::LazyLoad() {
    if (IsLoaded()) return;
    if (!voxelChunk) voxelChunk = sceneObject().GetComponentInChildren<VoxelChunkComponent>(true);
    if (!voxelChunk && burrow) {
        af::log::Get("burrow")->error("VoxelChunk component is missing from Chunk children. Chunk " +
                                      sceneObject().name() +
                                      " is in incoherent state. Creating a new VoxelChunk to fix this...");
        voxelChunk = &VoxelChunkComponent::Create(*this, *burrow);
    }
    LoadVoxels(false);
}

bool Chunk::LoadVoxels(bool syncVoxelsWithTerrain) {
    bool created = false;
    if (!voxelChunk) voxelChunk = sceneObject().GetComponentInChildren<VoxelChunkComponent>(true);
    if (!voxelChunk) {
        if (!burrow) return false;
        voxelChunk = &VoxelChunkComponent::Create(*this, *burrow);
        created = true;
    }
    // A store created a moment ago has just read its file; reading it again would change nothing.
    if (!freshlyLoaded_) voxelChunk->Load();
    // The skip is good for one call: the next LoadVoxels loads again.
    freshlyLoaded_ = false;
    if (syncVoxelsWithTerrain) voxelChunk->RefreshVoxels();
    return created;
}

// Takes a mesh from the level and fills it at step 1 << index, so 1, 2 or 4. When the build
// reports nothing to show, the mesh goes back to the level and the caller gets null.
std::shared_ptr<af::Mesh> Chunk::BuildLevel(int index) {
    ChunkObject* level = chunkLodGroup ? chunkLodGroup->Level(index) : nullptr;
    if (!level || !voxelChunk) return nullptr;
    std::shared_ptr<af::Mesh> mesh = level->TakeMesh();
    if (voxelChunk->BuildVisualMesh(ChunkLODGroup::IndexToLod(index), *mesh)) return mesh;
    level->ReturnMesh(std::move(mesh));
    return nullptr;
}

// Runs on a worker with a pointer to the chunk's own ColliderCook, so that struct and its source
// mesh must stay untouched until WaitForColliderCook returns.
void Chunk::CookCollider(void* cook) {
    ColliderCook& c = *static_cast<ColliderCook*>(cook);
    c.cooked.Cook(*c.mesh);
}

void Chunk::WaitForColliderCook() {
    colliderCookTask_.Wait();
}

void Chunk::Modify(BrushType brush, ActionType action, float intensity, af::Vector3 operationTerrainPosition,
                   float radius, float coneHeight, bool upsideDown, int textureIndex, bool cutDetails,
                   bool isTargetIntensity) {
    LazyLoad();
    freshlyLoaded_ = false;
    if (!voxelChunk || !chunkLodGroup) return;
    // A cook still running reads a mesh that is about to be dropped or rebuilt.
    WaitForColliderCook();
    // Forgets the old cook before its mesh is returned. A reused mesh could have the same address,
    // and ApplyModify would then pair it with outdated triangle data.
    colliderCook_.mesh = nullptr;
    // Meshes of a modification that was never applied are dropped, so entry i is always level i.
    for (int i = 0; i < static_cast<int>(nextVisualMeshes.size()); ++i)
        if (ChunkObject* level = chunkLodGroup->Level(i))
            if (nextVisualMeshes[size_t(i)]) level->ReturnMesh(std::move(nextVisualMeshes[size_t(i)]));
    nextVisualMeshes.clear();
    nextCollisionMeshes.clear();

    ModificationStats* stats = burrow ? &burrow->lastModification : nullptr;
    const double t0 = NowMs();
    // The store works relative to the chunk's origin: an operation at x = 35 in a chunk whose
    // origin is at x = 32 arrives as x = 3.
    voxelChunk->store.DoOperation(brush, action, intensity, operationTerrainPosition - worldPosition, radius,
                                  coneHeight, upsideDown, textureIndex, cutDetails, isTargetIntensity);
    const double t1 = NowMs();
    const int levels = chunkLodGroup->LODCount();
    const int colliderLevel = burrow ? burrow->ColliderLodIndex() : 0;
    for (int i = 0; i < levels; ++i) {
        std::shared_ptr<af::Mesh> mesh = BuildLevel(i);
        if (stats && mesh && i < 3) stats->triangles[i] += mesh->triangleCount();
        // A single level has index 0 and must carry the collider even when the settings name level
        // 1 or 2.
        const bool collides = i == colliderLevel || levels == 1;
        if (collides && mesh) {
            colliderCook_.mesh = mesh.get();
            // The cook overlaps the remaining builds. Its raw mesh pointer stays valid because the
            // collision list below shares ownership of the mesh.
            colliderCookTask_.Run(&Chunk::CookCollider, &colliderCook_);
        }
        // Both lists get an entry for each level, null included, so their indices match the
        // levels. The collision entry is copied first, since the next line moves the mesh away.
        nextCollisionMeshes.push_back(collides ? mesh : nullptr);
        nextVisualMeshes.push_back(std::move(mesh));
    }
    if (stats) {
        stats->voxelMilliseconds += t1 - t0;
        stats->meshMilliseconds += NowMs() - t1;
    }
}

void Chunk::ApplyModify() {
    // The cooked data is read below, so the worker has to be finished first.
    WaitForColliderCook();
    if (!chunkLodGroup || !voxelChunk) return;
    const ChunkTriggerBounds box = voxelChunk->TriggerBounds();
    const af::Bounds bounds = box.ToBounds();
    for (size_t i = 0; i < nextVisualMeshes.size(); ++i) {
        const std::shared_ptr<af::Mesh> collision =
            i < nextCollisionMeshes.size() ? nextCollisionMeshes[i] : nullptr;
        // Cooked data is passed on only with the very mesh it was made from; other levels get
        // null.
        const af::CookedCollisionMesh* cooked =
            collision && collision.get() == colliderCook_.mesh ? &colliderCook_.cooked : nullptr;
        // Null meshes are passed on too, so a level that was dug empty is also updated.
        const bool shown =
            chunkLodGroup->PostBuild(static_cast<int>(i), nextVisualMeshes[i], collision, bounds, cooked);
        if (i == 0) hasVisualMesh = shown;
    }
    colliderCook_.mesh = nullptr;
    nextVisualMeshes.clear();
    nextCollisionMeshes.clear();
}

// Shows each level as soon as it is built. No cooked data is passed, so PostBuild gets its default
// null.
void Chunk::RebuildMeshes() {
    if (!chunkLodGroup || !voxelChunk) return;
    const af::Bounds bounds = voxelChunk->TriggerBounds().ToBounds();
    const int levels = chunkLodGroup->LODCount();
    const int colliderLevel = burrow ? burrow->ColliderLodIndex() : 0;
    for (int i = 0; i < levels; ++i) {
        std::shared_ptr<af::Mesh> mesh = BuildLevel(i);
        // Shares the mesh before the next line moves it.
        std::shared_ptr<af::Mesh> collision = i == colliderLevel || levels == 1 ? mesh : nullptr;
        const bool shown = chunkLodGroup->PostBuild(i, std::move(mesh), std::move(collision), bounds);
        if (i == 0) hasVisualMesh = shown;
    }
}

// Loads the voxels first, since the store is about to be used directly.
void Chunk::PrepareKernelOperation() {
    LazyLoad();
    if (voxelChunk) voxelChunk->store.PrepareKernelOperation();
}

}  // namespace burrow
