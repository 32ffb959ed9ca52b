#pragma once
// The excavation step, on the scene object "Excavate" (added by pouring after ExcavatePanel opened).
// The player holds a finger on the ground: every frame of holding digs a small sphere out of the yard
// at the touched ground point through the scene's digging service, dust flies there, the phone buzzes
// every third of a second, and the seconds of digging go to the panel's bar (MsgManagerType
// ExcavateSlider). Four seconds of digging fill it. Next (ExcavatePanelNext) frees the cast from its
// holder and hands over to rinsing on "Rinse".
//
// A press that starts on an interface element never digs, even when the finger then slides onto the
// ground; releasing always stops the dust and the dig sound. Only frames whose ray met the ground
// count towards the bar; a request the service drops (one is still being dug) still counts, as the
// finger was on the ground.
//
// Scene objects: its child "FX_tu" (a particle system), "AntColliderBase" with child "AntArt" (the
// cast), "Quan" with one ring "Q_<hill key>" per hill, "Rinse"; the scene's BurrowMasterRuntime.
#include <any>

#include "burrow/runtime/burrow_master_runtime.h"
#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"

namespace af {

class ModelAllData;

class Excavate final : public Behaviour {
public:
    static constexpr float kDigSeconds = 4.0f;     // digging that fills the bar
    static constexpr float kPulseSeconds = 0.33f;  // between two soft buzzes
    static constexpr float kRingSpin = 60.0f;      // degrees per second
    static constexpr float kRingDrop = 0.5f;       // the ring falls this far into place
    static constexpr float kRingSeconds = 0.7f;
    static constexpr float kRingScale = 2.2f;
    // The dig brush: what one frame of touching takes out of the ground.
    static constexpr int kTextureIndex = 1;
    static constexpr float kOpacity = 4.0f;
    static constexpr float kSize = 0.7f;
    static constexpr float kStalagmiteHeight = 8.0f;

    Ref<burrow::BurrowMasterRuntime> burrowMasterRuntime;
    Ref<ParticleSystem> tuFX;
    LayerMask moveLayer;  // every layer but "ObiColliderModel"
    Ref<Transform> antTrans;
    Ref<Transform> quanTrans;
    bool isPlayCD = true;
    float _CD = 0;
    bool isAudioPlay = false;
    float vibrateCD = 0;
    ModelAllData* allData = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ExcavatePanelNext();

private:
    void Subscribe(bool on);
    void DropRing();
    void BeginTouch();
    void DigUnderFinger(float dt);
    void EndTouch();

    Ref<SceneObject> hillHole;  // the chosen hill's entry disc, hidden at the first dig
    bool subscribed_ = false;
};

}  // namespace af
