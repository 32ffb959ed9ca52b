#pragma once
// The nozzle's side of the jet: its jet volume (a trigger tagged "shuiqiang" on the nozzle's kinematic
// body) washes every earth clump (tag "AntTu") it touches while water flows, and a muddy spray plays
// where the jet first meets earth.
//
// The volume is there only while the finger is down: a jet already aimed at a fragile part when the
// water comes on must count as touching it, so the contacts begin when the water does.
#include "platform/core/component.h"
#include "platform/math/vector.h"
#include "platform/physics/collider.h"

namespace af {

class ParticleSystem;

class RinseTrigger : public Behaviour {
public:
    static constexpr const char* kClumpTag = "AntTu";
    // Where the spray goes: along the jet, where it meets the cast.
    static constexpr Vector3 kSprayLocalPosition{0, 0, -5};

    bool isPlayFX = true;  // the spray may start again
    Ref<ParticleSystem> fx;
    bool isTrigger = false;  // the jet volume touches a clump

    // Water is flowing. Turning it on over a clump starts the spray once.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool on);
    // Turns the water off without touching the spray (the touch ended).
    void StopWater() { _isTrigger = false; }

    // Switches the jet volume on (the finger went down) or off (it was lifted).
    void SetJetVolume(bool on);

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool _isTrigger = false;
    Ref<Collider> jetVolume_;
};

}  // namespace af
