// The interface kit: every picture a panel can ask for is registered and shipped at the size the
// registry claims, and a kit button feels right under a scripted finger (pressed face at 0.95, a
// spring past 1 on release, back to exactly 1) while still clicking once and leaving the button's own
// transform to the panel's tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "content/game_content.h"
#include "framework/ui/kit/ui_kit.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"

namespace af {
namespace {

// The width and height attributes of an SVG file's root element, in pixels; {0, 0} if missing.
Vector2 SvgSize(const std::string& text) {
    std::smatch m;
    const std::regex root(R"(<svg\b[^>]*>)");
    if (!std::regex_search(text, m, root)) return {};
    const std::string tag = m.str();
    std::smatch w, h;
    const std::regex width(R"re(\bwidth="([0-9.]+)")re"), height(R"re(\bheight="([0-9.]+)")re");
    if (!std::regex_search(tag, w, width) || !std::regex_search(tag, h, height)) return {};
    return {std::stof(w[1].str()), std::stof(h[1].str())};
}

TEST(UiKitSprites, EveryPictureIsRegisteredAndShippedAtItsSize) {
    World world;
    RegisterGameContent(world);
    auto& assets = world.System<AssetRegistry>();
    const std::filesystem::path content = std::filesystem::path(AF_SOURCE_DIR) / "content";
    for (const kit::KitSprite& k : kit::KitSprites()) {
        SCOPED_TRACE(k.path);
        auto sprite = assets.Load<Sprite>(k.path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, k.file);  // the renderer finds the texture by this name
        std::ifstream in(content / (std::string(k.file) + ".svg"));
        ASSERT_TRUE(in) << "missing " << k.file << ".svg";
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(SvgSize(text.str()), sprite->size);
        // Slices must leave a middle to stretch.
        EXPECT_LT(sprite->border.x + sprite->border.z, sprite->size.x);
        EXPECT_LT(sprite->border.y + sprite->border.w, sprite->size.y);
    }
}

TEST(UiKitSprites, GameValuesMapToTheirPictures) {
    World world;
    kit::RegisterKit(world);
    auto& assets = world.System<AssetRegistry>();
    for (AntArtLevel level : {AntArtLevel::Common, AntArtLevel::Rare, AntArtLevel::Legendary})
        EXPECT_TRUE(assets.Contains(kit::BadgePath(level)));
    EXPECT_NE(kit::BadgePath(AntArtLevel::Rare), kit::BadgePath(AntArtLevel::Legendary));
    EXPECT_EQ(kit::CountdownPath(1), kit::sprites::kCountdown1);
    EXPECT_EQ(kit::CountdownPath(3), kit::sprites::kCountdown3);
    // Every upgrade step of both tracks has an open and a locked picture; levels past the end clamp.
    for (bool furniture : {true, false})
        for (int level = 0; level < (furniture ? kit::kFurnitureSteps : kit::kDecoSteps); ++level)
            for (bool locked : {false, true})
                EXPECT_TRUE(assets.Contains(kit::UpgradePicturePath(furniture, level, locked))) << level;
    EXPECT_EQ(kit::UpgradePicturePath(false, 99, true), "Sprite/Upgrade/Deco 6 Locked");
    // Every smelt object of the built-in table has its picture.
    for (const char* name :
         {"YiLaGuan", "Globe", "PingDiGuo", "MieHuoQi", "FuTou", "NS", "DianXian", "JiangBei"})
        EXPECT_TRUE(assets.Contains(kit::SmeltPicturePath(name))) << name;
}

class KitButtonTest : public ::testing::Test {
protected:
    void SetUp() override { Camera::SetScreenSize(1080, 1920); }
    void TearDown() override { Camera::SetScreenSize(1080, 1920); }

    World world;
    UISystem& ui = world.System<UISystem>();
    ScriptedInput& script = ScriptedInput::Attach(world);
    Canvas& canvas = [this]() -> Canvas& {
        kit::RegisterKit(world);
        return UI::CreateCanvas(world, "UI_Canvas");
    }();
    kit::ButtonParts parts = kit::MakeButton(world, "AcceptButton", canvas.transform(), {0, -300}, {360, 150},
                                             {.label = "Accept", .icon = kit::sprites::kCoin});
    float FaceScale() { return parts.face->transform().localScale().x; }
};

TEST_F(KitButtonTest, PressShrinksTheFaceAndReleaseSpringsBackPastOne) {
    int clicks = 0;
    parts.button->onClick.AddListener([&] { ++clicks; });
    const Vector2 at = parts.button->GetComponent<RectTransform>()->ScreenCenter();
    EXPECT_EQ(HandlerFor(ui.Raycast(at)), parts.button);
    EXPECT_EQ(parts.button->targetGraphic(), parts.face);  // the face shows the pressed tint

    script.Press(at).Wait(10);
    world.RunFrames(11);
    EXPECT_FLOAT_EQ(FaceScale(), PressFeedback::kPressedScale);
    EXPECT_TRUE(parts.button->pressed());

    script.Release();
    float peak = 0;
    for (int i = 0; i < 30; ++i) {  // 0.6 s
        world.RunFrames(1);
        peak = std::max(peak, FaceScale());
    }
    EXPECT_GT(peak, 1.01f);  // a visible overshoot
    EXPECT_LT(peak, 1.08f);
    EXPECT_FLOAT_EQ(FaceScale(), 1.0f);
    EXPECT_EQ(clicks, 1);
    // The press never touched the button's own transform, which the panel may be tweening.
    EXPECT_EQ(parts.button->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(KitButtonTest, ANonInteractableButtonDoesNotShrink) {
    parts.button->interactable = false;
    script.Press(parts.button->GetComponent<RectTransform>()->ScreenCenter()).Wait(5);
    world.RunFrames(6);
    EXPECT_FLOAT_EQ(FaceScale(), 1.0f);
}

}  // namespace
}  // namespace af
