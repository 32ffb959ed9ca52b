#pragma once
// The counter exchange: the customer's offer in a speech bubble with two answers, accept or bargain,
// and once the trade is decided the customer's closing line, with the hand-over button for a deal.
//
// States: offer shown (bubble and answer buttons grow in over 0.5 s, a pulse hints at one answer) ->
// accept (the logic centre closes the trade) or bargain (the price entry opens) -> trade decided (the
// shop scene re-opens the panel and sends the closing line; for a deal the deal panel with the
// hand-over button stays until the player presses it).
//
// Listens on the bus for CheckOutPanel_OfferPrice (int32 offer), CheckOutPanel_OfferText (bool:
// second offer), ClosedTradeSell (string: closing line) and CheckOutPanelButtonScale (bool: pulse
// the accept button). The references are set by the panel's layout.
#include <cstdint>
#include <string>

#include "framework/ui/ui_base.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace af {

class ButtonFlashesScript;

class CheckOutPanel : public UIBase {
public:
    static constexpr float kPopSeconds = 0.5f;

    // --- layout ---
    Ref<Transform> bubbleImage;     // the speech bubble
    Ref<Text> endText;              // the closing line
    Ref<SceneObject> endPanel;      // the deal panel, holding hereyouGO
    Ref<Text> moneyText_1;          // offer inside the first-offer bubble
    Ref<Text> moneyText_2;          // offer inside the counter-offer bubble
    Ref<SceneObject> pleaseItem_1;  // bubble content of a first offer
    Ref<SceneObject> pleaseItem_2;  // bubble content of a second offer
    Ref<Button> acceptButton;
    Ref<Button> bargainButton;
    Ref<Button> hereyouGO;  // hand the piece over (only reachable while endPanel shows)
    // --- state ---
    Ref<ButtonFlashesScript> buttonFlashes;  // the pulse added last

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnDestroy() override;

    void CheckOutPanel_OfferPrice(int32_t price);
    void CheckOutPanel_OfferText(bool isSecondOffer);
    void ClosedTradeSell(std::string line);
    void CheckOutPanelButtonScale(bool isAccept);

    void AcceptButton();
    void BargainButton();
    void HereyouGo();

private:
    void Subscribe(bool on);
    void RemovePulse();
    // Shrinks the bubble and both answers, then runs `then` after the pop-out.
    void PopOut(std::function<void()> then);

    // An answer was pressed and its pop-out is running: a second press must not answer again.
    bool answering_ = false;
    bool handedOver_ = false;
    bool subscribed_ = false;
};

}  // namespace af
