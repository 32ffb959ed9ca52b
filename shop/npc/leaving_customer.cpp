/*
 * Removes a departing figure by flat distance or elapsed time, both checked only once walking is
 * set, so earlier waiting does not count.
 */
#include "shop/npc/leaving_customer.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace af {

void LeavingCustomer::Update() {
    if (!walking) return;
    seconds_ += world().time().deltaTime();
    Vector3 d = transform().position() - exit;
    d.y = 0;
    if (d.magnitude() <= kGoneDistance || seconds_ >= kMaxSeconds) world().Destroy(sceneObject());
}

}  // namespace af
