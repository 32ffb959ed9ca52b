#include "content/shop/shop_scene.h"

#include <string>

#include "content/shop/shop_assets.h"
#include "content/shop/shop_meshes.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/resources_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/ui/ui_factory.h"
#include "shop/npc/customer_agent.h"
#include "shop/npc/dj_npc.h"
#include "shop/scene/computer_controller.h"
#include "shop/scene/shop_scene_main_script.h"
#include "shop/scene/shop_scene_objects.h"

namespace af {
namespace {

using shop_art::Box;
using shop_art::Cylinder;
using shop_art::Shape;

constexpr Color Hex(uint32_t rgb) {
    return Color::FromRGB24(rgb);
}

// Room: floor x -3..3, z -5..3.5; the door in the front wall (z = -5) at x -0.9..0.9; the street
// beyond it down to z = -9. The counter stands across the back, the shelves along the left wall.
constexpr float kRoomHalfWidth = 3.0f;
constexpr float kFrontZ = -5.0f;
constexpr float kBackZ = 3.5f;

SceneObject& Marker(World& world, const std::string& name, Vector3 at, Vector3 euler = {}) {
    SceneObject& go = world.CreateObject(name);
    go.transform().SetPosition(at);
    go.transform().SetEulerAngles(euler);
    return go;
}

ParticleSystem& Sparkle(SceneObject& go, Color color, int count) {
    auto& fx = go.AddComponent<ParticleSystem>();
    fx.playOnAwake = false;
    fx.looping = false;
    fx.duration = 0.6f;
    fx.rateOverTime = 0;
    fx.bursts = {{0.0f, count}};
    fx.startLifetime = {0.4f, 0.8f};
    fx.startSpeed = {0.8f, 1.6f};
    fx.startSize = {0.05f, 0.1f};
    fx.startColor = color;
    fx.shape.type = ParticleShapeType::Hemisphere;
    fx.shape.radius = 0.1f;
    fx.gravityModifier = 0.3f;
    fx.simulationSpace = ParticleSystemSimulationSpace::World;
    return fx;
}

void BuildRoom(World& world) {
    SceneObject& room = world.CreateObject("Room");
    Transform* r = &room.transform();
    const float depth = kBackZ - kFrontZ;
    Shape(world, "Floor", r, Box({2 * kRoomHalfWidth, 0.2f, depth}), Hex(0xD7B98E),
          {0, -0.1f, (kBackZ + kFrontZ) * 0.5f});
    Shape(world, "Street", r, Box({20, 0.2f, 4}), Hex(0x9E9E9E), {0, -0.12f, kFrontZ - 2});
    Shape(world, "LeftWall", r, Box({0.2f, 3, depth}), Hex(0xF3E5D0),
          {-kRoomHalfWidth - 0.1f, 1.5f, (kBackZ + kFrontZ) * 0.5f});
    Shape(world, "RightWall", r, Box({0.2f, 3, depth}), Hex(0xEADBC4),
          {kRoomHalfWidth + 0.1f, 1.5f, (kBackZ + kFrontZ) * 0.5f});
    const float side = kRoomHalfWidth - 0.9f;
    Shape(world, "FrontWallLeft", r, Box({side, 3, 0.2f}), Hex(0xF3E5D0),
          {-0.9f - side * 0.5f, 1.5f, kFrontZ});
    Shape(world, "FrontWallRight", r, Box({side, 3, 0.2f}), Hex(0xF3E5D0),
          {0.9f + side * 0.5f, 1.5f, kFrontZ});
    Shape(world, "DoorFrame", r, Box({2.0f, 0.5f, 0.25f}), Hex(0x8D6E63), {0, 2.75f, kFrontZ});
    Shape(world, "Doormat", r, Box({1.6f, 0.02f, 0.8f}), Hex(0x7CB342), {0, 0.01f, kFrontZ + 0.6f});
    // The counter across the back of the room, the computer on its right end.
    Shape(world, "Counter", r, Box({3.2f, 1.0f, 0.8f}), Hex(0xC69C6D), {0.3f, 0.5f, 1.9f});
    Shape(world, "CounterTop", r, Box({3.3f, 0.08f, 0.9f}), Hex(0x8D6E63), {0.3f, 1.04f, 1.9f});
    Shape(world, "Computer", r, Box({0.6f, 0.45f, 0.08f}), Hex(0x37474F), {-0.9f, 1.33f, 2.1f});
    Shape(world, "ComputerScreen", r, Box({0.52f, 0.36f, 0.02f}), Hex(0x80DEEA), {-0.9f, 1.34f, 2.05f});
    // Display shelves along the left wall: two rows of six slots.
    Shape(world, "ShelfBack", r, Box({0.2f, 1.8f, 5.6f}), Hex(0x8D6E63), {-2.85f, 0.9f, -0.75f});
    for (float y : {0.55f, 1.25f})
        Shape(world, "Shelf", r, Box({0.7f, 0.06f, 5.6f}), Hex(0xA1887F), {-2.55f, y, -0.75f});
    Shape(world, "ShelfBase", r, Box({0.7f, 0.55f, 5.6f}), Hex(0x6D4C41), {-2.55f, 0.27f, -0.75f});
    // A plant and a rug to make the room cosy.
    Shape(world, "Pot", r, Cylinder(0.25f, 0.5f, 14, 0.3f), Hex(0xE57373), {2.4f, 0, -4.2f});
    Shape(world, "Plant", r, Cylinder(0.45f, 0.9f, 10, 0.05f), Hex(0x7CB342), {2.4f, 0.5f, -4.2f});
    Shape(world, "Rug", r, Box({2.4f, 0.02f, 3.0f}), Hex(0xFFCC80), {0.2f, 0.01f, -1.2f});
}

void BuildNamedObjects(World& world) {
    SceneObject& slots = Marker(world, shop_objects::kAllAntPositionBase, {});
    for (int i = 0; i < 12; ++i) {
        const int row = i / 6, col = i % 6;
        SceneObject& slot = world.CreateObject("Ant Position " + std::to_string(i), &slots.transform());
        slot.transform().SetPosition(
            {-2.5f, row == 0 ? 1.28f : 0.58f, 1.25f - 0.9f * static_cast<float>(col)});
        slot.transform().SetEulerAngles({0, 90, 0});
    }
    SceneObject& show = Marker(world, shop_objects::kShowAntTrans, {0.3f, 1.45f, -0.9f});
    Sparkle(world.CreateObject("ShowFX", &show.transform()), Hex(0xFFF59D), 24);
    Marker(world, shop_objects::kShowAntCamera, {0.3f, 1.72f, 0.35f}, {12, 180, 0});
    Marker(world, shop_objects::kRolePosition, {0.3f, 0, 1.0f});
    Marker(world, shop_objects::ExitName(1), {-3.5f, 0, kFrontZ - 2.5f});
    Marker(world, shop_objects::ExitName(2), {3.5f, 0, kFrontZ - 2.5f});
    Marker(world, shop_objects::kMainCameraAntPosition, {-1.6f, 1.6f, 0}, {14, -90, 0});
    SceneObject& counter = Marker(world, shop_objects::kAntCheckOutPosition, {0.3f, 1.08f, 1.85f});
    Sparkle(world.CreateObject("CheckOutFX", &counter.transform()), Hex(0xFFD54F), 30);
    Marker(world, shop_objects::kSelectAntBasePosition, {0.3f, 1.75f, 2.95f}, {32, 180, 0});
    Marker(world, shop_objects::kLookAntArt, {-1.7f, 0, -1.3f});
    Marker(world, shop_objects::kInputPriceObjectPosition, {1.25f, 1.08f, 1.8f});
    SceneObject& fail = Marker(world, "emoji_failure", {0.3f, 2.1f, 1.0f});
    Sparkle(world.CreateObject("emoji_1", &fail.transform()), Hex(0xE53935), 16);
    SceneObject& ok = Marker(world, "emoji_success", {0.3f, 2.1f, 1.0f});
    Sparkle(world.CreateObject("emoji_1", &ok.transform()), Hex(0x43A047), 30);
}

Camera& BuildCamera(World& world) {
    SceneObject& go = world.CreateObject("Main Camera");
    go.SetTag(std::string(Camera::kMainCameraTag));
    go.transform().SetPosition({1.6f, 4.4f, 4.9f});
    go.transform().SetEulerAngles({36, 200, 0});
    Camera& cam = go.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Hex(0xBFE3F5);
    cam.SetFieldOfView(62);
    // The close-up holding point: a piece carried to the camera sits here.
    world.CreateObject("HoldPoint", &go.transform()).transform().SetLocalPosition({0, -0.05f, 0.7f});
    return cam;
}

void BuildComputerScreen(World& world) {
    Canvas& canvas = UI::CreateCanvas(world, "ComputerCanvas");
    canvas.sortingOrder = 1;
    SceneObject& root = world.CreateObject("Computer");
    auto& computer = root.AddComponent<ComputerController>();
    Image& base = UI::CreateImage(world, "ShowBase", canvas.transform(), {330, -250}, {360, 230},
                                  Color{0.1f, 0.25f, 0.3f, 0.85f});
    base.raycastTarget = false;
    Image& badge = UI::CreateImage(world, "Badge", base.transform(), {-110, 40}, {90, 90}, Hex(0x8FD0FA));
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
    computer.titreSprite = {std::make_shared<Sprite>(Sprite{"badge/common", {90, 90}}),
                            std::make_shared<Sprite>(Sprite{"badge/rare", {90, 90}}),
                            std::make_shared<Sprite>(Sprite{"badge/legendary", {90, 90}})};
    computer.quality = &quality;
    computer.price = &price;
    base.sceneObject().SetActive(false);
}

void BuildSoundPlayer(World& world) {
    SceneObject& go = world.CreateObject("SoundController");
    auto& effects = go.AddComponent<AudioSource>();
    auto& buttons = go.AddComponent<AudioSource>();
    auto& sound = go.AddComponent<SoundController>();
    sound.audioSource = &effects;
    sound.buttonAudioSource = &buttons;
    sound.LoadClips(world.System<AudioSystem>());
}

void BuildStrollers() {
    // Two passers-by on the street, walking along it in opposite directions.
    const std::pair<Vector3, float> starts[] = {{{-8, 0, kFrontZ - 3.2f}, 90.0f},
                                                {{8, 0, kFrontZ - 1.6f}, -90.0f}};
    for (const auto& [at, yaw] : starts) {
        SceneObject* npc = ResourcesManager::Instantiate(ResourcesType::Roles, "NPC");
        if (!npc) return;
        npc->SetName("DJ_NPC");
        npc->transform().SetPosition(at);
        npc->transform().SetEulerAngles({0, yaw, 0});
        CustomerAgent(*npc);
        npc->AddComponent<DJ_NPC>();
    }
}

void BuildShopScene(World& world) {
    BuildRoom(world);
    BuildNamedObjects(world);
    Camera& cam = BuildCamera(world);
    // The floor, the street and the obstacles on them make the customers' navigation mesh.
    SceneObject& navGo = world.CreateObject("NavMesh");
    auto& surface = navGo.AddComponent<NavMeshSurface>();
    surface.buildSettings.agentRadius = 0.3f;
    surface.buildSettings.agentHeight = 1.6f;
    surface.buildSettings.agentClimb = 0.2f;
    surface.BuildNavMesh();
    world.CreateObject("Start Game Object");
    BuildSoundPlayer(world);
    BuildComputerScreen(world);
    BuildStrollers();
    // The main script's scene fields are in place before its start-up runs.
    SceneObject& main = world.CreateObject("ShopSceneMainScript");
    main.SetActive(false);
    main.AddComponent<ShopSceneMainScript>().cameraTransform = &cam.transform();
    main.SetActive(true);
}

}  // namespace

void RegisterShopScene(World& world) {
    world.scenes().Register("ShopScene", [](World& w, Scene&) { BuildShopScene(w); });
}

}  // namespace af
