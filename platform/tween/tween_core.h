#pragma once
// The state behind a tween handle. Internal to platform/tween (and the tween builders of platform/ui);
// game code uses Tween, Sequence and the Tweens:: builders.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace af::detail {

// Two times closer than this count as equal, so accumulated float frame times (50 x 0.02f is a hair
// under 1) still reach an end or a callback on the frame they are due.
inline constexpr double kTweenTimeEpsilon = 1e-5;

// Outlives the core so a handle still reads "complete" after the system dropped the finished tween.
struct TweenStatus {
    bool done = false;
    bool completed = false;
    float elapsed = 0;
};

struct TweenCore {
    struct Item {
        double at = 0;                     // seconds on the sequence's timeline
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        bool done = false;
    };

    uint64_t serial = 0;
    std::string id;
    bool isSequence = false;

    // --- settings ---
    double duration = 0;  // leaf: its length; sequence: end of its last item
    double delay = 0;
    Ease ease = Ease::OutQuad;
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    // A tween on an object stops silently once that object is gone.
    bool hasTarget = false;
    Ref<Object> target;
    bool hasLink = false;
    Ref<Object> link;

    // Leaf behaviour: `begin` takes the start value (told whether the end value is relative);
    // `apply` writes the value for eased progress e (e == 1 exactly on the last frame).
    std::function<void(bool relative)> begin;
    std::function<void(float e)> apply;
    std::function<void()> onStart, onUpdate, onComplete;

    // --- state ---
    int64_t createdFrame = 0;
    double position = 0;  // seconds since its owner started it, delay included
    bool started = false;
    bool done = false;       // finished or killed: never runs again
    bool completed = false;  // reached its end
    bool nested = false;     // driven by a sequence, not by the system
    bool advancing = false;  // inside its own Advance (callbacks may call Kill)
    bool completeRequested = false;

    // --- sequence ---
    std::vector<Item> items;
    double lastStart = 0;  // where Join places the next tween
    bool locked = false;

    std::shared_ptr<TweenStatus> status = std::make_shared<TweenStatus>();

    double totalLength() const { return delay + duration; }
    void MarkDone(bool reachedEnd) {
        done = true;
        completed = completed || reachedEnd;
        status->done = true;
        status->completed = completed;
        status->elapsed = static_cast<float>(position);
    }
    bool TargetsAlive() const { return (!hasTarget || target) && (!hasLink || link); }
};

// Moves `core` to `position` seconds on its own timeline (delay included). Returns true once the tween
// is done (finished, stopped because its target died, or killed by one of its callbacks). With
// `forceEnd` it finishes now whatever the time.
bool Advance(TweenCore& core, double position, bool forceEnd = false);
// Jumps to the end, running what is left; stops silently if the target is gone.
void CompleteNow(TweenCore& core);

}  // namespace af::detail
