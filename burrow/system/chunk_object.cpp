#include "burrow/system/chunk_object.h"

#include "burrow/core/chunk_names.h"
#include "burrow/system/burrow_system.h"
#include "burrow/system/chunk_lod_group.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace burrow {
namespace {

// Spare meshes kept per level: the one being rebuilt and one still held by a reader.
constexpr size_t MaxSpares = 2;

const std::shared_ptr<af::Mesh> kNoMesh;

}  // namespace

std::string ChunkObject::GetName(Vector3i chunkPosition) {
    return GetChunkObjectName(chunkPosition);
}

ChunkObject& ChunkObject::Create(int /*lod*/, Vector3i chunkPosition, ChunkLODGroup& chunkLodGroup,
                                 bool hasCollider, BurrowSystem& /*burrowSystem*/, af::Terrain* /*terrain*/,
                                 const std::vector<std::shared_ptr<af::Material>>& materials, int layer,
                                 const std::string& tag) {
    af::SceneObject& go =
        chunkLodGroup.world().CreateObject(GetName(chunkPosition), &chunkLodGroup.transform());
    go.SetLayer(layer);
    go.SetTag(tag);
    ChunkObject& object = go.AddComponent<ChunkObject>();
    object.SetEnabled(false);
    object.hasCollider = hasCollider;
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
    for (size_t i = 0; i < spares_.size(); ++i) {
        if (spares_[i].use_count() == 1) {
            std::shared_ptr<af::Mesh> mesh = std::move(spares_[i]);
            spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(i));
            return mesh;
        }
    }
    return std::make_shared<af::Mesh>();
}

void ChunkObject::ReturnMesh(std::shared_ptr<af::Mesh> mesh) {
    if (!mesh || isStatic) return;
    mesh->Clear();
    Release(std::move(mesh));
}

void ChunkObject::Release(std::shared_ptr<af::Mesh> mesh) {
    if (!mesh || isStatic) return;
    for (const auto& spare : spares_)
        if (spare == mesh) return;
    if (spares_.size() >= MaxSpares) {
        // Drop a spare that something else still holds (it would not be reused soon) or the oldest.
        size_t drop = 0;
        for (size_t i = 0; i < spares_.size(); ++i)
            if (spares_[i].use_count() > 1) {
                drop = i;
                break;
            }
        spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    spares_.push_back(std::move(mesh));
}

bool ChunkObject::PostBuild(std::shared_ptr<af::Mesh> visual, std::shared_ptr<af::Mesh> collision,
                            const af::Bounds& /*bounds*/) {
    if (!filter || !meshRenderer) return false;
    std::shared_ptr<af::Mesh> previous = filter->sharedMesh();
    const bool shown = visual && visual->vertexCount() > 0;
    filter->SetSharedMesh(shown ? visual : nullptr);
    meshRenderer->SetEnabled(shown);
    if (meshCollider) {
        if (collision && collision->vertexCount() > 0) {
            meshCollider->SetSharedMesh(collision);
            meshCollider->SetEnabled(true);
        } else {
            meshCollider->SetSharedMesh(nullptr);
            meshCollider->SetEnabled(false);
        }
    }
    Release(std::move(previous));
    if (visual && !shown) ReturnMesh(std::move(visual));
    return shown;
}

}  // namespace burrow
