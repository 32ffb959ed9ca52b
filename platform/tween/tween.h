#pragma once
// Handles to running tweens and sequences.
//
// A handle is a weak reference: it stays safe to use after the tween finished, was killed or its world
// went away; every call on such a handle does nothing and the queries read "not active". Setters
// return the handle, so a tween is configured in one expression:
//
//   Tweens::Move(transform, {0, 2, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([] { ... });
//
// Settings (ease, delay, relative, unscaled, link) only make sense before the tween's first frame;
// changing them later takes effect from the next frame on.
//
// Sequences lay tweens and callbacks out on one timeline (seconds from the sequence's start):
//   Append(t)          t starts where the timeline currently ends
//   Join(t)            t starts with the item added last (Append, Insert, interval or callback)
//   Insert(at, t)      t starts at `at`
//   AppendInterval(s)  the timeline grows by s seconds of nothing
//   AppendCallback(f)  f runs when the timeline reaches its current end
//   InsertCallback(at, f)
// A tween handed to a sequence is driven by it from then on (it no longer runs on its own); it must not
// have started yet. A sequence is locked once it runs: later additions are refused with a log line.
// Items that start at the same time run in the order they were added; a tween ending at time T runs
// its last frame before a callback placed at T.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace af {

namespace detail {
struct TweenCore;
struct TweenStatus;
}  // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core);

    // Refers to a tween that still exists (a finished one may still be kept by its sequence).
    bool valid() const { return !core_.expired(); }
    // Neither finished nor killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Reached its end (by time, Complete or Kill(true)).
    bool IsComplete() const;
    // Seconds of the tween's own timeline (delay excluded); a sequence's is the end of its last item.
    float Duration() const;
    // Seconds since it started, delay included.
    float Elapsed() const;
    const std::string& id() const;

    Tween& SetEase(Ease ease);
    // Seconds to wait before starting (its start value is taken when the wait is over).
    Tween& SetDelay(float seconds);
    // The end value is an offset from the start value instead of an absolute value.
    Tween& SetRelative(bool relative = true);
    // Runs on unscaled time (keeps going while the time scale is 0).
    Tween& SetUnscaled(bool unscaled = true);
    // Stops silently (no OnComplete) once `owner` is destroyed, e.g. the behaviour whose members the
    // callbacks use.
    Tween& SetLink(Object& owner);
    // A name for logs and the sandbox.
    Tween& SetId(std::string id);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    // Stops now. With `complete`, first jumps to the end values and runs the completion callbacks
    // (a sequence runs its remaining callbacks, in order).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }
    bool operator==(const Tween& o) const { return core() == o.core(); }

protected:
    std::weak_ptr<detail::TweenCore> core_;
    std::shared_ptr<const detail::TweenStatus> status_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::TweenCore>& core) : Tween(core) {}

    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float atSeconds, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    // The same settings as a tween, returning the sequence. A sequence's timeline is never eased.
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetUnscaled(bool unscaled = true) {
        Tween::SetUnscaled(unscaled);
        return *this;
    }
    Sequence& SetLink(Object& owner) {
        Tween::SetLink(owner);
        return *this;
    }
    Sequence& SetId(std::string id) {
        Tween::SetId(std::move(id));
        return *this;
    }
    Sequence& OnStart(std::function<void()> fn) {
        Tween::OnStart(std::move(fn));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
};

}  // namespace af
