#pragma once
// Base of the widgets that react to the pointer (buttons, sliders). A widget takes presses only while
// it is interactable, active, enabled and every canvas group above it is interactable. The interface
// system sends it the primary pointer's press, drag and release.
#include "platform/core/object.h"
#include "platform/ui/graphic.h"

namespace af {

class Selectable : public Behaviour {
public:
    bool interactable = true;
    bool IsInteractable() const;
    // Held down by the pointer right now (for the renderer's pressed tint).
    bool pressed() const { return pressed_; }

    // The graphic that shows the pressed look: `target` when set (a face below the widget, so a press
    // animation can scale the face without touching the widget's own transform), else the graphic
    // on this object, if any.
    Ref<Graphic> target;
    Graphic* targetGraphic() const;

    // --- called by the interface system ---
    virtual void OnPointerDown(Vector2 /*screen*/) {}
    virtual void OnDrag(Vector2 /*screen*/) {}
    virtual void OnPointerUp(Vector2 /*screen*/) {}
    // A press and a release over this same widget.
    virtual void OnPointerClick() {}
    void SetPressed(bool p) { pressed_ = p; }

    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace af
