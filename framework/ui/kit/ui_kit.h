#pragma once
// The interface kit: the game's look for panels, built on the widget factory (platform/ui/ui_factory.h).
// It sits in the framework so panel layouts in shop/, workshop/, minigames/ and content/ all reach it;
// its pictures are SVG files under content/ui/ (kit_sprites.h).
// Every builder makes ordinary widgets (images, texts, buttons, sliders) with the kit's pictures and
// returns the parts a panel keeps; a panel may change any of them afterwards. Sizes and positions
// are canvas units at the 1080 x 1920 reference (anchored at the parent's centre, as in the factory).
//
//   kit::RegisterKit(world);                                   // once per world (game content does it)
//   auto panel = kit::MakePanel(world, "CheckOut", canvas.transform(), {0, -300}, {900, 700});
//   auto ok = kit::MakeButton(world, "AcceptButton", panel.transform(), {-200, -220}, {380, 140},
//                             {.label = "Accept", .color = kit::colors::kAccept});
//   ok.button->onClick.AddListener([this] { Accept(); });
//   auto bubble = kit::MakeBubble(world, "Bubble", panel.transform(), {0, 120}, {600, 260});
//   kit::MakeLabel(world, "Offer", bubble.transform(), "$ 1,500", 96, kit::colors::kText);
//   auto bar = kit::MakeProgressBar(world, "Slider", panel.transform(), {0, 0}, {700, 56});
//   bar.slider->SetValue(0.4f);
//   kit::MakeBadge(world, "Badge", panel.transform(), {0, 300}, AntArtLevel::Rare);
//
// Object layout each builder makes (names are fixed so scripted tests and panels can find them):
//   panel    <name> (rect) > "Shadow" (image), "Background" (sliced image, takes pointer hits)
//   button   <name> (Button, PressFeedback) > "Face" (sliced image, the pressed look) > "Icon", "Text"
//   bubble   <name> (rect) > "Body" (sliced white image), "Tail" (image pointing at the speaker)
//   bar      <name> (Slider, sliced track) > "Fill Area" > "Fill" (sliced image)
//   drawer   <name> (sliced image filled from the top; fill 0 = closed)
// Content added to a panel, button face or bubble afterwards draws above the kit's own children.
//
// Buttons play no sound by themselves: the panels' rules name the clip and pulse of each press
// (usually general_button and a medium pulse, framework/sound/sound_controller.h ButtonFeedback).
// For a button whose rules name none, ButtonStyle::sound plays it before the click listeners run.
#include <memory>
#include <string>
#include <string_view>

#include "data/enums.h"
#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/press_feedback.h"
#include "platform/core/world.h"
#include "platform/ui/ui_factory.h"

namespace af::kit {

// The game's interface colours.
namespace colors {
inline constexpr Color kPanel = Color::FromRGB24(0xFFF4E2);      // warm cream
inline constexpr Color kPanelDark = Color::FromRGB24(0x6D4C41);  // earth brown (drawers, trays)
inline constexpr Color kWood = Color::FromRGB24(0xC69C6D);
inline constexpr Color kAccept = Color::FromRGB24(0x43A047);
inline constexpr Color kRefuse = Color::FromRGB24(0xE53935);
inline constexpr Color kCoin = Color::FromRGB24(0xFFC107);
inline constexpr Color kAdPurple = Color::FromRGB24(0x7E57C2);
inline constexpr Color kBlue = Color::FromRGB24(0x2E9BEA);
inline constexpr Color kOrange = Color::FromRGB24(0xFB8C00);
inline constexpr Color kText = Color::FromRGB24(0x4E342E);  // dark brown body text
inline constexpr Color kTrack = Color::FromRGB24(0x5D4037);
inline constexpr Color kCommon = Color::FromRGB24(0x8FD0FA);
inline constexpr Color kRare = Color::FromRGB24(0xFFDC15);
inline constexpr Color kLegendary = Color::FromRGB24(0xD36EED);
}  // namespace colors

// The colour that stands for a rarity (the rarity texts use the same ones).
Color RarityColor(AntArtLevel level);

// Registers the kit's pictures in the world's asset registry (kit_sprites.h). Idempotent.
void RegisterKit(World& world);

// Sets `image`'s sprite from the asset at `path`; with nativeSize the image takes its pixel size.
// false (and the image unchanged) when nothing is registered there.
bool SetSprite(Image& image, std::string_view path, bool nativeSize = false);

struct PanelParts {
    RectTransform* root = nullptr;
    Image* shadow = nullptr;
    Image* background = nullptr;
    // Where the panel's content goes.
    Transform& transform() const { return root->transform(); }
};
// A rounded panel with a soft drop shadow and a darker outline of its own colour.
PanelParts MakePanel(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                     Color color = colors::kPanel);

enum class ClickSound {
    None,     // the click listeners play what the panel's rules say
    General,  // general_button and a medium-impact pulse
    Back,     // back_button and a medium-impact pulse
};

struct ButtonStyle {
    std::string label;  // "" for none
    std::string icon;   // sprite path ("Sprite/Icon/Coin"), "" for none; left of the label when both
    Color color = colors::kAccept;
    Color labelColor = Color::white();
    int fontSize = 60;
    bool round = false;  // a round icon button (the face is a disc; size is its bounding box)
    ClickSound sound = ClickSound::None;
};

struct ButtonParts {
    Button* button = nullptr;
    Image* face = nullptr;
    Image* icon = nullptr;  // null without an icon
    Text* label = nullptr;  // null without a label
    PressFeedback* feedback = nullptr;
};
// A chunky button (at least 120 units tall reads well on a phone) with press feedback.
ButtonParts MakeButton(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                       const ButtonStyle& style = {});

enum class TailSide { Bottom, Left, Right, Top };

struct BubbleParts {
    RectTransform* root = nullptr;
    Image* body = nullptr;
    Image* tail = nullptr;
    // Where the bubble's content goes.
    Transform& transform() const { return root->transform(); }
};
// A white speech bubble whose tail leaves `side` at `tailAt` (0..1 along that edge, left to right or
// bottom to top) and points away from the bubble, towards the speaker.
BubbleParts MakeBubble(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                       TailSide side = TailSide::Bottom, float tailAt = 0.5f);

struct BarParts {
    Slider* slider = nullptr;
    Image* track = nullptr;
    Image* fill = nullptr;
};
// A rounded progress bar (a non-interactive slider, 0..1, starting at 0).
BarParts MakeProgressBar(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                         Color fill = colors::kAccept);

// A drawer: a panel-look image that opens downwards as its fill amount goes from 0 (closed, the start)
// to 1. Tween it with Tweens::Fill.
Image& MakeDrawer(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                  Color color = colors::kPanelDark);

// A rarity badge at its native size times `scale`.
Image& MakeBadge(World& world, std::string name, Transform& parent, Vector2 position, AntArtLevel level,
                 float scale = 1);
// An image showing the sprite at `path`: its native size, or fitted into a `side` x `side` box.
Image& MakeIcon(World& world, std::string name, Transform& parent, Vector2 position, std::string_view path,
                float side = 0);
// A label filling its parent (resize it through its RectTransform); bold for titles and numbers.
Text& MakeLabel(World& world, std::string name, Transform& parent, std::string text, int fontSize,
                Color color = colors::kText, bool bold = true,
                TextAnchor alignment = TextAnchor::MiddleCenter);

// Gives a label a soft dark drop shadow, for numbers and captions over the 3D view or a coloured
// face. Kit buttons and the money plate use it.
void ShadowText(Text& text, float alpha = 0.45f);

struct MoneyParts {
    RectTransform* root = nullptr;  // "Plate", "Coin", "Text" below it
    Image* coin = nullptr;
    Text* amount = nullptr;
};
// Money as the game shows it: a coin icon and the amount beside it, on a dark rounded plate.
MoneyParts MakeMoney(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                     std::string amount);

}  // namespace af::kit
