#include "workshop/ground/workshop_ground.h"

#include <memory>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/terrain_collider.h"
#include "platform/terrain/terrain.h"

namespace af {

GroundShape WorkshopGround::Shape() const {
    GroundShape s;
    s.resolution = resolution;
    s.size = size;
    s.origin = transform().position();
    s.yardHeight = yardHeight;
    s.yardMin = yardMin;
    s.yardMax = yardMax;
    s.bumpiness = bumpiness;
    s.seed = static_cast<uint64_t>(seed);
    s.stones = stones;
    for (const Transform* hill : hills) {
        if (!hill) continue;
        const Vector3 p = hill->position();
        s.mounds.push_back({{p.x, p.z}, moundRadius, moundHeight, holeRadius, holeDepth});
    }
    return s;
}

void WorkshopGround::Awake() {
    Terrain* terrain = sceneObject().GetComponent<Terrain>();
    if (!terrain) {
        log::Get("workshop")->error("the ground \"{}\" has no terrain to shape", sceneObject().name());
        return;
    }
    auto data = std::make_shared<TerrainData>();
    FillGround(Shape(), *data);
    terrain->terrainData = data;
    if (auto* collider = sceneObject().GetComponent<TerrainCollider>()) collider->SetTerrainData(data);
}

}  // namespace af
