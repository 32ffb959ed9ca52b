/*
 * Turns the button's held state into a face scale on each update: a linear shrink while held, a
 * decaying cosine after release, then exactly 1. The sign of sinceRelease_ tells a running spring
 * from rest, and Apply writes the result to the face.
 */
#include "framework/ui/kit/press_feedback.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/selectable.h"

namespace af {
namespace {

// A damped spring from the release scale back to 1: the first swing past 1 comes at pi/omega.
constexpr float kOmega = 26.0f;   // rad/s
constexpr float kDamping = 4.0f;  // 1/s

}  // namespace

void PressFeedback::Update() {
    const float dt = world().time().unscaledDeltaTime();
    const Selectable* widget = sceneObject().GetComponent<Selectable>();
    const bool held = widget && widget->pressed() && widget->IsInteractable();
    if (held) {
        // Cancelling the spring lets a new press shrink from wherever the face is now, even from
        // above 1.
        sinceRelease_ = -1;
        const float step = (1 - kPressedScale) * dt / kPressSeconds;
        scale_ = std::max(kPressedScale, scale_ - step);
    } else if (scale_ != 1 || sinceRelease_ >= 0) {
        if (sinceRelease_ < 0) {
            sinceRelease_ = 0;
            // A quick tap may end before 0.95 is reached, so the spring starts from the current
            // scale to avoid a jump.
            from_ = scale_;
        }
        sinceRelease_ += dt;
        if (sinceRelease_ >= kReleaseSeconds) {
            scale_ = 1;
            sinceRelease_ = -1;
        } else {
            const float t = sinceRelease_;
            scale_ = 1 + (from_ - 1) * std::cos(kOmega * t) * std::exp(-kDamping * t);
        }
    }
    Apply();
}

void PressFeedback::OnDisable() {
    scale_ = 1;
    sinceRelease_ = -1;
    Apply();
}

void PressFeedback::Apply() {
    if (Transform* f = face.get()) f->SetLocalScale({scale_, scale_, 1});
}

}  // namespace af
