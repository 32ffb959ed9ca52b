/*
 * Records the world rotation and the offset from the parent in Start, then reapplies both in
 * LateUpdate, after the frame's Update calls. Without a parent only the rotation is held.
 */
#include "minigames/pull/upright_look.h"

#include "platform/core/transform.h"

namespace af {

void UprightLook::Start() {
    rotation_ = transform().rotation();
    if (Transform* parent = transform().parent()) offset_ = transform().position() - parent->position();
}

void UprightLook::LateUpdate() {
    if (Transform* parent = transform().parent()) transform().SetPosition(parent->position() + offset_);
    transform().SetRotation(rotation_);
}

}  // namespace af
