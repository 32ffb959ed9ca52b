#pragma once
// Copies of objects that are already in a scene (an effect template, a trap template, an ant
// template). An object can be copied when it knows how it was made: prefab instances and objects
// read from scene files carry a CopyRecipe on their root that makes the same object again. The copy
// is made under `parent` (null: a root of the active scene) and placed at the original's world pose
// unless a pose is given; it is active whatever the original's state.
//
//   SceneObject* fx = InstantiateCopy(*world.Find("FX_Death_Red"), nullptr, ant.position(), {});
//   world.Destroy(*fx, 5);
//
// An object without a recipe is not copied: the call logs "copy: <name> has no recipe" and yields
// null, so a template built in code must be a prefab to be copied.
#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"

namespace af {

class CopyRecipe final : public Component {
public:
    using Make = std::function<SceneObject&(World& world, Transform* parent)>;
    Make make;
};

SceneObject* InstantiateCopy(SceneObject& original, Transform* parent = nullptr,
                             std::optional<Vector3> position = std::nullopt,
                             std::optional<Quaternion> rotation = std::nullopt);

}  // namespace af
