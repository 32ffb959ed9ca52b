#pragma once
// A pulse on a button that hints which answer to give: the button grows to 1.15 and shrinks back to
// 1, again and again, at `speed` scale units per second (about 0.52 s per half-cycle at 0.5). Added
// at run time to the button's object; removing it puts the button back at scale 1.
#include "platform/core/component.h"

namespace af {

class ButtonFlashesScript : public Behaviour {
public:
    static constexpr float kUpScale = 1.15f;

    float speed = 0.5f;
    bool isUpScale = true;  // growing; false while shrinking

    void Update() override;
    void OnDestroy() override;
};

}  // namespace af
