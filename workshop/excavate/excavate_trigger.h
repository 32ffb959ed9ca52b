#pragma once
// Lets a thing buried in the yard (a stone, a lump) drop once the ground around it has been dug away.
// Scene data puts it on an object with a frozen rigid body: each frame it looks for the yard's ground
// within juLi (the height field, which leaves dug holes open, or any dug chunk mesh). Once ground has
// been near and then none is left within juLi, the body gets gravity, its constraints are lifted and
// this component goes; the body falls into the pit.
//
// The whole yard counts as ground, not one chunk named in the scene: which chunk meets the object
// depends on the terrain's chunk grid, and before the first dig there is no chunk at all.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"

namespace af {

class ExcavateTrigger final : public Behaviour {
public:
    bool isGravity = false;  // dug ground has been near
    Ref<Rigidbody> r;        // the body to release (scene data)
    float juLi = 1.0f;       // search radius

    void Update() override;
};

}  // namespace af
