/*
 * Builds a copy by running the original's CopyRecipe, then carries over name, tag, layer and
 * placement; anything else comes from the recipe, not from the original's current state.
 */
#include "platform/core/object_copy.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

SceneObject* InstantiateCopy(SceneObject& original, Transform* parent, std::optional<Vector3> position,
                             std::optional<Quaternion> rotation) {
    const CopyRecipe* recipe = original.GetComponent<CopyRecipe>();
    if (!recipe || !recipe->make) {
        log::Get("copy")->error("copy: {} has no recipe; nothing is made", original.name());
        return nullptr;
    }
    World& world = original.world();
    CopyRecipe::Make make = recipe->make;  // the original may go away while the copy is built
    SceneObject& copy = make(world, parent);
    copy.SetName(original.name());
    copy.SetTag(original.tag());
    copy.SetLayer(original.layer());
    // Position and rotation fall back separately, so giving only one keeps the original's other.
    copy.transform().SetPosition(position.value_or(original.transform().position()));
    copy.transform().SetRotation(rotation.value_or(original.transform().rotation()));
    copy.transform().SetLocalScale(original.transform().localScale());
    // Added only when make did not attach a recipe itself, so the copy can be copied in turn.
    if (!copy.GetComponent<CopyRecipe>()) copy.AddComponent<CopyRecipe>().make = make;
    copy.SetActive(true);
    return &copy;
}

}  // namespace af
