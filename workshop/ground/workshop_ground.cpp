/*
 * Reads the hills' current positions into a GroundShape, fills new terrain data from it and hands
 * that one object to both the Terrain and its collider, so what is seen and what is touched agree.
 * It then settles the material shared with the digging systems below this object.
 */
#include "workshop/ground/workshop_ground.h"

#include <memory>

#include "burrow/system/burrow_system.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/material.h"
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
        // Only x and z of the hill count; its height is ignored. The values follow the field order
        // of GroundMound.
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
    // One splat look (the renderer's soil, grass, stone and dark-earth layers) for the height field
    // and the dug meshes, so a dig blends into the ground round it.
    if (!terrain->materialTemplate)
        terrain->materialTemplate = std::make_shared<Material>("Yard earth", MaterialKind::Splat);
    // This must come after the template is settled, or the systems would receive a null material.
    // Systems that already have materials keep them.
    for (burrow::BurrowSystem* system : sceneObject().GetComponentsInChildren<burrow::BurrowSystem>(true))
        if (system->Materials.empty()) system->Materials = {terrain->materialTemplate};
}

}  // namespace af
