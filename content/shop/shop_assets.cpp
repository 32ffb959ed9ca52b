/*
 * Registers the shop's customers, ant casts, stands, metal materials and price keypad, all
 * assembled in code from boxes and cylinders. RegisterShopAssets names the keypad's layer, then
 * registers one builder per prefab path; a builder creates its object tree under the given parent
 * when the prefab is instantiated, while the metal materials are made at once. A path that is
 * already registered is left alone, so anything meant to replace one of these assets has to be
 * registered earlier. Customers also share a single animator controller, created on first request.
 */
#include "content/shop/shop_assets.h"

#include <string>
#include <vector>

#include "content/shop/keypad_labels.h"
#include "content/shop/shop_meshes.h"
#include "platform/assets/asset_registry.h"
#include "platform/assets/sprite.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_factory.h"
#include "shop/npc/customer_agent.h"

namespace af {
namespace {

using shop_art::Box;
using shop_art::Cylinder;
using shop_art::Shape;

constexpr Color Hex(uint32_t rgb) {
    return Color::FromRGB24(rgb);
}

// The first registration of a path wins, so calling RegisterShopAssets again on the same registry
// changes nothing.
void RegisterIfAbsent(AssetRegistry& assets, const std::string& path, PrefabBuilder build) {
    if (!assets.Contains(path)) assets.RegisterPrefab(path, std::move(build));
}

// --- customers ---------------------------------------------------------------------------------

struct Look {
    // Also becomes the name of the look's object, so siblings share names: five are "N" and four
    // are "W". A lookup by name alone can't tell them apart.
    const char* voice;  // "N" or "W"
    Color body, head, hat;
    // Head, hat, eyes and arms are placed relative to this. At 0.85 the head starts at 0.85 and
    // the hat at 1.15, slightly inside the 0.34 high head.
    float height;  // body height
    bool brim;     // a wide hat
};

// The order here is the order of the children under the customer's root, so moving a row changes
// which look an index refers to.
const Look kLooks[9] = {
    {"N", Hex(0x42A5F5), Hex(0xF1C27D), Hex(0x1565C0), 0.85f, false},
    {"W", Hex(0xEC407A), Hex(0xFFDBAC), Hex(0xAD1457), 0.80f, true},
    {"N", Hex(0x66BB6A), Hex(0xC68642), Hex(0x2E7D32), 0.95f, false},
    {"W", Hex(0xAB47BC), Hex(0xF1C27D), Hex(0x6A1B9A), 0.75f, true},
    {"N", Hex(0xFFA726), Hex(0x8D5524), Hex(0xE65100), 0.90f, false},
    {"N", Hex(0x37474F), Hex(0xFFDBAC), Hex(0xFFC107), 1.00f, true},  // the special visitor
    {"W", Hex(0x26C6DA), Hex(0xE0AC69), Hex(0x00838F), 0.80f, false},
    {"W", Hex(0xFFEE58), Hex(0xC68642), Hex(0xF9A825), 0.85f, true},
    {"N", Hex(0x8D6E63), Hex(0xF1C27D), Hex(0x4E342E), 0.90f, false},
};

// Builds all nine looks side by side under one root and leaves every one of them in place;
// choosing one is not done here.
SceneObject& BuildCustomer(World& world, Transform* parent) {
    SceneObject& root = world.CreateObject("NPC", parent);
    for (const Look& look : kLooks) {
        SceneObject& l = world.CreateObject(look.voice, &root.transform());
        Shape(world, "Body", &l.transform(), Cylinder(0.28f, look.height, 14, 0.2f), look.body);
        Shape(world, "Head", &l.transform(), Cylinder(0.2f, 0.34f, 14, 0.16f), look.head,
              {0, look.height, 0});
        Shape(world, "Hat", &l.transform(),
              look.brim ? Cylinder(0.3f, 0.06f, 14) : Cylinder(0.17f, 0.16f, 14, 0.12f), look.hat,
              {0, look.height + 0.3f, 0});
        // Eyes toward +z, so a customer at the counter looks at the shopkeeper.
        for (float x : {-0.07f, 0.07f})
            Shape(world, "Eye", &l.transform(), Box({0.05f, 0.07f, 0.02f}), Color::black(),
                  {x, look.height + 0.2f, 0.17f});
        // One bar serves as both arms: at 0.7 wide it sticks out 0.07 on each side of a body 0.56
        // across at its base.
        Shape(world, "Arms", &l.transform(), Box({0.7f, 0.12f, 0.14f}), look.body,
              {0, look.height * 0.7f, 0.05f});
    }
    // Hangs from the root and not from a look, so all nine looks share it. At z 0.42 it lies in
    // front of the body, whose radius is 0.28.
    SceneObject& hand = world.CreateObject("AntArtHandPosition", &root.transform());
    hand.transform().SetLocalPosition({0, 0.72f, 0.42f});
    CustomerAgent(root);
    root.AddComponent<Animator>().SetController(CustomerAnimator());
    return root;
}

// --- pieces and stands -------------------------------------------------------------------------

struct Hill {
    std::string name;
    int levels;    // chamber rows (size class)
    int branches;  // chambers per row (rarity)
};

// Each name serves twice, as the root object's name and, after "Ants/", as the prefab path, so
// renaming an entry changes the path callers must ask for.
std::vector<Hill> Hills() {
    return {{"Ant Art 001", 4, 4},   {"Ant Art 004", 4, 4},  {"Ant Art 005", 4, 4},   {"Ant Art 002", 3, 3},
            {"Ant Art 003", 3, 3},   {"Ant Art 008", 3, 3},  {"Ant Art 010", 2, 3},   {"Ant Art 006", 2, 2},
            {"Ant Art 007", 1, 2},   {"Ant Art 009", 1, 2},  {"T Ant Art 001", 3, 2}, {"T Ant Art 002", 3, 2},
            {"T Ant Art 003", 3, 2}, {"T Ant Art 004", 3, 2}};
}

// An upside-down cast of a nest: a mound on top, a shaft going down, lobes branching off it.
SceneObject& BuildAntModel(World& world, Transform* parent, const Hill& hill) {
    SceneObject& root = world.CreateObject(hill.name, parent);
    root.AddComponent<MeshFilter>().SetSharedMesh(Cylinder(0.55f, 0.12f, 18, 0.5f));
    auto mound = std::make_shared<Material>("Mound", MaterialKind::Standard);
    mound->SetColor(Hex(0x6D4C41));
    root.AddComponent<MeshRenderer>().SetSharedMaterial(mound);
    // Marks the mound's upper face: 0.12 is the mound's height and also where the cast begins, so
    // the three values have to change together.
    world.CreateObject("Top", &root.transform()).transform().SetLocalPosition({0, 0.12f, 0});
    // Grows by 0.3 per row, the same step as the chamber rows below, so the shaft extends 0.5 past
    // the last row whatever the level count. One level gives 0.75, four give 1.65.
    const float height = 0.45f + 0.3f * static_cast<float>(hill.levels);
    SceneObject& cast = Shape(world, "Cast", &root.transform(), Cylinder(0.13f, height, 12, 0.05f),
                              Hex(0xC9D3DC), {0, 0.12f, 0});
    SceneObject& chambers = world.CreateObject("Chambers", &cast.transform());
    for (int row = 0; row < hill.levels; ++row)
        for (int b = 0; b < hill.branches; ++b) {
            // Spreads a row's chambers evenly round the shaft and turns each row half a step from
            // the one before, so neighbouring rows don't line up. With 4 branches the step is 90
            // degrees: row 0 starts at 0, row 1 at 45, and row 2 at 90, back in line with row 0.
            const float angle = (static_cast<float>(b) + 0.5f * static_cast<float>(row)) * 2 * Mathf::PI /
                                static_cast<float>(hill.branches);
            // Odd rows reach 0.27 and even rows 0.22, which varies the outline further.
            const float reach = 0.22f + 0.05f * static_cast<float>(row % 2);
            // Numbers run on across rows and stay unique within a cast: with 4 branches, row 2 and
            // b 1 give "Chamber 9".
            SceneObject& chamber = world.CreateObject("Chamber " + std::to_string(row * hill.branches + b),
                                                      &chambers.transform());
            chamber.transform().SetLocalPosition(
                {std::cos(angle) * reach, 0.25f + 0.3f * static_cast<float>(row), std::sin(angle) * reach});
            // The yaw is negated because a positive turn about y swings +x toward -z, while the
            // position above uses +sin for z. This keeps the lobe's long side pointing away from
            // the shaft; the 20 adds a tilt.
            chamber.transform().SetLocalEulerAngles({0, -angle * Mathf::Rad2Deg, 20});
            Shape(world, "Lobe", &chamber.transform(), Box({0.26f, 0.08f, 0.16f}), Hex(0xC9D3DC));
        }
    return root;
}

const Color kStandColors[5] = {Hex(0xC69C6D), Hex(0x8D6E63), Hex(0x7E57C2), Hex(0x26A69A), Hex(0xFFC107)};

// The index must not be negative, since it picks from two five-entry tables by remainder. Past 4
// the shapes and colours repeat: 7 would look like stand 2 but still be named "Ant Base 7".
SceneObject& BuildStand(World& world, Transform* parent, int index) {
    SceneObject& root = world.CreateObject("Ant Base " + std::to_string(index), parent);
    // Round, square, hexagonal ... each stand reads differently at a glance.
    const int sides[5] = {20, 4, 6, 8, 24};
    root.AddComponent<MeshFilter>().SetSharedMesh(Cylinder(0.75f, 0.45f, sides[index % 5], 0.62f));
    auto wood = std::make_shared<Material>("Stand", MaterialKind::Standard);
    wood->SetColor(kStandColors[index % 5]);
    root.AddComponent<MeshRenderer>().SetSharedMaterial(wood);
    // Sits on the stand's top, so its 0.45 must follow the cylinder's height above.
    SceneObject& socket = world.CreateObject("Socket", &root.transform());
    socket.transform().SetLocalPosition({0, 0.45f, 0});
    return root;
}

// --- the keypad --------------------------------------------------------------------------------

SceneObject& BuildKeypad(World& world, Transform* parent) {
    SceneObject& root = world.CreateObject("InputPriceObject", parent);
    // The pad leans toward the shop camera; the root stays unrotated so its label canvas can sit on it.
    SceneObject& pad = world.CreateObject("Pad", &root.transform());
    pad.transform().SetLocalPosition({0, 0.32f, 0});
    pad.transform().SetLocalEulerAngles({-55, 200, 0});
    // The sizes below are in the pad's own small units; this scale brings the 0.17 wide body to
    // about 0.71 in the root's space.
    pad.transform().SetLocalScale({4.2f, 4.2f, 4.2f});
    Shape(world, "Body", &pad.transform(), Box({0.17f, 0.02f, 0.22f}), Hex(0x455A64), {0, 0, 0});
    SceneObject& keys = world.CreateObject("Keys", &pad.transform());
    keys.transform().SetLocalPosition({0, 0, 0});
    // Listed in reading order, three to a row, and used as the key objects' names. The colour
    // choice below relies on "no" being at 9 and "yes" at 11.
    const char* names[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "no", "0", "yes"};
    for (int i = 0; i < 12; ++i) {
        // For example, i = 10, the "0" key, gives column 1 and row 3, so x = 0 and z = -0.075, the
        // middle of the bottom row.
        const int col = i % 3, row = i / 3;
        const Color c = i == 9 ? Hex(0xE53935) : i == 11 ? Hex(0x43A047) : Hex(0xF3E5D0);
        SceneObject& key = Shape(
            world, names[i], &keys.transform(), Box({0.042f, 0.012f, 0.042f}), c,
            {-0.05f + 0.05f * static_cast<float>(col), 0.015f, 0.075f - 0.05f * static_cast<float>(row)});
        // The layer is set on the keys alone, not on the pad's body, so a query limited to it can
        // single them out.
        key.SetLayer(kInputPriceLayer);
        auto& box = key.AddComponent<BoxCollider>();
        // Slightly wider than the 0.042 key yet under the 0.05 spacing, so neighbouring colliders
        // keep a 0.004 gap and one point can't fall on two keys.
        box.SetSize({0.046f, 0.02f, 0.046f});
    }
    // Comes after the loop because it is handed the keys' parent, which must already hold all
    // twelve keys.
    BuildKeypadLabels(world, root, keys.transform());
    return root;
}

}  // namespace

std::shared_ptr<AnimatorController> CustomerAnimator() {
    // Built once per process and handed out by shared pointer, so a change made through one
    // customer's controller reaches the others too.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("IsIdle", AnimatorControllerParameterType::Bool, true);
        c->AddParameter("Walk", AnimatorControllerParameterType::Bool);
        c->AddParameter("Carry", AnimatorControllerParameterType::Bool);
        c->AddParameter("Talking", AnimatorControllerParameterType::Trigger);
        c->AddParameter("No", AnimatorControllerParameterType::Trigger);
        c->AddState("Idle");
        c->AddState("Walk", 0.6f);
        c->AddState("CarryWalk", 0.6f);
        c->AddState("Talk", 0.8f, false);
        c->AddState("No", 0.8f, false);
        // The two ways out of Idle differ in Carry alone, so exactly one fits once Walk is set.
        c->AddTransition("Idle", "Walk", {AnimatorCondition::If("Walk"), AnimatorCondition::IfNot("Carry")});
        c->AddTransition("Idle", "CarryWalk",
                         {AnimatorCondition::If("Walk"), AnimatorCondition::If("Carry")});
        c->AddTransition("Walk", "Idle", {AnimatorCondition::IfNot("Walk")});
        // Picking up or putting down a piece in mid-walk switches the gait directly, without
        // passing through Idle.
        c->AddTransition("Walk", "CarryWalk", {AnimatorCondition::If("Carry")});
        c->AddTransition("CarryWalk", "Idle", {AnimatorCondition::IfNot("Walk")});
        c->AddTransition("CarryWalk", "Walk", {AnimatorCondition::IfNot("Carry")});
        c->AddAnyStateTransition("Talk", {AnimatorCondition::Trigger("Talking")});
        c->AddAnyStateTransition("No", {AnimatorCondition::Trigger("No")});
        // Both gestures return to Idle and not to the state they interrupted. If Walk is still
        // set, the Idle transitions then lead on to Walk or CarryWalk.
        c->AddExitTransition("Talk", "Idle");
        c->AddExitTransition("No", "Idle");
        return c;
    }();
    return controller;
}

void RegisterShopAssets(World& world) {
    Layers::SetLayerName(kInputPriceLayer, kInputPriceLayerName);
    AssetRegistry& assets = world.System<AssetRegistry>();
    RegisterIfAbsent(assets, "Roles/NPC", BuildCustomer);
    // The list is a temporary that is gone after the loop, so each closure keeps its own copy of
    // the hill.
    for (const Hill& hill : Hills())
        RegisterIfAbsent(assets, "Ants/" + hill.name, [hill](World& w, Transform* parent) -> SceneObject& {
            return BuildAntModel(w, parent, hill);
        });
    for (int i = 0; i < 5; ++i)
        RegisterIfAbsent(
            assets, "Ants/Ant Base " + std::to_string(i),
            [i](World& w, Transform* parent) -> SceneObject& { return BuildStand(w, parent, i); });
    const std::pair<const char*, uint32_t> metals[] = {
        {"Aluminum", 0xC9D3DC}, {"Copper", 0xC8744A}, {"Iron", 0x5F6368}, {"Gold", 0xE6B422}};
    for (const auto& [metal, rgb] : metals) {
        const std::string path = std::string("Ants/Ant ") + metal;
        // Materials are registered as finished objects and not through a builder, so they need
        // their own check for an existing entry.
        if (assets.Contains(path)) continue;
        Material m(std::string("Ant ") + metal, MaterialKind::Standard);
        m.SetColor(Hex(rgb));
        // Iron gets a duller surface; the other three metals share the high gloss.
        m.SetFloat("_Glossiness", std::string(metal) == "Iron" ? 0.3f : 0.8f);
        assets.Register<Material>(path, std::move(m));
    }
    RegisterIfAbsent(assets, "Else/InputPriceObject", BuildKeypad);
}

}  // namespace af
