#pragma once
// The ant-crowd run: the player steers a crowd of ants down a track by dragging sideways. Idle ants
// join when touched, traps kill, each enemy pulls one ant out of the crowd and both die, and at the
// end the crowd fights the boss. Won when the boss loses its last health point while the crowd still
// has ants; lost when the crowd is empty. Whichever is decided first holds.
//
// Scene contract: the crowd anchor (JoinAntMoveMainController) runs along its own -z axis and has
// the starting ant as its first child; idle ants carry JoinIdleAnt and the tag "IdleAnt", enemies
// JoinEnemyAntController and "EnemyAnt"; trap templates (tag "Trap") are the children of `trapBase`,
// trap slots those of `trapPositionBase`; a trigger tagged "EndTrigger"; "EndMovePosition"; the boss;
// the effect templates "FX_Death_Red" and "FX_Death_Black". Every ant has a trigger collider, a
// navigation agent, an animator with the flag "Run" and the trigger "Attack", and its skinned mesh as
// second child.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace af {

class Animator;
class Camera;
class Collider;
class Material;
class NavMeshAgent;
class SceneObject;
class Transform;
class JoinAntMoveMainController;
class JoinBossAntController;

// Marks an idle ant waiting on the track.
class JoinIdleAnt : public Behaviour {};

// Added to every ant of the crowd.
class JoinAntController : public Behaviour {
public:
    static constexpr float kSpeed = 5.0f;
    static constexpr float kBossReach = 2.0f;
    static constexpr float kAttackSeconds = 1.3f;

    Ref<Animator> ani;
    Ref<NavMeshAgent> nav;
    Ref<JoinBossAntController> bossAntController;
    Ref<JoinAntMoveMainController> joinAntMoveMain;
    bool isMoveEnemoy = false;
    Ref<Transform> enemyTransform;
    bool isMoveBoss = false;
    bool isAttack = false;
    float _CD = 0;

    // Once per ant (an ant that already has its rigid body is initialised).
    void Init(JoinAntMoveMainController& main);
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void SetRun(bool run);
};

class JoinEnemyAntController : public Behaviour {
public:
    Ref<Animator> ani;
    Ref<NavMeshAgent> nav;
    Ref<JoinAntMoveMainController> joinAntMoveMain;
    bool isToMoveAnt = false;
    Ref<Transform> antTransform;

    void Start() override;
    void Update() override;
};

class JoinBossAntController : public Behaviour {
public:
    static constexpr float kAttackAt = 0.2f;
    static constexpr float kKillAt = 0.6f;
    static constexpr float kCycleSeconds = 1.3f;

    Ref<Animator> ani;
    Ref<NavMeshAgent> nav;
    Ref<JoinAntMoveMainController> joinAntMoveMain;
    int HP = 5;
    bool isAttack = false;
    bool isCD = false;
    float _CD = 0;
    Ref<Transform> attackObject;
    bool isAniTrigger = true;
    bool isAniTriggerAttack = true;

    void Start() override;
    void Update() override;
    // The crowd has gathered: the fight begins.
    void AntMoveEnd();
    void SetAntTransform(Transform* target);
};

class JoinAntMoveMainController : public Behaviour {
public:
    static constexpr float kTrackHalfWidth = 2.2f;
    static constexpr float kJoinRadius = 4.0f;
    static constexpr float kEnemyReachZ = 5.0f;
    static constexpr float kBossReachZ = 5.0f;
    static constexpr float kFxSeconds = 5.0f;

    float moveSpeed = 3;
    float leftSpeed = 3;
    std::shared_ptr<Material> antMaterial;
    Ref<SceneObject> death_FX;
    Ref<Transform> trapPositionBase;
    Ref<Transform> trapBase;
    std::vector<Ref<Transform>> ants;
    std::vector<Ref<JoinAntController>> antList;
    Ref<JoinBossAntController> bossAntController;
    Ref<Camera> mainCamera;
    float mainCamera_Z = 0;
    Vector3 endMovePosition;
    bool isGamneWin = false;
    bool isGamneOver = false;
    Vector3 mouseBefore;
    Vector3 mouseNowadays;
    bool isGameOver = false;
    bool isPlay = false;
    bool isEndTrigger = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // An idle ant joins, with every idle ant within 4 units of it (and of those, in turn). False when
    // it was already in the crowd.
    bool AddAnt(SceneObject& idle);
    // A crowd ant dies (by a trap or the boss).
    void DestroyAnt(uint64_t instanceId);
    void EndTrigger();
    // An enemy asks for a victim: the crowd ant farthest from the anchor, once one is within 5 along z.
    void TellAntDistance(JoinEnemyAntController& enemy);
    // The boss asks for its next victim (the first of the crowd).
    void TellBossAntDistance(JoinBossAntController& boss);
    // True when this call decided the game as won.
    bool GamneWin();
    void GamneOver();

private:
    void PlaceTraps();
    void Steer();
    void KeepOnTrack();
    void RemoveFromCrowd(JoinAntController& ant);
};

// Spawns a copy of a scene effect at `at`, removed after `seconds`.
void SpawnEffect(SceneObject* effect, Vector3 at, float seconds);

}  // namespace af
