#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials (material i for sub-mesh i;
// our meshes have one sub-mesh, so the first material is the one that counts).
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"

namespace af {

class MeshRenderer final : public Renderer {
public:
    // The filter's mesh, or null.
    Mesh* mesh() const;
    Bounds bounds() const override;
    bool hasContent() const override;
};

}  // namespace af
