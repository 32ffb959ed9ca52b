#pragma once
// One shop customer: walks on the shop's navigation mesh to its queue place, takes a piece from the
// display when it reaches the counter, asks the logic centre for an offer, shows the result through
// the panels and leaves with or without the piece.
//
// Queue place: the counter spot "Role Position" + (-0.15 x place, 0, -1.2 x place); place 0 is the
// counter, and only the customer there acts on arrival. A random customer first walks to
// "LookAntArt", looks at the display for a second and decides whether to take a piece.
//
// Every answer of the logic centre reaches every customer; each acts only on answers that carry its
// own id. Animator parameters: bools "IsIdle", "Walk", "Carry"; triggers "Talking", "No".
//
// A customer that cannot get where it is sent (no path, or still walking after kGiveUpSeconds) does
// not hold up the day: it is logged, steps aside, and when its turn comes its deal is closed as not
// sold.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/logic/logic_types.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace af {

class Animator;
class ModelAllData;
class ModelCheckOutPanel;
class NavMeshAgent;
class ShopSceneMainScript;
class Transform;

class NpcController : public Behaviour {
public:
    static constexpr float kArriveDistance = 0.1f;
    static constexpr float kGiveUpSeconds = 30.0f;
    static constexpr float kCloseEnough = 0.6f;   // no more progress this near its point: it is there
    static constexpr float kStallSeconds = 3.0f;  // no progress farther away this long: it cannot get there
    static constexpr const char* kHandName = "AntArtHandPosition";

    // --- fields ---
    Ref<NavMeshAgent> nav;
    Ref<Animator> ani;
    std::shared_ptr<NpcData> npcData;  // the very record the logic centre holds
    int32_t tempNpcID = 0;             // queue place: 0 at the counter
    Ref<Transform> rolePosition;
    Ref<Transform> antTransform;      // the piece carried or at the counter
    Ref<Transform> antHandTransform;  // where a carried piece sits
    ModelCheckOutPanel* modelCheckOut = nullptr;
    Ref<ShopSceneMainScript> shopScene;
    ModelAllData* allData = nullptr;
    std::string npcSEX;  // name of the look shown: "N" or "W" pick the refusal voice
    bool isEndMove = false;
    Vector3 npcMovePosition;
    bool isNpcNavMove = false;
    bool isRandomNpcCarry = true;
    bool isRandomNPC = false;  // a random customer has looked at the display
    Vector3 lookAntArt;
    bool isLookAntArt = false;
    bool isRandomNext = true;
    std::shared_ptr<NpcOfferPriceClass> npcOfferPrice;

    void Init(std::shared_ptr<NpcData> npc, int32_t id, ShopSceneMainScript* scene);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // --- answers ---
    void NpcPutDownAnt(const std::shared_ptr<NpcPutDownAntClass>& data);
    void NpcOfferPrice(const std::shared_ptr<NpcOfferPriceClass>& offer);
    void MeetDemandNpc(const std::shared_ptr<NpcData>& data);
    void NpcInNeed(const std::shared_ptr<NpcInNeedClass>& need);
    void RandomNPC_Up(const std::shared_ptr<NpcData>& data);

    // --- called by the scene director ---
    void NextCustomers();
    void PickItUp();
    void DealFailed(std::function<void()> fun, int32_t id);
    void AudioPlay(int32_t id);
    void AntTransformSet(const NpcData& data);
    void NotDemandGetNewAnt(int32_t m);
    void NotDemandNextNpc();

    // Depth-first, child by child: the first descendant of `t` named `n`.
    static Transform* FindTrans(Transform& t, const std::string& n);
    // The queue place `place` in front of the counter spot.
    static Vector3 QueuePlace(Vector3 counterSpot, int32_t place);

private:
    void NextMovePosition(int32_t id);
    void Arrive();
    void LookedAtDisplay();
    void WalkTo(Vector3 target);
    void WalkToExit();
    void SetBool(const char* name, bool value);
    void Trigger(const char* name);
    void Subscribe(bool on);
    void GiveUp(const char* why);

    bool subscribed_ = false;
    bool stuck_ = false;      // could not reach its place; closes its deal at its turn
    float walkSeconds_ = 0;   // seconds since the current walk started
    float stallSeconds_ = 0;  // seconds without getting 2 cm nearer on this walk
    float bestDistance_ = 0;  // nearest it has come on this walk
    bool arriving_ = false;   // the turn-and-wait before acting is running
};

}  // namespace af
