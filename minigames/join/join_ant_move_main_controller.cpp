/*
 * Runs the crowd: moves the anchor down the track, steers it, keeps the list of crowd ants and
 * decides whether the run is won or lost. Ants are children of the anchor, so moving it carries
 * them until they are detached for an enemy or for the final approach. Start collects the idle
 * ants and places the traps, the first tap starts the movement, and EndTrigger sends the ants to
 * the boss. When the anchor arrives it stops and the boss takes over, calling back for victims.
 * The paths that shrink the crowd end the run when the list becomes empty.
 */
#include <cmath>

#include <algorithm>

#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "minigames/join/join_ants.h"
#include "platform/core/object_copy.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace af {

// A null effect is ignored, so callers can pass the result of a scene lookup straight in. The copy
// keeps the template's own rotation.
void SpawnEffect(SceneObject* effect, Vector3 at, float seconds) {
    if (!effect) return;
    if (SceneObject* copy = InstantiateCopy(*effect, nullptr, at, effect->transform().rotation()))
        copy->world().Destroy(*copy, seconds);
}

void JoinAntMoveMainController::Start() {
    World& world = World::Current();
    mainCamera = Camera::main();
    // Keeps the starting gap along z for FixedUpdate: with the anchor at 0 and the camera at 6 it
    // is -6, and the camera later aims for the anchor's z plus 6.
    if (Camera* cam = mainCamera.get())
        mainCamera_Z = transform().position().z - cam->transform().position().z;
    if (transform().childCount() > 0) {
        SceneObject& first = transform().GetChild(0)->sceneObject();
        JoinAntController* ant = first.GetComponent<JoinAntController>();
        if (!ant) ant = &first.AddComponent<JoinAntController>();
        antList.emplace_back(ant);
        // Init switches the run animation on, so the call that turns it off has to come after it.
        ant->Init(*this);
        ant->SetRun(false);  // it stands until the first tap
    } else {
        log::Get("minigame")->error("crowd run: the anchor has no starting ant");
    }
    bossAntController = world.FindObjectOfType<JoinBossAntController>();
    if (SceneObject* end = world.Find("EndMovePosition")) endMovePosition = end->transform().position();
    // AddAnt looks for neighbours in this list; an idle ant missing from it can still join by
    // touch, but not through a nearby ant.
    for (JoinIdleAnt* idle : world.FindObjectsOfType<JoinIdleAnt>())
        ants.emplace_back(&idle->transform());
    PlaceTraps();
    auto& ui = Singleton<UIManager>::Instance();
    ui.OpenUI(PanelName::MainPanel);
    ui.OpenUI(PanelName::Scene_JoinPanel);
}

// Puts one random template on each slot; with no slots or no templates the track stays without
// traps. The limit is also cut to the number of templates, so with five of them each slot picks
// from those five.
void JoinAntMoveMainController::PlaceTraps() {
    Transform* slots = trapPositionBase.get();
    Transform* templates = trapBase.get();
    if (!slots || !templates) return;
    World& world = World::Current();
    for (int i = 0; i < slots->childCount(); ++i) {
        // The first three slots may get the eighth template; later ones never do.
        const int kinds = std::min(i < 3 ? 8 : 7, templates->childCount());
        if (kinds <= 0) return;
        const int pick = world.random().Range(0, kinds);
        SceneObject& templ = templates->GetChild(pick)->sceneObject();
        InstantiateCopy(templ, nullptr, slots->GetChild(i)->position(), Quaternion::identity());
    }
}

void JoinAntMoveMainController::Update() {
    if (isGameOver) return;
    if (!isPlay) {
        if (!Input::PointerDown()) return;
        // There is no return after the start, so the tap that begins the run also moves the anchor
        // in this frame, sets the drag origin and closes the hint.
        isPlay = true;
        if (!antList.empty())
            if (JoinAntController* first = antList.front().get()) first->SetRun(true);
    }
    if (isEndTrigger && Vector3::Distance(transform().position(), endMovePosition) <= 1.0f) {
        // Here the flag only halts the anchor; the run is not decided yet, and the boss fight goes
        // on in the boss's own Update.
        isGameOver = true;
        if (JoinBossAntController* boss = bossAntController.get()) boss->AntMoveEnd();
        return;
    }
    const float dt = World::Current().time().deltaTime();
    transform().Translate({0, 0, -moveSpeed * dt});
    if (Input::PointerDown()) {
        // The drag starts from the point of the press, otherwise the first step would include the
        // jump from where the last drag ended.
        mouseBefore = Vector3(Input::PointerPosition(), 0);
        Singleton<UIManager>::Instance().CloseUI(PanelName::Scene_JoinPanel);
    }
    if (Input::PointerHeld() && !isEndTrigger) Steer();
}

// Moves the anchor against the sign of the pointer's x change since the last call. A drag of 20
// with leftSpeed 3 and a frame of 0.02 s gives -1.2 along its x axis, before the track limits
// apply.
void JoinAntMoveMainController::Steer() {
    mouseNowadays = Vector3(Input::PointerPosition(), 0);
    const float dx = mouseNowadays.x - mouseBefore.x;
    mouseBefore = mouseNowadays;
    transform().Translate({-dx * leftSpeed * World::Current().time().deltaTime(), 0, 0});
    KeepOnTrack();
}

// Limits the anchor so that the outermost ants stay on the track, not just the anchor itself. With
// ants from -0.5 to 1.2 beside it and a half width of 2.2, its x may run from -1.7 to 1.0. If the
// crowd is wider than the track, the second check wins and the low-x edge is the one kept inside.
void JoinAntMoveMainController::KeepOnTrack() {
    bool any = false;
    float hi = 0, lo = 0;
    const float anchorX = transform().position().x;
    for (const Ref<JoinAntController>& ref : antList) {
        JoinAntController* ant = ref.get();
        if (!ant) continue;
        const float off = ant->transform().position().x - anchorX;
        // The first ant sets both ends; starting from 0 would count the anchor as an ant when the
        // whole crowd is to one side of it.
        hi = any ? std::max(hi, off) : off;
        lo = any ? std::min(lo, off) : off;
        any = true;
    }
    if (!any) return;
    Vector3 p = transform().position();
    if (p.x + hi > kTrackHalfWidth) p.x = kTrackHalfWidth - hi;
    if (p.x + lo < -kTrackHalfWidth) p.x = -kTrackHalfWidth - lo;
    transform().SetPosition(p);
}

void JoinAntMoveMainController::FixedUpdate() {
    Camera* cam = mainCamera.get();
    if (!cam) return;
    Vector3 p = cam->transform().position();
    const Vector3 target{p.x, p.y, transform().position().z - mainCamera_Z};
    // Each step closes a fraction of the gap: 0.02 s at speed 3 gives 6 percent. EndTrigger
    // doubles moveSpeed, and with it how fast the camera catches up.
    const float t = World::Current().time().fixedDeltaTime() * moveSpeed;
    cam->transform().SetPosition(Vector3::Lerp(p, target, t));
}

// Joining spreads from ant to ant. With idle ants at 0, 3 and 6 and a radius of 4, touching the
// first brings in the second, which brings in the third. An ant reached by two paths is stopped by
// the controller check at the top.
bool JoinAntMoveMainController::AddAnt(SceneObject& idle) {
    if (idle.GetComponent<JoinAntController>()) return false;
    auto& ant = idle.AddComponent<JoinAntController>();
    ant.Init(*this);
    if (idle.transform().childCount() > 1 && antMaterial)
        if (Renderer* skin = idle.transform().GetChild(1)->sceneObject().GetComponent<Renderer>())
            skin->SetSharedMaterial(antMaterial);
    antList.emplace_back(&ant);
    idle.transform().SetParent(&transform(), true);
    std::vector<SceneObject*> nearby;
    const Vector3 at = idle.transform().position();
    // Runs backwards because it erases entries on the way.
    for (int i = static_cast<int>(ants.size()) - 1; i >= 0; --i) {
        Transform* other = ants[i].get();
        if (!other) continue;
        if (other == &idle.transform()) {
            ants.erase(ants.begin() + i);
            continue;
        }
        if (Vector3::Distance(other->position(), at) <= kJoinRadius) nearby.push_back(&other->sceneObject());
    }
    // Neighbours join only after the scan, since each nested call erases from the same list.
    for (SceneObject* other : nearby)
        AddAnt(*other);
    return true;
}

// An id that is not in the list does nothing, so an ant already handed to an enemy is not killed
// by a trap.
void JoinAntMoveMainController::DestroyAnt(uint64_t instanceId) {
    for (size_t i = 0; i < antList.size(); ++i) {
        JoinAntController* ant = antList[i].get();
        if (!ant || ant->sceneObject().instanceId() != instanceId) continue;
        SpawnEffect(death_FX.get(), ant->transform().position(), kFxSeconds);
        World::Current().Destroy(ant->sceneObject());
        antList.erase(antList.begin() + static_cast<std::ptrdiff_t>(i));
        haptics::Haptic(haptics::HapticTypes::MediumImpact);
        if (antList.empty()) {
            isGameOver = true;
            GamneOver();
        }
        return;
    }
}

void JoinAntMoveMainController::EndTrigger() {
    // Each ant that crosses the trigger calls this; a second pass would double the speed again.
    if (isEndTrigger) return;
    isEndTrigger = true;
    for (const Ref<JoinAntController>& ref : antList) {
        JoinAntController* ant = ref.get();
        if (!ant) continue;
        // Detached first, so that centring the anchor and its doubled speed do not drag the ants
        // along. They stay in the list, where the boss finds its victims.
        ant->transform().SetParent(nullptr, true);
        if (NavMeshAgent* agent = ant->nav.get()) agent->SetDestination(endMovePosition);
        ant->isMoveBoss = true;
    }
    Vector3 p = transform().position();
    transform().SetPosition({0, p.y, p.z});
    moveSpeed *= 2;
}

// Two separate tests: any ant within reach along z opens the hunt, then the victim is picked by
// its distance from the anchor, so it need not be the ant that came near.
void JoinAntMoveMainController::TellAntDistance(JoinEnemyAntController& enemy) {
    const Vector3 enemyAt = enemy.transform().position();
    bool near = false;
    for (const Ref<JoinAntController>& ref : antList)
        if (JoinAntController* ant = ref.get())
            if (std::fabs(ant->transform().position().z - enemyAt.z) <= kEnemyReachZ) near = true;
    if (!near) return;
    JoinAntController* chosen = nullptr;
    // Below any real distance, so an ant standing exactly on the anchor can still be chosen.
    float farthest = -1;
    const Vector3 anchor = transform().position();
    for (const Ref<JoinAntController>& ref : antList) {
        JoinAntController* ant = ref.get();
        if (!ant) continue;
        const float d = Vector3::Distance(ant->transform().position(), anchor);
        if (d > farthest) {  // a tie keeps the earlier ant
            farthest = d;
            chosen = ant;
        }
    }
    if (!chosen) return;
    enemy.antTransform = &chosen->transform();
    enemy.isToMoveAnt = true;
    if (Animator* a = enemy.ani.get()) a->SetBool("Run", true);
    // The link has to go both ways: the enemy follows the ant, and the ant's contact code accepts
    // only this enemy.
    chosen->enemyTransform = &enemy.transform();
    chosen->isMoveEnemoy = true;
    RemoveFromCrowd(*chosen);
}

void JoinAntMoveMainController::RemoveFromCrowd(JoinAntController& ant) {
    ant.transform().SetParent(nullptr, true);
    // Also drops entries whose ant no longer exists, so that the check for an empty crowd below is
    // right. Giving the last ant to an enemy loses the run at once, before the two meet.
    antList.erase(std::remove_if(antList.begin(), antList.end(),
                                 [&ant](const Ref<JoinAntController>& r) { return r.get() == &ant || !r; }),
                  antList.end());
    if (antList.empty()) {
        isGameOver = true;
        GamneOver();
    }
}

void JoinAntMoveMainController::TellBossAntDistance(JoinBossAntController& boss) {
    if (antList.empty()) {
        isGameOver = true;
        GamneOver();
        return;
    }
    // Measured from the anchor, not from the ant that would be attacked.
    if (std::fabs(transform().position().z - boss.transform().position().z) > kBossReachZ) return;
    if (JoinAntController* first = antList.front().get()) boss.SetAntTransform(&first->transform());
}

// Both flags go up together, here and in GamneOver, so they say that the run is decided, not how.
// Whichever call comes first blocks the other.
bool JoinAntMoveMainController::GamneWin() {
    if (isGamneWin || isGamneOver) return false;
    isGamneWin = isGamneOver = true;
    auto& ui = Singleton<UIManager>::Instance();
    ui.OpenUI(PanelName::Scene_GameWinPanel);
    ui.CloseUI(PanelName::Scene_JoinPanel);
    return true;
}

void JoinAntMoveMainController::GamneOver() {
    if (isGamneWin || isGamneOver) return;
    isGamneWin = isGamneOver = true;
    auto& ui = Singleton<UIManager>::Instance();
    ui.OpenUI(PanelName::Scene_GameOverPanel);
    ui.CloseUI(PanelName::Scene_JoinPanel);
}

}  // namespace af
