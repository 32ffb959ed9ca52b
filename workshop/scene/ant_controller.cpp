/*
 * Keeps one ant circling between a hill's entry point and its hole until a bus message breaks the
 * loop. Init has to succeed first, since it finds the agent and both points; SetMove then starts
 * the walk, and Update returns the ant through PlaceAt each time it arrives. holePosition acts as
 * the switch: once AntMove clears it, PlaceAt no longer sends the ant out again.
 */
#include "workshop/scene/ant_controller.h"

#include "framework/bus/msg_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

bool AntController::Init(const std::string& key) {
    nav = sceneObject().GetComponentInChildren<NavMeshAgent>();
    SceneObject* hill = world().Find(key);
    if (!hill || hill->transform().childCount() == 0 || !nav) {
        log::Get("workshop")
            ->error("an ant cannot walk to \"{}\": {}", key,
                    !nav ? "it has no navigation agent" : "no such hill or no entry point");
        return false;
    }
    holePosition = &hill->transform();
    // Kept apart from holePosition because the arrival test still needs the hole after the ant has
    // fled.
    endPosition = &hill->transform();
    StartPosition = hill->transform().GetChild(0);
    transform().SetPosition(StartPosition->position());
    nav->Warp(StartPosition->position());
    isMove = true;
    // Subscribing comes last, so a failed Init leaves no callback on the bus.
    Subscribe(true);
    return true;
}

void AntController::SetMove() {
    if (holePosition && nav) nav->SetDestination(holePosition->position());
}

void AntController::AntMove(const std::any&) {
    if (nav && StartPosition) nav->SetDestination(StartPosition->position());
    holePosition = nullptr;
}

void AntController::Update() {
    if (!isMove || !endPosition || !StartPosition) return;
    const Vector3 at = transform().position();
    const Vector3 hole = endPosition->position();
    const float dx = at.x - hole.x, dz = at.z - hole.z;
    // Squares are compared, which saves a root: with dis 0.15 the limit is 0.0225, so offsets of
    // 0.1 and 0.1 (0.02) count as arrived.
    if (dx * dx + dz * dz > dis * dis) return;
    // Into the hole, and out again at the entry point, still heading for the hole.
    PlaceAt(StartPosition->position());
}

void AntController::PlaceAt(Vector3 point) {
    transform().SetPosition(point);
    // The agent owns the ant's position while it walks: move it there too, then set out again (a warp
    // forgets the path).
    if (!nav) return;
    nav->Warp(point);
    if (holePosition) SetMove();
}

void AntController::OnDestroy() {
    Subscribe(false);
}

void AntController::Subscribe(bool on) {
    // Makes repeated calls harmless, including the one from OnDestroy after a failed Init.
    if (on == subscribed_) return;
    subscribed_ = on;
    MsgCallback cb = MsgManager::Bind(this, &AntController::AntMove);
    on ? MsgManager::Add(MsgManagerType::AntMove, cb) : MsgManager::Remove(MsgManagerType::AntMove, cb);
}

}  // namespace af
