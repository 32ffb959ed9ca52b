#pragma once
// A customer on the way out: the figure walks to its exit and is removed once it is there (or after
// a while, if the exit cannot be reached), so a long day does not fill the street with figures.
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace af {

class LeavingCustomer : public Behaviour {
public:
    static constexpr float kGoneDistance = 0.3f;
    static constexpr float kMaxSeconds = 20.0f;

    Vector3 exit;
    bool walking = false;  // set once the figure has been sent to `exit`

    void Update() override;

private:
    float seconds_ = 0;
};

}  // namespace af
