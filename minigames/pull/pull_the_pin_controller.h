#pragma once
// One pull-the-pin level: the player taps pins so the ants (rigid bodies tagged "AntTu") fall into
// the goal, the trigger collider on this controller's object. Every ant in the goal wins; an ant on
// the ground outside or on a bomb loses. Decided once: whichever comes first holds.
//
// Scene contract: this object carries the goal trigger; `antList` names every ant of the level;
// pins sit on the `layerMask` layers and carry a PullController; ants sit on `antLayerMask`.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/math/vector.h"

namespace af {

class Camera;
class Collider;
class PullController;
class Transform;

class PullThePinController : public Behaviour {
public:
    static constexpr const char* kAntTag = "AntTu";
    static constexpr float kDecideDelaySeconds = 0.3f;
    static constexpr int kLevelCount = 10;

    LayerMask layerMask = LayerMask::Nothing();
    LayerMask antLayerMask = LayerMask::Nothing();
    std::vector<Ref<Transform>> antList;
    Ref<Camera> mainCamera;
    bool isRayHitPull = false;
    Ref<PullController> rayHitPull;
    Vector3 mousePreviousPosition;
    Vector3 mouseNowadaysPosition;
    bool isGameOver = false;
    std::vector<uint64_t> antIdList;

    int antMaxCount() const { return static_cast<int>(antList.size()); }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // A ground piece was hit by an ant: the level is lost, unless it is already decided.
    void PullGroundGameOver();
    // A bomb went off at `position`: the camera shakes and the blast pushes every ant away.
    void BombGameOver(Vector3 position);

    // The blast factor |x - trunc(x)| with x = 1 - distance: 0.75 at 0.25, 0.25 at 1.25.
    static float BlastFactor(float distance);
    // The level after `level` (10 wraps to 1).
    static int NextLevel(int level);

private:
    void HandlePointer();
    void Win();
    void Lose();
};

}  // namespace af
