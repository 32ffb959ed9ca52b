#pragma once
// The pins of the pull-the-pin levels. A pin slides `dir` units along one of its own axes once it is
// tapped, then disappears. The four pin behaviours differ only in that axis, read when the level
// starts:
//   Pull_01_Controller: right    Pull_02_Controller: down (minus up)
//   Pull_03_Controller: up       Pull_04_Controller: up
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace af {

class PullController : public Behaviour {
public:
    Vector3 originPosition;
    Vector3 endPosition;
    Vector3 pullDirection;
    float dir = 0.5f;     // how far the pin slides, units
    float speed = 0.05f;  // x 30 per second: 1.5 units per second
    bool isMove = false;  // the pin is sliding

    void Start() override;
    void Update() override;
    // Starts the slide; the direction of the drag does not matter for these pins.
    virtual void PullMove(Vector3 pullDirection);

protected:
    // The pin's own axis it slides along.
    virtual Vector3 SlideAxis() const = 0;
};

class Pull_01_Controller : public PullController {
protected:
    Vector3 SlideAxis() const override;
};
class Pull_02_Controller : public PullController {
protected:
    Vector3 SlideAxis() const override;
};
class Pull_03_Controller : public PullController {
protected:
    Vector3 SlideAxis() const override;
};
class Pull_04_Controller : public PullController {
protected:
    Vector3 SlideAxis() const override;
};

}  // namespace af
