/*
 * Drives the ants of the crowd run: the members of the crowd, the enemies that hunt them and the
 * boss at the end. Crowd ants turn trigger contacts into calls on the main controller, which owns
 * the crowd list and decides the run. Enemies and the boss ask that controller for a victim and
 * get it written back into their own fields. A crowd ant needs Init before its contacts have any
 * effect, because OnTriggerEnter returns while it has no main controller.
 */
#include "minigames/join/join_ants.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/animator.h"

namespace af {
namespace {

constexpr const char* kIdleTag = "IdleAnt";
constexpr const char* kEnemyTag = "EnemyAnt";
constexpr const char* kTrapTag = "Trap";
constexpr const char* kEndTag = "EndTrigger";

// Contacts are judged by the object that owns the rigid body, so a collider on a child part counts
// as the whole ant; without a body the collider's own object is used.
SceneObject& ContactObject(Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody()) return rb->sceneObject();
    return c.sceneObject();
}

}  // namespace

// --- crowd ants ---

void JoinAntController::Init(JoinAntMoveMainController& main) {
    if (sceneObject().GetComponent<Rigidbody>()) return;  // already one of the crowd
    joinAntMoveMain = &main;
    ani = sceneObject().GetComponent<Animator>();
    nav = sceneObject().GetComponent<NavMeshAgent>();
    if (NavMeshAgent* agent = nav.get()) agent->SetSpeed(kSpeed);
    SetRun(true);
    bossAntController = World::Current().FindObjectOfType<JoinBossAntController>();
    // Only for the trigger contacts: it never moves by physics.
    auto& rb = sceneObject().AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetConstraints(RigidbodyConstraints::FreezeAll);
}

void JoinAntController::SetRun(bool run) {
    if (Animator* a = ani.get()) a->SetBool("Run", run);
}

void JoinAntController::Update() {
    const float dt = World::Current().time().deltaTime();
    // The enemy moves too, so the destination is sent again on each frame of the chase.
    if (isMoveEnemoy)
        if (Transform* enemy = enemyTransform.get())
            if (NavMeshAgent* agent = nav.get()) agent->SetDestination(enemy->position());
    JoinBossAntController* boss = bossAntController.get();
    if (isMoveBoss && boss &&
        Vector3::Distance(transform().position(), boss->transform().position()) <= kBossReach) {
        SetRun(false);
        // Cleared so that arrival is handled once; from here on isAttack keeps the animation cycle
        // going. The swings take no health from the boss, whose own timer does that.
        isMoveBoss = false;
        isAttack = true;
    }
    if (isAttack) {
        _CD += dt;
        if (_CD >= kAttackSeconds) {
            _CD = 0;
            if (Animator* a = ani.get()) a->SetTrigger("Attack");
        }
    }
}

void JoinAntController::OnTriggerEnter(Collider& other) {
    JoinAntMoveMainController* main = joinAntMoveMain.get();
    if (!main) return;
    SceneObject& hit = ContactObject(other);
    if (hit.CompareTag(kIdleTag)) {
        // Joining does not change the tag, so two crowd ants that touch also get here; AddAnt then
        // returns false and no haptic plays.
        if (main->AddAnt(hit)) haptics::Haptic(haptics::HapticTypes::LightImpact);
    } else if (hit.CompareTag(kEnemyTag)) {
        // Only the enemy paired with this ant by TellAntDistance counts; brushing against another
        // enemy kills neither.
        if (&hit.transform() != enemyTransform.get()) return;
        World& world = World::Current();
        SpawnEffect(world.Find("FX_Death_Red"), hit.transform().position(),
                    JoinAntMoveMainController::kFxSeconds);
        world.Destroy(hit);
        SpawnEffect(world.Find("FX_Death_Black"), transform().position(),
                    JoinAntMoveMainController::kFxSeconds);
        // No DestroyAnt here: this ant left the crowd list when it was paired, and the check for
        // an empty crowd was made then.
        world.Destroy(sceneObject());
        haptics::Haptic(haptics::HapticTypes::MediumImpact);
    } else if (hit.CompareTag(kTrapTag) || (other.sceneObject().CompareTag(kTrapTag))) {
        main->DestroyAnt(sceneObject().instanceId());
    } else if (hit.CompareTag(kEndTag) || other.sceneObject().CompareTag(kEndTag)) {
        main->EndTrigger();
    }
}

// --- enemies ---

void JoinEnemyAntController::Start() {
    ani = sceneObject().GetComponent<Animator>();
    nav = sceneObject().GetComponent<NavMeshAgent>();
    if (!joinAntMoveMain) joinAntMoveMain = World::Current().FindObjectOfType<JoinAntMoveMainController>();
}

void JoinEnemyAntController::Update() {
    // Without a target the enemy asks again every frame; once it has one, it follows the ant's
    // current position.
    JoinAntMoveMainController* main = joinAntMoveMain.get();
    Transform* target = antTransform.get();
    if (!target) {
        isToMoveAnt = false;
        if (main) main->TellAntDistance(*this);
        return;
    }
    if (NavMeshAgent* agent = nav.get()) agent->SetDestination(target->position());
}

// --- the boss ---

void JoinBossAntController::Start() {
    ani = sceneObject().GetComponent<Animator>();
    nav = sceneObject().GetComponent<NavMeshAgent>();
    if (!joinAntMoveMain) joinAntMoveMain = World::Current().FindObjectOfType<JoinAntMoveMainController>();
}

void JoinBossAntController::AntMoveEnd() {
    if (JoinAntMoveMainController* main = joinAntMoveMain.get()) main->TellBossAntDistance(*this);
}

void JoinBossAntController::SetAntTransform(Transform* target) {
    NavMeshAgent* agent = nav.get();
    if (!target || !agent) return;
    attackObject = target;
    isAttack = true;
    isCD = true;
    agent->SetDestination(target->position());
}

// One cycle per victim: the swing starts at 0.2 s, the victim dies at 0.6 s, and at 1.3 s the boss
// loses a point and asks for the next ant. With HP 5 the fifth ant dies before the last point
// goes, so a crowd of five loses and six are needed.
void JoinBossAntController::Update() {
    if (!isAttack) return;
    _CD += World::Current().time().deltaTime();
    JoinAntMoveMainController* main = joinAntMoveMain.get();
    if (_CD >= kAttackAt && isAniTrigger) {
        isAniTrigger = false;
        if (Animator* a = ani.get()) a->SetTrigger("Attack");
    }
    if (_CD >= kKillAt && isAniTriggerAttack) {
        isAniTriggerAttack = false;
        if (Transform* target = attackObject.get())
            if (main) main->DestroyAnt(target->sceneObject().instanceId());
    }
    if (_CD < kCycleSeconds) return;
    _CD = 0;
    HP -= 1;
    // GamneWin comes last in the condition because calling it decides the run; it returns false if
    // the run was already lost, and the boss then stays.
    if (HP <= 0 && main && main->GamneWin()) {
        World& world = World::Current();
        SpawnEffect(world.Find("FX_Death_Black"), transform().position(),
                    JoinAntMoveMainController::kFxSeconds);
        isAttack = isCD = false;
        world.Destroy(sceneObject());
        return;
    }
    // The flags are reset before the next victim is requested, because SetAntTransform sets
    // isAttack again; the other way round would cancel the new attack.
    isAttack = false;
    isCD = false;
    isAniTrigger = true;
    isAniTriggerAttack = true;
    if (main) main->TellBossAntDistance(*this);
}

}  // namespace af
