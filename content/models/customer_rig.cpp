/*
 * Poses a customer figure by adding small procedural offsets to the rest pose of its active look.
 * Each pose picks the first active look among the children, records a new rest pose when that look
 * changes, then eases the layer weights toward the animator's flags and state. Sines scaled by
 * those weights give the joint angles. The arms have to be posed before the hand anchor, whose
 * place is read from them.
 */
#include "content/models/customer_rig.h"

#include <algorithm>
#include <cmath>

#include "content/models/customer_figure.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"

namespace af::models {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kStepsPerSecond = 1.9f;  // walk cycles per second at full walk weight

// Moves w by the fraction dt * rate of the remaining gap, capped at 1 so a long frame lands on the
// target and does not overshoot. At rate 8, a step of 0.05 s closes 0.4 of the gap and a step of
// 0.2 s closes it fully.
float Approach(float w, float target, float dt, float rate) {
    return w + (target - w) * std::min(1.0f, dt * rate);
}

// 0 -> 1 -> 0 over a one-shot state, so a nod or shake starts and ends at rest.
float Envelope(float time, float length) {
    const float u = std::clamp(time / length, 0.0f, 1.0f);
    return std::sin(kPi * u);
}

}  // namespace

void CustomerRig::LateUpdate() {
    Pose(static_cast<float>(world().time().time()), world().time().deltaTime());
}

void CustomerRig::Bind(int look) {
    look_ = look;
    rest_ = {};
    if (look < 0) return;
    const Transform* l = transform().GetChild(look);
    // The names must stay in the order of the Joint enum, because j indexes both. A name that is
    // not found leaves an empty ref, which the set lambda in Pose skips.
    const char* names[kJointCount] = {kJointBody, kJointHead, kJointArmL, kJointArmR, kJointLegL, kJointLegR};
    for (int j = 0; j < kJointCount; ++j) {
        Transform* t = l->FindDeep(names[j]);
        rest_[static_cast<size_t>(j)] = {Ref<Transform>(t), t ? t->localPosition() : Vector3{},
                                         t ? t->localRotation() : Quaternion::identity()};
    }
    hand_ = Ref<Transform>(transform().Find(kHandPositionName));
}

void CustomerRig::Pose(float t, float dt) {
    int look = -1;
    const int looks = std::min(transform().childCount(), kCustomerLookCount);
    for (int i = 0; i < looks && look < 0; ++i)
        if (transform().GetChild(i)->sceneObject().activeSelf()) look = i;
    if (look != look_) Bind(look);
    if (look < 0) return;

    const Animator* anim = GetComponent<Animator>();
    const std::string empty;
    const std::string& state = anim ? anim->currentStateName() : empty;
    const float stateTime = anim ? anim->stateTime() : 0;
    const bool walking = anim && (anim->GetBool("Walk") || state == "Walk");
    walk_ = Approach(walk_, walking ? 1.0f : 0.0f, dt, 8);
    carry_ = Approach(carry_, anim && anim->GetBool("Carry") ? 1.0f : 0.0f, dt, 7);
    idle_ = Approach(idle_, !anim || anim->GetBool("IsIdle") ? 1.0f : 0.0f, dt, 4);
    // The phase still runs at 0.3 of full speed while the figure stands. That stays invisible
    // because both uses of sin(walkPhase_) are scaled by walk_.
    walkPhase_ += dt * 2 * kPi * kStepsPerSecond * (0.3f + 0.7f * walk_);
    if (walkPhase_ > 2 * kPi) walkPhase_ -= 2 * kPi;

    const float talk = state == "Talking" ? Envelope(stateTime, 1.2f) : 0.0f;
    const float no = state == "No" ? Envelope(stateTime, 1.2f) : 0.0f;
    const float nod = 16.0f * std::sin(stateTime * 2 * kPi * 2.2f) * talk;
    const float shake = 32.0f * std::sin(stateTime * 2 * kPi * 2.6f) * no;
    const float s = std::sin(walkPhase_) * walk_;
    const float still = 1.0f - walk_;
    const float sway = std::sin(t * 1.35f) * still * (0.6f + 0.4f * idle_);

    auto set = [&](int j, Vector3 offset, Vector3 euler) {
        Rest& r = rest_[static_cast<size_t>(j)];
        if (Transform* tr = r.joint.get()) {
            // Offsets go onto the stored rest values, not onto the joint's current ones, so they
            // do not add up from frame to frame.
            tr->SetLocalPosition(r.position + offset);
            tr->SetLocalRotation(r.rotation * Quaternion::Euler(euler));
        }
    };
    const float bob = std::fabs(std::sin(walkPhase_)) * 0.07f * walk_ + 0.012f * std::sin(t * 2.4f) * still +
                      0.03f * std::fabs(std::sin(stateTime * 2 * kPi * 2.2f)) * talk;
    set(kBody, {0, bob, 0}, {6 * walk_ + 3 * talk, 7 * s, 5 * s + 3.5f * sway});
    set(kHead, {},
        {nod - 4 * walk_ + 4 * std::sin(t * 0.8f) * still, shake + 12 * std::sin(t * 0.55f) * still * idle_,
         -2.5f * sway});
    set(kLegL, {}, {-30 * s, 0, 0});
    set(kLegR, {}, {30 * s, 0, 0});
    const float free = 1.0f - carry_;
    const float armsOut = 22 * no * free;
    set(kArmL, {}, {26 * s * free - 88 * carry_ + 3 * sway, 0, 24 * carry_ - armsOut - 2 * still});
    set(kArmR, {}, {-26 * s * free - 88 * carry_ - 3 * sway, 0, -24 * carry_ + armsOut + 2 * still});

    // The carried piece sits just above the hands, between them.
    Transform* armL = rest_[kArmL].joint.get();
    Transform* armR = rest_[kArmR].joint.get();
    if (Transform* hand = hand_.get(); hand && armL && armR) {
        const Transform* hl = armL->GetChild(0);
        const Transform* hr = armR->GetChild(0);
        if (hl && hr) {
            // These are world positions read after the arms have turned, so the midpoint needs
            // converting into the rig's frame.
            const Vector3 mid = (hl->position() + hr->position()) * 0.5f;
            hand->SetLocalPosition(transform().InverseTransformPoint(mid) + Vector3(0, 0.06f, 0.04f));
            hand->SetLocalRotation(Quaternion::identity());
        }
    }
}

}  // namespace af::models
