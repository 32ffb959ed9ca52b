/*
 * Ray and sphere searches over the Bullet world as it stands. None of them calls Sync, so poses
 * and shapes changed since the last one are not seen unless the caller runs it first.
 */
#pragma once
// Query functions over the Bullet world (physics .cpp files only).
#include <vector>

#include "platform/core/layers.h"
#include "platform/physics/internal/bullet_world.h"
#include "platform/physics/physics_world.h"

namespace af::physics_detail {

bool Raycast(Impl& impl, const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
             bool hitTriggers);
std::vector<RaycastHit> RaycastAll(Impl& impl, const Ray& ray, float maxDistance, LayerMask mask,
                                   bool hitTriggers);
std::vector<Collider*> OverlapSphere(Impl& impl, Vector3 center, float radius, LayerMask mask,
                                     bool hitTriggers);

}  // namespace af::physics_detail
