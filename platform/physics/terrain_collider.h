#pragma once
// The collider of a height-field terrain: its surface as a grid of triangles, with the cells of the
// hole map left open (rays, overlaps and bodies pass through holes as soon as they are cut). Added to
// an object with a Terrain it takes that terrain's data. The terrain's corner is the object's
// position; its scale is not applied (terrain sizes come from the data).
//
// Heights are copied when the collider is built: call Refresh() after changing them. Holes are read
// live from the data.
#include <memory>

#include "platform/physics/collider.h"
#include "platform/terrain/terrain_data.h"

namespace af {

class TerrainCollider final : public Collider {
public:
    Kind kind() const override { return Kind::Terrain; }
    // The data collided with (the Terrain's on the same object unless set).
    const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<TerrainData> data);
    void Refresh() { ShapeChanged(); }
    // Whether the world point lies over an open hole cell of the terrain.
    bool IsHoleAt(Vector3 world) const;

    Bounds bounds() const override;
    void Awake() override;

private:
    std::shared_ptr<TerrainData> data_;
};

}  // namespace af
