#pragma once
// The workshop's diggable ground, laid out from the scene: sits on the object carrying the Terrain
// (and its TerrainCollider) and, when it wakes, gives that terrain fresh height and splat maps with a
// mound under each hill object, and gives the terrain and its digging system (a child) one splat
// material. The terrain's corner is this object's position.
//
// In a scene file:
//   {"type": "WorkshopGround", "resolution": 129, "size": [16, 4, 16], "yardHeight": 1,
//    "hills": ["AntPosition (1)", "AntPosition (2)"], "moundRadius": 0.6, "moundHeight": 0.3}
//
// It must wake before the digging service starts (the service prepares terrains in its Start).
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/math/vector.h"
#include "workshop/ground/ground_shape.h"

namespace af {

class WorkshopGround final : public Behaviour {
public:
    int resolution = 129;
    Vector3 size{16, 4, 16};
    float yardHeight = 1.0f;
    Vector2 yardMin{-3, -2};
    Vector2 yardMax{3, 2.5f};
    std::vector<Transform*> hills;  // each gets a mound centred under it
    float moundRadius = 0.7f;
    float moundHeight = 0.34f;
    float holeRadius = 0.2f;
    float holeDepth = 0.12f;
    float bumpiness = 0.02f;
    int stones = 40;
    int seed = 7;

    // The shape this component lays down (hill positions read now).
    GroundShape Shape() const;
    void Awake() override;
};

}  // namespace af
