/*
 * Drives one customer through a chain of requests and answers. Update watches the current walk,
 * Arrive sends the first request at the counter, and each answer handler opens panels or sends the
 * next request until an offer is shown. The scene director's calls then swap the piece, end the
 * deal or move the queue up. npcData is shared with the logic centre, so a key written here is the
 * key it reads. npcData->npcID stays the customer's identity while tempNpcID counts down to the
 * counter. Init must come before any answer, since the handlers read npcData.
 */
#include "shop/npc/npc_controller.h"

#include "data/model_all_data.h"
#include "data/model_check_out_panel.h"
#include "data/model_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/logic/logic_center.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "shop/npc/leaving_customer.h"
#include "shop/scene/piece_builder.h"
#include "shop/scene/shop_scene_main_script.h"
#include "shop/scene/shop_scene_objects.h"

namespace af {
namespace {

// Children from the tenth on are not treated as looks and keep their active state.
constexpr int kLookCount = 9;

// Height is dropped: (3, 1, 4) is 5 away from the origin here, not about 5.1.
float FlatDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    d.y = 0;
    return d.magnitude();
}

void HoldIn(Transform& piece, Transform& hand) {
    // A tween still running on the piece would go on moving it after it has been put in the hand.
    Tweens::Kill(piece);
    piece.SetParent(&hand);
    piece.SetLocalPosition({0, 0, 0});
    piece.SetLocalRotation(Quaternion::identity());
}

}  // namespace

Transform* NpcController::FindTrans(Transform& t, const std::string& n) {
    for (Transform* c : t.children()) {
        if (c->sceneObject().name() == n) return c;
        if (Transform* deeper = FindTrans(*c, n)) return deeper;
    }
    return nullptr;
}

Vector3 NpcController::QueuePlace(Vector3 counterSpot, int32_t place) {
    const auto p = static_cast<float>(place);
    // With the counter at (1, 0, 5), place 2 is (0.7, 0, 2.6): the line runs back along z and
    // drifts slightly to the side.
    return counterSpot + Vector3{-0.15f * p, 0, -1.2f * p};
}

void NpcController::Awake() {
    Subscribe(true);
}

void NpcController::OnDestroy() {
    Subscribe(false);
}

void NpcController::Subscribe(bool on) {
    // A repeated call with the same value does nothing, so the handlers are not registered twice.
    if (on == subscribed_) return;
    subscribed_ = on;
    // Adding and removing share the list of keys below, so a new answer needs only one line and
    // cannot be left registered by mistake.
    auto answer = [on](LogicType_Send key, const LogicDelegate_Send& cb) {
        on ? LogicCenter::AddSend(key, cb) : LogicCenter::RemoveSend(key, cb);
    };
    answer(LogicType_Send::NpcPutDownAnt, LogicCenter::Bind(this, &NpcController::NpcPutDownAnt));
    answer(LogicType_Send::NpcOfferPrice, LogicCenter::Bind(this, &NpcController::NpcOfferPrice));
    answer(LogicType_Send::MeetDemandNpc, LogicCenter::Bind(this, &NpcController::MeetDemandNpc));
    answer(LogicType_Send::NpcInNeed, LogicCenter::Bind(this, &NpcController::NpcInNeed));
    answer(LogicType_Send::RandomNPC_Up, LogicCenter::Bind(this, &NpcController::RandomNPC_Up));
}

void NpcController::SetBool(const char* name, bool value) {
    if (ani) ani->SetBool(name, value);
}

void NpcController::Trigger(const char* name) {
    if (ani) ani->SetTrigger(name);
}

void NpcController::Init(std::shared_ptr<NpcData> npc, int32_t id, ShopSceneMainScript* scene) {
    shopScene = scene;
    antHandTransform = FindTrans(transform(), kHandName);
    npcData = std::move(npc);
    // A missing record is replaced by a fresh one, so the code below and the handlers have
    // something to read.
    if (!npcData) npcData = std::make_shared<NpcData>();
    // Identity and queue place start out equal and then part: customer 2 starts at place 2 and,
    // after two NextCustomers steps, stands at place 0 still carrying id 2.
    npcData->npcID = id;
    tempNpcID = id;
    const int look = npcData->modelID;
    for (int i = 0; i < kLookCount && i < transform().childCount(); ++i)
        transform().GetChild(i)->sceneObject().SetActive(i == look);
    // A modelID outside the children leaves npcSEX unset, and AudioPlay then plays no voice.
    if (look >= 0 && look < transform().childCount())
        npcSEX = transform().GetChild(look)->sceneObject().name();
    modelCheckOut = ModelManager::GetModel<ModelCheckOutPanel>();
    allData = ModelManager::GetModel<ModelAllData>();
    // False for a random customer until it has looked at the display. Until then NextCustomers
    // lowers its place without sending it anywhere.
    isRandomNext = npcData->npcType != NpcType::RandomNPC;
    nav = GetComponent<NavMeshAgent>();
    ani = GetComponent<Animator>();
    if (!ani) ani = sceneObject().GetComponentInChildren<Animator>();
    if (SceneObject* look = world().Find(shop_objects::kLookAntArt))
        lookAntArt = look->transform().position();
    SetBool("IsIdle", true);
    // Must be set before NextMovePosition, which measures the queue places from it.
    if (SceneObject* role = world().Find(shop_objects::kRolePosition)) rolePosition = &role->transform();
    NextMovePosition(tempNpcID);
}

void NpcController::WalkTo(Vector3 target) {
    walkSeconds_ = 0;
    stallSeconds_ = 0;
    // Starting at infinity makes the first measured distance count as progress, so the stall clock
    // starts fresh on each walk.
    bestDistance_ = Mathf::Infinity;
    // A refused destination gives up at once instead of running into the time limits in Update.
    if (!nav || !nav->SetDestination(target)) {
        GiveUp("is not on the shop floor");
    }
}

void NpcController::NextMovePosition(int32_t id) {
    // The carrying pose is kept only by a random customer that has looked at the display and whose
    // deal has not failed.
    const bool randomCarrying = npcData->npcType == NpcType::RandomNPC && isRandomNPC && isRandomNpcCarry;
    if (!randomCarrying) {
        SetBool("IsIdle", true);
        SetBool("Carry", false);
    } else {
        SetBool("Carry", true);
    }
    SetBool("Walk", true);
    npcMovePosition = QueuePlace(rolePosition ? rolePosition->position() : Vector3{}, id);
    // The first walk of a random customer goes to the display. Once isRandomNPC is set, the same
    // call sends it to its queue place.
    if (npcData->npcType == NpcType::RandomNPC && !isRandomNPC) {
        // The flag is set before WalkTo because WalkTo may call GiveUp, which clears it. In the
        // opposite order a customer that gave up would still count as walking.
        isLookAntArt = true;
        WalkTo(lookAntArt);
    } else {
        isNpcNavMove = true;
        WalkTo(npcMovePosition);
    }
}

void NpcController::GiveUp(const char* why) {
    if (stuck_) return;
    // Nothing clears this flag again, so one failed walk takes the customer out of the queue for
    // good. Update closes its deal once its place is 0.
    stuck_ = true;
    log::Get("shop")->warn("customer {} {}; it leaves and the day goes on", npcData ? npcData->npcID : -1,
                           why);
    isNpcNavMove = false;
    isLookAntArt = false;
    if (nav) nav->ResetPath();
}

void NpcController::Update() {
    const float dt = world().time().deltaTime();
    const bool walking = isNpcNavMove || isLookAntArt;
    float distance = 0;
    if (walking) {
        walkSeconds_ += dt;
        distance = FlatDistance(transform().position(), isNpcNavMove ? npcMovePosition : lookAntArt);
        // The crowd may hold an agent a little short of its point (another customer, the edge of
        // the floor by the counter): no more progress close by counts as there.
        if (distance < bestDistance_ - 0.02f) {
            // Progress is measured against the nearest point reached so far, in steps of more than
            // 2 cm, so jittering back and forth does not reset the stall clock.
            bestDistance_ = distance;
            stallSeconds_ = 0;
        } else {
            stallSeconds_ += dt;
        }
        // Being off the mesh counts only after the first second of a walk.
        const bool lost = walkSeconds_ > 1.0f && nav && !nav->isOnNavMesh();
        const bool stalledFar = stallSeconds_ >= kStallSeconds && distance > kCloseEnough;
        if (lost || stalledFar || walkSeconds_ > kGiveUpSeconds) GiveUp("cannot reach its place");
    }
    // Example: stopped 0.5 from its point, the customer counts as there after half a second
    // without progress. Stopped 0.8 away it does not, and after kStallSeconds it gives up.
    const bool there = walking && !stuck_ &&
                       (distance <= kArriveDistance || (stallSeconds_ >= 0.5f && distance <= kCloseEnough));
    if (stuck_) {
        // Its deal must still end, or the queue behind it would wait for ever.
        if (tempNpcID == 0 && !isEndMove && npcData) {
            // Set before the request so that the deal is closed once and not again on the next
            // frame.
            isEndMove = true;
            // A random customer that has not finished looking is closed through RandomNPC_Up with
            // key -2. The others, including a random one that has looked, go through
            // NotDemandNextNpc.
            if (npcData->npcType == NpcType::RandomNPC && !isRandomNext) {
                npcData->configAntHillDataIndex = -2;
                LogicCenter::Request(LogicType_Receive::RandomNPC_Up, npcData);
            } else {
                LogicCenter::Request(LogicType_Receive::NotDemandNextNpc);
            }
        }
        return;
    }
    if (isNpcNavMove && there) {
        // Cleared first, so the next frame does not start the arrival a second time. Arrive
        // follows 0.4 seconds later, after the turn and the pause. Customers farther back run this
        // too, and Arrive sends them no further.
        isNpcNavMove = false;
        SetBool("Walk", false);
        arriving_ = true;
        Tweens::Kill(transform());
        Tweens::Sequence()
            .Append(Tweens::Rotate(transform(), Vector3{0, 0, 0}, 0.3f))
            .AppendInterval(0.1f)
            .AppendCallback([this] {
                arriving_ = false;
                Arrive();
            })
            .SetLink(*this);
    }
    if (isLookAntArt && there) {
        isLookAntArt = false;
        SetBool("Walk", false);
        // Marks the look as done, so the next NextMovePosition leads to the queue and not back to
        // the display.
        isRandomNPC = true;
        if (shopScene && shopScene->IsHaveAnt()) npcData->configAntHillDataIndex = -2;
        Tweens::Kill(transform());
        Tweens::Rotate(transform(), Vector3{0, -90, 0}, 0.5f).SetLink(*this);
        // The turn takes half a second, so the customer faces the display for another half second
        // before it decides.
        Tweens::DelayedCall(1.0f, [this] { LookedAtDisplay(); }).SetLink(*this);
    }
}

void NpcController::LookedAtDisplay() {
    // From here on NextCustomers may move this customer up.
    isRandomNext = true;
    if (shopScene && shopScene->IsHaveAnt()) {
        npcData->configAntHillDataIndex = -2;
    } else if (world().random().Range(0, 2) == 0) {
        SetBool("IsIdle", true);
        npcData->configAntHillDataIndex = -2;
    } else {
        SetBool("IsIdle", false);
    }
    // The choice travels in the shared record: the key is -2 when IsHaveAnt is true or the draw of
    // 0 or 1 gives 0. On a 1 the record's key goes out as it was.
    LogicCenter::Request(LogicType_Receive::RandomNPC_Up, npcData);
}

void NpcController::Arrive() {
    // Customers behind the counter stop here. They come through again after each move up, until
    // their place is 0. A closed deal must not be opened again.
    if (tempNpcID != 0 || isEndMove) return;
    UIManager& ui = Singleton<UIManager>::Instance();
    auto putDown = std::make_shared<NpcPutDownAntClass>(npcData);
    switch (npcData->npcType) {
        case NpcType::Special:
            // The flag works once: when set, the piece is put down directly and the flag is
            // cleared. Otherwise SpecialNpcPanel opens and no request is sent from here.
            if (allData && allData->ExcavateData()._isEspeciaisScene) {
                LogicCenter::Request(LogicType_Receive::NpcPutDownAnt, putDown);
                allData->ExcavateData()._isEspeciaisScene = false;
            } else {
                ui.OpenUI(PanelName::SpecialNpcPanel);
            }
            ui.OpenUI(PanelName::SaleTitlePanel);
            MsgManager::Invoke(MsgManagerType::ShowSaleTitle, false);
            break;
        case NpcType::RandomNPC:
            // The piece may still hang on the hand from RandomNPC_Up. Detached, it no longer moves
            // with the figure.
            if (antTransform) antTransform->SetParent(nullptr);
            SetBool("IsIdle", true);
            LogicCenter::Request(LogicType_Receive::NpcPutDownAnt, putDown);
            break;
        default:
            LogicCenter::Request(LogicType_Receive::NpcPutDownAnt, putDown);
            break;
    }
}

void NpcController::NpcPutDownAnt(const std::shared_ptr<NpcPutDownAntClass>& data) {
    if (!data || !data->npcData || data->npcData->npcID != npcData->npcID) return;
    const int32_t key = data->npcData->configAntHillDataIndex;
    UIManager& ui = Singleton<UIManager>::Instance();
    // Only -1 skips the display. Another negative key such as -2 is still looked up, which is why
    // antTransform is checked before use. Either way the request at the end goes out, so the deal
    // continues without a piece.
    if (key != -1 && shopScene) {
        antTransform = shopScene->GetAntTransform(key, true);
        SceneObject* counter = world().Find(shop_objects::kAntCheckOutPosition);
        if (antTransform && counter) {
            // A tween left running would pull the piece away from the counter after it has been
            // placed.
            Tweens::Kill(*antTransform);
            antTransform->SetParent(nullptr);
            antTransform->SetPosition(counter->transform().position());
            antTransform->SetRotation(counter->transform().rotation());
        }
        if (npcData->npcType != NpcType::Special) {
            if (SceneObject* pose = world().Find(shop_objects::kSelectAntBasePosition);
                pose && shopScene->cameraTransform) {
                Transform& cam = *shopScene->cameraTransform;
                Tweens::Kill(cam);
                // The camera tweens are linked to the scene and not to this customer, so they do
                // not depend on the figure staying alive.
                Tweens::Move(cam, pose->transform().position(), 0.5f).SetLink(*shopScene);
                Tweens::Rotate(cam, pose->transform().rotation(), 0.5f).SetLink(*shopScene);
            }
            ui.HideCanvasGroup();
            // The delay equals the length of the camera move, so the panel opens as the camera
            // comes to rest.
            Tweens::DelayedCall(0.5f, [] {
                Singleton<UIManager>::Instance().OpenUI(PanelName::SelectAntBasePanel);
            }).SetLink(*shopScene);
        }
    }
    // A demand customer takes two more steps before its offer: its wish, then the check in
    // IsMeetDemandNpc. The default case asks for the offer straight away.
    switch (npcData->npcType) {
        case NpcType::Demand:
            ui.OpenUI(PanelName::AntDemandPanel);
            LogicCenter::Request(LogicType_Receive::NpcInNeed, npcData);
            break;
        case NpcType::Special:
            LogicCenter::Request(LogicType_Receive::SpecialNpcCheckOut, npcData);
            break;
        default:
            LogicCenter::Request(LogicType_Receive::NpcCheckOut,
                                 std::make_shared<NpcCheckOutClass>(npcData->npcID));
            break;
    }
}

void NpcController::NpcOfferPrice(const std::shared_ptr<NpcOfferPriceClass>& offer) {
    if (!offer || offer->npcID != npcData->npcID) return;
    // The logic centre reuses one offer object, so a later offer also changes what is read through
    // this pointer.
    npcOfferPrice = offer;
    UIManager& ui = Singleton<UIManager>::Instance();
    ui.OpenUI(PanelName::SaleTitlePanel);
    MsgManager::Invoke(MsgManagerType::ShowSaleTitle, npcData->npcType != NpcType::Special);
    if (modelCheckOut) modelCheckOut->OfferBool(offer->isTow);
    Trigger("Talking");
    ui.OpenUI(PanelName::CheckOutPanel);
    if (modelCheckOut) modelCheckOut->OfferPrice(offer->price);
}

void NpcController::NpcInNeed(const std::shared_ptr<NpcInNeedClass>& need) {
    if (!need || !need->npcData || need->npcData->npcID != npcData->npcID) return;
    // The wish itself is not read here. A match comes back through MeetDemandNpc.
    LogicCenter::Request(LogicType_Receive::IsMeetDemandNpc);
}

void NpcController::MeetDemandNpc(const std::shared_ptr<NpcData>& data) {
    if (!data || data->npcID != npcData->npcID) return;
    // From here a satisfied demand customer follows the same path as an ordinary one and gets its
    // offer through NpcOfferPrice.
    LogicCenter::Request(LogicType_Receive::NpcCheckOut, std::make_shared<NpcCheckOutClass>(npcData->npcID));
    Singleton<UIManager>::Instance().CloseUI(PanelName::AntDemandPanel);
}

void NpcController::RandomNPC_Up(const std::shared_ptr<NpcData>& data) {
    if (!data || data->npcID != npcData->npcID) return;
    const int32_t key = data->configAntHillDataIndex;
    SetBool("IsIdle", false);
    SetBool("Carry", true);
    if (shopScene)
        if (Transform* piece = shopScene->GetAntTransform(key, false)) {
            antTransform = piece;
            if (antHandTransform) HoldIn(*piece, *antHandTransform);
        }
    // The place may have dropped while the customer was looking: if it came as number 3 and one
    // customer has been served since, it now walks straight to place 2.
    NextMovePosition(tempNpcID);
}

void NpcController::AntTransformSet(const NpcData& data) {
    if (data.npcID != npcData->npcID || !shopScene) return;
    // The old piece is handed over under the old key first, because the next line overwrites that
    // key.
    shopScene->SetAntTransform(
        npcData->configAntHillDataIndex, antTransform.get(), [] {}, false);
    npcData->configAntHillDataIndex = data.configAntHillDataIndex;
    antTransform = shopScene->GetAntTransform(npcData->configAntHillDataIndex, true);
}

void NpcController::NotDemandGetNewAnt(int32_t m) {
    // Here the queue place decides and not the id, so only the customer at the counter reacts.
    if (tempNpcID != 0 || !shopScene || !allData) return;
    shopScene->SetAntTransform(
        npcData->configAntHillDataIndex, antTransform.get(), [] {}, false);
    // Dropped before the new piece is built, so that no reference to the old one remains if there
    // are no sites to choose from.
    antTransform.Reset();
    const auto& sites = allData->InitialLoadData().antHillDataList;
    if (!sites.empty()) {
        const auto& site =
            sites[static_cast<size_t>(world().random().Range(0, static_cast<int>(sites.size())))];
        ShowAntData conjured;
        conjured.antColor = {AntArtColor::Aluminum};
        // An empty entry in the list is tolerated: the piece is then built from a default
        // antHillData.
        if (site) conjured.antHillData = *site;
        if (Transform* piece = MakeStandingPiece(world(), conjured, "Ant Base 0")) {
            antTransform = piece;
            if (SceneObject* counter = world().Find(shop_objects::kAntCheckOutPosition)) {
                piece->SetPosition(counter->transform().position());
                piece->SetRotation(counter->transform().rotation());
                // The counter's first child holds the effect. It is centred on the counter before
                // it plays.
                if (counter->transform().childCount() > 0) {
                    Transform* fx = counter->transform().GetChild(0);
                    fx->SetLocalPosition({0, 0, 0});
                    if (auto* ps = fx->sceneObject().GetComponent<ParticleSystem>()) ps->Play(true);
                }
            }
        }
    }
    // Sent even if no new piece could be built, so the logic centre still gets its request and the
    // deal can go on.
    LogicCenter::Request(LogicType_Receive::NpcGetNewAnt, std::make_shared<NpcGetNewAntClass>(m));
}

void NpcController::NotDemandNextNpc() {
    if (tempNpcID != 0) return;
    LogicCenter::Request(LogicType_Receive::NotDemandNextNpc);
}

void NpcController::WalkToExit() {
    // An existing LeavingCustomer is reused, so the figure does not get a second one with its own
    // clock.
    auto& leaving = sceneObject().GetComponent<LeavingCustomer>()
                        ? *sceneObject().GetComponent<LeavingCustomer>()
                        : sceneObject().AddComponent<LeavingCustomer>();
    const int exit = world().random().Range(1, 3);
    SceneObject* door = world().Find(shop_objects::ExitName(exit));
    // Without a door the exit is the customer's own position, so LeavingCustomer finds it within
    // kGoneDistance and removes it.
    leaving.exit = door ? door->transform().position() : transform().position();
    leaving.walking = true;
    if (stuck_ || !nav || !nav->SetDestination(leaving.exit)) {
        // It cannot walk out: it just goes.
        world().Destroy(sceneObject());
        return;
    }
    SetBool("Walk", true);
}

void NpcController::PickItUp() {
    // Keeps Update, Arrive and NextCustomers from sending this customer back into the queue during
    // the pick-up.
    isEndMove = true;
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->sale_success);
    SetBool("IsIdle", false);
    SetBool("Carry", true);
    // The scene director removes this controller right after; the rest runs on the figure itself.
    Ref<Transform> piece = antTransform;
    // The callbacks capture these references by value and do not touch the controller, which may
    // be gone when they run.
    Ref<Transform> hand = antHandTransform;
    Ref<NpcController> self = this;
    SceneObject& figure = sceneObject();
    const int exit = world().random().Range(1, 3);
    Ref<SceneObject> figureRef = &figure;
    Ref<NavMeshAgent> agent = nav;
    Ref<Animator> animator = ani;
    // The piece moves to the hand after 0.3 seconds and the figure sets off at 0.9 seconds.
    Tweens::Sequence()
        .AppendInterval(0.3f)
        .AppendCallback([piece, hand] {
            if (piece && hand) HoldIn(*piece, *hand);
        })
        .AppendInterval(0.6f)
        .AppendCallback([figureRef, agent, animator, exit] {
            MsgManager::Invoke(MsgManagerType::ShowCustomerCount);
            if (!figureRef) return;
            World& w = figureRef->world();
            auto* leaving = figureRef->GetComponent<LeavingCustomer>();
            if (!leaving) leaving = &figureRef->AddComponent<LeavingCustomer>();
            SceneObject* door = w.Find(shop_objects::ExitName(exit));
            leaving->exit = door ? door->transform().position() : figureRef->transform().position();
            leaving->walking = true;
            // The same fallback as in WalkToExit, repeated here because that method needs the
            // controller.
            if (!agent || !agent->SetDestination(leaving->exit)) {
                w.Destroy(*figureRef);
                return;
            }
            if (animator) animator->SetBool("Walk", true);
        })
        .SetLink(figure);
}

void NpcController::DealFailed(std::function<void()> fun, int32_t id) {
    if (id != npcData->npcID) return;
    isRandomNpcCarry = false;
    isEndMove = true;
    SetBool("Carry", false);
    MsgManager::Invoke(MsgManagerType::ShowCustomerCount);
    // Pointer and key are taken before antTransform is reset, since both are still needed to hand
    // the piece back.
    Transform* piece = antTransform.get();
    const int32_t key = npcData->configAntHillDataIndex;
    // The callback is passed on only along with a piece and a scene. Without them fun is not
    // called from here.
    if (fun && piece && shopScene) {
        antTransform.Reset();
        shopScene->SetAntTransform(key, piece, std::move(fun), true);
    }
    // Comes last because it may destroy the figure at once.
    WalkToExit();
}

void NpcController::AudioPlay(int32_t id) {
    if (id != npcData->npcID) return;
    // The gesture plays even when there is no sound controller.
    Trigger("No");
    SoundController* sound = SoundController::Find();
    if (!sound) return;
    if (npcSEX == "N")
        sound->PlayButtonAudio(sound->user_didnt_press_RV_man);
    else if (npcSEX == "W")
        sound->PlayButtonAudio(sound->user_didnt_press_RV_woman);
}

void NpcController::NextCustomers() {
    Tweens::DelayedCall(1.5f, [this] {
        // The place drops after the delay, not at the call, and it drops even for a customer that
        // cannot walk now. A stuck one thus reaches 0 and has its deal closed by Update, while a
        // served one goes from 0 to -1 and stays out of the way.
        tempNpcID -= 1;
        if (isRandomNext && !isEndMove && !stuck_) NextMovePosition(tempNpcID);
    }).SetLink(*this);
}

}  // namespace af
