#pragma once
// Builders for the game's tweens. Each returns a handle (platform/tween/tween.h) and starts running on
// the next frame; the default ease is Ease::OutQuad. A tween on a transform or another object stops
// silently, without OnComplete, once that object is destroyed.
//
//   Tweens::Move(t, {0, 5, 0}, 1).SetRelative();                 // up by 5 over 1 s
//   Tweens::Scale(button.transform(), 0, 0.5f);
//   Sequence s = Tweens::Sequence();
//   s.Append(Tweens::LocalRotate(crucible, {110, 0, 0}, 1))
//    .InsertCallback(0.3f, [this] { StartStream(); })
//    .AppendInterval(0.5f)
//    .AppendCallback([this] { Next(); });
//   s.SetLink(*this);                                            // dies with this behaviour
//
// Values are taken from the target when the tween starts (after its delay, or when its sequence
// reaches it), so a tween placed later in a sequence starts from wherever the earlier ones left off.
// Image fill, colour and canvas-group alpha tweens are in platform/ui/ui_tweens.h.
#include <functional>
#include <memory>

#include "platform/core/world.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"

namespace af::Tweens {

Tween Move(Transform& t, Vector3 to, float duration);
Tween LocalMove(Transform& t, Vector3 to, float duration);
// To a rotation given as Euler angles in degrees (Z, X, Y order), along the shortest way.
Tween Rotate(Transform& t, Vector3 eulerAngles, float duration);
Tween Rotate(Transform& t, Quaternion to, float duration);
Tween LocalRotate(Transform& t, Vector3 eulerAngles, float duration);
Tween LocalRotate(Transform& t, Quaternion to, float duration);
// Local scale.
Tween Scale(Transform& t, Vector3 to, float duration);
Tween Scale(Transform& t, float to, float duration);

// A float reached through a getter and a setter. With a target object, the tween stops silently once
// it is destroyed (the getter and setter are never called after that).
Tween To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
// A float from `from` to `to`, handed to `onValue` each frame.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);

// A camera's field of view, for any camera type with fieldOfView()/SetFieldOfView(float) or a public
// float member `fieldOfView`.
template <class Camera>
Tween FieldOfView(Camera& camera, float to, float duration) {
    Camera* c = &camera;
    if constexpr (requires { c->SetFieldOfView(1.0f); }) {
        return To(
            camera, [c] { return static_cast<float>(c->fieldOfView()); },
            [c](float v) { c->SetFieldOfView(v); }, to, duration);
    } else {
        return To(
            camera, [c] { return static_cast<float>(c->fieldOfView); }, [c](float v) { c->fieldOfView = v; },
            to, duration);
    }
}

// Shakes the local rotation around its start and ends exactly on it. `strength` is the largest offset
// in degrees per axis; `vibrato` the shakes per second; `randomness` (0..180 degrees) how far each
// shake's direction may stray from the reverse of the previous one; with `fadeOut` the shakes shrink
// to nothing by the end. Draws from the world's random generator. Linear unless eased otherwise.
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
// The same on the local position (strength in units).
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

af::Sequence Sequence();
af::Sequence Sequence(World& world);
// Runs `fn` once `delay` seconds have passed (a sequence with an interval and a callback).
af::Sequence DelayedCall(float delay, std::function<void()> fn);

// Stops the free-standing tweens whose target or link is `target`. Returns how many.
int Kill(const Object& target, bool complete = false);

// --- building blocks (for tween builders of other modules) ---

// A tween on `target` (may be null) that calls `begin` when it starts and `apply(e)` every frame with the
// eased progress e (exactly 1 on the last frame).
Tween Custom(World& world, Object* target, float duration, std::function<void(bool relative)> begin,
             std::function<void(float e)> apply);

template <class V>
V Mix(const V& a, const V& b, float t) {
    return a * (1.0f - t) + b * t;  // exact at t = 0 and t = 1
}

// A value tween: reads the start with `get` when it begins, writes blends with `set`.
template <class V, class Get, class Set>
Tween ValueTween(World& world, Object* target, Get get, Set set, V to, float duration) {
    struct State {
        V from{}, end{};
    };
    auto st = std::make_shared<State>();
    return Custom(
        world, target, duration,
        [st, get, to](bool relative) {
            st->from = get();
            st->end = relative ? st->from + to : to;
        },
        [st, set](float e) { set(e >= 1.0f ? st->end : Mix(st->from, st->end, e)); });
}

}  // namespace af::Tweens
