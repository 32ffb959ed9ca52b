// The interface kit: every picture a panel can ask for is registered and shipped at the size the
// registry claims, and a kit button feels right under a scripted finger (pressed face at 0.95, a
// spring past 1 on release, back to exactly 1) while still clicking once and leaving the button's own
// transform to the panel's tweens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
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

// The value of attribute `name` in an element's opening tag (it must follow white space), or "".
std::string Attribute(const std::string& tag, const std::string& name) {
    const std::string key = name + "=\"";
    for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        const size_t from = at + key.size();
        const size_t to = tag.find('"', from);
        return to == std::string::npos ? std::string() : tag.substr(from, to - from);
    }
    return {};
}

// The width and height attributes of an SVG file's root element, in pixels; {0, 0} if missing.
// (Plain string search: gcc 12's std::regex trips -Wmaybe-uninitialized in the sanitizer build.)
Vector2 SvgSize(const std::string& text) {
    const size_t open = text.find("<svg");
    if (open == std::string::npos) return {};
    const size_t close = text.find('>', open);
    if (close == std::string::npos) return {};
    const std::string tag = text.substr(open, close - open);
    const std::string w = Attribute(tag, "width"), h = Attribute(tag, "height");
    if (w.empty() || h.empty()) return {};
    return {std::stof(w), std::stof(h)};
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
