#pragma once
// The layout rectangle of an interface element, on top of its object's Transform.
//
// Units are canvas units: the canvas root maps them to screen pixels with its scale factor (the
// canvas is laid out at its reference resolution, 1080 x 1920 by default). Anchors are fractions of
// the parent's rectangle (0,0 bottom-left, 1,1 top-right); the pivot is the fraction of this rectangle
// that sits at the anchored position. With anchorMin == anchorMax the size is sizeDelta; with
// stretched anchors it is the anchored span plus sizeDelta.
//
// The Transform stays the authority for where the element is: the anchored position is kept as a
// view of transform.localPosition (localPosition.xy = anchor reference point + anchoredPosition), so
// a Move or Scale tween on the element's transform moves it on screen, and a change of the parent's
// size re-places it by its anchors. Place elements through this class: on first use the element is
// put at its anchored position (0, 0 unless set), whatever its transform held before. A renderer takes
// GetWorldCorners (screen pixels).
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/math/math.h"

namespace af {

class RectTransform final : public Component {
public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition();

    void SetAnchorMin(Vector2 a);
    void SetAnchorMax(Vector2 a);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 p);
    void SetSizeDelta(Vector2 s) { sizeDelta_ = s; }
    void SetAnchoredPosition(Vector2 p);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();
    // Sets sizeDelta so that the rectangle gets this size under the current anchors.
    void SetSize(Vector2 size);

    // This rectangle in its own local space: x, y are the bottom-left corner relative to the pivot.
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // The RectTransform of the parent object, or null (a canvas root, or a free element).
    RectTransform* parentRect() const;

    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 out[4]);
    // The centre of the rectangle on screen (where a bot taps it).
    Vector2 ScreenCenter();
    // The screen point lies inside this rectangle as it appears on screen (rotation and scale
    // included; a rectangle scaled to zero contains nothing).
    bool ContainsScreenPoint(Vector2 screen);
    // Screen point to this rectangle's local space (pivot-relative); false if it is degenerate.
    bool ScreenPointToLocal(Vector2 screen, Vector2& outLocal);

    // Brings the transform and the anchored position into agreement (the parent chain first).
    void SyncChain();
    void Sync();

private:
    Vector2 AnchorReference() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchored_;
    Vector2 reference_;             // anchor reference point the transform was last placed against
    uint64_t seenVersion_ = ~0ull;  // transform version when last synced; ~0: never
};

// The element's RectTransform, added if missing.
RectTransform& RectOf(SceneObject& go);

}  // namespace af
