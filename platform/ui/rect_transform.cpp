/*
 * Keeps an element's anchored position and its transform in step, and derives its rectangle from
 * the parent's. Sync compares the transform's version and the anchor reference point with those it
 * saved last: a moved transform rewrites the anchored position, a moved reference rewrites the
 * transform. The anchor and pivot setters therefore sync before changing their field, so that a
 * pending outside move is measured against the old reference, and again afterwards to re-place the
 * element. Sizes are not stored; rect() recurses up the parents on each call.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "platform/core/scene_object.h"

namespace af {

RectTransform& RectOf(SceneObject& go) {
    if (auto* r = go.GetComponent<RectTransform>()) return *r;
    return go.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    return p ? p->sceneObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta_;
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        // Stretched anchors add their span: a parent 1000 wide, anchors 0 to 1 and a sizeDelta of
        // -40 give 960.
        size.x += (anchorMax_.x - anchorMin_.x) * pr.width;
        size.y += (anchorMax_.y - anchorMin_.y) * pr.height;
    }
    return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vector2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    // The pivot picks the point within the anchored span: between 100 and 500, a pivot of 0.25
    // gives 200.
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Sync() {
    Transform& t = transform();
    Vector2 ref = AnchorReference();
    if (seenVersion_ == ~0ull) {
        // First sync: the element sits at its anchored position (0, 0 unless set before).
        Vector3 lp = t.localPosition();
        t.SetLocalPosition({ref.x + anchored_.x, ref.y + anchored_.y, lp.z});
    } else if (t.version() != seenVersion_) {
        // Someone moved the transform (a tween, SetPosition): the anchored position follows it.
        Vector3 lp = t.localPosition();
        // Tested before the reference, so if both changed, the outside move wins and the element
        // stays where it was put.
        anchored_ = Vector2{lp.x, lp.y} - ref;
    } else if (ref.x != reference_.x || ref.y != reference_.y) {
        // The parent or the anchors changed: re-place by the anchors.
        Vector3 lp = t.localPosition();
        t.SetLocalPosition({ref.x + anchored_.x, ref.y + anchored_.y, lp.z});
    }
    reference_ = ref;
    // Read after the writes above, or the next Sync would take this placement for an outside move.
    seenVersion_ = t.version();
}

void RectTransform::SyncChain() {
    // Root first, down to this one; recursion instead of a list, so no call allocates.
    if (RectTransform* parent = parentRect()) parent->SyncChain();
    Sync();
}

Vector2 RectTransform::anchoredPosition() {
    SyncChain();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Brings reference_ up to date, which the placement below relies on.
    SyncChain();
    anchored_ = p;
    Transform& t = transform();
    Vector3 lp = t.localPosition();
    t.SetLocalPosition({reference_.x + p.x, reference_.y + p.y, lp.z});
    seenVersion_ = t.version();
}

void RectTransform::SetAnchorMin(Vector2 a) {
    SyncChain();
    anchorMin_ = a;
    Sync();
}

void RectTransform::SetAnchorMax(Vector2 a) {
    SyncChain();
    anchorMax_ = a;
    Sync();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncChain();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(Vector2 p) {
    SyncChain();
    // With equal anchors the reference does not depend on the pivot, so the position stays and the
    // rectangle shifts around it.
    pivot_ = p;
    Sync();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    sizeDelta_ = {};
    SetAnchoredPosition({});
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 span{};
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        span = {(anchorMax_.x - anchorMin_.x) * pr.width, (anchorMax_.y - anchorMin_.y) * pr.height};
    }
    // Negative when the size is smaller than the anchored span.
    sizeDelta_ = size - span;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
    SyncChain();
    Rect r = rect();
    Matrix4x4 m = transform().localToWorldMatrix();
    out[0] = m.MultiplyPoint3x4({r.x, r.y, 0});
    out[1] = m.MultiplyPoint3x4({r.x, r.y + r.height, 0});
    out[2] = m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0});
    out[3] = m.MultiplyPoint3x4({r.x + r.width, r.y, 0});
}

Vector2 RectTransform::ScreenCenter() {
    Vector3 c[4];
    GetWorldCorners(c);
    // The midpoint of opposite corners stays the centre under rotation and scale.
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& outLocal) {
    SyncChain();
    // The interface is seen straight on: solve the screen-plane part of the local-to-world map.
    Matrix4x4 m = transform().localToWorldMatrix();
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
    float det = a * d - b * c;
    // A scale of zero or an edge-on rotation has no inverse; outLocal is then left unwritten.
    if (std::fabs(det) < 1e-9f) return false;
    float px = screen.x - m.at(0, 3), py = screen.y - m.at(1, 3);
    // Applies the inverse of the 2 x 2 part: at scale 2 with the origin at (100, 50), the screen
    // point (140, 70) maps to (20, 10).
    outLocal = {(d * px - b * py) / det, (a * py - c * px) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    Vector2 local;
    if (!ScreenPointToLocal(screen, local)) return false;
    Rect r = rect();
    if (r.width <= 0 || r.height <= 0) return false;
    // Edges count as inside, so a point on the shared edge of two neighbours lies in both.
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace af
