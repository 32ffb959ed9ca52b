/*
 * Moves the scale towards one of two targets and swaps them on arrival.
 */
#include "shop/panels/button_flashes_script.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace af {

void ButtonFlashesScript::Update() {
    const Vector3 target = isUpScale ? Vector3{kUpScale, kUpScale, kUpScale} : Vector3{1, 1, 1};
    const Vector3 next =
        Vector3::MoveTowards(transform().localScale(), target, speed * world().time().deltaTime());
    transform().SetLocalScale(next);
    // MoveTowards stops exactly on the target without passing it, so this equality is reached.
    if (next == target) isUpScale = !isUpScale;
}

void ButtonFlashesScript::OnDestroy() {
    transform().SetLocalScale({1, 1, 1});
}

}  // namespace af
