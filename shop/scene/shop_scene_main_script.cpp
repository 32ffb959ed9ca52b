/*
 * Runs the shop scene: it lays out the stored pieces, brings in the customers, and moves camera
 * and pieces through the demand search, the stand choice and the stock view. Panels and the logic
 * centre reach it through the callbacks tied in Subscribe, and it answers with messages and
 * requests. antPositionList holds the slot and antArtTransformList the model for a display key,
 * while a customer's id is its index in npcControllers. Awake subscribes and stores the camera's
 * pose before Start asks for the customers. A closed trade leads through NextCustomers to the next
 * customer or to EndOfDay.
 */
#include "shop/scene/shop_scene_main_script.h"

#include <algorithm>

#include "data/model_all_data.h"
#include "data/model_is_show_panel.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "shop/day/shop_calendar.h"
#include "shop/npc/customer_agent.h"
#include "shop/npc/not_npc.h"
#include "shop/npc/npc_controller.h"
#include "shop/panels/closing_lines.h"
#include "shop/scene/piece_builder.h"
#include "shop/scene/shop_scene_objects.h"
#include "shop/upgrade/up_grade_controller.h"

namespace af {
namespace {

auto Log() {
    return log::Get("shop");
}

// Restarts the effect held as the first child of t. Stopping and clearing first lets a quick
// second step show a fresh burst instead of adding to the old one.
void PlayParticlesUnder(Transform* t) {
    if (!t || t->childCount() == 0) return;
    Transform* fx = t->GetChild(0);
    fx->SetLocalPosition({0, 0, 0});
    if (auto* ps = fx->sceneObject().GetComponent<ParticleSystem>()) {
        ps->Stop(true);
        ps->Clear(true);
        ps->Play(true);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up and shutdown

void ShopSceneMainScript::Awake() {
    LevelBase::Awake();
    for (const char* fx : {shop_objects::kEmojiFailure, shop_objects::kEmojiSuccess})
        if (SceneObject* go = world().Find(fx))
            if (auto* ps = go->GetComponent<ParticleSystem>())
                ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // Must come before the ShopInit request in Start, or an answer sent during that request would
    // find no handler.
    Subscribe(true);
    allData = ModelManager::GetModel<ModelAllData>();
    if (!cameraTransform)
        if (Camera* cam = Camera::main()) cameraTransform = &cam->transform();
    if (cameraTransform) {
        // This pose is where CameraMoveOrigin returns to, so it has to be read before anything
        // moves the camera.
        originPosition = cameraTransform->position();
        originRotate = cameraTransform->eulerAngles();
    }
    if (!GetComponent<UpGradeController>()) sceneObject().AddComponent<UpGradeController>();
    if (GameManager* gm = GameManager::I()) gm->ShowBanner("ShopSceneBannerAD");
    FadePanels(true);
}

void ShopSceneMainScript::Start() {
    allData = ModelManager::GetModel<ModelAllData>();
    if (!allData) return;
    ConfigMainData& main = allData->MainData();
    if (main.sceneName == "ShopScene" && !main.isFirstTime && main.shopCount <= 1) main.day = 1;
    if (SceneObject* go = world().Find(shop_objects::kShowAntTrans)) showAntTrans = &go->transform();
    if (SceneObject* go = world().Find(shop_objects::kShowAntCamera)) showAntCamera = &go->transform();
    // The slots are needed by LayOutDisplay. Nothing stands on them yet, so no piece has to be put
    // back.
    FindAllAntPositionBase(false);
    LayOutDisplay();
    UIManager& ui = Singleton<UIManager>::Instance();
    ui.OpenUI(PanelName::MainPanel);
    if (!main.isFirstTime && !main.IsGamePlay() && main.sceneName != "ShopScene") {
        // The day is over and the workshop is next: only the start-of-day panel and a passer-by.
        ui.OpenUI(PanelName::GamePlayPanel);
        if (SceneObject* npc = ResourcesManager::Instantiate(ResourcesType::Roles, "NPC")) {
            CustomerAgent(*npc);
            npc->AddComponent<NotNPC>();
        }
        // Leaves without the ShopInit request, so no customers are spawned and no trade can start
        // on this branch.
        return;
    }
    LogicCenter::Request(LogicType_Receive::ShopInit);
}

void ShopSceneMainScript::OnDestroy() {
    UIManager& ui = Singleton<UIManager>::Instance();
    for (PanelName p : {PanelName::MainPanel, PanelName::GamePlayPanel, PanelName::AntDemandPanel,
                        PanelName::CheckOutPanel, PanelName::InputPricePanel, PanelName::PayTaxesPanel,
                        PanelName::SaleTitlePanel, PanelName::ShopManagerPanel, PanelName::SpecialNpcPanel,
                        PanelName::StockPanel, PanelName::UpGradePanel, PanelName::SelectAntBasePanel})
        ui.CloseUI(p);
    Subscribe(false);
    if (auto* show = ModelManager::GetModel<ModelIsShowPanel>()) {
        // These flags are held by a model and not by this script, so they are set here for whoever
        // reads them after the scene is gone.
        show->isDemandPanel = true;
        show->isNotHaveDemandPanel = false;
        show->isSelectAntArtPanel = false;
    }
}

void ShopSceneMainScript::Subscribe(bool on) {
    // One list of handlers serves both directions. The guard keeps a second call with the same
    // value from adding them twice, and a handler entered below is removed again without further
    // work.
    if (on == subscribed_) return;
    subscribed_ = on;
    auto answer = [on](LogicType_Send key, const LogicDelegate_Send& cb) {
        on ? LogicCenter::AddSend(key, cb) : LogicCenter::RemoveSend(key, cb);
    };
    answer(LogicType_Send::ShopInit, LogicCenter::Bind(this, &ShopSceneMainScript::ShopInit));
    answer(LogicType_Send::NpcClosedTrade, LogicCenter::Bind(this, &ShopSceneMainScript::NpcClosedTrade));
    answer(LogicType_Send::FindDemandAnt, LogicCenter::Bind(this, &ShopSceneMainScript::FindDemandAnt));
    auto bus = [on](MsgManagerType key, const MsgCallback& cb) {
        on ? MsgManager::Add(key, cb) : MsgManager::Remove(key, cb);
    };
    using S = ShopSceneMainScript;
    bus(MsgManagerType::NotDemandGetNewAnt, MsgManager::Bind(this, &S::NotDemandGetNewAnt));
    bus(MsgManagerType::NotDemandNextNpc, MsgManager::Bind(this, &S::NotDemandNextNpc));
    bus(MsgManagerType::SelectAntArtButton, MsgManager::Bind(this, &S::SelectAntArtButton));
    bus(MsgManagerType::SelectAntDataUp, MsgManager::Bind(this, &S::SelectAntDataUp));
    bus(MsgManagerType::SelectAntDataDown, MsgManager::Bind(this, &S::SelectAntDataDown));
    bus(MsgManagerType::OpenStockPanel, MsgManager::Bind(this, &S::OpenStockPanel));
    bus(MsgManagerType::StockUpButton, MsgManager::Bind(this, &S::StockUpButton));
    bus(MsgManagerType::StockDownButton, MsgManager::Bind(this, &S::StockDownButton));
    bus(MsgManagerType::StockSoldButton, MsgManager::Bind(this, &S::StockSoldButton));
    bus(MsgManagerType::StockCloseButton, MsgManager::Bind(this, &S::StockCloseButton));
    bus(MsgManagerType::HereyouGo, MsgManager::Bind(this, &S::HereyouGo));
    bus(MsgManagerType::ReemplazarAntBase_Next, MsgManager::Bind(this, &S::ReemplazarAntBase_Next));
    bus(MsgManagerType::ReemplazarAntBase_Selset, MsgManager::Bind(this, &S::ReemplazarAntBase_Selset));
}

void ShopSceneMainScript::FadePanels(bool in) {
    UIManager& ui = Singleton<UIManager>::Instance();
    in ? ui.ShowCanvasGroup() : ui.HideCanvasGroup();
}

void ShopSceneMainScript::ShowCounterCard(bool on) {
    // The search includes inactive objects, because this method switches the card off and must be
    // able to find it again.
    if (SceneObject* card = world().FindIncludingInactive(shop_objects::kComputerCanvas)) card->SetActive(on);
}

void ShopSceneMainScript::PlayEffect(const char* path) {
    if (SceneObject* go = world().Find(path))
        if (auto* ps = go->GetComponent<ParticleSystem>()) {
            ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
            ps->Play(true);
        }
}

// ---------------------------------------------------------------------------------------------
// The display

void ShopSceneMainScript::FindAllAntPositionBase(bool isReset) {
    // Slot keys are simply child indexes of the base object, so reordering its children in the
    // scene moves pieces to other slots. With isReset, every recorded piece is also put back on
    // its slot, which returns one that was taken out for viewing.
    antPositionList.clear();
    if (SceneObject* base = world().Find(shop_objects::kAllAntPositionBase)) {
        Transform& t = base->transform();
        for (int i = 0; i < t.childCount(); ++i)
            antPositionList[i] = t.GetChild(i);
    } else {
        Log()->error("ShopScene: no \"{}\"; pieces have nowhere to stand", shop_objects::kAllAntPositionBase);
    }
    if (!isReset) return;
    for (auto& [key, piece] : antArtTransformList)
        if (piece) PlaceOnSlot(key, *piece);
}

void ShopSceneMainScript::PlaceOnSlot(int32_t key, Transform& piece) {
    auto it = antPositionList.find(key);
    if (it == antPositionList.end() || !it->second) {
        Log()->warn("ShopScene: display slot {} does not exist", key);
        return;
    }
    // A tween still running would pull the piece off the slot again. Detaching it next frees it
    // from the camera's hold, so it no longer follows the camera.
    Tweens::Kill(piece);
    piece.SetParent(nullptr);
    piece.SetPosition(it->second->position());
    piece.SetRotation(it->second->rotation());
}

void ShopSceneMainScript::LayOutDisplay() {
    // allData is used unchecked; Start has already returned if it is null. A record whose model
    // cannot be built gets no entry in antArtTransformList.
    for (auto& entry : allData->ShopData().ShowAntDataList()) {
        Transform* piece = MakeStandingPiece(world(), entry.value, "Ant Base 0");
        if (!piece) continue;
        antArtTransformList[entry.key] = piece;
        PlaceOnSlot(entry.key, *piece);
    }
}

Transform* ShopSceneMainScript::GetAntTransform(int32_t key, bool isRemove) {
    auto it = antArtTransformList.find(key);
    Transform* piece = it == antArtTransformList.end() ? nullptr : it->second.get();
    // Remembers the piece for ReemplazarAntBase_Next, which swaps the stand under whatever was
    // fetched last. A failed lookup clears it, so a stand message then changes nothing.
    tempGetAntTransform = piece;
    // Only the entry is removed. The object stays in the scene and is now the caller's to place or
    // hand back through SetAntTransform.
    if (isRemove && it != antArtTransformList.end()) antArtTransformList.erase(it);
    if (!piece) Log()->warn("ShopScene: no piece stands at display key {}", key);
    return piece;
}

// Puts a piece back on the display, either at once or carried there by the camera. The first child
// of the camera is the hold, the point a carried piece is attached to. With isMove false, fun is
// not run for a piece that was placed; with a null ant it runs at once.
void ShopSceneMainScript::SetAntTransform(int32_t key, Transform* ant, std::function<void()> fun,
                                          bool isMove) {
    tempGetAntTransform.Reset();
    if (!ant) {
        if (fun) fun();
        return;
    }
    antArtTransformList.emplace(key, ant);  // a piece already recorded there stays
    // A move needs a camera with a hold. Without one the piece is set down directly, and fun still
    // runs so that the caller's flow goes on.
    if (!isMove || !cameraTransform || cameraTransform->childCount() == 0) {
        PlaceOnSlot(key, *ant);
        if (isMove && fun) fun();
        return;
    }
    auto slotIt = antPositionList.find(key);
    if (slotIt == antPositionList.end() || !slotIt->second) {
        if (fun) fun();
        return;
    }
    FadePanels(false);
    Transform* hold = cameraTransform->GetChild(0);
    Ref<Transform> piece = ant;
    Ref<Transform> slot = slotIt->second;
    Ref<Transform> holdRef = hold;
    Tweens::Kill(*ant);
    Sequence s = Tweens::Sequence();
    // The piece takes 1 s to reach the hold, then rides with the camera for kCameraSettleSeconds
    // before it is set down. The setting down is a separate sequence of 0.3 + 0.2 s that this one
    // does not wait for, so the 0.8 s interval covers it and leaves 0.3 s to spare before the
    // camera turns back.
    s.Append(Tweens::Move(*ant, hold->position(), 1.0f))
        .Join(Tweens::Rotate(*ant, hold->rotation(), 1.0f))
        .AppendCallback([this, piece, holdRef, key] {
            if (piece && holdRef) piece->SetParent(holdRef.get());
            CameraMoveFindAnt(key, [piece] {
                if (piece) piece->SetParent(nullptr);
            });
        })
        .AppendInterval(kCameraSettleSeconds)
        .AppendCallback([piece, slot] {
            if (!piece || !slot) return;
            // The camera's own callback detaches the piece at about the same moment. Doing it here
            // as well means the order of the two does not matter, and a piece still attached would
            // be dragged along by the camera.
            piece->SetParent(nullptr);
            // Keeps the heading while the piece is brought upright just above the slot; it turns
            // to the slot's rotation only during the final 0.1 drop.
            const float yaw = piece->eulerAngles().y;
            Tweens::Sequence()
                .Append(Tweens::Move(*piece, slot->position() + Vector3{0, 0.1f, 0}, 0.3f))
                .Join(Tweens::Rotate(*piece, Vector3{0, yaw, 0}, 0.3f))
                .Append(Tweens::Move(*piece, slot->position(), 0.2f))
                .Join(Tweens::Rotate(*piece, slot->rotation(), 0.2f))
                .SetLink(*piece);
        })
        .AppendInterval(0.3f + 0.5f)
        .AppendCallback([this, fun] {
            CameraMoveOrigin([this, fun] {
                if (fun) fun();
                FadePanels(true);
                ReemplazarAntBase_Next("Ant Base 0");
            });
        })
        .SetLink(*this);
}

bool ShopSceneMainScript::IsHaveAnt() const {
    // True when there are no more pieces than customer entries: 2 pieces and 3 entries give -1.
    // The sizes are made signed first, since an unsigned 2 - 3 would wrap to a huge number.
    return static_cast<int64_t>(antArtTransformList.size()) - static_cast<int64_t>(npcControllers.size()) <=
           0;
}

bool ShopSceneMainScript::GetNpcType() const {
    // Once a demand customer has been seen at queue place 0, the answer stays false. The flag is
    // set inside this const method, so asking the question can change the state.
    if (demandAtCounter_) return false;
    for (const auto& c : npcControllers)
        if (c && c->npcData && c->npcData->npcType == NpcType::Demand && c->tempNpcID == 0) {
            demandAtCounter_ = true;
            return false;
        }
    return true;
}

void ShopSceneMainScript::Update() {
    // A demand customer at the head of the queue keeps the stock view shut for the rest of the
    // visit, even once it has gone.
    if (!demandAtCounter_) GetNpcType();
}

std::vector<int32_t> ShopSceneMainScript::StandingKeysInDisplayOrder() const {
    std::vector<int32_t> keys;
    // The order comes from the stored records, and antListCount is a position in this list counted
    // from 1.
    for (const auto& entry : allData->ShopData().ShowAntDataList())
        keys.push_back(entry.key);
    return keys;
}

// ---------------------------------------------------------------------------------------------
// Camera

void ShopSceneMainScript::CameraMoveFindAnt(int32_t key, std::function<void()> fun) {
    // Every camera move raises this counter, even one that cannot be carried out.
    // ReemplazarAntBase_Selset compares it to learn whether its own move is still the latest.
    ++cameraMoves_;
    SceneObject* pose = world().Find(shop_objects::kMainCameraAntPosition);
    auto slot = antPositionList.find(key);
    if (!cameraTransform || !pose || slot == antPositionList.end() || !slot->second) {
        if (fun) fun();
        return;
    }
    Vector3 target = pose->transform().position();
    // The camera keeps the x of the scene's viewing pose and takes height and depth from the slot:
    // a slot at y 1.0 puts it at 1.422.
    target.y = slot->second->position().y + 0.422f;
    target.z = slot->second->position().z;
    Tweens::Kill(*cameraTransform);
    Tweens::Move(*cameraTransform, target, kCameraSeconds).SetLink(*this);
    Tweens::Rotate(*cameraTransform, pose->transform().rotation(), 0.7f).SetLink(*this);
    // The callback runs on its own timer and not at the end of the tweens, so kCameraSettleSeconds
    // decides when the next step begins.
    Tweens::DelayedCall(kCameraSettleSeconds, std::move(fun)).SetLink(*this);
}

void ShopSceneMainScript::CameraMoveOrigin(std::function<void()> fun) {
    ++cameraMoves_;
    if (!cameraTransform) {
        // Without a camera the callback runs before this method returns, so callers must have
        // their state ready before the call.
        if (fun) fun();
        return;
    }
    Tweens::Kill(*cameraTransform);
    Tweens::Move(*cameraTransform, originPosition, kCameraSeconds).SetLink(*this);
    Tweens::Rotate(*cameraTransform, originRotate, kCameraSeconds).SetLink(*this);
    Tweens::DelayedCall(kCameraSettleSeconds, [fun] {
        if (fun) fun();
    }).SetLink(*this);
}

// Unlike the other two moves this one takes no callback; its callers start their own delayed call
// beside it.
void ShopSceneMainScript::MoveCameraTo(Transform* pose, float seconds) {
    ++cameraMoves_;
    if (!cameraTransform || !pose) return;
    Tweens::Kill(*cameraTransform);
    Tweens::Move(*cameraTransform, pose->position(), seconds).SetLink(*this);
    Tweens::Rotate(*cameraTransform, pose->rotation(), seconds).SetLink(*this);
}

// ---------------------------------------------------------------------------------------------
// The day

NpcController* ShopSceneMainScript::Customer(int32_t id) const {
    // Ids outside the list give null, which covers the -1 used when no trade is recorded. An entry
    // inside the list may be empty too, so callers check the result in either case.
    if (id < 0 || id >= static_cast<int32_t>(npcControllers.size())) return nullptr;
    return npcControllers[static_cast<size_t>(id)].get();
}

void ShopSceneMainScript::SpawnCustomer(const std::shared_ptr<NpcData>& data, int32_t id, Vector3 at) {
    SceneObject* figure = ResourcesManager::Instantiate(ResourcesType::Roles, "NPC");
    if (!figure) {
        Log()->error("ShopScene: no customer figure Roles/NPC; customer {} stays away", id);
        // The empty entry keeps ids and indexes in step: if customer 1 has no figure, customer 2
        // must still be found at index 2.
        npcControllers.emplace_back();
        return;
    }
    figure->transform().SetPosition(at);
    CustomerAgent(*figure).Warp(at);
    NpcController* npc = figure->GetComponent<NpcController>();
    if (!npc) npc = &figure->AddComponent<NpcController>();
    npcControllers.emplace_back(npc);
    npc->Init(data, id, this);
}

void ShopSceneMainScript::ShopInit(const std::shared_ptr<ShopInitDataClass>& data) {
    if (!data) return;
    analytics::LevelStart("ShopScene_Start");
    shopInitDataClass = data;
    // Ids start at 0 for each batch, so entries from an earlier one would shift every index.
    npcControllers.clear();
    Vector3 r;
    if (SceneObject* role = world().Find(shop_objects::kRolePosition)) r = role->transform().position();
    size_t first = 0;
    // On a commission day the first customer is placed straight at the counter position, and the
    // loop below starts with the second.
    if (allData->ExcavateData()._isEspeciaisScene && !data->npcDatas.empty()) {
        SpawnCustomer(data->npcDatas[0], 0, r);
        first = 1;
    }
    Random& random = world().random();
    for (size_t d = first; d < data->npcDatas.size(); ++d) {
        const auto& npc = data->npcDatas[d];
        Vector3 at;
        if (npc->npcType == NpcType::RandomNPC) {
            // The upper bound is left out, so this picks door 1 or 2. A door that is not in the
            // scene falls back to the counter position.
            const int exit = random.Range(1, 3);
            SceneObject* door = world().Find(shop_objects::ExitName(exit));
            at = door ? door->transform().position() : r;
        } else {
            const float a = random.Range(-1.0f, 1.0f);
            const float b = random.Range(1.0f, 2.0f);
            // The queue spreads out with its length. For d = 2, a = 0.5 and b = 1.5 the customer
            // starts at x = 1 and 4.5 behind the counter position; at d = 0 the x is 0.
            at = {a * static_cast<float>(d), 0, r.z - b * static_cast<float>(d + 1)};
        }
        SpawnCustomer(npc, static_cast<int32_t>(d), at);
    }
}

void ShopSceneMainScript::NpcClosedTrade(const std::shared_ptr<NpcClosedTradeClass>& data) {
    if (!data) return;
    // Stored first, because NextCustomers and HereyouGo read the trade from here and not from an
    // argument.
    npcClosedTrade = data;
    const int32_t id = data->closedTradeNpcID;
    NpcController* c = Customer(id);
    // A random visitor leaves without the check-out panel or an effect, and the queue moves on at
    // once.
    if (data->isRandomNPC) {
        NextCustomers();
        if (c) c->DealFailed(nullptr, id);
        return;
    }
    // Opened before the closing line is sent, so that the panel is there to receive it.
    Singleton<UIManager>::Instance().OpenUI(PanelName::CheckOutPanel);
    if (data->isSell) {
        const bool special = c && c->npcData && c->npcData->npcType == NpcType::Special;
        MsgManager::Invoke(MsgManagerType::ClosedTradeSell,
                           std::string(special ? closing_lines::kSpecialDeal : closing_lines::kDeal));
        return;  // the hand-over button takes it from here
    }
    if (c) c->AudioPlay(id);
    MsgManager::Invoke(MsgManagerType::ClosedTradeSell,
                       std::string(data->isContinue ? closing_lines::kStillWants : closing_lines::kRefused));
    PlayEffect(shop_objects::kEmojiFailure);
    Tweens::DelayedCall(1.5f, [this, id] {
        // Looked up again by id instead of keeping the pointer, since the customer may be gone
        // after the 1.5 s.
        if (NpcController* gone = Customer(id)) {
            gone->DealFailed([] {}, id);
            // Has to be set before NextCustomers, because LoadNextScene reads it when it schedules
            // the end of the day. After a refusal that gives 3.5 s, after a hand-over 2 s.
            waitLoadNextScene = 3.5f;
        }
        Singleton<UIManager>::Instance().CloseUI(PanelName::CheckOutPanel);
        NextCustomers();
    }).SetLink(*this);
}

void ShopSceneMainScript::HereyouGo() {
    // With no recorded trade the id is -1, so no customer is looked up and NextCustomers returns
    // at once.
    const int32_t id = npcClosedTrade ? npcClosedTrade->closedTradeNpcID : -1;
    if (NpcController* c = Customer(id)) {
        c->PickItUp();
        waitLoadNextScene = 2.0f;
    }
    Singleton<UIManager>::Instance().CloseUI(PanelName::CheckOutPanel);
    NextCustomers();
    PlayEffect(shop_objects::kEmojiSuccess);
    LogicCenter::Request(LogicType_Receive::HereyouGoMoneyPlase);
}

void ShopSceneMainScript::NextCustomers() {
    if (!npcClosedTrade) return;
    // isCustomers false means nobody is waiting after this trade, so the day ends instead of the
    // queue moving.
    if (!npcClosedTrade->isCustomers) {
        LoadNextScene();
        return;
    }
    const int32_t id = npcClosedTrade->closedTradeNpcID;
    if (NpcController* c = Customer(id)) world().Destroy(*c);
    // Only customers behind the one just served step forward: after id 2 the loop starts at 3. The
    // max keeps a negative id from turning into a huge unsigned index.
    for (size_t i = static_cast<size_t>(std::max(id + 1, 0)); i < npcControllers.size(); ++i)
        if (NpcController* later = npcControllers[i].get()) later->NextCustomers();
}

void ShopSceneMainScript::LoadNextScene() {
    // Lets one call through per scene; a second would schedule EndOfDay again and count the day
    // twice.
    if (dayEnding_) return;
    dayEnding_ = true;
    isLoadNext = false;
    isNotCustomers = true;
    Tweens::DelayedCall(waitLoadNextScene, [this] { EndOfDay(); }).SetLink(*this);
}

void ShopSceneMainScript::EndOfDay() {
    ConfigMainData& main = allData->MainData();
    // Counted before the tax test, so IsTaxDay gets the number of the day now ending.
    // SpecialNpcPanel tests shopCount + 1 before counting, which is the same number.
    main.shopCount += 1;
    UIManager& ui = Singleton<UIManager>::Instance();
    // Both day-end panels fade with the others; whichever comes must be seen.
    FadePanels(true);
    if (IsTaxDay(main.shopCount) && main.sceneName == "ShopScene") {
        main.day += 1;
        ui.OpenUI(PanelName::PayTaxesPanel);
    } else {
        ui.OpenUI(PanelName::GamePlayPanel);
    }
    // The commission covers a single shop day, so the mark is cleared as that day ends.
    allData->ExcavateData()._isEspeciaisScene = false;
    // Written after the tax test, which needs the old name. Start reads it too: a name other than
    // ShopScene is one of the conditions for its day-over branch.
    main.sceneName = "ExcavateScene";
}

// ---------------------------------------------------------------------------------------------
// Stand replacement

void ShopSceneMainScript::ReemplazarAntBase_Next(std::string baseName) {
    Transform* piece = tempGetAntTransform.get();
    // No piece has been fetched, or the last fetch failed, so there is no stand to exchange.
    if (!piece) return;
    ReplaceStand(world(), *piece, baseName);
}

void ShopSceneMainScript::ReemplazarAntBase_Selset() {
    Singleton<UIManager>::Instance().CloseUI(PanelName::SelectAntBasePanel);
    // The panels come back with the camera, unless the camera has been sent elsewhere meanwhile
    // (the demand search or the stock view, started right after the choice, keep them faded).
    const int32_t move = cameraMoves_ + 1;
    // move is the number CameraMoveOrigin is about to give its own move. If the counter stood at
    // 4, move is 5; a demand search started before the callback makes it 6, and the panels stay
    // faded.
    CameraMoveOrigin([this, move] {
        if (move == cameraMoves_) FadePanels(true);
    });
}

// ---------------------------------------------------------------------------------------------
// Demand search

void ShopSceneMainScript::FindDemandAnt(const std::shared_ptr<NpcData>& data) {
    if (!data) return;
    findDemandAntData = data;
    const std::vector<int32_t> keys = StandingKeysInDisplayOrder();
    auto it = std::find(keys.begin(), keys.end(), data->configAntHillDataIndex);
    // The position counts from 1: with keys 3, 7 and 9 and a wanted key of 7 it is 2. A key that
    // is not on display starts at 1.
    antListCount = it == keys.end() ? 1 : static_cast<int32_t>(it - keys.begin()) + 1;
    ShowCandidate();
    FadePanels(false);
    ShowCounterCard(false);
    MoveCameraTo(showAntCamera.get(), kCameraSeconds);
    // The selection message waits until the camera has settled on the viewing place.
    Tweens::DelayedCall(kCameraSettleSeconds, [] {
        MsgManager::Invoke(MsgManagerType::SelectAntArt);
    }).SetLink(*this);
}

void ShopSceneMainScript::ShowCandidate() {
    if (!findDemandAntData) return;
    const int32_t key = findDemandAntData->configAntHillDataIndex;
    auto it = antArtTransformList.find(key);
    // A candidate needs both a model and a record. If either is missing, the method leaves before
    // anything is moved or announced.
    if (it == antArtTransformList.end() || !it->second) return;
    const ShowAntData* piece = allData->ShopData().ShowAntDataList().find(key);
    if (!piece) return;
    PlayParticlesUnder(showAntTrans.get());
    tempAnt = it->second;
    for (const auto& c : npcControllers)
        if (c) c->AntTransformSet(*findDemandAntData);
    if (Transform* ant = tempAnt.get(); ant && showAntTrans) {
        // Stops any movement towards a slot, which would otherwise carry the piece away from the
        // viewing place.
        Tweens::Kill(*ant);
        ant->SetPosition(showAntTrans->position());
        ant->SetEulerAngles({0, 90, 0});
    }
    auto pick = std::make_shared<FindSelectAntCompareClass>();
    pick->npcData = findDemandAntData;
    pick->count = antListCount;
    // The message carries a copy of the record, so later changes to the display list do not reach
    // its receivers.
    pick->showAntData = *piece;
    MsgManager::Invoke(MsgManagerType::SelectAntData, pick);
}

void ShopSceneMainScript::StepCandidate(int32_t step) {
    const std::vector<int32_t> keys = StandingKeysInDisplayOrder();
    if (keys.empty() || !findDemandAntData) return;
    const auto n = static_cast<int32_t>(keys.size());
    antListCount += step;
    // Wraps at both ends: with 3 pieces, a step forward from 3 gives 4 and becomes 1, and a step
    // back from 1 gives 0 and becomes 3.
    if (antListCount > n) antListCount = 1;
    if (antListCount < 1) antListCount = n;
    // The record came from the sender and is shared with it. Changing the index in a copy leaves
    // the sender's own record as it was.
    auto next = std::make_shared<NpcData>(*findDemandAntData);
    next->configAntHillDataIndex = keys[static_cast<size_t>(antListCount - 1)];
    findDemandAntData = next;
    ShowCandidate();
}

void ShopSceneMainScript::SelectAntDataDown() {
    // Down goes forward through the list here, whereas in the stock view it is the up button that
    // goes forward.
    StepCandidate(+1);
}

void ShopSceneMainScript::SelectAntDataUp() {
    StepCandidate(-1);
}

void ShopSceneMainScript::SelectAntArtButton() {
    Transform* ant = tempAnt.get();
    // Without a chosen piece or a hold on the camera nothing is started, and no check-out is
    // requested.
    if (!ant || !cameraTransform || cameraTransform->childCount() == 0) return;
    Ref<Transform> piece = ant;
    Ref<Transform> hold = cameraTransform->GetChild(0);
    SceneObject* counter = world().Find(shop_objects::kAntCheckOutPosition);
    Ref<Transform> counterRef = counter ? &counter->transform() : nullptr;
    // Taken now, because findDemandAntData may point to another record by the time the sequence
    // ends.
    const int32_t customer = findDemandAntData ? findDemandAntData->npcID : -1;
    Tweens::Kill(*ant);
    // The piece rises for 0.5 s, flies to the hold in another 0.5 s, rides back with the camera
    // for kCameraSettleSeconds, and then has 1 s for its 0.8 s move to the counter. The check-out
    // is requested last, when the piece has arrived. The hold's position is read while the
    // sequence is built, so the camera should be at rest when this starts.
    Tweens::Sequence()
        .Append(Tweens::Move(*ant, ant->position() + Vector3{0, 0.1f, 0}, 0.5f))
        .Append(Tweens::Move(*ant, hold->position(), 0.5f))
        .AppendCallback([this, piece, hold] {
            if (piece && hold) piece->SetParent(hold.get());
            CameraMoveOrigin([this, piece] {
                if (piece) piece->SetParent(nullptr);
                FadePanels(true);
                ShowCounterCard(true);
            });
        })
        .AppendInterval(kCameraSettleSeconds)
        .AppendCallback([piece, counterRef] {
            // This leaves only the current step. If the counter object is missing the piece is not
            // moved, but the check-out request still follows.
            if (!piece || !counterRef) return;
            piece->SetParent(nullptr);
            Tweens::Move(*piece, counterRef->position(), 0.8f).SetLink(*piece);
            Tweens::Rotate(*piece, Vector3{0, 0, 0}, 0.8f).SetLink(*piece);
        })
        .AppendInterval(1.0f)
        .AppendCallback([customer] {
            LogicCenter::Request(LogicType_Receive::NpcCheckOut,
                                 std::make_shared<NpcCheckOutClass>(customer));
        })
        .SetLink(*this);
}

void ShopSceneMainScript::NotDemandGetNewAnt(int32_t moneyRandom) {
    for (const auto& c : npcControllers)
        if (c) c->NotDemandGetNewAnt(moneyRandom);
}

void ShopSceneMainScript::NotDemandNextNpc() {
    for (const auto& c : npcControllers)
        if (c) c->NotDemandNextNpc();
}

// ---------------------------------------------------------------------------------------------
// Stock view

void ShopSceneMainScript::OpenStockPanel() {
    FadePanels(false);
    ShowCounterCard(false);
    MoveCameraTo(showAntCamera.get(), kCameraSeconds);
    Tweens::DelayedCall(kCameraSettleSeconds, [this] {
        // StockPanel adds its listener in Init, so the panel is opened before ShowStock sends the
        // first message. The new data object drops the position left from an earlier visit.
        Singleton<UIManager>::Instance().OpenUI(PanelName::StockPanel);
        showStockData = std::make_shared<ShowStockData>();
        ShowStock();
    }).SetLink(*this);
}

// Rebuilds the whole view from the count: the piece at that position goes to the viewing place and
// all others return to their slots, which also puts back the one shown before. With pieces at keys
// 0, 4 and 5 visited in that order, a count of 2 shows key 4.
void ShopSceneMainScript::ShowStock() {
    if (!showStockData) showStockData = std::make_shared<ShowStockData>();
    ShowStockData& d = *showStockData;
    d.listCount = static_cast<int32_t>(antArtTransformList.size());
    // Tells StockPanel that there is nothing to sell; it empties its labels and disables both sale
    // buttons.
    if (d.listCount == 0) d.count = -1;
    const auto& display = allData->ShopData().ShowAntDataList();
    int32_t i = 1;
    for (auto& [key, piece] : antArtTransformList) {
        // Empty entries do not use up a position, so the count refers to pieces that exist.
        if (!piece) continue;
        const ShowAntData* data = display.find(key);
        if (i == d.count && data) {
            d.listKey = key;
            d.antData = *data;
            PlayParticlesUnder(showAntTrans.get());
            if (showAntTrans) {
                Tweens::Kill(*piece);
                piece->SetPosition(showAntTrans->position());
                piece->SetEulerAngles({0, 90, 0});
            }
        } else {
            PlaceOnSlot(key, *piece);
        }
        ++i;
    }
    // The same object is sent every time, so a receiver that keeps the pointer sees later changes
    // to it.
    MsgManager::Invoke(MsgManagerType::ShowStockData, showStockData);
}

void ShopSceneMainScript::StockUpButton() {
    if (!showStockData || showStockData->listCount <= 0) return;
    // Wraps at the end: with 3 pieces, 2 goes to 3 and 3 goes to 1.
    showStockData->count = showStockData->count >= showStockData->listCount ? 1 : showStockData->count + 1;
    ShowStock();
}

void ShopSceneMainScript::StockDownButton() {
    if (!showStockData || showStockData->listCount <= 0) return;
    // The mirror of the step above: with 3 pieces, 1 goes to 3.
    showStockData->count = showStockData->count <= 1 ? showStockData->listCount : showStockData->count - 1;
    ShowStock();
}

void ShopSceneMainScript::StockSoldButton() {
    if (!showStockData) return;
    auto it = antArtTransformList.find(showStockData->listKey);
    if (it != antArtTransformList.end()) {
        // Only the model goes here. The stored record is left to the StockSold request, which
        // StockPanel sends after this message.
        if (Transform* piece = it->second.get()) world().Destroy(piece->sceneObject());
        antArtTransformList.erase(it);
    }
    const auto left = static_cast<int32_t>(antArtTransformList.size());
    // The count stays put, so the piece after the sold one moves into view. Selling the third of 3
    // leaves 2 and shows the second; selling the last one left brings the count to 0 and then to
    // -1, the mark for an empty display.
    if (showStockData->count > left) showStockData->count = left;
    if (showStockData->count < 1) showStockData->count = left > 0 ? 1 : -1;
    ShowStock();
}

void ShopSceneMainScript::StockCloseButton() {
    Singleton<UIManager>::Instance().CloseUI(PanelName::StockPanel);
    CameraMoveOrigin([this] {
        // The piece on view stays there until the camera is back, and only then returns to its
        // slot with the rest.
        FindAllAntPositionBase(true);
        FadePanels(true);
        ShowCounterCard(true);
    });
}

}  // namespace af
