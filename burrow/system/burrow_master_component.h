#pragma once
// The scene's digging settings as a scene component. One per scene; every terrain system finds it by
// searching the scene when it binds to its terrain.
//
//   auto& settings = world.CreateObject("BurrowMaster").AddComponent<burrow::BurrowMasterComponent>();
//   settings.SetResolutionMult(1);
#include "burrow/core/burrow_master.h"
#include "platform/core/component.h"

namespace burrow {

class BurrowMasterComponent final : public af::Behaviour, public BurrowMaster {};

}  // namespace burrow
