#include "workshop/excavate/excavate_trigger.h"

#include <string_view>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace af {
namespace {

// The yard's ground: the height field (its collider leaves dug holes open) or a dug chunk's mesh (the
// digging engine names those objects "ChunkObject_x_y_z").
bool IsGround(const Collider& c) {
    return c.kind() == Collider::Kind::Terrain || c.sceneObject().name().starts_with("ChunkObject_");
}

}  // namespace

void ExcavateTrigger::Update() {
    bool near = false;
    for (Collider* c : world().System<PhysicsWorld>().OverlapSphere(transform().position(), juLi))
        if (c && IsGround(*c)) {
            near = true;
            break;
        }
    if (near) {
        isGravity = true;
        return;
    }
    if (!isGravity) return;
    isGravity = false;
    if (r) {
        r->SetUseGravity(true);
        r->SetConstraints(RigidbodyConstraints::None);
        r->WakeUp();
    }
    world().Destroy(*this);
}

}  // namespace af
