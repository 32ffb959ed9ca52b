/*
 * Checks that a registry hands out assets by path and type: prefabs are built afresh on each
 * request, while plain assets are shared. Every test gets its own world, whose registry starts
 * empty, and runs with the log captured so that reports of failed lookups can be searched. The
 * load counter is checked as well, and it counts requests, including those that find nothing.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_registry.h"
#include "platform/assets/sprite.h"
#include "platform/log/log.h"

namespace af {
namespace {

// A builder creates its object under the parent it is given and returns the root. The keys are
// added in order, so key 2 is the child at index 1.
SceneObject& BuildKeypad(World& w, Transform* parent) {
    SceneObject& root = w.CreateObject("InputPriceObject", parent);
    for (const char* key : {"1", "2", "yes"})
        w.CreateObject(key, &root.transform());
    return root;
}

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { log::StartCapture(); }
    void TearDown() override { log::StopCapture(); }
    World world;
    // Declared after the world because the registry is one of its systems and is fetched from it
    // here.
    AssetRegistry& assets = world.System<AssetRegistry>();
};

TEST_F(AssetsTest, PrefabsInstantiateFreshHierarchiesUnderAParent) {
    assets.RegisterPrefab("Else/InputPriceObject", BuildKeypad);
    SceneObject& counter = world.CreateObject("Counter");
    SceneObject* a = assets.Instantiate("Else/InputPriceObject", &counter.transform());
    SceneObject* b = assets.Instantiate("Else/InputPriceObject");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), &counter.transform());
    // Without a parent the new object stands at the top of the world.
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().childCount(), 3);
    EXPECT_NE(a->transform().Find("yes"), nullptr);
    // The path goes through Counter, so it leads to the first copy and not to the one of the same
    // name at the top.
    EXPECT_EQ(world.Find("Counter/InputPriceObject/2"), &a->transform().GetChild(1)->sceneObject());
}

TEST_F(AssetsTest, PlainAssetsLoadByTypeAndPath) {
    assets.Register<Sprite>("Sprite/Iron Pot", Sprite{"Iron Pot", {256, 128}});
    auto s = assets.Load<Sprite>("Sprite/Iron Pot");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "Iron Pot");
    EXPECT_EQ(s->size, Vector2(256, 128));
    EXPECT_EQ(s, assets.Load<Sprite>("Sprite/Iron Pot"));  // the same shared asset
    // Both requests count, although the second returned the same object.
    EXPECT_EQ(assets.storeLoads(), 2);
}

TEST_F(AssetsTest, MissingPathOrWrongTypeReportsAndYieldsNothing) {
    assets.Register<Sprite>("Sprite/Gold", Sprite{"Gold", {1, 1}});
    EXPECT_EQ(assets.Load<Sprite>("Sprite/Silver"), nullptr);
    EXPECT_TRUE(log::CapturedContains("asset not found: Sprite/Silver"));
    EXPECT_EQ(assets.Instantiate("UI/Panel/NoSuchPanel"), nullptr);
    EXPECT_TRUE(log::CapturedContains("asset not found: UI/Panel/NoSuchPanel"));
    EXPECT_EQ(assets.Instantiate("Sprite/Gold"), nullptr);  // a sprite is not a prefab
    EXPECT_EQ(assets.Load<Prefab>("Sprite/Gold"), nullptr);
    // A failed Instantiate leaves no half-built object behind.
    EXPECT_EQ(world.objectCount(), 0u);
    // Two missing paths and two requests for the sprite as a prefab make four. Failures count like
    // successes.
    EXPECT_EQ(assets.storeLoads(), 4);
}

TEST_F(AssetsTest, ReRegisteringReplacesAndUnregisterRemoves) {
    assets.Register<Sprite>("Sprite/A", Sprite{"first", {}});
    assets.Register<Sprite>("Sprite/A", Sprite{"second", {}});
    EXPECT_EQ(assets.Load<Sprite>("Sprite/A")->name, "second");
    // Registering a path again replaces its asset and keeps a single entry, so the path is listed
    // once.
    EXPECT_EQ(assets.Paths(), std::vector<std::string>{"Sprite/A"});
    assets.Unregister("Sprite/A");
    EXPECT_FALSE(assets.Contains("Sprite/A"));
    assets.Register<Sprite>("", Sprite{});
    EXPECT_TRUE(assets.Paths().empty());
}

}  // namespace
}  // namespace af
