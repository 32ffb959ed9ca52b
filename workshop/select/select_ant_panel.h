#pragma once
// The ant-hill choice: one floating button per offered hill, over the hill, labelled by the rarity it
// is offered under and by its cost.
//
// The three button templates (Common, Rare, Legendary) are hidden children of the panel; a button is
// made from the interface asset named like its template ("UI/<template name>") under the template's
// parent, since a scene object cannot be copied.
#include <array>
#include <memory>
#include <vector>

#include "framework/ui/ui_base.h"
#include "platform/core/scene_object.h"

namespace af {

class ModelAllData;
struct Sprite;

class SelectAntPanel : public UIBase {
public:
    static constexpr float kDestroyDelaySeconds = 0.5f;

    std::array<Ref<SceneObject>, 3> labelImages;  // Common, Rare, Legendary
    std::shared_ptr<const Sprite> legendarySprite;
    ModelAllData* allData = nullptr;
    std::vector<Ref<SceneObject>> selectImage;  // the buttons of the current showing

    void Init() override;
    void Show() override;
    void Hide() override;
};

}  // namespace af
