/*
 * Builds the ready-made tweens for moving, scaling, rotating, shaking and plain values, plus
 * sequences and delayed calls. A tween here is a pair of closures: one takes the start value when
 * the delay is over, the other writes the value for a given eased progress. Custom puts such a
 * pair into a core registered with the world's TweenSystem and returns a handle to it. Shakes draw
 * their random path when they are built and only replay it while running.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/tween/tween_core.h"
#include "platform/tween/tween_system.h"

namespace af::Tweens {

Tween Custom(World& world, Object* target, float duration, std::function<void(bool relative)> begin,
             std::function<void(float e)> apply) {
    auto c = world.System<TweenSystem>().Create(world, false);
    c->duration = duration > 0 ? duration : 0;
    // Without a target nothing ties the tween to an object's life, so whatever the closures
    // capture must outlive it, or the caller must use SetLink.
    if (target) {
        c->hasTarget = true;
        c->target = Ref<Object>(target);
    }
    c->begin = std::move(begin);
    c->apply = std::move(apply);
    return Tween(c);
}

Tween Move(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return ValueTween(
        t.world(), &t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, to, duration);
}

Tween LocalMove(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return ValueTween(
        t.world(), &t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, to,
        duration);
}

Tween Scale(Transform& t, Vector3 to, float duration) {
    Transform* p = &t;
    return ValueTween(
        t.world(), &t, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, to,
        duration);
}

Tween Scale(Transform& t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}

namespace {

Tween RotationTween(Transform& t, Quaternion to, float duration, bool local) {
    // The raw pointer is usable because the transform is also the tween's target, which each step
    // tests before it runs these closures.
    Transform* p = &t;
    struct State {
        Quaternion from, end;
    };
    // The two closures are stored separately, so the start and end they exchange sit in shared
    // state; captured by value, each would have its own copy.
    auto st = std::make_shared<State>();
    return Custom(
        t.world(), &t, duration,
        [p, st, to, local](bool relative) {
            st->from = local ? p->localRotation() : p->rotation();
            // The order of the product matters, since quaternion multiplication does not commute.
            // Normalising removes the rounding error of the product.
            st->end = relative ? (to * st->from).normalized() : to;
        },
        [p, st, local](float e) {
            Quaternion q =
                e >= 1.0f ? st->end : Quaternion::SlerpUnclamped(st->from, st->end, e).normalized();
            if (local)
                p->SetLocalRotation(q);
            else
                p->SetRotation(q);
        });
}

}  // namespace

Tween Rotate(Transform& t, Vector3 eulerAngles, float duration) {
    return RotationTween(t, Quaternion::Euler(eulerAngles), duration, false);
}
Tween Rotate(Transform& t, Quaternion to, float duration) {
    // Normalised because the interpolation works on unit rotations and the end value is written to
    // the transform as given.
    return RotationTween(t, to.normalized(), duration, false);
}
Tween LocalRotate(Transform& t, Vector3 eulerAngles, float duration) {
    return RotationTween(t, Quaternion::Euler(eulerAngles), duration, true);
}
Tween LocalRotate(Transform& t, Quaternion to, float duration) {
    return RotationTween(t, to.normalized(), duration, true);
}

namespace {
// Components and scene objects are animated in their own world; any other object falls back to the
// current one.
World& WorldOf(Object& o) {
    if (auto* c = dynamic_cast<Component*>(&o)) return c->world();
    if (auto* g = dynamic_cast<SceneObject*>(&o)) return g->world();
    return World::Current();
}
}  // namespace

Tween To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
    return ValueTween(WorldOf(target), &target, std::move(getter), std::move(setter), to, duration);
}

// Has no target, so the getter and setter must stay callable until the tween ends, unless SetLink
// stops it earlier.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return ValueTween(World::Current(), nullptr, std::move(getter), std::move(setter), to, duration);
}

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The end is settled only when the tween starts, because SetRelative can be called after this
    // returns. From 2 to 3 ends at 3, or at 5 if relative.
    auto end = std::make_shared<float>(to);
    return Custom(
        World::Current(), nullptr, duration,
        [end, from, to](bool relative) { *end = relative ? from + to : to; },
        [end, from, onValue](float e) {
            if (onValue) onValue(e >= 1.0f ? *end : Mix(from, *end, e));
        });
}

// --- shakes ---

namespace {

Vector3 RandomDirection(Random& r) {
    // Rejection sampling keeps the direction uniform over the sphere.
    for (int i = 0; i < 16; ++i) {
        Vector3 v{r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)};
        float m = v.sqrMagnitude();
        // Points outside the unit ball are rejected, as the cube's corners would favour the
        // diagonals, and so are points too near zero to divide by their length. About 52% of draws
        // pass, so all 16 fail roughly seven times in a million; up is used then.
        if (m > 1e-4f && m <= 1.0f) return v / std::sqrt(m);
    }
    return Vector3::up();
}

// Offsets of the shake's turning points: the first and the last are zero, so it starts and ends at rest.
std::vector<Vector3> ShakePoints(Random& r, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    // Counts the segments between turning points: vibrato 10 over 0.5 seconds gives 5 segments and
    // 6 points. At least two segments are needed to have a point between the resting ends.
    int shakes = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> points(static_cast<size_t>(shakes) + 1);
    Vector3 dir = RandomDirection(r);
    for (int i = 1; i < shakes; ++i) {
        if (i > 1) {
            float angle = r.Range(-randomness, randomness);
            // Reverses the last direction, then turns it by the random angle about a random axis.
            // With randomness 0 the shake runs back and forth along one line.
            dir = (Quaternion::AngleAxis(angle, RandomDirection(r)) * -dir).normalized();
        }
        // With 5 segments the fading amplitudes are 0.8, 0.6, 0.4 and 0.2.
        float amplitude = fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
        points[static_cast<size_t>(i)] = Vector3::Scale(dir, strength) * amplitude;
    }
    return points;
}

Vector3 SampleShake(const std::vector<Vector3>& points, float e) {
    float segs = static_cast<float>(points.size() - 1);
    float x = Mathf::Clamp01(e) * segs;
    // With 6 points, progress 0.5 gives x = 2.5, halfway between points 2 and 3. At progress 1, x
    // is 5 and the index is held at 4, so the blend reaches the last point without reading past
    // it. Needs at least two points.
    size_t i = std::min(static_cast<size_t>(x), points.size() - 2);
    return Mix(points[i], points[i + 1], x - static_cast<float>(i));
}

}  // namespace

Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    Transform* p = &t;
    auto points = std::make_shared<std::vector<Vector3>>(
        ShakePoints(t.world().random(), duration, strength, vibrato, randomness, fadeOut));
    // The Euler angles are the base the offsets are added to; the quaternion restores the start
    // rotation exactly, without a round trip through angles.
    struct State {
        Quaternion start;
        Vector3 startEuler;
    };
    auto st = std::make_shared<State>();
    Tween tw = Custom(
        t.world(), &t, duration,
        [p, st](bool) {
            st->start = p->localRotation();
            st->startEuler = p->localEulerAngles();
        },
        [p, st, points](float e) {
            if (e >= 1.0f)
                p->SetLocalRotation(st->start);
            else
                p->SetLocalRotation(Quaternion::Euler(st->startEuler + SampleShake(*points, e)));
        });
    // Replaces the default OutQuad, which would crowd the shakes into the beginning and stretch
    // the last ones.
    tw.SetEase(Ease::Linear);
    return tw;
}

Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    Transform* p = &t;
    auto points = std::make_shared<std::vector<Vector3>>(
        ShakePoints(t.world().random(), duration, strength, vibrato, randomness, fadeOut));
    auto start = std::make_shared<Vector3>();
    Tween tw = Custom(
        t.world(), &t, duration, [p, start](bool) { *start = p->localPosition(); },
        [p, start, points](float e) {
            // Each frame writes start plus offset, so errors do not build up, but other changes to
            // the local position during the shake are overwritten.
            p->SetLocalPosition(e >= 1.0f ? *start : *start + SampleShake(*points, e));
        });
    tw.SetEase(Ease::Linear);
    return tw;
}

// --- sequences ---

af::Sequence Sequence(World& world) {
    // Inside this namespace the function's name hides the class, hence the qualified af::Sequence.
    return af::Sequence(world.System<TweenSystem>().Create(world, true));
}

af::Sequence Sequence() {
    return Sequence(World::Current());
}

af::Sequence DelayedCall(float delay, std::function<void()> fn) {
    af::Sequence s = Sequence();
    // The interval moves the timeline's end to the delay and the callback is placed there: a delay
    // of 2 calls it at 2 seconds. A delay of zero or less calls it on the sequence's first step.
    s.AppendInterval(delay).AppendCallback(std::move(fn));
    return s;
}

int Kill(const Object& target, bool complete) {
    // Searches the current world only; without a world or a tween system in it the count is 0.
    World* w = World::CurrentOrNull();
    if (!w) return 0;
    TweenSystem* s = w->FindSystem<TweenSystem>();
    return s ? s->KillTweensOf(target, complete) : 0;
}

}  // namespace af::Tweens
