// The bot's eyes and finger on a small interface: which buttons a press would reach, where it lands,
// and the stuck report when nothing on screen changes.
#include <gtest/gtest.h>

#include <string>

#include "autoplay/autoplay_bot.h"
#include "autoplay/pointer_driver.h"
#include "autoplay/screen_view.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_factory.h"

namespace aftest {
namespace {

using namespace af;

class BotScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Camera::SetScreenSize(1080, 1920); }

    World world;
    Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas");
    RectTransform& layer = [this]() -> RectTransform& {
        RectTransform& manager =
            UI::CreateRect(world, "UIManagerCanvas", canvas.transform(), {}, {1080, 1920});
        return UI::CreateRect(world, "Pop", manager.transform(), {}, {1080, 1920});
    }();
    Image& panel = UI::CreateImage(world, "StockPanel", layer.transform(), {}, {800, 800});
    Button& button = UI::CreateButton(world, "GoButton", panel.transform(), {100, -200}, {300, 120});
    Text& label = UI::CreateText(world, "Text", button.transform(), "<b>GO</b> $ 1,250", 40);
    ScreenView screen{world};
    int clicks = 0;
    int id = button.onClick.AddListener([this] { ++clicks; });

    // Plays the driver's gesture through the input queue, a frame at a time.
    void Play(PointerDriver& driver) {
        while (driver.busy()) {
            driver.Emit(world.System<InputSystem>());
            world.Step(0.02f);
        }
        world.RunFrames(2);
    }
};

TEST_F(BotScreenTest, AButtonIsPressableOnlyWhereAPressWouldReachIt) {
    world.Step(0.02f);
    auto at = screen.PressablePoint("StockPanel/GoButton");
    ASSERT_TRUE(at);
    EXPECT_FLOAT_EQ(at->x, 640);
    EXPECT_FLOAT_EQ(at->y, 760);
    EXPECT_FALSE(screen.PressablePoint("OtherPanel/GoButton")) << "the path names its parents";
    EXPECT_EQ(screen.Label("GoButton/Text"), "GO $ 1,250");
    EXPECT_EQ(ParseAmount(screen.Label("GoButton/Text")), 1250);
    EXPECT_EQ(ParseAmount("<color=#FFEE00>$7</color>"), 7) << "digits inside tags are no amount";
    EXPECT_EQ(screen.OpenPanels(), std::vector<std::string>{"StockPanel"});

    // Covered by a picture in front of it, faded out, or not interactable: not pressable.
    Image& cover = UI::CreateImage(world, "Cover", canvas.transform(), {100, -200}, {400, 200});
    world.Step(0.02f);
    EXPECT_FALSE(screen.PressablePoint("GoButton")) << "covered";
    cover.sceneObject().SetActive(false);
    auto& group = panel.sceneObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    world.Step(0.02f);
    EXPECT_FALSE(screen.PressablePoint("GoButton")) << "faded out";
    EXPECT_TRUE(screen.OpenPanels().empty()) << "a faded panel is not open to the eye";
    group.SetAlpha(1);
    button.interactable = false;
    EXPECT_FALSE(screen.PressablePoint("GoButton")) << "not interactable";
    button.interactable = true;
    ASSERT_TRUE(screen.PressablePoint("GoButton"));

    // A tap where it is drawn clicks it once, through the input queue.
    PointerDriver driver;
    driver.Tap(*screen.PressablePoint("GoButton"));
    Play(driver);
    EXPECT_EQ(clicks, 1);
    driver.Drag({{640, 760}, {640, 1500}}, 10);  // slid off before the release: no click
    Play(driver);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BotScreenTest, AScreenThatNeverChangesIsReportedAsStuckWithWhereAndWhat) {
    AutoplayOptions o;
    o.stuckSeconds = 3;
    AutoplayBot& bot = AutoplayBot::Attach(world, o);
    // Changing a label now and then keeps it going...
    for (int frame = 0; frame < 500; ++frame) {
        if (frame % 50 == 0) label.SetText("GO " + std::to_string(frame));
        world.Step(0.02f);
    }
    EXPECT_FALSE(bot.stuck()) << bot.failure();
    // ...a still screen stops it after the stuck time, naming the scene, the panel and the buttons.
    for (int frame = 0; frame < 400 && !bot.stuck(); ++frame)
        world.Step(0.02f);
    ASSERT_TRUE(bot.stuck());
    EXPECT_TRUE(bot.done());
    const std::string& why = bot.failure();
    EXPECT_NE(why.find("3 s of game time"), std::string::npos) << why;
    EXPECT_NE(why.find("in scene " + world.scenes().activeScene().name()), std::string::npos) << why;
    EXPECT_NE(why.find("open panels: StockPanel"), std::string::npos) << why;
    EXPECT_NE(why.find("GoButton"), std::string::npos) << why;
    EXPECT_NE(why.find("last action: none"), std::string::npos) << why;
    EXPECT_EQ(clicks, 0) << "the bot presses nothing it has no reason to";
}

// A shop screen made here: the main screen's money and upgrade button with its affordable marker, and
// an upgrades panel with one offer and a way back. The bot sees only the widgets, as in the game.
class BotUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Camera::SetScreenSize(1080, 1920);
        world.scenes().Register("ShopScene", [this](World& w, Scene&) { Build(w); });
        ASSERT_TRUE(world.scenes().LoadScene("ShopScene"));
    }

    void Build(World& w) {
        Canvas& canvas = UI::CreateCanvas(w, "UI_Canvas");
        RectTransform& manager = UI::CreateRect(w, "UIManagerCanvas", canvas.transform(), {}, {1080, 1920});
        RectTransform& normal = UI::CreateRect(w, "Normal", manager.transform(), {}, {1080, 1920});
        RectTransform& pop = UI::CreateRect(w, "Pop", manager.transform(), {}, {1080, 1920});
        RectTransform& main = UI::CreateRect(w, "MainPanel", normal.transform(), {}, {1080, 1920});
        RectTransform& area = UI::CreateRect(w, "MoneyArea", main.transform(), {-290, 850}, {440, 120});
        money = &UI::CreateText(w, "Text", area.transform(), "2,000", 60);
        Button& upgrade = UI::CreateButton(w, "UpgradeButton", main.transform(), {450, 210}, {140, 140});
        redDot = &UI::CreateImage(w, "RedDot", upgrade.transform(), {50, 50}, {40, 40});
        redDot->raycastTarget = false;
        panel = &UI::CreateImage(w, "UpGradePanel", pop.transform(), {}, {900, 1200}).sceneObject();
        panel->SetActive(false);
        Button& buy = UI::CreateButton(w, "FurnitureBuyButton", panel->transform(), {0, 100}, {400, 150});
        Button& back = UI::CreateButton(w, "BackButton", panel->transform(), {0, -400}, {400, 150});
        upgrade.onClick.AddListener([this] { panel->SetActive(true); });
        buy.onClick.AddListener([this] {
            ++bought;
            money->SetText("500");
            redDot->sceneObject().SetActive(false);
        });
        back.onClick.AddListener([this] { panel->SetActive(false); });
    }

    World world;
    Text* money = nullptr;
    Image* redDot = nullptr;
    SceneObject* panel = nullptr;
    int bought = 0;
};

TEST_F(BotUpgradeTest, AnAffordableUpgradeIsBoughtOnceAndThePanelClosed) {
    AutoplayOptions o;
    o.days = 1;
    AutoplayBot& bot = AutoplayBot::Attach(world, o);
    for (int frame = 0; frame < 1500; ++frame)
        world.Step(0.02f);
    EXPECT_EQ(bought, 1) << bot.lastAction();
    EXPECT_FALSE(panel->activeInHierarchy()) << "the bot went back to the shop";
    EXPECT_EQ(bot.today().upgrades, 1) << "counted by the money the upgrades took";
    EXPECT_FALSE(bot.stuck());
}

}  // namespace
}  // namespace aftest
