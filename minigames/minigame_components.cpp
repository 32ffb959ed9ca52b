/*
 * Makes the mini-games' component types and animator definitions known to the world, so that scene
 * files can refer to them by name. Animator definitions go into the asset registry; component
 * types go into the scene files' registry, each with the fields a scene may set. A name in quotes
 * is the key and the member pointer says where the value goes.
 */
#include "minigames/minigame_components.h"

#include <memory>
#include <string>
#include <vector>

#include "minigames/common/ant_rig.h"
#include "minigames/join/join_ants.h"
#include "minigames/pull/pull_controller.h"
#include "minigames/pull/pull_hazards.h"
#include "minigames/pull/pull_the_pin_controller.h"
#include "minigames/pull/upright_look.h"
#include "minigames/step/foot_stomp.h"
#include "minigames/step/step_on_the_ant_main_controller.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/transform.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/material.h"
#include "platform/scenefile/scene_files.h"

namespace af {
namespace {

using scenefile::ComponentRegistry;

// The pin types share one set of fields, which belong to PullController; P therefore has to derive
// from it.
template <class P>
void Pin(ComponentRegistry& types, const char* name) {
    types.Add<P>(name).Field("dir", &PullController::dir).Field("speed", &PullController::speed);
}

}  // namespace

// The world must already have its asset registry and scene files, and this has to run before a
// scene that uses these names is loaded.
void RegisterMinigameComponents(World& world) {
    // The animator definitions the mini-game scenes name.
    AssetRegistry& assets = world.System<AssetRegistry>();
    // Removed first so that the definition made here takes the place of an earlier one under the
    // same name.
    assets.Unregister("Animators/Minigame Ant");
    assets.Register<AnimatorController>("Animators/Minigame Ant", MakeMinigameAntAnimations());
    assets.Unregister("Animators/Foot");
    assets.Register<AnimatorController>("Animators/Foot", MakeFootAnimations());

    ComponentRegistry& types = world.System<scenefile::SceneFiles>().components();
    types.Add<MinigameAntRig>("MinigameAntRig");
    // Pull the pin.
    types.Add<PullThePinController>("PullThePinController")
        .Field("layerMask", &PullThePinController::layerMask)
        .Field("antLayerMask", &PullThePinController::antLayerMask)
        .Field("antList", &PullThePinController::antList);
    Pin<Pull_01_Controller>(types, "Pull_01_Controller");
    Pin<Pull_02_Controller>(types, "Pull_02_Controller");
    Pin<Pull_03_Controller>(types, "Pull_03_Controller");
    Pin<Pull_04_Controller>(types, "Pull_04_Controller");
    types.Add<PullGroundController>("PullGroundController");
    types.Add<BombController>("BombController").Field("bombFx", &BombController::bombFx);
    types.Add<Pull_V>("Pull_V");
    types.Add<UprightLook>("UprightLook");
    // Step on the ant.
    types.Add<StepOnTheAntMainController>("StepOnTheAntMainController")
        .Field("antObject", &StepOnTheAntMainController::antObject)
        .Field("create_psoition", &StepOnTheAntMainController::create_psoition)
        .Field("b_Position", &StepOnTheAntMainController::b_Position)
        .Field("c_Position", &StepOnTheAntMainController::c_Position)
        .Field("foods", &StepOnTheAntMainController::foods)
        .Field("foots", &StepOnTheAntMainController::foots)
        .Field("footAni", &StepOnTheAntMainController::footAni);
    types.Add<FootStomp>("FootStomp").Field("raisedHeight", &FootStomp::raisedHeight);
    // The crowd run.
    types.Add<JoinAntMoveMainController>("JoinAntMoveMainController")
        .Field("moveSpeed", &JoinAntMoveMainController::moveSpeed)
        .Field("leftSpeed", &JoinAntMoveMainController::leftSpeed)
        .Field("antMaterial", &JoinAntMoveMainController::antMaterial)
        .Field("death_FX", &JoinAntMoveMainController::death_FX)
        .Field("trapPositionBase", &JoinAntMoveMainController::trapPositionBase)
        .Field("trapBase", &JoinAntMoveMainController::trapBase);
    // No fields, because Init fills them in at run time. The starting ant may carry this component
    // in the scene, but an idle ant must not: AddAnt would take it for a member of the crowd and
    // refuse it.
    types.Add<JoinAntController>("JoinAntController");
    // A bare marker, by which the main controller finds the idle ants at the start.
    types.Add<JoinIdleAnt>("JoinIdleAnt");
    types.Add<JoinEnemyAntController>("JoinEnemyAntController");
    // A scene may replace the default of 5. Each point costs one attack cycle and one ant, so HP 3
    // means at least 3.9 s of fighting and a crowd of four to win.
    types.Add<JoinBossAntController>("JoinBossAntController").Field("HP", &JoinBossAntController::HP);
}

}  // namespace af
