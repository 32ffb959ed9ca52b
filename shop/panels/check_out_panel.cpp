/*
 * Shows an offer, takes one answer to it and later shows how the trade ended. Bus messages fill
 * the bubble and the closing line, while the buttons send the player's choice on. An answer first
 * removes the pulse, then shrinks the bubble and buttons in PopOut, and only when that ends does
 * it close the panel and pass control on. Show clears the latches that limit the presses, so each
 * opening allows one answer and one hand-over.
 */
#include "shop/panels/check_out_panel.h"

#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "shop/panels/button_flashes_script.h"
#include "shop/panels/closing_lines.h"
#include "shop/panels/money_text.h"

namespace af {

void CheckOutPanel::Init() {
    UIBase::Init();
    Subscribe(true);
    if (acceptButton) acceptButton->onClick.AddListener([this] { AcceptButton(); });
    if (bargainButton) bargainButton->onClick.AddListener([this] { BargainButton(); });
    if (hereyouGO) hereyouGO->onClick.AddListener([this] { HereyouGo(); });
}

void CheckOutPanel::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    auto apply = [on](MsgManagerType key, const MsgCallback& cb) {
        on ? MsgManager::Add(key, cb) : MsgManager::Remove(key, cb);
    };
    apply(MsgManagerType::CheckOutPanel_OfferPrice,
          MsgManager::Bind(this, &CheckOutPanel::CheckOutPanel_OfferPrice));
    apply(MsgManagerType::CheckOutPanel_OfferText,
          MsgManager::Bind(this, &CheckOutPanel::CheckOutPanel_OfferText));
    apply(MsgManagerType::ClosedTradeSell, MsgManager::Bind(this, &CheckOutPanel::ClosedTradeSell));
    apply(MsgManagerType::CheckOutPanelButtonScale,
          MsgManager::Bind(this, &CheckOutPanel::CheckOutPanelButtonScale));
}

void CheckOutPanel::OnDestroy() {
    Subscribe(false);
}

// Puts the offer layout back, so ClosedTradeSell has to be handled after it: Show hides the
// closing line and the deal panel and brings both answers back. The two bubble contents are left
// to CheckOutPanel_OfferText.
void CheckOutPanel::Show() {
    UIBase::Show();
    answering_ = false;
    handedOver_ = false;
    if (acceptButton) acceptButton->sceneObject().SetActive(true);
    if (bargainButton) bargainButton->sceneObject().SetActive(true);
    if (endPanel) endPanel->SetActive(false);
    if (endText) endText->sceneObject().SetActive(false);
    for (Transform* t : {bubbleImage.get(), acceptButton ? &acceptButton->transform() : nullptr,
                         bargainButton ? &bargainButton->transform() : nullptr}) {
        if (!t) continue;
        // A tween still running from an earlier pop would pull against the new one on the same
        // scale.
        Tweens::Kill(*t);
        t->SetLocalScale({0, 0, 0});
        Tweens::Scale(*t, 1.0f, kPopSeconds).SetLink(*this);
    }
}

void CheckOutPanel::Hide() {
    UIBase::Hide();
    Singleton<UIManager>::Instance().CloseUI(PanelName::SaleTitlePanel);
}

// Fills both bubbles, so the price is right whichever one CheckOutPanel_OfferText shows and in
// whatever order the two messages come.
void CheckOutPanel::CheckOutPanel_OfferPrice(int32_t price) {
    const std::string text = "$ " + FormatMoney(price);
    if (moneyText_1) moneyText_1->SetText(text);
    if (moneyText_2) moneyText_2->SetText(text);
}

void CheckOutPanel::CheckOutPanel_OfferText(bool isSecondOffer) {
    if (pleaseItem_1) pleaseItem_1->SetActive(!isSecondOffer);
    if (pleaseItem_2) pleaseItem_2->SetActive(isSecondOffer);
}

void CheckOutPanel::ClosedTradeSell(std::string line) {
    for (SceneObject* go : {pleaseItem_1.get(), pleaseItem_2.get()})
        if (go) go->SetActive(false);
    if (acceptButton) acceptButton->sceneObject().SetActive(false);
    if (bargainButton) bargainButton->sceneObject().SetActive(false);
    RemovePulse();
    if (endText) {
        endText->sceneObject().SetActive(true);
        endText->SetText(line);
    }
    if (endPanel) endPanel->SetActive(closing_lines::IsDealLine(line));
}

void CheckOutPanel::CheckOutPanelButtonScale(bool isAccept) {
    Button* target = isAccept ? acceptButton.get() : bargainButton.get();
    if (!target) return;
    buttonFlashes = &target->sceneObject().AddComponent<ButtonFlashesScript>();
}

// Destroying the component also puts the button back at scale 1, through its OnDestroy.
void CheckOutPanel::RemovePulse() {
    if (ButtonFlashesScript* pulse = buttonFlashes.get()) world().Destroy(*pulse);
    buttonFlashes.Reset();
}

void CheckOutPanel::PopOut(std::function<void()> then) {
    Sequence s = Tweens::Sequence();
    bool first = true;
    for (Transform* t : {bubbleImage.get(), acceptButton ? &acceptButton->transform() : nullptr,
                         bargainButton ? &bargainButton->transform() : nullptr}) {
        if (!t) continue;
        Tweens::Kill(*t);
        Tween shrink = Tweens::Scale(*t, 0.0f, kPopSeconds);
        // The first shrink is appended and the others join it, so all run side by side. Three
        // appended in a row would last 1.5 s, and the callback at 0.5 s would come after the first
        // alone.
        first ? s.Append(shrink) : s.Join(shrink);
        first = false;
    }
    // The answer goes out when the pop-out ends, 0.5 s after the press.
    s.InsertCallback(kPopSeconds, std::move(then)).SetLink(*this);
}

void CheckOutPanel::AcceptButton() {
    if (answering_) return;
    answering_ = true;
    ButtonFeedback();
    // The pulse writes the button's scale in every frame, so it has to go before PopOut starts to
    // shrink the same button.
    RemovePulse();
    PopOut([] {
        // Closes before asking, because the decided trade opens this panel again for the closing
        // line; a close after the request could shut that new opening.
        Singleton<UIManager>::Instance().CloseUI(PanelName::CheckOutPanel);
        LogicCenter::Request(LogicType_Receive::AcceptOfferPrice);
    });
}

void CheckOutPanel::BargainButton() {
    if (answering_) return;
    answering_ = true;
    ButtonFeedback();
    RemovePulse();
    PopOut([] {
        UIManager& ui = Singleton<UIManager>::Instance();
        ui.OpenUI(PanelName::InputPricePanel);
        ui.CloseUI(PanelName::CheckOutPanel);
    });
}

void CheckOutPanel::HereyouGo() {
    // One hand-over per deal: the deal panel stays up until the scene closes the panel.
    if (handedOver_) return;
    handedOver_ = true;
    ButtonFeedback();
    MsgManager::Invoke(MsgManagerType::HereyouGo);
}

}  // namespace af
