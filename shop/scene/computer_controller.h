#pragma once
// The small computer screen on the counter: the piece at hand with its rarity badge, condition and
// estimate. When the customer's offer arrives the estimate turns green if the offer beats it (and
// the accept button pulses) or red otherwise (the bargain button pulses).
#include <memory>
#include <string>
#include <vector>

#include "data/show_ant_data.h"
#include "framework/logic/logic_types.h"
#include "platform/assets/sprite.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace af {

class ComputerController : public Behaviour {
public:
    // --- set in the scene ---
    Ref<SceneObject> showBase;                               // shown while a piece is at the counter
    Ref<Image> titreSpriteRenderer;                          // the rarity badge
    std::vector<std::shared_ptr<const Sprite>> titreSprite;  // badges by rarity - 1
    Ref<Text> quality;
    Ref<Text> price;
    // --- state ---
    std::string qualityString;  // kept for the scene contract; not read
    std::string priceString;    // the estimate as decimal text
    ShowAntData npcCheckOutData;

    void Awake() override;
    void OnDestroy() override;

    void RefreshComputerData(const std::shared_ptr<RefreshComputerDataClass>& data);
    void CheckOutPanel_OfferPrice(int32_t offer);
    void NpcClosedTrade(const std::shared_ptr<NpcClosedTradeClass>& data);
    void IsMeetDemandNpc(const std::shared_ptr<IsMeetDemandNpcClass>& data);

private:
    void Subscribe(bool on);
    bool subscribed_ = false;
};

}  // namespace af
