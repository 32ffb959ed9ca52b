/*
 * Drives the melting step's panel through two phases, with bus messages moving it from one to the
 * next. Init builds the shelf once and subscribes; Show puts the panel back to its opening state
 * on each visit. Messages then update the pick count, hide the shelf and open the gauge, after
 * which Update feeds frame time and the hold state to the gauge, whose angle turns the needle.
 * When the gauge reports its end, the panel closes itself and announces it on the bus. The hold
 * flag set by the pointer messages is shared by the flame, the haptic pulses and the gauge.
 */
#include "workshop/smelt/smelt_panel.h"

#include <algorithm>
#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/bus/msg_manager.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "workshop/smelt/smelt_object_item.h"

namespace af {
namespace {

constexpr const char* kProgressName = "MakeScene_Smelt";

}  // namespace

void SmeltPanel::Init() {
    UIBase::Init();
    Subscribe(true);
    allData = ModelManager::GetModel<ModelAllData>();
    if (!allData || !smeltObjectBase) return;
    const auto& records = allData->SmeltData().smeltObjects;
    // Stopping at the first button that fails keeps smeltObjectItems without gaps, so position i
    // there is record i. Show relies on that when it calls Init(i) again.
    for (size_t i = 0; i < records.size(); ++i) {
        SceneObject* button =
            ResourcesManager::Instantiate(ResourcesType::UI, "Items/SmeltObjectItem", smeltObjectBase.get());
        if (!button) {
            log::Get("workshop")->error("no shelf button \"UI/Items/SmeltObjectItem\"");
            return;
        }
        // Named after its object, so a player script finds "Globe" on the shelf.
        button->SetName(records[i].smeltObjectName);
        PlaceOnShelf(*button, i, records.size());
        auto& item = button->AddComponent<SmeltObjectItem>();
        item.Init(i);
        smeltObjectItems.emplace_back(&item);
    }
}

// Centres the grid on the parent's origin, and centres a short last row by itself. With 10 buttons
// in 4 columns there are 3 rows; index 9 falls in row 2, column 1, of a row holding 2, so x = (1 -
// 0.5) * 230 = 115 and y = (1 - 2) * 260 = -260. The index must be below count, or the unsigned
// subtraction for inRow would wrap.
void SmeltPanel::PlaceOnShelf(SceneObject& button, size_t index, size_t count) const {
    auto* rect = button.GetComponent<RectTransform>();
    if (!rect || columns < 1) return;
    const size_t cols = static_cast<size_t>(columns);
    // Division rounded up, so a partly filled last row still counts: (10 + 3) / 4 = 3.
    const size_t rows = (count + cols - 1) / cols;
    const size_t row = index / cols, col = index % cols;
    const size_t inRow = std::min(cols, count - row * cols);
    const float x = (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * cellSize.x;
    const float y = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * cellSize.y;
    rect->SetAnchoredPosition({x, y});
}

void SmeltPanel::OnDestroy() {
    Subscribe(false);
}

void SmeltPanel::Subscribe(bool on) {
    // Repeating the same request does nothing, so a second Subscribe(true) cannot register the
    // handlers twice.
    if (on == subscribed_) return;
    subscribed_ = on;
    auto apply = [on](MsgManagerType key, const MsgCallback& cb) {
        on ? MsgManager::Add(key, cb) : MsgManager::Remove(key, cb);
    };
    apply(MsgManagerType::SelectSmeltItemCount, MsgManager::Bind(this, &SmeltPanel::SelectSmeltItemCount));
    apply(MsgManagerType::CloseSelectSmeltItem, MsgManager::Bind(this, &SmeltPanel::CloseSelectSmeltItem));
    apply(MsgManagerType::OpenSmeltPanel, MsgManager::Bind(this, &SmeltPanel::OpenSmeltPanel));
    apply(MsgManagerType::SmeltPointerUp, MsgManager::Bind(this, &SmeltPanel::SmeltPointerUp));
    apply(MsgManagerType::SmeltPointerDown, MsgManager::Bind(this, &SmeltPanel::SmeltPointerDown));
}

void SmeltPanel::ObjectCount(int32_t count) {
    objectCount_ = count;
    if (Text* label = objectCountText.get())
        label->SetText(std::to_string(count) + "/" + std::to_string(SmeltPicks::kCount));
}

void SmeltPanel::Show() {
    UIBase::Show();
    if (!allData) allData = ModelManager::GetModel<ModelAllData>();
    ObjectCount(0);
    if (SceneObject* shelf = selectPanel.get()) shelf->SetActive(true);
    if (SceneObject* gauge = smeltPanel.get()) gauge->SetActive(false);
    isPointerRotate = false;
    isSmeltPointerUp = false;
    isShowSmeltPanel = false;
    isPSysPlay = true;
    gauge_.Reset();
    ApplyNeedle();
    // The day's unlock must come before the buttons are initialised below, since they read the
    // lock state from these records.
    if (allData) ApplyDailySmeltUnlock(allData->SmeltData().smeltObjects, allData->MainData().day);
    for (size_t i = 0; i < smeltObjectItems.size(); ++i)
        if (SmeltObjectItem* item = smeltObjectItems[i].get()) item->Init(i);
    FindFlame();
    analytics::Progression(sdk::ProgressionStatus::Start, kProgressName,
                           allData ? allData->ExcavateData().count : 0);
}

// Leaves the flame stopped but ready for the first hold. If the scene object or its holder is
// absent luzi_yan stays null, and the pointer handlers then simply skip the flame.
void SmeltPanel::FindFlame() {
    // The flame belongs to the scene, which is loaded again on every visit; the panel outlives it.
    luzi_yan = nullptr;
    SceneObject* smelt = World::Current().Find("Smelt");
    Transform* holder = smelt ? smelt->transform().Find("luzi_yan") : nullptr;
    if (!holder) return;
    holder->sceneObject().SetActive(true);
    if (holder->childCount() > 0)
        luzi_yan = holder->GetChild(0)->sceneObject().GetComponent<ParticleSystem>();
    if (ParticleSystem* flame = luzi_yan.get()) flame->Stop();
}

void SmeltPanel::Hide() {
    UIBase::Hide();
    analytics::Progression(sdk::ProgressionStatus::Complete, kProgressName,
                           allData ? allData->ExcavateData().count : 0);
}

void SmeltPanel::SelectSmeltItemCount(int32_t count) {
    ObjectCount(count);
}

void SmeltPanel::CloseSelectSmeltItem() {
    // The third pick stays in view a moment as it drops.
    Ref<SceneObject> shelf = selectPanel;
    Tweens::DelayedCall(kShelfHideDelay, [shelf] {
        if (shelf) shelf->SetActive(false);
    }).SetLink(*this);
}

void SmeltPanel::OpenSmeltPanel() {
    if (SceneObject* gauge = smeltPanel.get()) gauge->SetActive(true);
    // A finished gauge refuses to advance, so it is rewound before the flags below let Update run
    // it.
    gauge_.Reset();
    ApplyNeedle();
    isShowSmeltPanel = true;
    isPointerRotate = true;
}

// Starts a hold: the flag set here is what Update passes to the gauge as held. isPSysPlay is true
// while the flame may be started, so repeated messages during one hold do not call Play again.
void SmeltPanel::SmeltPointerUp() {
    isSmeltPointerUp = true;
    if (!isPSysPlay) return;
    isPSysPlay = false;
    if (ParticleSystem* flame = luzi_yan.get()) flame->Play();
}

// Ends the hold, so the needle falls back from the next Update, and makes the flame ready to be
// started again.
void SmeltPanel::SmeltPointerDown() {
    isSmeltPointerUp = false;
    if (ParticleSystem* flame = luzi_yan.get()) flame->Stop();
    isPSysPlay = true;
}

void SmeltPanel::ApplyNeedle() {
    if (Transform* needle = pointer.get()) needle->SetLocalEulerAngles({0, 0, gauge_.angle()});
}

void SmeltPanel::Update() {
    if (!isShowSmeltPanel || !isPointerRotate) return;
    const float dt = world().time().deltaTime();
    if (isSmeltPointerUp) {
        // Counts held time only, and keeps the remainder when the finger lifts. At 0.2 s a pulse
        // there are at most five a second, and never more than one a frame.
        vibrateCD += dt;
        if (vibrateCD >= kPulseSeconds) {
            vibrateCD = 0;
            haptics::Haptic(haptics::HapticTypes::SoftImpact);
        }
    }
    const bool done = gauge_.Advance(dt, isSmeltPointerUp);
    ApplyNeedle();
    if (!done) return;
    // Both flags drop before the panel closes and the message goes out, so later frames return at
    // the top and the end is announced once per opening.
    isShowSmeltPanel = false;
    isPointerRotate = false;
    Singleton<UIManager>::Instance().CloseUI(PanelName::SmeltPanel);
    MsgManager::Invoke(MsgManagerType::SmeltPanelPointer);
}

}  // namespace af
