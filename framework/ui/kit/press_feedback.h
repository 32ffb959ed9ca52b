#pragma once
// The feel of a kit button: while it is held its face shrinks to 0.95 (and the renderer darkens it);
// on release the face springs back with a quick overshoot (about 1.03 at 0.12 s) and settles on 1
// within 0.45 s. It scales the face below the button, not the button itself, so a panel's own tweens
// on the button (growing in, a hint pulse) and the press never fight over one transform. Runs on
// unscaled time, so it feels the same while the game is slowed or paused.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace af {

class PressFeedback final : public Behaviour {
public:
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kPressSeconds = 0.06f;    // to reach the pressed scale
    static constexpr float kReleaseSeconds = 0.45f;  // spring back, then exactly 1

    // The transform that shrinks (the button's "Face").
    Ref<Transform> face;

    // The face's current press scale (1 at rest).
    float scale() const { return scale_; }

    void Update() override;
    void OnDisable() override;

private:
    void Apply();

    float scale_ = 1;
    float from_ = 1;           // the scale when the release began
    float sinceRelease_ = -1;  // seconds since the release; <0 when not springing back
};

}  // namespace af
