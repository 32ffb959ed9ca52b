/*
 * Holds the table that ties each kit picture's asset path to its texture name, pixel size and
 * slice borders, and registers those rows as sprites. The path helpers turn game values (a rarity,
 * a digit, an object name, an upgrade step) into the same path strings the table uses, and
 * LoadSprite looks such a path up in a world's registry. RegisterKitSprites therefore has to run
 * on that registry before a lookup can succeed. Table and helpers must agree letter for letter,
 * spaces included, since nothing but the string connects them.
 */
#include "framework/ui/kit/kit_sprites.h"

#include <algorithm>
#include <array>

#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"

namespace af::kit {
namespace {

using namespace sprites;

// Pixel sizes shared by whole groups of table rows. Changing one resizes every picture in its
// group, so the group's SVG files have to change with it.
constexpr Vector2 kIcon{160, 160};
constexpr Vector2 kBadge{360, 144};
constexpr Vector2 kDigit{280, 280};
constexpr Vector2 kSmelt{256, 256};
constexpr Vector2 kPiece{320, 320};
// Shared by the 34 upgrade rows: 10 furniture and 7 decoration steps, each with an open and a
// locked picture.
constexpr Vector2 kUpgradePicture{200, 200};

// Sizes and borders must match the SVG files' width, height and drawing (checked by a test).
constexpr std::array kTable = {
    KitSprite{kPanel, "ui/frames/panel", {128, 128}, {48, 48, 48, 48}},
    KitSprite{kPanelShadow, "ui/frames/panel_shadow", {192, 192}, {80, 80, 80, 80}},
    KitSprite{kButton, "ui/frames/button", {128, 160}, {48, 64, 48, 56}},
    KitSprite{kButtonAllow, "ui/frames/button_allow", {128, 160}, {48, 64, 48, 56}},
    KitSprite{kButtonProhibit, "ui/frames/button_prohibit", {128, 160}, {48, 64, 48, 56}},
    KitSprite{kRoundButton, "ui/frames/round_button", {160, 168}},
    KitSprite{kBubble, "ui/frames/bubble", {160, 160}, {64, 64, 64, 64}},
    KitSprite{kBubbleTail, "ui/frames/bubble_tail", {80, 72}},
    KitSprite{kBarTrack, "ui/frames/bar_track", {96, 56}, {28, 26, 28, 26}},
    KitSprite{kBarFill, "ui/frames/bar_fill", {80, 40}, {20, 18, 20, 18}},
    KitSprite{kDot, "ui/frames/dot", {56, 56}},
    KitSprite{kGlow, "ui/fx/glow", {256, 256}},
    KitSprite{kRadialShine, "ui/fx/radial_shine", {512, 512}},
    KitSprite{kGauge, "ui/fx/gauge", {512, 288}},
    KitSprite{kCoin, "ui/icons/coin", kIcon},
    KitSprite{kTrophy, "ui/icons/trophy", kIcon},
    KitSprite{kGear, "ui/icons/gear", kIcon},
    KitSprite{kSoundOn, "ui/icons/sound_on", kIcon},
    KitSprite{kSoundOff, "ui/icons/sound_off", kIcon},
    KitSprite{kVibrationOn, "ui/icons/vibration_on", kIcon},
    KitSprite{kVibrationOff, "ui/icons/vibration_off", kIcon},
    KitSprite{kPrivacy, "ui/icons/privacy", kIcon},
    KitSprite{kUpgrade, "ui/icons/upgrade", kIcon},
    KitSprite{kManagerJar, "ui/icons/manager_jar", kIcon},
    KitSprite{kAd, "ui/icons/ad", kIcon},
    KitSprite{kClose, "ui/icons/close", kIcon},
    KitSprite{kBack, "ui/icons/back", kIcon},
    KitSprite{kLock, "ui/icons/lock", kIcon},
    KitSprite{kPlay, "ui/icons/play", kIcon},
    KitSprite{kHold, "ui/icons/hold", kIcon},
    KitSprite{kBadgeCommon, "ui/badges/common", kBadge},
    KitSprite{kBadgeRare, "ui/badges/rare", kBadge},
    KitSprite{kBadgeLegendary, "ui/badges/legendary", kBadge},
    KitSprite{kCountdown1, "ui/countdown/1", kDigit},
    KitSprite{kCountdown2, "ui/countdown/2", kDigit},
    KitSprite{kCountdown3, "ui/countdown/3", kDigit},
    KitSprite{kBannerSpecialOffer, "ui/banners/special_offer", {960, 200}},
    KitSprite{kBannerHigherPrice, "ui/banners/sale_higher_price", {960, 200}},
    // The smelt objects of the built-in table, by their names.
    KitSprite{"Sprite/YiLaGuan", "ui/smelt/YiLaGuan", kSmelt},
    KitSprite{"Sprite/Globe", "ui/smelt/Globe", kSmelt},
    KitSprite{"Sprite/PingDiGuo", "ui/smelt/PingDiGuo", kSmelt},
    KitSprite{"Sprite/MieHuoQi", "ui/smelt/MieHuoQi", kSmelt},
    KitSprite{"Sprite/FuTou", "ui/smelt/FuTou", kSmelt},
    KitSprite{"Sprite/NS", "ui/smelt/NS", kSmelt},
    KitSprite{"Sprite/DianXian", "ui/smelt/DianXian", kSmelt},
    KitSprite{"Sprite/JiangBei", "ui/smelt/JiangBei", kSmelt},
    // The pieces a special customer can commission, by their dig sites' names.
    KitSprite{"Sprite/T Ant Art 001", "ui/pieces/t_ant_art_001", kPiece},
    KitSprite{"Sprite/T Ant Art 002", "ui/pieces/t_ant_art_002", kPiece},
    KitSprite{"Sprite/T Ant Art 003", "ui/pieces/t_ant_art_003", kPiece},
    KitSprite{"Sprite/T Ant Art 004", "ui/pieces/t_ant_art_004", kPiece},
    // The shop-upgrade steps, in the order the step tables list them, open and locked.
    KitSprite{"Sprite/Upgrade/Furniture 0", "ui/upgrades/furniture_0", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 0 Locked", "ui/upgrades/furniture_0_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 1", "ui/upgrades/furniture_1", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 1 Locked", "ui/upgrades/furniture_1_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 2", "ui/upgrades/furniture_2", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 2 Locked", "ui/upgrades/furniture_2_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 3", "ui/upgrades/furniture_3", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 3 Locked", "ui/upgrades/furniture_3_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 4", "ui/upgrades/furniture_4", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 4 Locked", "ui/upgrades/furniture_4_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 5", "ui/upgrades/furniture_5", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 5 Locked", "ui/upgrades/furniture_5_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 6", "ui/upgrades/furniture_6", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 6 Locked", "ui/upgrades/furniture_6_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 7", "ui/upgrades/furniture_7", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 7 Locked", "ui/upgrades/furniture_7_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 8", "ui/upgrades/furniture_8", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 8 Locked", "ui/upgrades/furniture_8_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 9", "ui/upgrades/furniture_9", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Furniture 9 Locked", "ui/upgrades/furniture_9_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 0", "ui/upgrades/deco_0", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 0 Locked", "ui/upgrades/deco_0_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 1", "ui/upgrades/deco_1", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 1 Locked", "ui/upgrades/deco_1_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 2", "ui/upgrades/deco_2", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 2 Locked", "ui/upgrades/deco_2_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 3", "ui/upgrades/deco_3", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 3 Locked", "ui/upgrades/deco_3_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 4", "ui/upgrades/deco_4", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 4 Locked", "ui/upgrades/deco_4_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 5", "ui/upgrades/deco_5", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 5 Locked", "ui/upgrades/deco_5_locked", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 6", "ui/upgrades/deco_6", kUpgradePicture},
    KitSprite{"Sprite/Upgrade/Deco 6 Locked", "ui/upgrades/deco_6_locked", kUpgradePicture},
};

}  // namespace

// The span views the constant table itself, so it stays valid for the whole program and callers
// need not copy it.
std::span<const KitSprite> KitSprites() {
    return kTable;
}

// No picture is read or drawn here. Each sprite carries only a name, a size and borders, so this
// also works without a window.
void RegisterKitSprites(AssetRegistry& assets) {
    for (const KitSprite& k : kTable) {
        Sprite s;
        // The sprite's name is the texture name, not the path panels load it by: the coin is
        // registered under "Sprite/Icon/Coin" but named "ui/icons/coin".
        s.name = k.file;
        s.size = k.size;
        // The borders keep their width while the middle stretches. The button frame is 128 x 160
        // with 48 left and right, 64 at the bottom and 56 at the top, which leaves a middle of 32
        // x 40. Rows without borders pass on the struct's default.
        s.border = k.border;
        assets.Register<Sprite>(k.path, std::move(s));
    }
}

// The cases name each level and there is no default, so a compiler that checks enum switches can
// point out a level added later. Until it gets a case of its own, such a level shows the Common
// badge.
std::string BadgePath(AntArtLevel level) {
    switch (level) {
        case AntArtLevel::Rare:
            return kBadgeRare;
        case AntArtLevel::Legendary:
            return kBadgeLegendary;
        case AntArtLevel::Common:
            // Leaves the switch for the shared return below, which also serves values outside the
            // enum.
            break;
    }
    return kBadgeCommon;
}

std::string CountdownPath(int digit) {
    const char* paths[3] = {kCountdown1, kCountdown2, kCountdown3};
    // Clamping comes before the subtraction, so the index stays within 0 to 2: digit 2 reads index
    // 1, while 0 or -5 gives the picture for 1 and 7 gives the one for 3.
    return paths[std::clamp(digit, 1, 3) - 1];
}

// Joins the strings without checking the table: "Globe" gives "Sprite/Globe", and a name with no
// row gives a path this table does not register. A new smelt object needs a row spelled exactly
// like its name.
std::string SmeltPicturePath(std::string_view smeltObjectName) {
    return "Sprite/" + std::string(smeltObjectName);
}

// Builds the path from the track, the clamped step and the look. Furniture step 12, locked, is
// held to 9 and gives "Sprite/Upgrade/Furniture 9 Locked"; decoration step 3, open, gives
// "Sprite/Upgrade/Deco 3".
std::string UpgradePicturePath(bool furniture, int level, bool locked) {
    // The last valid step is one below the track's count, 9 for furniture and 6 for decoration. A
    // longer track needs its count raised and both an open and a locked row added to the table.
    const int last = (furniture ? kFurnitureSteps : kDecoSteps) - 1;
    std::string path = std::string("Sprite/Upgrade/") + (furniture ? "Furniture " : "Deco ") +
                       std::to_string(std::clamp(level, 0, last));
    // The leading space belongs to the path; the table's locked rows are spelled with it.
    if (locked) path += " Locked";
    return path;
}

// Looks in the registry of the given world, so a sprite registered in one world is not found
// through another. The result is shared and const: a caller can keep it but not alter the
// registered sprite.
std::shared_ptr<const Sprite> LoadSprite(World& world, std::string_view path) {
    return world.System<AssetRegistry>().Load<Sprite>(path);
}

}  // namespace af::kit
