/*
 * Creates the level objects of one chunk and passes finished meshes on to them. Create makes
 * either a single full-detail level or three levels behind a switcher, in index order, and later
 * calls address a level by that index. PostBuild forwards to the level and then refreshes the
 * switcher's bounds.
 */
#include "burrow/system/chunk_lod_group.h"

#include "burrow/core/chunk_names.h"
#include "burrow/system/burrow_system.h"
#include "burrow/system/chunk.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace burrow {

std::string ChunkLODGroup::GetName(Vector3i chunkPosition) {
    return GetChunkLODGroupName(chunkPosition);
}

ChunkLODGroup& ChunkLODGroup::Create(Vector3i chunkPosition, Chunk& chunk, BurrowSystem& burrowSystem,
                                     af::Terrain* terrain,
                                     const std::vector<std::shared_ptr<af::Material>>& materials, int layer,
                                     const std::string& tag) {
    af::SceneObject& go = chunk.world().CreateObject(GetName(chunkPosition), &chunk.transform());
    go.SetLayer(layer);
    go.SetTag(tag);
    go.transform().SetLocalPosition({0, 0, 0});
    go.transform().SetLocalRotation(af::Quaternion::identity());
    go.transform().SetLocalScale({1, 1, 1});
    ChunkLODGroup& group = go.AddComponent<ChunkLODGroup>();

    // With levels off, the one step-1 object carries the collider and no switcher is added, so
    // lodGroup stays null.
    if (!burrowSystem.CreateLODs()) {
        group.chunks.push_back(&ChunkObject::Create(1, chunkPosition, group, true, burrowSystem, terrain,
                                                    materials, layer, tag));
        return group;
    }
    af::LODGroup& switcher = go.AddComponent<af::LODGroup>();
    group.lodGroup = &switcher;
    // Indices 0, 1 and 2 become steps 1, 2 and 4. The collider goes to the level whose index the
    // settings name.
    for (int i = 0; i < 3; ++i)
        group.chunks.push_back(&ChunkObject::Create(IndexToLod(i), chunkPosition, group,
                                                    i == burrowSystem.ColliderLodIndex(), burrowSystem,
                                                    terrain, materials, layer, tag));
    // Entry i belongs to level i. The last height is a fixed 0, so the coarsest level has no lower
    // threshold from the settings.
    const float heights[3] = {burrowSystem.ScreenRelativeTransitionHeightLod0(),
                              burrowSystem.ScreenRelativeTransitionHeightLod1(), 0.0f};
    std::vector<af::LOD> lods;
    for (int i = 0; i < 3; ++i)
        lods.push_back({heights[i], {af::Ref<af::Renderer>(group.chunks[size_t(i)]->meshRenderer.get())}});
    switcher.SetLODs(std::move(lods));
    return group;
}

// Gives null for an index outside the group, such as 1 when there is a single level, so callers
// must check.
ChunkObject* ChunkLODGroup::Level(int index) const {
    if (index < 0 || index >= LODCount()) return nullptr;
    return chunks[size_t(index)].get();
}

bool ChunkLODGroup::PostBuild(int lodIndex, std::shared_ptr<af::Mesh> visualMesh,
                              std::shared_ptr<af::Mesh> collisionMesh, const af::Bounds& bounds,
                              const af::CookedCollisionMesh* cooked) {
    ChunkObject* level = Level(lodIndex);
    if (!level) return false;
    const bool shown = level->PostBuild(std::move(visualMesh), std::move(collisionMesh), bounds, cooked);
    // The level's mesh may have changed extent, so the switcher measures again. A single level has
    // no switcher to update.
    if (LODCount() >= 2 && lodGroup) lodGroup->RecalculateBounds();
    return shown;
}

// Uses the finest level, whichever level carries the collider.
std::shared_ptr<af::Mesh> ChunkLODGroup::GetMeshForNavigation() const {
    ChunkObject* level = Level(0);
    return level ? level->Mesh() : nullptr;
}

}  // namespace burrow
