/*
 * Stores activation, attachment and enabled changes on the object itself and then passes them to
 * World, which runs the callbacks that follow.
 */
#include "platform/core/scene_object.h"

#include "platform/core/world.h"

namespace af {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->sceneObject().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the flag flips, because OnActiveChanged compares old and new state. Under an
    // inactive parent both are false and no callback runs.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    world_->OnActiveChanged(*this, was);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    // The owner has to be set before World hears of the component: Awake can run inside
    // OnComponentAttached and may already ask for transform() or world().
    c->sceneObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->OnComponentAttached(ref);
}

Transform& Component::transform() const {
    return sceneObject_->transform();
}
World& Component::world() const {
    return sceneObject_->world();
}
const std::string& Component::name() const {
    return sceneObject_->name();
}

void Behaviour::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    world().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !destroying() && sceneObject().activeInHierarchy();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return world().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) {
    world().StopRoutine(id);
}
void Behaviour::StopAllRoutines() {
    world().StopRoutinesOf(*this);
}
bool Behaviour::IsRoutineRunning(RoutineId id) const {
    return world().IsRoutineRunning(id);
}

}  // namespace af
