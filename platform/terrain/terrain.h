#pragma once
// The scene object of a height-field terrain: its data and its links to the terrains beside it.
// Neighbour links are checked handles, so a destroyed neighbour reads as absent.
//
//   auto& terrain = object.AddComponent<af::Terrain>();
//   terrain.terrainData = std::make_shared<af::TerrainData>();
//   terrain.SetNeighbors(left, top, right, bottom);   // left = -x, right = +x, bottom = -z, top = +z
//   terrain.materialTemplate = splatMaterial;          // how it is drawn; shared with the dug meshes
#include <memory>

#include "platform/core/component.h"
#include "platform/core/enabled_registry.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/terrain/terrain_data.h"

namespace af {

class Terrain : public Behaviour {
public:
    std::shared_ptr<TerrainData> terrainData;
    // The splat material the surface is drawn with (its layers and tint), the same one the voxel
    // meshes dug out of this terrain use, so both blend alike. Null: the renderer's default layers.
    std::shared_ptr<Material> materialTemplate;

    Ref<Terrain> leftNeighbor;
    Ref<Terrain> rightNeighbor;
    Ref<Terrain> topNeighbor;
    Ref<Terrain> bottomNeighbor;

    void SetNeighbors(Terrain* left, Terrain* top, Terrain* right, Terrain* bottom) {
        leftNeighbor = left;
        topNeighbor = top;
        rightNeighbor = right;
        bottomNeighbor = bottom;
    }

    // World position of the terrain's origin corner.
    Vector3 GetPosition() const;
    // Height in world units of the terrain surface under a world point (0 without data).
    float SampleHeight(Vector3 worldPosition) const;

    // Every enabled terrain of every world, in enabling order (what the window backend draws).
    static EnabledRegistry<Terrain>& Registry();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace af
