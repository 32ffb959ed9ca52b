/*
 * Washes clumps with a jet collider whose contacts and water are switched separately. Awake finds
 * the collider and the spray, and keeps the collider off until SetJetVolume turns it on. Enter and
 * exit callbacks record contact with a clump, SetIsTrigger lets the water run, and the stay
 * callback shrinks the touched clump only while it does.
 */
#include "workshop/rinse/rinse_trigger.h"

#include "framework/bus/msg_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "workshop/rinse/rinse_ant_trigger.h"
#include "workshop/rinse/rinse_rules.h"

namespace af {

namespace {

Collider* FindJetVolume(Transform& t) {
    // A tagged object without a collider does not end the search; its children are still tried,
    // depth first.
    if (t.sceneObject().CompareTag(RinseAntTrigger::kJetTag))
        if (auto* c = t.sceneObject().GetComponent<Collider>()) return c;
    for (int i = 0; i < t.childCount(); ++i)
        if (Collider* c = FindJetVolume(*t.GetChild(i))) return c;
    return nullptr;
}

}  // namespace

void RinseTrigger::Awake() {
    jetVolume_ = FindJetVolume(transform());
    SetJetVolume(false);
    // The spray is taken from the second child. With fewer children fx stays empty, which every
    // use of it checks for.
    if (transform().childCount() > 1) {
        Transform& spray = *transform().GetChild(1);
        spray.SetLocalPosition(kSprayLocalPosition);
        fx = spray.sceneObject().GetComponent<ParticleSystem>();
    }
}

void RinseTrigger::SetJetVolume(bool on) {
    if (Collider* c = jetVolume_.get()) c->SetEnabled(on);
}

void RinseTrigger::SetIsTrigger(bool on) {
    _isTrigger = on;
    if (on && isTrigger && isPlayFX) {
        if (ParticleSystem* spray = fx.get()) spray->Play();
        // Cleared so that a repeated call does not restart the spray; leaving a clump sets it
        // again.
        isPlayFX = false;
    }
}

void RinseTrigger::OnTriggerEnter(Collider& other) {
    if (other.sceneObject().CompareTag(kClumpTag)) isTrigger = true;
}

void RinseTrigger::OnTriggerExit(Collider& other) {
    if (!other.sceneObject().CompareTag(kClumpTag)) return;
    isPlayFX = true;
    isTrigger = false;
    if (ParticleSystem* spray = fx.get()) spray->Stop();
}

void RinseTrigger::OnTriggerStay(Collider& other) {
    if (!_isTrigger || !other.sceneObject().CompareTag(kClumpTag)) return;
    Transform& clump = other.transform();
    // The loss follows the frame time: at 1.5 per second, a frame of 0.02 s takes 0.03 off each
    // axis.
    const Vector3 washed = rinse::WashClump(clump.localScale(), world().time().deltaTime());
    clump.SetLocalScale(washed);
    // A clump that is gone leaves the jet (its collider goes off) instead of lingering as a
    // zero-sized shape.
    if (washed.x <= 0) other.SetEnabled(false);
    // Sent after the new scale is set, so a listener that measures the clumps finds this frame's
    // loss included.
    MsgManager::Invoke(MsgManagerType::RinseTriggerAntTu);
}

}  // namespace af
