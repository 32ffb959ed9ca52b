#pragma once
// Simple lit shapes for the shop's stand-in models (until the model kit's pieces take their asset
// paths): boxes and upright cylinders with normals, and one-call objects that show them.
#include <memory>
#include <string>

#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/mesh/mesh.h"

namespace af {

class SceneObject;
class Transform;
class World;

namespace shop_art {

// A box of `size` around its origin, flat-shaded (normals per face).
std::shared_ptr<Mesh> Box(Vector3 size);
// An upright cylinder (y axis) of `radius` and `height`, base at y = 0, `sides` around; with
// topRadius != radius it tapers (a cone when 0).
// Vertices carry `color` (drawn when the renderer has no material of its own).
std::shared_ptr<Mesh> Cylinder(float radius, float height, int sides = 16, float topRadius = -1,
                               Color color = Color::white());

// A lit object showing `mesh` in `color` under `parent`, at local `position`.
SceneObject& Shape(World& world, const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                   Color color, Vector3 position = {});

}  // namespace shop_art
}  // namespace af
