/*
 * Compares the total of applied digs with the total the last rebuild was started for, and starts
 * an asynchronous rebuild when they differ and the timing allows. The completion callback clears
 * updating_, which lets Update start the next one.
 */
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
    // Digs already applied count as seen, because the snapshot has just been taken; only later
    // ones cause a rebuild.
    seen_ = lastApplied_ = AppliedDigs();
}

uint64_t DugGroundNavigation::AppliedDigs() const {
    uint64_t n = 0;
    if (!nav_) return n;
    for (const auto& system : nav_->burrowSystems)
        if (system) n += system->modificationsApplied;
    return n;
}

void DugGroundNavigation::Update() {
    const float dt = world().time().deltaTime();
    sinceStart_ += dt;
    if (!nav_) return;
    const uint64_t applied = AppliedDigs();
    if (applied != lastApplied_) {
        lastApplied_ = applied;
        sinceDig_ = 0;
    } else {
        sinceDig_ += dt;
    }
    if (updating_ || applied == seen_ || sinceStart_ < minInterval) return;
    // While the finger keeps digging, wait for a pause (the rebuild competes with the dig's own jobs
    // for the cores), but never longer than maxWait.
    if (sinceDig_ < settleSeconds && sinceStart_ < maxWait) return;
    // Recorded before the rebuild starts, so digs landing while it runs leave the totals unequal
    // and lead to another.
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
