/*
 * Sets up the scene object that draws one chunk at one level step, and swaps finished meshes in
 * and out of it. Create leaves the renderer and collider switched off, and PostBuild turns them on
 * once there are vertices to use. Meshes circulate: TakeMesh draws from the shared spares under
 * lod_, and PostBuild hands the replaced mesh back under the same lod_.
 */
#include "burrow/system/chunk_object.h"

#include "burrow/core/chunk_names.h"
#include "burrow/system/burrow_system.h"
#include "burrow/system/chunk_lod_group.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace burrow {
namespace {

// Mesh() returns a reference, so its null case needs an object that outlives the call.
const std::shared_ptr<af::Mesh> kNoMesh;

}  // namespace

std::string ChunkObject::GetName(Vector3i chunkPosition) {
    return GetChunkObjectName(chunkPosition);
}

ChunkObject& ChunkObject::Create(int lod, Vector3i chunkPosition, ChunkLODGroup& chunkLodGroup,
                                 bool hasCollider, BurrowSystem& burrowSystem, af::Terrain* /*terrain*/,
                                 const std::vector<std::shared_ptr<af::Material>>& materials, int layer,
                                 const std::string& tag) {
    af::SceneObject& go =
        chunkLodGroup.world().CreateObject(GetName(chunkPosition), &chunkLodGroup.transform());
    go.SetLayer(layer);
    go.SetTag(tag);
    ChunkObject& object = go.AddComponent<ChunkObject>();
    object.SetEnabled(false);
    object.hasCollider = hasCollider;
    object.lod_ = lod;
    // Shared ownership keeps the spares alive for as long as this object refers to them.
    object.spares_ = burrowSystem.MeshSparesOfChunks();
    object.filter = &go.AddComponent<af::MeshFilter>();
    af::MeshRenderer& renderer = go.AddComponent<af::MeshRenderer>();
    // Our terrains carry no lightmap of their own, so the renderer keeps the defaults (no lightmap).
    renderer.SetSharedMaterials(materials);
    renderer.shadowCastingMode = af::ShadowCastingMode::On;
    renderer.receiveShadows = true;
    renderer.SetEnabled(false);
    object.meshRenderer = &renderer;
    if (hasCollider) {
        af::MeshCollider& collider = go.AddComponent<af::MeshCollider>();
        collider.SetEnabled(false);
        object.meshCollider = &collider;
    }
    return object;
}

const std::shared_ptr<af::Mesh>& ChunkObject::Mesh() const {
    return filter ? filter->sharedMesh() : kNoMesh;
}

std::shared_ptr<af::Mesh> ChunkObject::TakeMesh() {
    // Only steps 1, 2 and 4 have a spares list; for another lod_, Take makes a new mesh and Give
    // drops what it gets.
    return spares_ ? spares_->Take(lod_) : std::make_shared<af::Mesh>();
}

void ChunkObject::ReturnMesh(std::shared_ptr<af::Mesh> mesh) {
    if (!mesh || isStatic) return;
    // Clearing is done here and not in Release, because a replaced mesh may still be in use
    // elsewhere while a build's unused mesh is not on show.
    mesh->Clear();
    Release(std::move(mesh));
}

void ChunkObject::Release(std::shared_ptr<af::Mesh> mesh) {
    if (!mesh || isStatic || !spares_) return;
    spares_->Give(lod_, std::move(mesh));
}

bool ChunkObject::PostBuild(std::shared_ptr<af::Mesh> visual, std::shared_ptr<af::Mesh> collision,
                            const af::Bounds& /*bounds*/, const af::CookedCollisionMesh* cooked) {
    if (!filter || !meshRenderer) return false;
    // This copy keeps the old mesh alive after the filter lets go of it, so it can still reach the
    // spares.
    std::shared_ptr<af::Mesh> previous = filter->sharedMesh();
    // A visual with 0 vertices gives shown = false: the filter gets null, the renderer goes off,
    // and the mesh is cleared and returned to the spares below.
    const bool shown = visual && visual->vertexCount() > 0;
    filter->SetSharedMesh(shown ? visual : nullptr);
    meshRenderer->SetEnabled(shown);
    if (meshCollider) {
        if (collision && collision->vertexCount() > 0) {
            if (cooked)
                meshCollider->SetSharedMesh(collision, *cooked);
            else
                meshCollider->SetSharedMesh(collision);
            meshCollider->SetEnabled(true);
        } else {
            meshCollider->SetSharedMesh(nullptr);
            meshCollider->SetEnabled(false);
        }
    }
    // The old mesh may enter the list while still held elsewhere; Take skips it until the list is
    // its sole owner.
    Release(std::move(previous));
    if (visual && !shown) ReturnMesh(std::move(visual));
    return shown;
}

}  // namespace burrow
