#pragma once
// Which object is under a screen point, for the developer overlay (F1): the topmost widget that
// takes pointer input, else the nearest 3D object along the main camera's ray (a collider the
// physics world hits, or the triangles of a shown mesh, whichever is nearer). Reads the world only:
// it adds no system and changes nothing a game reads.
#include <string>

#include "platform/math/vector.h"

namespace af {
class World;
class SceneObject;
}  // namespace af

namespace af::sdl {

// Null when nothing is there.
SceneObject* ObjectUnderPoint(World& world, Vector2 screen);
// "Root/Child/Object" from the scene root down (the form World::Find takes).
std::string ObjectPath(const SceneObject& object);

}  // namespace af::sdl
