/*
 * Keeps each renderer's material list and the global list of enabled renderers, and works out the
 * mesh renderer's world bounds. Materials start out shared; the first non-const access through
 * material() or materials() swaps in a private copy. The owned_ flags record which slots hold such
 * a copy and must stay the same length as materials_.
 */
#include "platform/render/renderer.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

namespace af {

EnabledRegistry<Renderer>& Renderer::Registry() {
    static EnabledRegistry<Renderer> registry;
    return registry;
}

void Renderer::OnEnable() {
    Registry().Add(this);
}

void Renderer::OnDisable() {
    Registry().Remove(this);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    // New materials count as shared even if this renderer once made them, so the next material()
    // call copies again.
    owned_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        owned_[0] = false;
    }
}

// Once copied, sharedMaterial() returns the private copy too. Replacing slot 0 later can free the
// material behind a reference obtained here.
Material& Renderer::material() {
    if (materials_.empty()) {
        materials_.push_back(std::make_shared<Material>());
        owned_.push_back(true);
    }
    if (!owned_[0]) {
        materials_[0] =
            materials_[0] ? std::make_shared<Material>(*materials_[0]) : std::make_shared<Material>();
        owned_[0] = true;
    }
    return *materials_[0];
}

// Null entries become default materials, but an empty list stays empty, unlike in material().
const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i)
        if (!owned_[i]) {
            materials_[i] =
                materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
            owned_[i] = true;
        }
    return materials_;
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Vector3 c = m.MultiplyPoint3x4(local.center);
    // Extents of a transformed box: sum of the absolute matrix columns scaled by the local extents.
    Vector3 e;
    // A box with extents (2, 1, 0) turned 90 degrees about z gets (1, 2, 0). Without the absolute
    // values, negative matrix entries would shrink the box.
    for (int row = 0; row < 3; ++row)
        e[row] = std::fabs(m.at(row, 0)) * local.extents.x + std::fabs(m.at(row, 1)) * local.extents.y +
                 std::fabs(m.at(row, 2)) * local.extents.z;
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

// Looked up on each call, so a swapped mesh takes effect at once. The pointer is not owning.
Mesh* MeshRenderer::mesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh().get() : nullptr;
}

bool MeshRenderer::hasContent() const {
    Mesh* m = mesh();
    return m && m->vertexCount() > 0 && m->indexCount() > 0;
}

Bounds MeshRenderer::bounds() const {
    Mesh* m = mesh();
    // Only vertices matter here: a mesh with vertices but no indices has real bounds although
    // hasContent() is false.
    if (!m || m->vertexCount() == 0) {
        Bounds b;
        b.center = transform().position();
        return b;
    }
    return TransformBounds(transform().localToWorldMatrix(), m->bounds);
}

}  // namespace af
