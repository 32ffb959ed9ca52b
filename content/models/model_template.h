#pragma once
// A model as plain data: a flat list of nodes (name, parent, local pose, optional mesh and material,
// active flag, tag), built once and instantiated into scene objects as often as the game asks.
// Instances share the meshes and the materials; a renderer that tints its material gets its own copy
// (Renderer::material()), so tinting one piece never tints another.
//
//   ModelTemplate t;
//   const int root = t.Add(-1, "Ant Base 0");
//   t.Add(root, "Socket", Xform::At({0, 0.6f, 0}));
//   t.Add(root, "Plinth", {}, plinthMesh, wood);
//   SceneObject& go = t.Instantiate(world, parent);
//
// Nodes are listed parents first; a node's children appear in the order they were added, which is
// the child order the game reads (child 0, child 1 ...).
#include <memory>
#include <string>
#include <vector>

#include "content/models/mesh_builder.h"
#include "platform/core/world.h"
#include "platform/mesh/mesh.h"
#include "platform/render/material.h"

namespace af::models {

struct ModelNode {
    std::string name;
    int parent = -1;  // index of an earlier node; -1 for the root
    Xform local;
    std::shared_ptr<Mesh> mesh;          // null: an empty object (a pivot, socket or group)
    std::shared_ptr<Material> material;  // used with the mesh
    // Drawn instead of the mesh while the object is shorter on screen than `coarseBelow` of the view
    // (a shop shelf or gallery full of pieces); null: the mesh at every size.
    std::shared_ptr<Mesh> coarseMesh;
    float coarseBelow = kCoarseBelow;
    // A piece under about a third of the view's height shows no more than a coarse mesh's facets.
    static constexpr float kCoarseBelow = 0.3f;
    bool active = true;
    std::string tag;
};

class ModelTemplate {
public:
    // Returns the new node's index. The first node added is the root.
    int Add(int parent, std::string name, Xform local = {}, std::shared_ptr<Mesh> mesh = nullptr,
            std::shared_ptr<Material> material = nullptr);
    ModelNode& node(int i) { return nodes_[static_cast<size_t>(i)]; }
    const ModelNode& node(int i) const { return nodes_[static_cast<size_t>(i)]; }
    const std::vector<ModelNode>& nodes() const { return nodes_; }
    bool empty() const { return nodes_.empty(); }

    // Creates every node under `parent` (null: a scene root) and returns the root object.
    SceneObject& Instantiate(World& world, Transform* parent = nullptr) const;

    // Vertices over all meshes (each mesh once per node that uses it).
    int vertexCount() const;

private:
    std::vector<ModelNode> nodes_;
};

}  // namespace af::models
