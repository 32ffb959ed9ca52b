#pragma once
// The scale's digital display: a small screen-space readout that stays over its object (the scale's
// display window) as the camera moves, shown only while that point is in view. The measuring step
// writes the weight into its text ("0.0" until a piece is weighed).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace af {

class Text;

class ScaleLabel : public Behaviour {
public:
    static constexpr const char* kInitialText = "0.0";

    // The readout's text; null before Awake.
    Text* text() const { return text_.get(); }

    void Awake() override;
    void LateUpdate() override;

private:
    Ref<Text> text_;
    Ref<SceneObject> plate_;
};

}  // namespace af
