#pragma once
// Runs every free-standing tween and sequence once per frame, after the routines (World::Update phase
// of the systems). Reached as world.System<TweenSystem>(); the Tweens:: builders add to it.
//
// Frame rule: a tween advances on every frame after the one it was created in, by that frame's scaled
// (or, if asked, unscaled) time. A 1 s tween created before frame 1 at 0.02 s per frame reaches its
// end value on frame 50 and its OnComplete runs in that frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween.h"

namespace af {

class TweenSystem final : public WorldSystem {
public:
    // A new free-standing tween core, owned by the system, created in the current frame.
    std::shared_ptr<detail::TweenCore> Create(World& world, bool isSequence);

    void Update(World& world) override;

    // Stops every tween whose target or link is `target`; with `complete`, they jump to their end.
    int KillTweensOf(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    // Free-standing tweens still running (a sequence counts once).
    int activeCount() const;

private:
    std::vector<std::shared_ptr<detail::TweenCore>> roots_;
    uint64_t nextSerial_ = 1;
};

}  // namespace af
