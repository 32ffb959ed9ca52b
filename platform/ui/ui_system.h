#pragma once
// The interface's per-frame work, reached as world.System<UISystem>():
//   BeginFrame  lays the canvases out for the screen, then hands the primary pointer to the widgets:
//               a press goes to the widget under it, a release over the same widget is a click. This
//               runs before the behaviours' Update, so handlers see the frame's input like everyone.
//   LateUpdate  lays out again, so a renderer walking DrawList() sees this frame's final state.
//
// Hit testing walks the root canvases from the top: the topmost raycastable graphic under a point wins
// (later in hierarchy order = drawn later = on top; higher sortingOrder canvases above lower). A press
// goes to the nearest Button or Slider on that graphic's object or above it; if there is none, the press
// is simply absorbed by the interface. A canvas group with blocksRaycasts false lets the pointer
// through to what lies behind; interactable false keeps the widgets below it from reacting.
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/math/math.h"

namespace af {

class Canvas;
class Graphic;
class Selectable;

// One thing to draw, in draw order.
struct UIDrawItem {
    Graphic* graphic = nullptr;  // an Image or a Text (dynamic_cast to see which)
    Vector3 corners[4];          // screen pixels: bottom-left, top-left, top-right, bottom-right
    Color color;                 // colour with the canvas groups' alpha applied
    int canvasOrder = 0;
};

class UISystem final : public WorldSystem {
public:
    void BeginFrame(World& world) override;
    void LateUpdate(World& world) override;

    // --- canvases (Canvas registers itself while enabled) ---
    void RegisterCanvas(Canvas& c);
    void UnregisterCanvas(Canvas& c);
    // Root canvases in draw order. The list is kept storage, valid until the next call.
    const std::vector<Canvas*>& RootCanvases() const;
    void Layout();

    // --- hit testing ---
    // Raycastable graphics under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screen);
    Graphic* Raycast(Vector2 screen);
    // "Is the pointer over an interface element": something raycastable is under the point.
    bool IsPointerOverUI(Vector2 screen) { return Raycast(screen) != nullptr; }
    // The same for the primary pointer (false when nothing touches the screen).
    bool IsPrimaryPointerOverUI();

    // --- drawing ---
    // Every visible graphic of the enabled canvases, in draw order. Kept storage (a frame's draw
    // allocates nothing once it has grown), valid until the next call.
    const std::vector<UIDrawItem>& DrawList();

    // The widget the primary pointer pressed and still holds, or null.
    Selectable* pressedWidget() const { return pressed_.get(); }

private:
    // Graphics of the enabled root canvases in draw order (kept storage, valid until the next call).
    const std::vector<Graphic*>& Graphics();
    void DispatchPointer(World& world);

    World* world_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;  // in enabling order
    Ref<Selectable> pressed_;
    // Scratch lists reused from frame to frame.
    mutable std::vector<Canvas*> roots_;
    std::vector<Graphic*> graphics_;
    std::vector<UIDrawItem> drawList_;
};

// The widget a hit on `g` goes to: the nearest Selectable on its object or above, or null.
Selectable* HandlerFor(Graphic* g);

}  // namespace af
