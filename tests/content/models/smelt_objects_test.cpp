// The scrap objects of the smelting shelf: one model per name of the built-in table, small enough
// for three to lie in the brazier, in the metal the object melts into.
#include "content/models/smelt_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/models/model_kit.h"
#include "data/config_initial_load_data.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"

namespace aftest {
namespace {

using namespace af;
using namespace af::models;

TEST(SmeltObjects, EveryShelfObjectIsASmallModelInItsOwnMetal) {
    KitMaterials materials;
    ConfigInitialLoadData table;
    table.Init();
    ASSERT_EQ(table.smeltObjectList.size(), std::size(kSmeltObjectNames));
    for (const SmeltObjectData& record : table.smeltObjectList) {
        SCOPED_TRACE(record.smeltObjectName);
        const ModelTemplate model = BuildSmeltObject(record.smeltObjectName, materials);
        ASSERT_FALSE(model.empty());
        EXPECT_EQ(model.node(0).name, record.smeltObjectName);
        EXPECT_EQ(model.node(0).mesh, nullptr) << "the root carries no mesh";
        bool metal = false;
        for (const ModelNode& node : model.nodes()) {
            if (!node.mesh) continue;
            const Bounds& b = node.mesh->bounds;
            EXPECT_GE(b.min().y, -0.01f) << node.name << " stands on its origin";
            EXPECT_LE(b.max().y, 0.4f) << node.name;
            EXPECT_LE(std::max(b.size().x, b.size().z), 0.4f) << node.name << " fits the brazier";
            if (node.material == materials.Metal(record.color)) metal = true;
        }
        EXPECT_TRUE(metal) << "shows the metal it melts into";
    }
    // A name the table may gain later still gets something to melt.
    EXPECT_FALSE(BuildSmeltObject("Kettle", materials, AntArtColor::Copper).empty());
}

TEST(SmeltObjects, TheShelfFindsThemUnderTheirNames) {
    World world(3);
    auto kit = RegisterModelKit(world);
    RegisterSmeltObjects(world, {kit, &kit->materials()});
    RegisterSmeltObjects(world, {kit, &kit->materials()});  // again: harmless
    for (std::string_view name : kSmeltObjectNames) {
        SceneObject* go = world.System<AssetRegistry>().Instantiate("Smelt/" + std::string(name));
        ASSERT_TRUE(go) << name;
        EXPECT_EQ(go->name(), name);
        EXPECT_GT(go->transform().childCount(), 0);
    }
}

}  // namespace
}  // namespace aftest
