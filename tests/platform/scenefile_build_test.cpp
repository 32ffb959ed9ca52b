// Scene and prefab files build the hierarchy, components and fields they describe, and a file with
// errors builds nothing.
#include <gtest/gtest.h>

#include "platform/assets/asset_registry.h"
#include "platform/audio/audio_system.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scenefile/scene_files.h"

namespace af {
namespace {

// A game behaviour with fields a file sets; it records what it saw when it woke.
class Lamp : public Behaviour {
public:
    // This default differs from the file's 0.75, so a field that was never filled in shows up. The
    // fields below cover the other kinds a file can set: object and component references, a list,
    // a material and a clip.
    float brightness = 0;
    Transform* target = nullptr;
    Ref<BoxCollider> sensor;
    std::vector<Transform*> slots;
    std::shared_ptr<Material> glow;
    std::shared_ptr<const AudioClip> hum;
    // Starts at -1, a value that neither the default nor the file gives, so it also reveals an
    // Awake that never ran.
    float brightnessAtAwake = -1;
    bool targetAtAwake = false;
    // Copies what the fields hold at this moment; checking them after the load could not tell
    // whether they were set before or after waking.
    void Awake() override {
        brightnessAtAwake = brightness;
        targetAtAwake = target != nullptr;
    }
};

// Packs the awkward cases into one scene. The first shelf is listed before its parent, and two
// objects share the name "Shelf" and can be told apart only by id. The lamp refers to a crate
// listed after it, which comes from a prefab and sits under an inactive shelf. The camera's mask
// uses a layer name that this same file defines. References use the id where an object has one and
// the name otherwise.
constexpr const char* kShop = R"({
  "scene": "Test Shop",
  "layers": {"Counter": 9},
  "objects": [
    {"name": "Shelf", "id": "Slot 1", "parent": "All Slots", "position": [1, 0, 0]},
    {"name": "All Slots", "position": [0, 2, 0], "rotation": [0, 90, 0], "scale": 2},
    {"name": "Shelf", "id": "Slot 0", "parent": "All Slots", "position": [-1, 0, 0], "active": false},
    {"name": "Lamp", "tag": "MainCamera", "layer": "Counter",
     "components": [
       {"type": "Camera", "fieldOfView": 35, "cullingMask": ["Default", "Counter"]},
       {"type": "Light", "lightType": "Point", "color": "#ff8000", "range": 4},
       {"type": "Lamp", "brightness": 0.75, "target": "Slot 1", "sensor": "Crate",
        "slots": ["Slot 0", "Slot 1"], "glow": {"color": "#ffcc00", "kind": "Unlit"}, "hum": "lamp hum"}
     ]},
    {"name": "Crate", "prefab": "Test/Crate", "parent": "Slot 0", "position": [0, 0.5, 0]},
    {"name": "Counter", "components": [
       {"type": "MeshRenderer", "model": {"generator": "box", "size": [2, 1, 1]}, "material": {"color": [1, 0, 0]}},
       {"type": "BoxCollider", "size": [4, 4, 4]}
    ]}
  ]
})";

// Neither the box model nor the collider gives a size, so the tests can see the defaults. The lid
// is a child that must survive when a scene places the prefab.
constexpr const char* kCrate = R"({
  "prefab": "Test/Crate",
  "objects": [
    {"name": "Crate", "components": [
      {"type": "MeshRenderer", "model": {"generator": "box"}},
      {"type": "BoxCollider"}
    ]},
    {"name": "Lid", "parent": "Crate", "position": [0, 0.5, 0]}
  ]
})";

// Gives each test a new world with both files added but no scene loaded, and captures the log so
// that tests can search it for error messages.
class SceneFileBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::StartCapture();
        world.System<AudioSystem>().RegisterClip(std::make_shared<AudioClip>("lamp hum", 1.0f));
        // The type name and the clip's name are looked up when a scene is built, so both are
        // registered here, before any test loads one. Each Field call ties a key in the file to a
        // member of Lamp.
        files.components()
            .Add<Lamp>("Lamp")
            .Field("brightness", &Lamp::brightness)
            .Field("target", &Lamp::target)
            .Field("sensor", &Lamp::sensor)
            .Field("slots", &Lamp::slots)
            .Field("glow", &Lamp::glow)
            .Field("hum", &Lamp::hum);
        ASSERT_TRUE(files.Add(world, "Crate.json", kCrate));
        // Add takes in the text without building anything; objects appear on LoadScene or
        // Instantiate.
        ASSERT_TRUE(files.Add(world, "Test Shop.json", kShop));
    }
    void TearDown() override { log::StopCapture(); }
    World world;
    // Initialised from world, so it has to be declared after it.
    SceneFiles& files = world.System<SceneFiles>();
};

TEST_F(SceneFileBuildTest, SceneFileBuildsHierarchyPosesAndFlags) {
    ASSERT_TRUE(world.scenes().LoadScene("Test Shop"));
    Scene& scene = world.scenes().activeScene();
    ASSERT_EQ(scene.name(), "Test Shop");
    std::vector<std::string> roots;
    for (SceneObject* r : scene.GetRootSceneObjects())
        roots.push_back(r->name());
    // The shelves and the crate are missing here because they have parents. The roots keep the
    // file's order.
    EXPECT_EQ(roots, (std::vector<std::string>{"All Slots", "Lamp", "Counter"}));

    SceneObject* slots = world.Find("All Slots");
    ASSERT_TRUE(slots);
    // Children in file order, though the first one is listed before its parent.
    ASSERT_EQ(slots->transform().childCount(), 2);
    // Both children are named "Shelf", so their positions identify them: x = 1 is "Slot 1", listed
    // first, and x = -1 is "Slot 0".
    EXPECT_EQ(slots->transform().GetChild(0)->localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(slots->transform().GetChild(1)->localPosition(), Vector3(-1, 0, 0));
    EXPECT_FALSE(slots->transform().GetChild(1)->sceneObject().activeSelf());
    // The file gives a single number, 2, which applies to the three axes alike.
    EXPECT_EQ(slots->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(slots->transform().localEulerAngles().y, 90, 1e-3);

    SceneObject* lamp = world.Find("Lamp");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->tag(), "MainCamera");
    EXPECT_EQ(lamp->layer(), 9);
    EXPECT_EQ(Layers::LayerToName(9), "Counter");
    EXPECT_FLOAT_EQ(lamp->GetComponent<Camera>()->fieldOfView(), 35);
    // A mask may name the file's own layers, read before the file registers them.
    EXPECT_EQ(lamp->GetComponent<Camera>()->cullingMask.value, (1u << 0) | (1u << 9));
    Light* light = lamp->GetComponent<Light>();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->type, LightType::Point);
    // The green part of #ff8000 is hex 80, which is 128, so the value is 128 / 255, about 0.502,
    // with no colour space conversion.
    EXPECT_NEAR(light->color.g, 128 / 255.0f, 1e-6);
}

TEST_F(SceneFileBuildTest, FieldsAndReferencesAreSetBeforeAwake) {
    ASSERT_TRUE(world.scenes().LoadScene("Test Shop"));
    Lamp* lamp = world.FindObjectOfType<Lamp>();
    ASSERT_TRUE(lamp);
    // Seeing 0.75 here means that the fields were filled before Awake ran; setting them afterwards
    // would have recorded the default 0.
    EXPECT_FLOAT_EQ(lamp->brightnessAtAwake, 0.75f);
    EXPECT_TRUE(lamp->targetAtAwake);
    // "Slot 1" is an id, not a name, so the target is compared with the first child itself.
    // Looking for "Shelf" by name would be ambiguous.
    EXPECT_EQ(lamp->target, &world.Find("All Slots")->transform().GetChild(0)->sceneObject().transform());
    // A component reference resolves to that object's component, here inside a prefab instance.
    ASSERT_TRUE(lamp->sensor);
    EXPECT_EQ(lamp->sensor->sceneObject().name(), "Crate");
    // Lists of objects keep the file's order; materials and clips arrive made and found.
    Transform& slots = world.Find("All Slots")->transform();
    // The file lists "Slot 0" before "Slot 1", the reverse of the order of the children, so the
    // expected list starts with child 1. Filling the list in hierarchy order would fail here.
    EXPECT_EQ(lamp->slots, (std::vector<Transform*>{slots.GetChild(1), slots.GetChild(0)}));
    ASSERT_TRUE(lamp->glow);
    EXPECT_EQ(lamp->glow->kind, MaterialKind::Unlit);
    ASSERT_TRUE(lamp->hum);
    EXPECT_EQ(lamp->hum->name(), "lamp hum");
}

TEST_F(SceneFileBuildTest, ModelsMaterialsAndExplicitColliderShapes) {
    ASSERT_TRUE(world.scenes().LoadScene("Test Shop"));
    SceneObject* counter = world.Find("Counter");
    ASSERT_TRUE(counter);
    auto* filter = counter->GetComponent<MeshFilter>();
    ASSERT_TRUE(filter && filter->sharedMesh());
    // The generator's size goes into the mesh itself, so it shows in the mesh bounds and not in
    // the object's scale.
    EXPECT_EQ(filter->sharedMesh()->bounds.size(), Vector3(2, 1, 1));
    auto* renderer = counter->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial());
    EXPECT_EQ(renderer->sharedMaterial()->color(), Color(1, 0, 0, 1));
    // The file's size wins over fitting the mesh when the collider wakes.
    EXPECT_EQ(counter->GetComponent<BoxCollider>()->size(), Vector3(4, 4, 4));

    // The instance under the inactive shelf takes the file's pose and keeps the prefab's children.
    SceneObject* crate = world.FindIncludingInactive("Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->transform().parent()->sceneObject().name(), "Shelf");
    EXPECT_EQ(crate->transform().localPosition(), Vector3(0, 0.5f, 0));
    EXPECT_NE(crate->transform().Find("Lid"), nullptr);
    // A collider without a size of its own fits its unit box mesh when it wakes.
    SceneObject* other = world.System<AssetRegistry>().Instantiate("Test/Crate");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->GetComponent<BoxCollider>()->size(), Vector3(1, 1, 1));
    // Equal model requests share one mesh.
    EXPECT_EQ(other->GetComponent<MeshFilter>()->sharedMesh(),
              crate->GetComponent<MeshFilter>()->sharedMesh());
}

TEST_F(SceneFileBuildTest, BadSceneFileKeepsTheOpenSceneAndReportsEveryError) {
    ASSERT_TRUE(world.scenes().LoadScene("Test Shop"));
    // Counted before the failed load, so that a half-built object left behind would be noticed.
    const size_t before = world.objectCount();
    std::string failed;
    world.scenes().AddSceneLoadFailedListener(
        [&](const std::string& name, const std::string&) { failed = name; });
    // The file holds two separate mistakes, a misspelt component type and an unknown parent, to
    // show that checking goes on after the first. Add still succeeds, because the contents are
    // judged when the scene is loaded.
    ASSERT_TRUE(files.Add(world, "Broken.json", R"({"scene": "Broken", "objects": [
        {"name": "A", "components": [{"type": "BoxColider"}]},
        {"name": "B", "parent": "Nowhere"}]})"));
    EXPECT_FALSE(world.scenes().LoadScene("Broken"));
    EXPECT_EQ(failed, "Broken");
    EXPECT_EQ(world.scenes().activeScene().name(), "Test Shop");
    EXPECT_EQ(world.objectCount(), before);
    // The message gives the file and the path to the value inside it, with list positions counted
    // from 0.
    EXPECT_TRUE(
        log::CapturedContains("Broken.json: /objects/0/components/0/type: unknown component \"BoxColider\""));
    EXPECT_TRUE(log::CapturedContains("Broken.json: /objects/1/parent: no object \"Nowhere\" in this file"));

    // In the background the load ends as failed, and still nothing is torn down.
    auto op = world.scenes().LoadSceneAsync("Broken");
    // The background load needs frames to run in; nothing is finished at the moment of the call.
    world.RunFrames(6);
    // A failed load must still become done, or code waiting on isDone would wait forever. Success
    // has to be read from the failed flag.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(world.scenes().activeScene().name(), "Test Shop");
}

TEST_F(SceneFileBuildTest, BadPrefabGivesAnEmptyObjectAndAPrefabCannotNestItselfForever) {
    // A contains B and B contains A, so building either without a check would recurse without end.
    // Each file is valid by itself; the loop appears only while building.
    ASSERT_TRUE(files.Add(world, "Loop A.json", R"({"prefab": "Test/A", "objects": [
        {"name": "A"}, {"name": "B", "parent": "A", "prefab": "Test/B"}]})"));
    ASSERT_TRUE(files.Add(world, "Loop B.json", R"({"prefab": "Test/B", "objects": [
        {"name": "B"}, {"name": "A", "parent": "B", "prefab": "Test/A"}]})"));
    SceneObject* a = world.System<AssetRegistry>().Instantiate("Test/A");
    // The loop is cut and logged, and the caller still gets an object.
    ASSERT_TRUE(a);
    EXPECT_TRUE(log::CapturedContains("is built inside itself"));

    // The scale is text where a number or a list is expected, which makes the whole prefab
    // unusable.
    ASSERT_TRUE(files.Add(world, "Bad.json",
                          R"({"prefab": "Test/Bad", "objects": [{"name": "X", "scale": "big"}]})"));
    SceneObject* bad = world.System<AssetRegistry>().Instantiate("Test/Bad");
    ASSERT_TRUE(bad);
    // The caller gets a placeholder instead of null. Its name is "Bad", not the "X" from the
    // file's object list, so nothing of the broken file was built.
    EXPECT_EQ(bad->name(), "Bad");
    EXPECT_EQ(bad->transform().childCount(), 0);
    EXPECT_TRUE(
        log::CapturedContains("Bad.json: /objects/0/scale: expected a number or a list of 3 numbers"));
}

}  // namespace
}  // namespace af
