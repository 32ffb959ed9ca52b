/*
 * Shows a number received over the message bus and moves its label to follow a point in the 3D
 * scene. Init subscribes to one message for the number and one for the point, and OnDestroy drops
 * both, so the label keeps updating independently of Show and Hide, which only report the round's
 * progress.
 */
#include "minigames/step/scene_food_panel.h"

#include <string>

#include "framework/bus/msg_manager.h"
#include "minigames/common/minigame_progress.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace af {
void Scene_FoodPanel::Init() {
    UIBase::Init();
    MsgManager::Add(MsgManagerType::SceneFoodText, MsgManager::Bind(this, &Scene_FoodPanel::SceneFoodText));
    MsgManager::Add(MsgManagerType::SceneFoodTransform,
                    MsgManager::Bind(this, &Scene_FoodPanel::SceneFoodTransform));
    registered_ = true;
}

void Scene_FoodPanel::Show() {
    UIBase::Show();
    ReportMinigameProgress(sdk::ProgressionStatus::Start, kProgressionName);
}

void Scene_FoodPanel::Hide() {
    UIBase::Hide();
    ReportMinigameProgress(sdk::ProgressionStatus::Complete, kProgressionName);
}

void Scene_FoodPanel::OnDestroy() {
    // Without a completed Init there is nothing to remove; clearing the flag afterwards makes a
    // second call harmless.
    if (!registered_) return;
    MsgManager::Remove(MsgManagerType::SceneFoodText,
                       MsgManager::Bind(this, &Scene_FoodPanel::SceneFoodText));
    MsgManager::Remove(MsgManagerType::SceneFoodTransform,
                       MsgManager::Bind(this, &Scene_FoodPanel::SceneFoodTransform));
    registered_ = false;
}

void Scene_FoodPanel::SceneFoodText(int count) {
    if (Text* t = numberText.get()) t->SetText(std::to_string(count));
}

// Converts world to viewport to canvas units. The viewport runs from 0 to 1 from the lower left
// corner, while the result is measured from the canvas centre, so the label must be anchored
// there. At 1080 x 1920 the viewport point (0.75, 0.25) becomes (810 - 540, 480 - 960) = (270,
// -480), and (0.5, 0.5) becomes (0, 0).
void Scene_FoodPanel::SceneFoodTransform(Vector3 worldPoint) {
    Camera* camera = Camera::main();
    Text* label = numberText.get();
    if (!camera || !label) return;
    const Vector3 v = camera->WorldToViewportPoint(worldPoint);
    // The scaler's reference resolution: on "UIManagerCanvas" when it has its own, else the root's.
    Vector2 reference{1080, 1920};
    Transform& root = transform().root();
    const Transform* manager = root.Find("UIManagerCanvas");
    const Canvas* scaler = manager ? manager->sceneObject().GetComponent<Canvas>() : nullptr;
    // If neither object has a Canvas, the 1080 x 1920 default above stays in use.
    if (!scaler) scaler = root.sceneObject().GetComponent<Canvas>();
    if (scaler) reference = scaler->referenceResolution;
    label->rectTransform().SetAnchoredPosition(
        {reference.x * v.x - reference.x / 2, reference.y * v.y - reference.y / 2});
}

}  // namespace af
