/*
 * Plays out one customer's wish as a small state machine whose state lives in the shared
 * ModelIsShowPanel flags, with the sub-panel objects switched to match. Init binds the buttons
 * and, through Subscribe, the handlers, so it has to run before a press or an answer can arrive.
 * Presses leave as logic centre requests or bus messages, and the answers come back through the
 * handlers, which fill labels and open the next sub-panel. NpcInNeed starts a wish and Finish ends
 * it; answered_ spans the two, so that a press or reward after Finish is ignored until the next
 * wish.
 */
#include "shop/panels/ant_demand_panel.h"

#include <string>

#include "data/model_all_data.h"
#include "data/model_is_show_panel.h"
#include "data/model_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"
#include "shop/day/piece_names.h"

namespace af {
namespace {

// Like SetLabel below, skips a null target, so a layout that leaves a reference unset still runs
// the rest of the panel.
void SetActive(Transform* t, bool on) {
    if (t) t->sceneObject().SetActive(on);
}

void SetLabel(Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

std::string White(std::string_view text) {
    return "<color=#FFFFFF>" + std::string(text) + "</color>";
}

}  // namespace

void AntDemandPanel::Init() {
    UIBase::Init();
    isShowPanel = ModelManager::GetModel<ModelIsShowPanel>();
    // Puts the model at the wish before the first Show, which reads the flags to choose the
    // sub-panel.
    ResetFlags();
    auto on = [](Button* b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    on(yesButton.get(), [this] { YesButton(); });
    on(noButton.get(), [this] { NoButton(); });
    on(selectUpButton.get(), [this] { SelectUpButton(); });
    on(selectDownButton.get(), [this] { SelectDownButton(); });
    on(selectAntArtButton.get(), [this] { SelectAntArtButton(); });
    on(notHaveDemandGetAntButton.get(), [this] { NotDemandGetAntButton(); });
    on(notHaveDemandNextNpcButton.get(), [this] { NotDemandNextNpcButton(); });
    Subscribe(true);
}

void AntDemandPanel::OnDestroy() {
    Subscribe(false);
}

void AntDemandPanel::Subscribe(bool on) {
    // The guard lets each handler be registered once at most, and makes OnDestroy harmless when
    // Init never ran.
    if (on == subscribed_) return;
    subscribed_ = on;
    using P = AntDemandPanel;
    // One list serves both directions. Removal builds its delegate afresh from the same key,
    // object and method, so a handler added here is also removed without a second list to keep in
    // step.
    auto answer = [on](LogicType_Send key, const LogicDelegate_Send& cb) {
        on ? LogicCenter::AddSend(key, cb) : LogicCenter::RemoveSend(key, cb);
    };
    answer(LogicType_Send::NpcInNeed, LogicCenter::Bind(this, &P::NpcInNeed));
    answer(LogicType_Send::IsMeetDemandNpc, LogicCenter::Bind(this, &P::IsMeetDemandNpc));
    answer(LogicType_Send::NotFindDemandAnt, LogicCenter::Bind(this, &P::NotFindDemandAnt));
    answer(LogicType_Send::FindSelectAntCompare, LogicCenter::Bind(this, &P::FindSelectAntCompare));
    auto bus = [on](MsgManagerType key, const MsgCallback& cb) {
        on ? MsgManager::Add(key, cb) : MsgManager::Remove(key, cb);
    };
    bus(MsgManagerType::SelectAntArt, MsgManager::Bind(this, &P::SelectAntArt));
    bus(MsgManagerType::SelectAntData, MsgManager::Bind(this, &P::SelectAntData));
}

// Changes the model only; the objects follow at the next ApplyFlags. The model is looked up again
// if Init found none.
void AntDemandPanel::ResetFlags() {
    if (!isShowPanel) isShowPanel = ModelManager::GetModel<ModelIsShowPanel>();
    if (!isShowPanel) return;
    isShowPanel->isDemandPanel = true;
    isShowPanel->isNotHaveDemandPanel = false;
    isShowPanel->isSelectAntArtPanel = false;
}

// Brings the objects in line with the flags. The stand choice holds back the wish alone: the other
// two sub-panels follow their own flags even while it is open.
void AntDemandPanel::ApplyFlags() {
    if (!isShowPanel) return;
    // The wish comes once the piece stands on its chosen stand.
    waitingForStand_ = Singleton<UIManager>::Instance().IsOpen(PanelName::SelectAntBasePanel);
    SetActive(demandPanel.get(), isShowPanel->isDemandPanel && !waitingForStand_);
    SetActive(notHaveDemandPanel.get(), isShowPanel->isNotHaveDemandPanel);
    SetActive(selectAntArtPanel.get(), isShowPanel->isSelectAntArtPanel);
}

void AntDemandPanel::Show() {
    UIBase::Show();
    ApplyFlags();
}

void AntDemandPanel::Update() {
    // ApplyFlags stores the state it saw, so the objects are switched only in the frame where the
    // stand choice opens or closes, not in every frame.
    if (Singleton<UIManager>::Instance().IsOpen(PanelName::SelectAntBasePanel) != waitingForStand_)
        ApplyFlags();
}

void AntDemandPanel::Hide() {
    getAnt_.Forget();  // a reward arriving once the customer has gone conjures nothing
    UIBase::Hide();
}

// Callers send their message first and call this last, because it resets the flags and closes the
// panel. answered_ stays true until NpcInNeed brings the next wish.
void AntDemandPanel::Finish() {
    answered_ = true;
    getAnt_.Forget();
    ResetFlags();
    Singleton<UIManager>::Instance().CloseUI(PanelName::AntDemandPanel);
}

// ---------------------------------------------------------------------------------------------
// Answers

void AntDemandPanel::NpcInNeed(const std::shared_ptr<NpcInNeedClass>& need) {
    if (!need) return;
    // A new wish is a new customer: its conversation starts at the wish.
    answered_ = false;
    getAnt_.Forget();
    ResetFlags();
    ApplyFlags();
    const auto level = static_cast<int32_t>(need->inNeeds.antArtLevel);
    // Rarity counts from 1 and the sprites from 0: with three sprites, level 3 takes index 2,
    // while 0 or 4 ends here with the old badge kept. A missing image takes the same way out.
    if (level < 1 || level > static_cast<int32_t>(titreSprite.size()) || !titreImage) {
        log::Get("shop")->warn("demand panel: no badge for rarity {}", level);
        return;
    }
    titreImage->SetSprite(titreSprite[static_cast<size_t>(level - 1)]);
    // Must come before the scaling, which multiplies the current size. A badge 100 wide becomes 80
    // for each wish; without the reset it would go 80, then 64, and so on.
    titreImage->SetNativeSize();
    RectTransform& rect = titreImage->rectTransform();
    rect.SetSizeDelta(rect.sizeDelta() * kBadgeScale);
}

// Shows exactly one of the two answers. The text of NO is set in both cases, which does no harm
// while that button is hidden.
void AntDemandPanel::IsMeetDemandNpc(const std::shared_ptr<IsMeetDemandNpcClass>& match) {
    if (!match) return;
    if (yesButton) yesButton->sceneObject().SetActive(match->isAllMeet);
    if (noButton) noButton->sceneObject().SetActive(!match->isAllMeet);
    SetLabel(noButtonText.get(), match->isDataMeet ? "CHECK STOCK" : "I DON'T HAVE IT");
}

// Sets the object and the flag together, so a later ApplyFlags, such as on re-opening, keeps this
// sub-panel up.
void AntDemandPanel::NotFindDemandAnt() {
    SetActive(notHaveDemandPanel.get(), true);
    if (isShowPanel) isShowPanel->isNotHaveDemandPanel = true;
    // Both ends can be drawn. The amount is kept undoubled: a draw of 800 reads "$ 800 X2", and
    // 800 is what NotDemandGetAntButton sends later.
    moneyRandom = world().random().RangeInclusive(kRewardLow, kRewardHigh);
    SetLabel(getAntText.get(),
             "<size=60>GIVE IT!</size>\n<color=#FFEF00>$ " + std::to_string(moneyRandom) + " X2</color>");
}

// The reply to the request made in SelectAntData. A null reply leaves the button as it was, which
// after SelectAntData means locked.
void AntDemandPanel::FindSelectAntCompare(const std::shared_ptr<IsMeetDemandNpcClass>& match) {
    if (match && selectAntArtButton) selectAntArtButton->interactable = match->isAllMeet;
}

void AntDemandPanel::SelectAntArt() {
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->button_pop);
    SetActive(selectAntArtPanel.get(), true);
    if (isShowPanel) isShowPanel->isSelectAntArtPanel = true;
}

// Writes the position and the total as two labels, for example "3" and "/12". The total is read
// from the shop data at each call, and without that model it is "/0".
void AntDemandPanel::AntCount(int32_t count) {
    _antCount = count;
    SetLabel(countText.get(), std::to_string(count));
    int32_t pieces = 0;
    if (auto* data = ModelManager::GetModel<ModelAllData>()) pieces = data->ShopData().ShowAntDataListCount();
    SetLabel(listCountText.get(), std::string("/").append(std::to_string(pieces)));
}

void AntDemandPanel::SelectAntData(const std::shared_ptr<FindSelectAntCompareClass>& p) {
    if (!p) return;
    findSelectAntData = p;
    const ConfigAntHillData& hill = p->showAntData.antHillData;
    SetLabel(colorText.get(), White(MetalList(p->showAntData.antColor)));
    if (std::string rarity = RarityLabel(hill.antArtLevel); !rarity.empty())
        SetLabel(titreText.get(), rarity);
    SetLabel(qualityText.get(), White(ConditionName(hill.condition)));
    SetLabel(estValueText.get(), White("$ " + std::to_string(hill.price)));
    AntCount(p->count);
    // Until the logic centre says whether this piece fits, it cannot be given.
    if (selectAntArtButton) selectAntArtButton->interactable = false;
    // Comes after the lock above because the answer may arrive during the request itself; locking
    // afterwards would overwrite it.
    LogicCenter::Request(LogicType_Receive::FindSelectAntCompare, p);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void AntDemandPanel::YesButton() {
    // answered_ is still false after YES, so it is the isDemandPanel flag, cleared below, that
    // turns away a second press.
    if (answered_ || waitingForStand_ || !isShowPanel || !isShowPanel->isDemandPanel) return;
    LogicCenter::Request(LogicType_Receive::MeetDemandNpc);
    SetActive(demandPanel.get(), false);
    isShowPanel->isDemandPanel = false;
    ButtonFeedback();
}

void AntDemandPanel::NoButton() {
    if (answered_ || waitingForStand_ || !isShowPanel || !isShowPanel->isDemandPanel) return;
    ButtonFeedback();
    // The hand-over to the next sub-panel comes with the answer, so the wish closes first.
    SetActive(demandPanel.get(), false);
    isShowPanel->isDemandPanel = false;
    LogicCenter::Request(LogicType_Receive::NotMeetDemandNpc);
}

// Only announces the step, as SelectDownButton does. The labels keep the old piece until a
// SelectAntData message brings another.
void AntDemandPanel::SelectUpButton() {
    ButtonFeedback();
    MsgManager::Invoke(MsgManagerType::SelectAntDataUp);
}

void AntDemandPanel::SelectDownButton() {
    ButtonFeedback();
    MsgManager::Invoke(MsgManagerType::SelectAntDataDown);
}

void AntDemandPanel::SelectAntArtButton() {
    if (answered_) return;
    ButtonFeedback();
    MsgManager::Invoke(MsgManagerType::SelectAntArtButton);
    Finish();
}

void AntDemandPanel::NotDemandGetAntButton() {
    if (answered_) return;
    ButtonFeedback();
    // The callback runs later, when the panel may be gone, so it holds a reference that it can
    // test instead of relying on this.
    Ref<AntDemandPanel> self = this;
    getAnt_.Ask("GetAnt", [self] {
        // Checked again because the customer can be sent away between the press and the reward.
        if (!self || self->answered_) return;
        const int32_t reward = self->moneyRandom;
        MsgManager::Invoke(MsgManagerType::NotDemandGetNewAnt, reward);
        self->Finish();
    });
}

void AntDemandPanel::NotDemandNextNpcButton() {
    if (answered_) return;
    ButtonFeedback();
    MsgManager::Invoke(MsgManagerType::NotDemandNextNpc);
    Finish();
}

}  // namespace af
