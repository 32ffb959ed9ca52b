#pragma once
// The rinsing step, on the scene object "Rinse". The dug-out cast is lifted, turned upside down and
// carried on the pan to the basin; then the player drags on the scene to aim the nozzle and wash the
// earth clumps off. Rinsing ends when every clump is gone or 4 s after the first one was touched.
// From day 2 on (not on a special visit) the jet must not rest on the cast: a fragile part under it
// for 2.5 s breaks off and the piece becomes Bad. Next goes on to measuring; on a broken piece the
// player may watch the "WeldAnt" advertisement to weld it instead.
//
// Scene objects: "AntArt" (the cast, detached by the excavation), "UpAntCamera"; under "Rinse":
// "pan" (its first child the tray, floor at its origin), "pen/pen_shui" (the basin's water), "shuiqiang" (the
// nozzle: a kinematic body whose first child's first child is the jet, whose second child is the spray, with
// a trigger tagged "shuiqiang" as its jet volume), "FX_ShuiHua" (the splash) and "Camera" (the rinsing view).
#include <vector>

#include "platform/core/component.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace af {

class Camera;
class MeshRenderer;
class ModelAllData;
class ParticleSystem;
class RinseTrigger;
class Transform;
struct ConfigAntHillData;

class Rinse : public Behaviour {
public:
    static constexpr float kLiftHeight = 5;
    static constexpr float kCarryHeight = 2;  // the cast above the pan while it is carried
    static constexpr Vector3 kTurnedOver{0, 0, 180};
    static constexpr float kOverviewFieldOfView = 60;
    static constexpr float kRinseFieldOfView = 45;
    static constexpr float kHapticInterval = 0.33f;
    static constexpr float kNozzleBackSeconds = 1;
    static constexpr float kLastEarthSeconds = 0.6f;
    // The water turns muddy while it is being used.
    static constexpr Color penShuiColor{0.17f, 0.15f, 0.066f, 1};
    static constexpr const char* kWaterDeepColor = "_WaterDeepColor";

    Ref<Transform> antTrans;
    Ref<Transform> pan;
    Ref<MeshRenderer> pen;
    Ref<Transform> waterPipe;
    Ref<ParticleSystem> waterFX;
    Ref<ParticleSystem> shuiHuaFX;
    Ref<Camera> mainCamera;
    Ref<Camera> _camera;
    Ref<RinseTrigger> rinseTrigger;
    ModelAllData* allData = nullptr;
    std::vector<Ref<Transform>> _NT;          // the earth clumps
    std::vector<Ref<Transform>> antTriggers;  // the fragile parts' meshes
    Vector2 mousePos;
    bool isRinse = false;
    bool isMouseDown = false;
    float vibrateCD = 0;
    bool isBad = false;
    bool isPlayCD = true;
    bool isInvoke = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RinseTriggerAntTu();
    void RinseAntTriggerBad(int32_t id);
    void RinsePanelNext();
    void RinsePanelBadAd();

private:
    void Subscribe(bool on);
    void TakeSceneObjects();
    void FitTrayToCast();
    void PlayArrival();
    void StartRinsing();
    void ArmFragileParts();
    void TouchBegan();
    void TouchHeld();
    void TouchEnded();
    void FinishRinsing();
    void LeaveRinsing();
    ConfigAntHillData* Chosen() const;

    bool subscribed_ = false;
    bool broken_ = false;
    bool leaving_ = false;
    Vector3 panPos_;
};

}  // namespace af
