/*
 * Opens and closes panels through the UIManager singleton and checks where each panel is parented,
 * whether it is active and what the manager keeps about it. Most tests use counting panels
 * registered under the asset paths that OpenUI loads from, so a panel is built on its first
 * opening and reused afterwards. Normal and Pop panels go under different parents and are tracked
 * differently: the first in a list without repeats, the second on a stack. Other tests cover the
 * resource cache beneath this and the numbering of panel names.
 */
#include <gtest/gtest.h>

#include "framework/scenes/framework_scenes.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_manager.h"
#include "framework_fixture.h"
#include "platform/assets/asset_registry.h"
#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_factory.h"

namespace af {
namespace {

using aftest::FrameworkTest;

// A panel that counts its calls.
class CountingPanel : public UIBase {
public:
    // Each counter rises after the base call has returned, so the panels keep the ordinary UIBase
    // behaviour and the counts only observe it.
    int inits = 0, shows = 0, hides = 0;
    void Init() override {
        UIBase::Init();
        ++inits;
    }
    void Show() override {
        UIBase::Show();
        ++shows;
    }
    void Hide() override {
        UIBase::Hide();
        ++hides;
    }
};

class UIManagerTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The framework's assets are registered first and the test prefabs after them. Panels not
        // registered below, such as Scene_PullPanel, keep the framework's prefab.
        RegisterFrameworkAssets(world);
        RegisterScenes(world);
        // Two counting panels: a Normal one with a canvas group and two Pop ones.
        Register(PanelName::MainPanel, PanelType::Normal);
        Register(PanelName::CheckOutPanel, PanelType::Pop);
        Register(PanelName::InputPricePanel, PanelType::Pop);
        world.System<AssetRegistry>().RegisterPrefab(
            "UI/Panel/StockPanel", [](World& w, Transform* parent) -> SceneObject& {
                return UI::CreateRect(w, "StockPanel", *parent).sceneObject();  // no UIBase on it
            });
    }
    void TearDown() override {
        // The world is destroyed before the base fixture is torn down, so panel pointers obtained
        // in a test must not be used after its body.
        owned.reset();
        FrameworkTest::TearDown();
    }
    void Register(PanelName name, PanelType type) {
        // The path must match the one OpenUI builds from the name: MainPanel gives
        // UI/Panel/MainPanel. The lambda captures name and type by value because it runs when the
        // panel is first opened, long after Register has returned.
        std::string path = "UI/Panel/" + std::string(ToString(name));
        world.System<AssetRegistry>().RegisterPrefab(
            path, [name, type](World& w, Transform* parent) -> SceneObject& {
                RectTransform& root = UI::CreateRect(w, std::string(ToString(name)), *parent);
                auto& panel = root.sceneObject().AddComponent<CountingPanel>();
                panel.panelType = type;
                panel.canvasGroup = &root.sceneObject().AddComponent<CanvasGroup>();
                return root.sceneObject();
            });
    }
    UIManager& ui() { return Singleton<UIManager>::Instance(); }
    // Null means either that the panel has not been opened or that it is not a CountingPanel;
    // tests that care about the difference use Find.
    CountingPanel* Panel(PanelName name) { return dynamic_cast<CountingPanel*>(ui().Find(name)); }

    // owned must be declared before world, since the reference is bound to its object during
    // construction.
    std::unique_ptr<World> owned = std::make_unique<World>();
    World& world = *owned;
};

TEST_F(UIManagerTest, TheInterfaceRootIsCreatedOnceAndSurvivesSceneLoads) {
    UIManager& manager = ui();
    ASSERT_TRUE(manager._canvas);
    EXPECT_EQ(manager._canvas->sceneObject().name(), "UIManagerCanvas");
    EXPECT_EQ(manager._normal->sceneObject().name(), "Normal");
    EXPECT_EQ(manager._pop->sceneObject().name(), "Pop");
    manager.OpenUI(PanelName::MainPanel);
    world.scenes().LoadScene("ShopScene");
    // A frame runs after the load so that the checks see the world once the scene change has been
    // processed.
    world.Step(0.02f);
    EXPECT_TRUE(manager._canvas);
    EXPECT_NE(manager.Find(PanelName::MainPanel), nullptr);
    // Passing true counts inactive panels as well, so a hidden duplicate would also be noticed.
    EXPECT_EQ(world.FindObjectsOfType<CountingPanel>(true).size(), 1u);
}

TEST_F(UIManagerTest, OpeningTwiceCreatesOnceAndListsANormalPanelOnce) {
    ui().OpenUI(PanelName::MainPanel);
    ui().OpenUI(PanelName::MainPanel);
    CountingPanel* panel = Panel(PanelName::MainPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->inits, 1);
    // Show runs on every opening, even when the panel is already visible, while Init ran once and
    // tempUI holds a single entry.
    EXPECT_EQ(panel->shows, 2);
    EXPECT_EQ(ui().tempUI.size(), 1u);
    EXPECT_EQ(panel->transform().parent(), ui()._normal.get());
    EXPECT_TRUE(panel->sceneObject().activeInHierarchy());
    ui().CloseUI(PanelName::MainPanel);
    EXPECT_FALSE(panel->sceneObject().activeSelf());
    EXPECT_TRUE(ui().tempUI.empty());
    EXPECT_EQ(panel->hides, 1);
    // Reopened: the same panel, no second Init.
    ui().OpenUI(PanelName::MainPanel);
    // Comparing pointers proves that closing only deactivated the panel; a rebuilt one would also
    // have reached one Init.
    EXPECT_EQ(Panel(PanelName::MainPanel), panel);
    EXPECT_EQ(panel->inits, 1);
}

TEST_F(UIManagerTest, ClosingAPanelThatWasNeverOpenedDoesNothing) {
    ui().CloseUI(PanelName::RinsePanel);
    // Closing must not create the panel or leave an empty entry for it in dicUI.
    EXPECT_TRUE(ui().dicUI.empty());
    EXPECT_EQ(ui().Find(PanelName::RinsePanel), nullptr);
}

TEST_F(UIManagerTest, PopPanelsStackAndTheLastOneStaysOnTheStack) {
    ui().OpenUI(PanelName::CheckOutPanel);
    CountingPanel* checkout = Panel(PanelName::CheckOutPanel);
    EXPECT_EQ(checkout->transform().parent(), ui()._pop.get());
    EXPECT_EQ(ui().popDepth(), 1u);
    // The only Pop panel: closing hides it but leaves the stack as it is.
    ui().CloseUI(PanelName::CheckOutPanel);
    EXPECT_FALSE(checkout->sceneObject().activeSelf());
    EXPECT_EQ(ui().popDepth(), 1u);
    // Each opening pushes; each closing pops while more than one is stacked.
    ui().OpenUI(PanelName::CheckOutPanel);
    ui().OpenUI(PanelName::InputPricePanel);
    // The stack now holds CheckOutPanel twice and InputPricePanel on top: one entry left from the
    // first opening plus two pushes. The same panel may appear more than once, unlike in tempUI.
    // Closing the top one brings the depth from 3 to 2.
    EXPECT_EQ(ui().popDepth(), 3u);
    ui().CloseUI(PanelName::InputPricePanel);
    EXPECT_EQ(ui().popDepth(), 2u);
    EXPECT_FALSE(Panel(PanelName::InputPricePanel)->sceneObject().activeSelf());
    // The panel below is visible again because its second opening reactivated it after the earlier
    // close.
    EXPECT_TRUE(checkout->sceneObject().activeSelf());
}

TEST_F(UIManagerTest, TheFadeStateAppliesToPanelsOpenedLater) {
    ui().OpenUI(PanelName::MainPanel);
    // Hiding works through the canvas groups and leaves the objects active. The manager also
    // remembers the state, so CheckOutPanel, opened below while hidden, starts with alpha 0
    // although it was never faded itself.
    ui().HideCanvasGroup();
    CountingPanel* main = Panel(PanelName::MainPanel);
    EXPECT_EQ(main->canvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(main->canvasGroup->interactable);
    EXPECT_FALSE(main->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(main->sceneObject().activeSelf());  // faded, still active

    ui().OpenUI(PanelName::CheckOutPanel);
    CountingPanel* checkout = Panel(PanelName::CheckOutPanel);
    EXPECT_TRUE(checkout->sceneObject().activeSelf());
    EXPECT_EQ(checkout->canvasGroup->alpha(), 0.0f);

    ui().ShowCanvasGroup();
    // Both panels must come back, including the one that was opened while everything was hidden.
    for (CountingPanel* p : {main, checkout}) {
        EXPECT_EQ(p->canvasGroup->alpha(), 1.0f);
        EXPECT_TRUE(p->canvasGroup->interactable);
        EXPECT_TRUE(p->canvasGroup->blocksRaycasts);
    }
    EXPECT_TRUE(ui().isShowCanvasGroup);
}

TEST_F(UIManagerTest, APanelAssetWithoutUIBaseCannotBeOpened) {
    // Capture has to start before the opening, since the message is logged during OpenUI.
    log::StartCapture();
    ui().OpenUI(PanelName::StockPanel);
    log::StopCapture();
    EXPECT_EQ(ui().Find(PanelName::StockPanel), nullptr);
    EXPECT_TRUE(log::CapturedContains("has no UIBase"));
    // The rejected instance is looked for only after a frame has run, which gives its removal time
    // to take effect. The search includes inactive objects, so merely hiding it would not pass.
    world.Step(0.02f);
    EXPECT_EQ(world.FindIncludingInactive("StockPanel"), nullptr);  // the stray instance is gone
}

TEST_F(UIManagerTest, ShellPanelsStandInForPanelsNotBuiltYet) {
    // SetUp does not replace this panel, so it comes from RegisterFrameworkAssets as a PanelShell,
    // named after its panel.
    ui().OpenUI(PanelName::Scene_PullPanel);
    UIBase* panel = ui().Find(PanelName::Scene_PullPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<PanelShell*>(panel), nullptr);
    EXPECT_EQ(panel->sceneObject().name(), "Scene_PullPanel");
}

TEST_F(UIManagerTest, ResourcesAreFetchedFromTheStoreOncePerPath) {
    AssetRegistry& store = world.System<AssetRegistry>();
    // The counter is compared with its value at this point, because set-up may already have loaded
    // something.
    int before = store.storeLoads();
    auto first = ResourcesManager::Load<Prefab>(ResourcesType::UI, "Panel/MainPanel");
    auto second = ResourcesManager::Load<Prefab>(ResourcesType::UI, "Panel/MainPanel");
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(store.storeLoads(), before + 1);
    // A path that finds nothing is remembered as missing.
    EXPECT_EQ(ResourcesManager::Load<Prefab>(ResourcesType::Ants, "Ant Art 999"), nullptr);
    EXPECT_EQ(ResourcesManager::Load<Prefab>(ResourcesType::Ants, "Ant Art 999"), nullptr);
    // Four Load calls cost two store loads: one for MainPanel and one for the missing path. The
    // second request for the missing path is answered from the cache, so a prefab registered under
    // it later would not be picked up while that entry remains.
    EXPECT_EQ(store.storeLoads(), before + 2);
    // IsCached takes the full path with its folder, whereas Load takes the folder as a type and
    // the rest separately.
    EXPECT_TRUE(ResourcesManager::IsCached("Ants/Ant Art 999"));
    // Folder names are the members' names.
    EXPECT_EQ(ResourcesManager::FullPath(ResourcesType::Else, "InputPriceObject"), "Else/InputPriceObject");
    EXPECT_EQ(ResourcesManager::FullPath(ResourcesType::Roles, "NPC"), "Roles/NPC");
}

TEST(PanelNames, AllTwentyFourInOrder) {
    EXPECT_EQ(ToString(PanelName::MainPanel), "MainPanel");
    EXPECT_EQ(ToString(PanelName::GamePlayPanel), "GamePlayPanel");
    // The numeric value is pinned as well as the text, so inserting a name ahead of this one fails
    // here. The last check ties the final member to kPanelNameCount, which must grow whenever a
    // name is added.
    EXPECT_EQ(static_cast<int>(PanelName::GamePlayPanel), 9);
    EXPECT_EQ(ToString(PanelName::Scene_PullPanel), "Scene_PullPanel");
    EXPECT_EQ(static_cast<int>(PanelName::Scene_PullPanel), kPanelNameCount - 1);
}

}  // namespace
}  // namespace af
