#pragma once
// The interface kit's pictures and the asset paths panels load them by. Every picture is an SVG file
// under content/ui/, drawn into a texture by the window backend (while the game's window opens, or on
// first use in tools and tests). Here each one is a headless Sprite: the texture name and its pixel
// size at the 1080 x 1920 reference canvas, plus the slice borders of frames that stretch to any size.
//
//   auto coin = world.System<AssetRegistry>().Load<Sprite>(kit::sprites::kCoin);
//   image.SetSprite(kit::BadgeSprite(world, AntArtLevel::Rare));
//
// Paths: "UI/Kit/..." for frames (panel, button, bubble, bar, dot), "Sprite/Icon/..." for icons,
// "Sprite/Badge/<rarity>", "Sprite/Countdown/<digit>", "Sprite/" + a smelt object's name for its
// picture, "Sprite/" + a commissioned dig site's name ("T Ant Art 001") for the piece's picture, and
// "Sprite/Upgrade/Furniture N" / "Sprite/Upgrade/Deco N" (+ " Locked") for the shop-upgrade steps.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "data/enums.h"
#include "platform/assets/sprite.h"
#include "platform/math/vector.h"

namespace af {
class AssetRegistry;
class World;
}  // namespace af

namespace af::kit {

namespace sprites {
// Frames: grey pictures tinted by the image colour (their outline comes out a darker shade of it).
inline constexpr const char* kPanel = "UI/Kit/Panel";
inline constexpr const char* kPanelShadow = "UI/Kit/Panel Shadow";
inline constexpr const char* kButton = "UI/Kit/Button";
// The button frame in fixed colours (green: the purchase is open; grey: refused), for panels that
// swap a button's picture rather than its colour.
inline constexpr const char* kButtonAllow = "UI/Kit/Button Allow";
inline constexpr const char* kButtonProhibit = "UI/Kit/Button Prohibit";
inline constexpr const char* kRoundButton = "UI/Kit/Round Button";
inline constexpr const char* kBubble = "UI/Kit/Bubble";
inline constexpr const char* kBubbleTail = "UI/Kit/Bubble Tail";
inline constexpr const char* kBarTrack = "UI/Kit/Bar Track";
inline constexpr const char* kBarFill = "UI/Kit/Bar Fill";
inline constexpr const char* kDot = "UI/Kit/Dot";
inline constexpr const char* kGlow = "UI/Kit/Glow";
inline constexpr const char* kRadialShine = "UI/Kit/Radial Shine";
// The melting gauge: a half dial from cold (left) to hot (right), its centre on the bottom edge.
inline constexpr const char* kGauge = "UI/Kit/Gauge";
// Icons, in their own colours.
inline constexpr const char* kCoin = "Sprite/Icon/Coin";
inline constexpr const char* kTrophy = "Sprite/Icon/Trophy";
inline constexpr const char* kGear = "Sprite/Icon/Gear";
inline constexpr const char* kSoundOn = "Sprite/Icon/Sound On";
inline constexpr const char* kSoundOff = "Sprite/Icon/Sound Off";
inline constexpr const char* kVibrationOn = "Sprite/Icon/Vibration On";
inline constexpr const char* kVibrationOff = "Sprite/Icon/Vibration Off";
inline constexpr const char* kPrivacy = "Sprite/Icon/Privacy";
inline constexpr const char* kUpgrade = "Sprite/Icon/Upgrade";
inline constexpr const char* kManagerJar = "Sprite/Icon/Manager Jar";
inline constexpr const char* kAd = "Sprite/Icon/Ad";
inline constexpr const char* kClose = "Sprite/Icon/Close";
inline constexpr const char* kBack = "Sprite/Icon/Back";
inline constexpr const char* kLock = "Sprite/Icon/Lock";
inline constexpr const char* kPlay = "Sprite/Icon/Play";
inline constexpr const char* kHold = "Sprite/Icon/Hold";  // a finger pressing down: "hold here"
// Rarity badges and countdown digits.
inline constexpr const char* kBadgeCommon = "Sprite/Badge/Common";
inline constexpr const char* kBadgeRare = "Sprite/Badge/Rare";
inline constexpr const char* kBadgeLegendary = "Sprite/Badge/Legendary";
inline constexpr const char* kCountdown1 = "Sprite/Countdown/1";
inline constexpr const char* kCountdown2 = "Sprite/Countdown/2";
inline constexpr const char* kCountdown3 = "Sprite/Countdown/3";
// The two banners over the counter during an offer.
inline constexpr const char* kBannerSpecialOffer = "Sprite/Banner/Special Offer";
inline constexpr const char* kBannerHigherPrice = "Sprite/Banner/Sale At A Higher Price";
}  // namespace sprites

// One picture of the kit: where panels load it, the SVG file (under content/, without ".svg", also
// the texture name) and its size and slice borders in pixels.
struct KitSprite {
    const char* path;
    const char* file;
    Vector2 size;
    Vector4 border{};  // left, bottom, right, top
};

// Every picture of the kit.
std::span<const KitSprite> KitSprites();

// Registers every kit picture under its path (once per registry; again is harmless).
void RegisterKitSprites(AssetRegistry& assets);

// Asset paths by game value.
std::string BadgePath(AntArtLevel level);  // "Sprite/Badge/Rare"; Common for an unknown level
std::string CountdownPath(int digit);      // 1..3, clamped
std::string SmeltPicturePath(std::string_view smeltObjectName);  // "Sprite/" + the name
// The picture of upgrade step `level` (0-based, as the step tables list them) of the furniture (10
// steps) or decoration (7 steps) track, in its open or locked look; the level is clamped to the track.
std::string UpgradePicturePath(bool furniture, int level, bool locked);
inline constexpr int kFurnitureSteps = 10;
inline constexpr int kDecoSteps = 7;

// The registered sprite at `path` from the world's registry (null, logged, when missing).
std::shared_ptr<const Sprite> LoadSprite(World& world, std::string_view path);

}  // namespace af::kit
