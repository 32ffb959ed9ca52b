#pragma once
// One level of detail of a chunk: a renderer with its mesh holder, and on the collider level a mesh
// collider (object "ChunkObject_x_y_z", child of the chunk's level-of-detail group).
//
// Meshes are swapped in only through PostBuild. A mesh that nothing else holds any more (renderer,
// collider, navigation source) goes back to the terrain's spares and is refilled by the next build of
// this level step in any chunk, so digging does not allocate meshes once the spares are warm.
#include <memory>
#include <string>
#include <vector>

#include "burrow/core/vector3i.h"
#include "burrow/system/mesh_spares.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/geometry.h"
#include "platform/mesh/mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/terrain/terrain.h"

namespace burrow {

class BurrowSystem;
class ChunkLODGroup;

class ChunkObject final : public af::Behaviour {
public:
    af::Ref<af::MeshRenderer> meshRenderer;
    af::Ref<af::MeshFilter> filter;
    af::Ref<af::MeshCollider> meshCollider;  // present only when hasCollider
    bool hasCollider = false;
    bool isStatic = false;  // static meshes are never recycled

    static std::string GetName(Vector3i chunkPosition);
    static ChunkObject& Create(int lod, Vector3i chunkPosition, ChunkLODGroup& chunkLodGroup,
                               bool hasCollider, BurrowSystem& burrowSystem, af::Terrain* terrain,
                               const std::vector<std::shared_ptr<af::Material>>& materials, int layer,
                               const std::string& tag);

    // The mesh currently shown (null: none).
    const std::shared_ptr<af::Mesh>& Mesh() const;
    // Shows `visual` when it has a vertex (else hides the renderer) and, with a collider, collides with
    // `collision` when it has a vertex (else disables the collider), with the triangle data of `cooked`
    // when that was cooked from it. True when a mesh is shown.
    bool PostBuild(std::shared_ptr<af::Mesh> visual, std::shared_ptr<af::Mesh> collision,
                   const af::Bounds& bounds, const af::CookedCollisionMesh* cooked = nullptr);

    // An empty mesh to build into: a spare nobody holds any more, or a new one.
    std::shared_ptr<af::Mesh> TakeMesh();
    // Gives back a mesh a build did not use.
    void ReturnMesh(std::shared_ptr<af::Mesh> mesh);

private:
    void Release(std::shared_ptr<af::Mesh> mesh);
    int lod_ = 1;
    std::shared_ptr<MeshSpares> spares_;  // the terrain's, shared by its chunks
};

}  // namespace burrow
