/*
 * Owns the cores of free-standing tweens and steps them once per update. Create appends a core to
 * the shared list, Update advances the eligible ones and then sweeps out those finished or taken
 * over by a sequence, and the kill methods act through ordinary handles.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/tween/tween_core.h"

namespace af {

std::shared_ptr<detail::TweenCore> TweenSystem::Create(World& world, bool isSequence) {
    auto c = std::make_shared<detail::TweenCore>();
    c->serial = nextSerial_++;
    c->isSequence = isSequence;
    if (isSequence) c->ease = Ease::Linear;
    c->createdFrame = world.time().frameCount();
    roots_.push_back(c);
    return c;
}

void TweenSystem::Update(World& world) {
    const int64_t frame = world.time().frameCount();
    const float dt = world.time().deltaTime();
    const float udt = world.time().unscaledDeltaTime();
    // Index loop over the tweens that existed when the frame began: callbacks may create more.
    const size_t count = roots_.size();
    for (size_t i = 0; i < count; ++i) {
        // Holds its own reference, because a callback may create a tween and make the vector move
        // its elements.
        std::shared_ptr<detail::TweenCore> c = roots_[i];
        if (c->done || c->nested || c->paused || c->createdFrame >= frame) continue;
        detail::Advance(*c, c->position + static_cast<double>(c->unscaled ? udt : dt));
    }
    // A nested core is dropped here too, as its sequence's item now owns it.
    std::erase_if(roots_, [](const auto& c) { return c->done || c->nested; });
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
    // Copy: completing runs callbacks that may start new tweens.
    auto roots = roots_;
    int n = 0;
    for (auto& c : roots) {
        // Children of a sequence are passed over, so a match on a child's target does not stop it.
        // Testing done here also skips tweens that an earlier callback in this loop already ended.
        if (c->done || c->nested) continue;
        bool match = (c->hasTarget && c->target.get() == &target) || (c->hasLink && c->link.get() == &target);
        if (!match) continue;
        ++n;
        Tween(c).Kill(complete);
    }
    return n;
}

int TweenSystem::KillAll(bool complete) {
    auto roots = roots_;
    int n = 0;
    for (auto& c : roots) {
        if (c->done || c->nested) continue;
        ++n;
        Tween(c).Kill(complete);
    }
    return n;
}

int TweenSystem::activeCount() const {
    // Finished and nested cores stay listed until the next sweep, so they are filtered out here.
    return static_cast<int>(
        std::count_if(roots_.begin(), roots_.end(), [](const auto& c) { return !c->done && !c->nested; }));
}

}  // namespace af
