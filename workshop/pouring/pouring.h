#pragma once
// The pouring step, on the scene object "Pouring". The player holds a finger on the scene to tip
// the crucible the tongs hold over the chosen hill; after a moment the melt runs into the hole. Two
// seconds of running metal fill the hill: the ants flee at the first drop, the ground heaves, the
// glowing pool spreads over the entry and Next appears. Next hands over to the excavation.
//
// Scene objects: "Tong" (first child "barrel (1)" with "FX_Fire", whose first child is the pour
// stream; second child the crucible that tips), "TongPosition (2)" (where the tongs go after), and
// "AntColliderBase" (the cast holder the choice set up) with "FX" (first child the steam, second the
// molten pool with its embers as first child), "AntArt/Earth" and "AntArt/AntRotate".
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "workshop/pouring/pour_flow.h"

namespace af {

class ParticleSystem;
class Transform;

class Pouring : public Behaviour {
public:
    static constexpr float kTiltSeconds = 1.0f;
    static constexpr float kTiltedAngle = 110.0f;
    static constexpr float kRestAngle = 1.0f;
    static constexpr float kPulseSeconds = 0.2f;
    static constexpr float kHeaveSeconds = 3.0f;
    static constexpr float kEarthRise = 0.25f;
    static constexpr float kCastRise = 0.75f;
    static constexpr float kSteamLingerSeconds = 5.0f;
    static constexpr float kTongsAwaySeconds = 1.0f;
    static constexpr float kPoolSoakSeconds = 1.5f;

    Ref<Transform> tong;
    Ref<Transform> antColliderBase;
    Ref<ParticleSystem> FX_Fire;  // the pour stream

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Next was pressed on the panel (after its interstitial).
    void PouringPanelNext();

    const PourFlow& flow() const { return flow_; }

private:
    void Subscribe(bool on);
    void BeginPress();
    void EndPress();
    void OnEvents(const PourEvents& e);
    void FirstFlow();
    void FinishPour();
    void TiltCrucible(float angle);
    void GrowPool();
    Transform* Crucible() const;
    Transform* Fx() const;

    PourFlow flow_;
    Tween tilt_;
    bool subscribed_ = false;
    bool soundPlayed_ = false;
    bool handedOver_ = false;
    float vibrateCD_ = 0;
};

}  // namespace af
