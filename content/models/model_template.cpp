/*
 * Nodes are appended to a flat list and later turned into scene objects in one forward pass, with
 * parents looked up by index among the objects already made. A second, backward pass then switches
 * off the inactive ones.
 */
#include "content/models/model_template.h"

#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace af::models {

int ModelTemplate::Add(int parent, std::string name, Xform local, std::shared_ptr<Mesh> mesh,
                       std::shared_ptr<Material> material) {
    ModelNode n;
    n.name = std::move(name);
    // The first node becomes the root whatever parent is passed: Add(5, ...) on an empty template
    // stores -1.
    n.parent = nodes_.empty() ? -1 : parent;
    n.local = local;
    n.mesh = std::move(mesh);
    n.material = std::move(material);
    nodes_.push_back(std::move(n));
    return static_cast<int>(nodes_.size()) - 1;
}

SceneObject& ModelTemplate::Instantiate(World& world, Transform* parent) const {
    // The result is a reference, so an empty template still has to create an object.
    if (nodes_.empty()) return world.CreateObject("Model", parent);
    std::vector<SceneObject*> made(nodes_.size(), nullptr);
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const ModelNode& n = nodes_[i];
        // A parent needs a lower index than its child, because later entries of made are still
        // null. A later node with parent -1 becomes a sibling of the root.
        Transform* p = n.parent >= 0 ? &made[static_cast<size_t>(n.parent)]->transform() : parent;
        SceneObject& go = world.CreateObject(n.name, p);
        go.transform().SetLocalPosition(n.local.position);
        go.transform().SetLocalRotation(n.local.rotation);
        go.transform().SetLocalScale(n.local.scale);
        if (!n.tag.empty()) go.SetTag(n.tag);
        if (n.mesh) {
            auto& filter = go.AddComponent<MeshFilter>();
            filter.SetSharedMesh(n.mesh);
            if (n.coarseMesh) filter.SetCoarseMesh(n.coarseMesh, n.coarseBelow);
            go.AddComponent<MeshRenderer>().SetSharedMaterial(n.material);
        }
        made[i] = &go;
    }
    // Inactive flags last, so every object was created (and woke) under an active parent first.
    for (size_t i = nodes_.size(); i-- > 0;)
        if (!nodes_[i].active) made[i]->SetActive(false);
    return *made.front();
}

// Coarse meshes are not counted.
int ModelTemplate::vertexCount() const {
    int n = 0;
    for (const ModelNode& node : nodes_)
        if (node.mesh) n += node.mesh->vertexCount();
    return n;
}

}  // namespace af::models
