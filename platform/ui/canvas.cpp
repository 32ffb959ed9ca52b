/*
 * Fits a root canvas to the screen and folds the canvas groups above an object into one state.
 * Enabling a canvas registers it with the interface system and places it at once; disabling
 * unregisters it. Placement derives the scale first, then the size from it, then the transform,
 * and ends with a Sync so that the rectangle's anchored position agrees with the new transform.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace af {

GroupState EffectiveGroupState(const SceneObject& go) {
    GroupState s;
    for (Transform* t = &go.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->sceneObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha();
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            // This group's own values already count; later groups on the same object and all
            // ancestors are skipped.
            if (g->ignoreParentGroups) return s;
        }
    }
    return s;
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return 1.0f;
    float w = static_cast<float>(Camera::screenWidth()), h = static_cast<float>(Camera::screenHeight());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    // With reference width 1080 and height 1920, a 2160 x 1920 screen has logs 1 and 0, so m = 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->sceneObject().GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform& Canvas::rectTransform() {
    return RectOf(sceneObject());
}

void Canvas::ApplyScreen() {
    if (!isRootCanvas()) return;
    float s = scaleFactor();
    float w = static_cast<float>(Camera::screenWidth()), h = static_cast<float>(Camera::screenHeight());
    RectTransform& rt = rectTransform();
    // Also uses up the rectangle's first sync, which would otherwise overwrite the position set
    // below with the anchored one.
    rt.SetPivot({0.5f, 0.5f});
    // Dividing cancels the transform's scale: 2160 pixels at s = 2 are 1080 units.
    rt.SetSizeDelta({w / s, h / s});
    Transform& t = transform();
    Vector3 want{w * 0.5f, h * 0.5f, 0};
    Vector3 scale{s, s, 1};
    if (!(t.position() == want)) t.SetPosition(want);
    if (!(t.localScale() == scale)) t.SetLocalScale(scale);
    if (!(t.localRotation() == Quaternion::identity())) t.SetLocalRotation(Quaternion::identity());
    rt.Sync();
}

void Canvas::Awake() {
    RectOf(sceneObject());
}

void Canvas::OnEnable() {
    world().System<UISystem>().RegisterCanvas(*this);
    ApplyScreen();
}

void Canvas::OnDisable() {
    if (auto* ui = world().FindSystem<UISystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace af
