#pragma once
// Fades and gates a whole subtree: its alpha multiplies into every graphic below it, `interactable`
// false makes every button and slider below it ignore presses, `blocksRaycasts` false lets the pointer
// through to whatever lies behind (and to the 3D world). Nested groups combine (alphas multiply, flags
// must all be true) up to a group with ignoreParentGroups.
#include "platform/core/component.h"

namespace af {

class CanvasGroup final : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

private:
    float alpha_ = 1;
};

// The combined effect of the groups above (and on) an object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const SceneObject& go);

}  // namespace af
