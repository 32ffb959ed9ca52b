#include "workshop/ground/dug_ground_navigation.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

void DugGroundNavigation::Start() {
    nav_ = sceneObject().GetComponent<burrow::BurrowNavMeshRuntime>();
    if (!nav_) {
        log::Get("workshop")
            ->error("\"{}\" has no navigation rebuilder; ants keep the undug paths", sceneObject().name());
        return;
    }
    nav_->CollectNavMeshSources();
    seen_ = AppliedDigs();
}

uint64_t DugGroundNavigation::AppliedDigs() const {
    uint64_t n = 0;
    if (!nav_) return n;
    for (const auto& system : nav_->burrowSystems)
        if (system) n += system->modificationsApplied;
    return n;
}

void DugGroundNavigation::Update() {
    sinceStart_ += world().time().deltaTime();
    if (!nav_ || updating_ || sinceStart_ < minInterval) return;
    const uint64_t applied = AppliedDigs();
    if (applied == seen_) return;
    seen_ = applied;
    updating_ = true;
    sinceStart_ = 0;
    ++rebuilds_;
    Ref<DugGroundNavigation> self(this);
    nav_->UpdateNavMeshAsync([self] {
        if (self) self->updating_ = false;
    });
}

}  // namespace af
