/*
 * Places a pressable button over its hill, prices it, and turns a press into a payment or a
 * rewarded advertisement followed by the SelectAntNest message. Init sets up position, picture,
 * listener and cost, and leaves the price in money. OnClick later reads that price, the level and
 * the key, so Init has to run before a press can do its work.
 */
#include "workshop/select/select_ant_button_item.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "workshop/select/select_ant_cost.h"

namespace af {

// Viewport coordinates run from 0 to 1 from the lower left, so half the resolution is taken off to
// put the origin in the centre. At 1080 x 1920, a viewport point of (0.75, 0.5) gives (810 - 540,
// 960 - 960) = (270, 0).
Vector3 SelectAntButtonItem::WorldToUI(const Canvas& scaler, const Camera& camera, Vector3 pos) {
    const Vector3 v = camera.WorldToViewportPoint(pos);
    const Vector2 r = scaler.referenceResolution;
    return {r.x * v.x - r.x * 0.5f, r.y * v.y - r.y * 0.5f, 0};
}

void SelectAntButtonItem::Init(std::string hillKey, AntArtLevel level,
                               std::shared_ptr<const Sprite> legendarySprite) {
    key = std::move(hillKey);
    level_ = level;
    allData = ModelManager::GetModel<ModelAllData>();
    // Over its hill, wherever the choice camera shows it.
    SceneObject* hills = world().Find("AntPositionBase");
    Transform* hill = hills ? hills->transform().Find(key) : nullptr;
    Camera* camera = Camera::main();
    // The reference resolution sits on the interface root's canvas, above "UIManagerCanvas".
    Canvas* scaler = nullptr;
    // The walk begins at _canvas itself and stops at the first Canvas it meets; a further Canvas
    // in between would change the reference resolution and shift the buttons.
    for (Transform* t = Singleton<UIManager>::Instance()._canvas.get(); t && !scaler; t = t->parent())
        scaler = t->sceneObject().GetComponent<Canvas>();
    if (hill && camera && scaler) {
        if (auto* rect = sceneObject().GetComponent<RectTransform>()) {
            // Floating above the hill, so the mound and its hole stay in sight under the button.
            const Vector3 at = WorldToUI(*scaler, *camera, hill->position() + Vector3{0, kFloatHeight, 0});
            rect->SetAnchoredPosition({at.x, at.y});
        }
    } else {
        log::Get("workshop")->warn("ant-hill button \"{}\" cannot find its hill or canvas", key);
    }
    // Taken before the sprite is moved into the image: afterwards the pointer is null, and the
    // cost below would treat a commission as an ordinary hill.
    const bool special = legendarySprite != nullptr;
    if (special)
        if (Transform* picture = transform().Find("Image/Image"))
            if (auto* image = picture->sceneObject().GetComponent<Image>()) {
                image->SetSprite(std::move(legendarySprite));
                // The native size comes from the sprite, so it is set after the swap.
                image->SetNativeSize();
            }
    if (Transform* press = transform().Find("Button"))
        if (auto* button = press->sceneObject().GetComponent<Button>()) {
            // The listener holds a Ref, so a click arriving after the button is destroyed does
            // nothing. Each Init adds another listener, so call it once per button.
            Ref<SelectAntButtonItem> self = this;
            button->onClick.AddListener([self] {
                if (self) self->OnClick();
            });
        }
    const ConfigMainData* main = allData ? &allData->MainData() : nullptr;
    // Without a model the day and the money count as 0, which makes a Common or Rare hill free.
    const SelectAntCost cost =
        SelectAntButtonCost(level, main ? main->day : 0, main ? main->money : 0, special);
    money = cost.money;
    if (!cost.label.empty())
        if (Transform* press = transform().Find("Button"))
            // The cost label is the press's text, however deep the button's face nests it.
            if (auto* text = press->sceneObject().GetComponentInChildren<Text>(true))
                text->SetText(cost.label);
}

void SelectAntButtonItem::OnClick() {
    ButtonFeedback();
    if (!allData) return;
    if (level_ == AntArtLevel::Legendary) {
        GameManager* gm = GameManager::I();
        if (!gm) return;
        // The callback takes the model pointer and a copy of the key instead of the button, so the
        // reward still counts if the button is gone when the advertisement ends.
        ModelAllData* data = allData;
        std::string hill = key;
        // Declining or failing the advertisement leaves the choice open.
        gm->ShowRewardedAd(
            [data, hill] {
                data->MainData().isSelectAD = true;
                MsgManager::Invoke(MsgManagerType::SelectAntNest, hill);
                if (GameManager* g = GameManager::I()) g->StartTimeInterstitial();
            },
            "SelectAntNest");
        return;
    }
    ConfigMainData& main = allData->MainData();
    // Checked again because the balance may have changed since Init set the price. A free hill has
    // money 0: it skips the payment and goes straight to the choice.
    if (main.money < money) return;  // the money no longer suffices
    if (money != 0) {
        main.money -= money;
        MsgManager::Invoke(MsgManagerType::ShowMoney);
    }
    MsgManager::Invoke(MsgManagerType::SelectAntNest, key);
}

}  // namespace af
