#pragma once
// The workshop has no state machine of its own: the current step is whichever step component exists.
// A step lives on its named scene object ("Smelt", "SelectAnt", "Pouring", "Excavate", "Rinse",
// "Welding", "Measure"); when it ends it adds the next step and removes itself, and its bus
// subscriptions go with it (it drops them in OnDestroy).
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

// Adds step T to the scene object `objectName`. Null (logged) when the scene lacks the object, so a
// broken scene file stops the chain visibly instead of crashing.
template <class T>
T* AddWorkshopStep(World& world, std::string_view objectName) {
    SceneObject* go = world.FindIncludingInactive(objectName);
    if (!go) {
        log::Get("workshop")->error("workshop step object \"{}\" is missing", objectName);
        return nullptr;
    }
    return &go->AddComponent<T>();
}

// Hands over from `current` to step Next on `objectName`, then removes `current`.
template <class Next, class Current>
Next* HandOverWorkshopStep(Current& current, std::string_view objectName) {
    World& world = current.world();
    Next* next = AddWorkshopStep<Next>(world, objectName);
    world.Destroy(current);
    return next;
}

}  // namespace af
