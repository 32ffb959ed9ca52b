#pragma once
// What every drawn thing has: materials, an enabled flag, shadow flags and lightmap fields, and world
// bounds. MeshRenderer draws the MeshFilter of its object; other renderers (skinned meshes, sprites)
// derive from Renderer too, so level-of-detail groups and the window backend handle them alike.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/enabled_registry.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "platform/render/material.h"

namespace af {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
public:
    // The materials as shared with other renderers (entries may be null).
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material (made on first use; a renderer without material
    // gets a new default one). Changing it affects this renderer only.
    Material& material();
    // Own copies of all materials.
    const std::vector<std::shared_ptr<Material>>& materials();

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    // Baked lightmap (-1: none) and where this object's texels sit in it: (scale x, scale y, offset x,
    // offset y). The real-time pair is the same for the real-time global illumination map.
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    int realtimeLightmapIndex = -1;
    Vector4 realtimeLightmapScaleOffset{1, 1, 0, 0};

    // World-space box around what is drawn (the zero box at the object when nothing is).
    virtual Bounds bounds() const = 0;
    // Whether there is anything to draw at all (a mesh with triangles, a sprite ...).
    virtual bool hasContent() const = 0;

    // Every enabled renderer of every world, in enabling order: what the window backend draws from.
    // A renderer type that overrides OnEnable or OnDisable calls these too.
    static EnabledRegistry<Renderer>& Registry();
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // material i is this renderer's own copy
};

// The world box around a local box under a transform matrix (the 8 corners, transformed).
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

}  // namespace af
