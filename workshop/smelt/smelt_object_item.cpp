/*
 * Fills one shelf button from its smelt record and answers its press. Init ties the button to a
 * record by index and draws the picture, the lock and the price. OnClick sends an open item's
 * record out as SelectSmeltItem, while a locked one asks for a rewarded advertisement whose
 * callback runs Unlock.
 */
#include "workshop/smelt/smelt_object_item.h"

#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/ui_kit.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace af {
namespace {

// A missing slot or Image is passed over silently; only a picture that cannot be set is logged.
void ShowPicture(Transform* slot, const std::string& path) {
    Image* image = slot ? slot->sceneObject().GetComponent<Image>() : nullptr;
    if (image && !kit::SetSprite(*image, path)) log::Get("workshop")->warn("no picture {}", path);
}

}  // namespace

void SmeltObjectItem::Init(size_t id) {
    // An index into smeltObjects, not a lasting identifier: it is looked up again on each press,
    // so the order of the records must not change while the button is in use.
    ID = id;
    if (!_allData) _allData = ModelManager::GetModel<ModelAllData>();
    if (!itemSelectBurron) itemSelectBurron = sceneObject().GetComponent<Button>();
    // Init may run again to refresh the button; the flag keeps a press from being handled twice.
    if (!listening_ && itemSelectBurron) {
        listening_ = true;
        Ref<SmeltObjectItem> self = this;
        itemSelectBurron->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
    if (!_allData || ID >= _allData->SmeltData().smeltObjects.size()) return;
    const SmeltObjectData& record = _allData->SmeltData().smeltObjects[ID];
    isLock = record.isLock;
    const std::string picture = kit::SmeltPicturePath(record.smeltObjectName);
    Transform& root = transform();
    if (root.childCount() > 0) ShowPicture(root.GetChild(0), picture);
    // The layout goes by position: child 0 is the picture, child 1 the lock cover, which holds its
    // own picture and then the price. Reordering the children breaks this, and a button without a
    // cover stops here.
    if (root.childCount() < 2) return;
    Transform& lock = *root.GetChild(1);
    if (lock.childCount() > 0) ShowPicture(lock.GetChild(0), picture);
    lock.sceneObject().SetActive(isLock);
    if (lock.childCount() > 1)
        if (auto* price = lock.GetChild(1)->sceneObject().GetComponentInChildren<Text>(true))
            price->SetText("$ " + std::to_string(record.price));
}

void SmeltObjectItem::OnClick() {
    haptics::Haptic(haptics::HapticTypes::MediumImpact);
    if (!_allData || ID >= _allData->SmeltData().smeltObjects.size()) return;
    if (isLock) {
        GameManager* gm = GameManager::I();
        if (!gm) {
            log::Get("workshop")->warn("no game manager to show the unlock advertisement");
            return;
        }
        // The button may be gone when the advertisement ends, so the callback checks it first.
        Ref<SmeltObjectItem> self = this;
        gm->ShowRewardedAd(
            [self] {
                if (self) self->Unlock();
            },
            "UnlockItem");
        return;
    }
    MsgManager::Invoke(MsgManagerType::SelectSmeltItem, _allData->SmeltData().smeltObjects[ID]);
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->general_button);
}

// Runs only from the reward callback, after OnClick has checked the model and the index, and so
// uses both unchecked. Clearing isLock makes the next press a pick.
void SmeltObjectItem::Unlock() {
    isLock = false;
    if (transform().childCount() > 1) transform().GetChild(1)->sceneObject().SetActive(false);
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->new_item_unlock);
    const std::string& name = _allData->SmeltData().smeltObjects[ID].smeltObjectName;
    // The shelf is found even while inactive, and the matching object appears at once instead of
    // at the next ShowShelf.
    if (SceneObject* shelf = world().FindIncludingInactive("SmeltItemObjectBase"))
        if (Transform* object = shelf->transform().Find(name)) object->sceneObject().SetActive(true);
}

}  // namespace af
