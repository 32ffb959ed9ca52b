/*
 * Attaches code to the shop's scene file: registration names the objects that must be unique and
 * sets the function that completes the scene. That function builds the sound player, the computer
 * screen and the strollers, and then the main script, which comes last so that it starts with the
 * others in place. Objects whose scripts need their fields at start-up are held inactive until
 * those fields are set.
 */
#include "content/shop/shop_scene.h"

#include <string>

#include "framework/sound/sound_controller.h"
#include "framework/ui/resources_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/camera.h"
#include "platform/scenefile/scene_files.h"
#include "platform/ui/ui_factory.h"
#include "shop/npc/customer_agent.h"
#include "shop/npc/dj_npc.h"
#include "shop/scene/computer_controller.h"
#include "shop/scene/shop_scene_main_script.h"
#include "shop/scene/shop_scene_objects.h"

namespace af {
namespace {

// The counter computer's screen, drawn as a card over the counter's right end.
void BuildComputerScreen(World& world) {
    Canvas& canvas = UI::CreateCanvas(world, "ComputerCanvas");
    canvas.sortingOrder = 1;
    SceneObject& root = world.CreateObject("Computer Screen");
    // Inactive until every field below is assigned, so the controller does not start with empty
    // pointers. The canvas is a separate object and is not affected by this.
    root.SetActive(false);
    auto& computer = root.AddComponent<ComputerController>();
    Image& base = UI::CreateImage(world, "ShowBase", canvas.transform(), {330, -250}, {360, 230},
                                  Color{0.1f, 0.25f, 0.3f, 0.85f});
    // The card is for display only and lets the pointer through to the counter behind it.
    base.raycastTarget = false;
    Image& badge = UI::CreateImage(world, "Badge", base.transform(), {-110, 40}, {90, 90}, Color::white());
    badge.raycastTarget = false;
    Text& quality = UI::CreateText(world, "Quality", base.transform(), "", 40);
    quality.rectTransform().SetAnchoredPosition({50, 50});
    quality.rectTransform().SetSizeDelta({220, 60});
    quality.color = Color::white();
    Text& price = UI::CreateText(world, "Price", base.transform(), "", 52);
    price.rectTransform().SetAnchoredPosition({0, -55});
    price.rectTransform().SetSizeDelta({340, 80});
    price.color = Color::white();
    price.fontStyle = FontStyle::Bold;
    computer.showBase = &base.sceneObject();
    computer.titreSpriteRenderer = &badge;
    // The order is the index the controller sees: 0 common, 1 rare, 2 legendary. Each result is
    // pushed without a test, so the positions hold.
    for (const char* path : {"Sprite/Badge/Common", "Sprite/Badge/Rare", "Sprite/Badge/Legendary"})
        computer.titreSprite.push_back(ResourcesManager::Load<Sprite>(path));
    computer.quality = &quality;
    computer.price = &price;
    root.SetActive(true);
}

// Creates the sound object with two sources, one for effects and one for buttons, so the two can
// play independently. The clips are loaded last, once both sources are assigned.
void BuildSoundPlayer(World& world) {
    SceneObject& go = world.CreateObject("SoundController");
    auto& effects = go.AddComponent<AudioSource>();
    auto& buttons = go.AddComponent<AudioSource>();
    auto& sound = go.AddComponent<SoundController>();
    sound.audioSource = &effects;
    sound.buttonAudioSource = &buttons;
    sound.LoadClips(world.System<AudioSystem>());
}

// Two passers-by on the street in front of the door, walking along it in opposite directions.
void BuildStrollers() {
    // Start point and yaw of each walker. They start at opposite ends, x = -8 and x = 8, face each
    // other's side, and keep to lanes 1.6 apart in z so that they pass without meeting.
    const std::pair<Vector3, float> starts[] = {{{-8, 0, -8.2f}, 90.0f}, {{8, 0, -6.6f}, -90.0f}};
    for (const auto& [at, yaw] : starts) {
        SceneObject* npc = ResourcesManager::Instantiate(ResourcesType::Roles, "NPC");
        // Both walkers come from the same asset, so if the first cannot be made the second is not
        // tried.
        if (!npc) return;
        npc->SetName("DJ_NPC");
        npc->transform().SetPosition(at);
        npc->transform().SetEulerAngles({0, yaw, 0});
        // The navigation agent is put on the start point as well, so that it agrees with the
        // transform. The walking script is added after this and begins with place and heading
        // already set.
        CustomerAgent(*npc).Warp(at);
        npc->AddComponent<DJ_NPC>();
    }
}

// What the scene file cannot say: the scripts and the objects built from code.
void ShopSceneScript(World& world, Scene&) {
    BuildSoundPlayer(world);
    BuildComputerScreen(world);
    BuildStrollers();
    SceneObject& main = world.CreateObject("ShopSceneMainScript");
    // Held back in the same way as the computer screen, so the camera is assigned before the
    // script runs. Without a main camera the field keeps its default.
    main.SetActive(false);
    auto& script = main.AddComponent<ShopSceneMainScript>();
    if (Camera* cam = Camera::Main(world)) script.cameraTransform = &cam->transform();
    main.SetActive(true);
}

}  // namespace

void RegisterShopScene(World& world) {
    auto& files = world.System<scenefile::SceneFiles>();
    // Scripts find these objects by name, so a second object with the same name would make the
    // result ambiguous. The strings must match the scene file letter for letter.
    files.RequireUniqueNames(
        "ShopScene",
        {shop_objects::kAllAntPositionBase, shop_objects::kShowAntTrans, shop_objects::kShowAntCamera,
         shop_objects::kRolePosition, shop_objects::kMainCameraAntPosition,
         shop_objects::kAntCheckOutPosition, shop_objects::kSelectAntBasePosition, shop_objects::kLookAntArt,
         shop_objects::kInputPriceObjectPosition, "NpcEnxtPosition 1", "NpcEnxtPosition 2", "emoji_failure",
         "emoji_success", "Start Game Object", "Room Base", "UpGrade"});
    // The room is a file of its own with its own list: one base for each kind of furniture.
    files.RequireUniqueNames("Shop/Room Base",
                             {"table Base", "chair Base", "house Base", "counter Base", "displayCase Base",
                              "oneDisplayCase Base", "plants Base", "camera Base", "painting Base"});
    files.SetSceneScript("ShopScene", ShopSceneScript);
}

}  // namespace af
