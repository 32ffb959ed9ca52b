#include "content/game_content.h"

#include "content/audio_synth_clips.h"
#include "content/minigame_models.h"
#include "content/models/model_kit.h"
#include "content/models/smelt_objects.h"
#include "content/scene_files.h"
#include "content/shop/room_models.h"
#include "content/shop/shop_assets.h"
#include "content/shop/shop_panels.h"
#include "content/shop/shop_scene.h"
#include "content/shop/upgrade_panels.h"
#include "content/workshop/measure_panels.h"
#include "content/workshop/rinse_panels.h"
#include "content/workshop/welding_panels.h"
#include "content/workshop/workshop_panels.h"
#include "content/workshop/workshop_scene.h"
#include "framework/ui/kit/ui_kit.h"
#include "minigames/minigame_content.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "shop/logic/install_shop_rules.h"

namespace af {

void RegisterGameContent(World& world) {
    // The shop day, registered first so the content kits and later scenes registered below replace
    // what they provide.
    RegisterShopScene(world);
    RegisterShopPanels(world);
    RegisterUpgradePanels(world);
    // The logic centre answers shop requests only once the rules are installed; GameManager creates
    // it while "StartScene" loads, after this, and binds the rules to this world's generator.
    InstallShopRules();
    // Every clip the game plays, made by the synthesiser under the names the sound player uses.
    RegisterSynthesizedClips(world.System<AudioSystem>());
    // The pieces, stands, customer figure and metals, under the paths the scenes load them by.
    std::shared_ptr<models::ModelKit> kit = models::RegisterModelKit(world);
    // The scrap objects of the smelting shelf ("Smelt/<name>"), in the kit's metals.
    models::RegisterSmeltObjects(world, {kit, &kit->materials()});
    // The shop room's upgradeable furniture and decorations ("Room/<slot> <variant>").
    RegisterRoomModels(world);
    // The interface kit's pictures under the paths panels load them by (before the panels that use them).
    kit::RegisterKit(world);
    // The mini-games' panels and scenes.
    RegisterMinigameContent(world);
    RegisterMinigameModels(world);
    // The workshop's panels and its scene file's scripts.
    RegisterWorkshopPanels(world);
    RegisterRinsePanels(world);
    RegisterWeldingPanels(world);
    RegisterMeasurePanels(world);
    RegisterWorkshopScene(world);
    // Stand-in models fill only the asset paths nobody else registered.
    RegisterShopAssets(world);
    // Scenes and prefabs laid out in content/scenes/, last: a file's scene replaces a scene of the
    // same name registered in code (code that builds on a file uses SceneFiles::SetSceneScript).
    RegisterShippedSceneFiles(world);
}

}  // namespace af
