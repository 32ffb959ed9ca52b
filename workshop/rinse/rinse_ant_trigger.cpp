/*
 * Turns the jet's contact with one mesh into a warning flash and, in time, a break message. The
 * start and end messages say whether the finger is down, the physics callbacks whether the jet
 * touches, and Update runs the flash clock while contact lasts. A call to SetColor ends the
 * reports for good.
 */
#include "workshop/rinse/rinse_ant_trigger.h"

#include "framework/bus/msg_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

namespace af {

void RinseAntTrigger::Start() {
    if (auto* renderer = GetComponent<MeshRenderer>()) {
        mesh = renderer;
        // Read before any flash, as this is the colour put back whenever the flashing stops.
        selfColor = renderer->material().color();
    }
    Subscribe(true);
}

void RinseAntTrigger::OnDestroy() {
    // The part may go while it is red. If Start has not run, mesh is empty and Show does nothing.
    Show(selfColor);
    Subscribe(false);
}

void RinseAntTrigger::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const MsgCallback start = MsgManager::Bind(this, &RinseAntTrigger::RinseAntTriggerStart);
    const MsgCallback end = MsgManager::Bind(this, &RinseAntTrigger::RinseAntTriggerEnd);
    if (on) {
        MsgManager::Add(MsgManagerType::RinseAntTriggerStart, start);
        MsgManager::Add(MsgManagerType::RinseAntTriggerEnd, end);
    } else {
        MsgManager::Remove(MsgManagerType::RinseAntTriggerStart, start);
        MsgManager::Remove(MsgManagerType::RinseAntTriggerEnd, end);
    }
}

void RinseAntTrigger::RinseAntTriggerStart() {
    isMouseDown = true;
}

void RinseAntTrigger::RinseAntTriggerEnd() {
    isMouseDown = false;
    ResetCount();
}

void RinseAntTrigger::ResetCount() {
    isTrigger = false;
    flash.Reset();
}

void RinseAntTrigger::OnTriggerEnter(Collider& other) {
    if (isMouseDown && other.sceneObject().CompareTag(kJetTag)) isTrigger = true;
}

void RinseAntTrigger::OnTriggerExit(Collider& other) {
    if (other.sceneObject().CompareTag(kJetTag)) ResetCount();
}

void RinseAntTrigger::Update() {
    if (!isTrigger || !isColor) {
        Show(selfColor);
        return;
    }
    const bool broken = flash.Step(world().time().deltaTime());
    Show(flash.isColorRed ? Color::red() : selfColor);
    // Step goes on returning true, so this repeats each frame until SetColor clears isColor or the
    // contact ends.
    if (broken) MsgManager::Invoke(MsgManagerType::RinseAntTriggerBad, static_cast<int32_t>(ID));
}

void RinseAntTrigger::SetColor() {
    if (!isColor) return;
    // This silences Update at once; the component itself goes only after the delay, and its
    // OnDestroy unsubscribes.
    isColor = false;
    Show(selfColor);
    world().Destroy(*this, kRemoveDelaySeconds);
}

void RinseAntTrigger::Show(Color c) {
    if (MeshRenderer* renderer = mesh.get()) renderer->material().SetColor(c);
}

}  // namespace af
