#pragma once
// Pauses the workshop while the window is in the background. Losing focus ends every touch (the
// input system does that), and from then on no game time passes: camera flights, pours, the
// digging and rinsing timers, the scale and the weld sequence all wait where they are, and the
// physics does not step. When focus comes back the time scale is what it was before, so a step
// carries on exactly from where it stopped.
//
// Steps that read the pointer should treat a touch that ended on the frame focus went away as cut
// off, not as a release (TouchCutOff), the way buttons do not click then.
#include "platform/core/component.h"

namespace af {

class WorkshopFocusPause : public Behaviour {
public:
    bool paused() const { return paused_; }

    // True on the frame the window lost focus: the touches that end now were cut off, not lifted.
    static bool TouchCutOff();

    void Update() override;
    void OnDestroy() override;

private:
    void Resume();

    bool paused_ = false;
    float scaleBefore_ = 1;
};

}  // namespace af
