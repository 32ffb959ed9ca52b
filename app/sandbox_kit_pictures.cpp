// `--sandbox kit-pictures`: every picture of the interface kit that is not a frame, on labelled
// shelves: icons, badges, countdown digits, smelt objects, commissioned pieces and the shop-upgrade
// steps in their open and locked looks.
#include <cstdio>
#include <string>
#include <vector>

#include "app/sandbox.h"
#include "framework/ui/kit/ui_kit.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

#if AF_HAVE_SDL
#include "platform/sdl/sdl_loop.h"
#endif

namespace {

using namespace af;

// One labelled shelf of pictures, `perRow` to a row, each in a `cell` x `cell` box; returns the y
// below it.
float Shelf(World& world, Transform& root, float top, const char* title,
            const std::vector<std::string>& paths, int perRow, float cell) {
    // Rounds up, so a part-filled last row still gets its full height: 12 pictures at 6 a row give
    // (12 + 5) / 6 = 2 rows. perRow is a divisor here and below, so it must not be zero.
    const int rows = (static_cast<int>(paths.size()) + perRow - 1) / perRow;
    // The title strip takes 70 units, then each row takes its cell plus a gap of 14: two rows of
    // 150 make 70 + 2 * 164 = 398.
    const float height = 70 + rows * (cell + 14);
    auto panel = kit::MakePanel(world, title, root, {0, top - height * 0.5f}, {1040, height});
    Text& label = kit::MakeLabel(world, "Title", panel.transform(), title, 40, kit::colors::kText);
    label.rectTransform().SetAnchors({0, 1}, {1, 1});
    label.rectTransform().SetSizeDelta({0, 56});
    label.rectTransform().SetAnchoredPosition({0, -34});
    // The columns share 1000 of the panel's 1040 units, leaving 20 at each side. A cell wider than
    // this step would overlap its neighbour; the tightest shelf here has 12 icons of 76 on a step
    // of about 83.
    const float step = 1000.0f / perRow;
    for (size_t i = 0; i < paths.size(); ++i) {
        const int r = static_cast<int>(i) / perRow, c = static_cast<int>(i) % perRow;
        // Positions are cell centres measured from the panel's centre. On a two-row shelf of 150
        // cells, six to a row, picture 7 is row 1, column 1: x = -500 + 166.7 * 1.5 = -250 and y =
        // 199 - 70 - 164 * 1.5 = -117.
        kit::MakeIcon(world, paths[i], panel.transform(),
                      {-500 + step * (c + 0.5f), height * 0.5f - 70 - (cell + 14) * (r + 0.5f)}, paths[i],
                      cell);
    }
    return top - height - 14;
}

void BuildPictureSheet(World& world) {
    world.System<UISystem>();
    kit::RegisterKit(world);
    Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas");
    Image& wall = UI::CreateImage(world, "Backdrop", canvas.transform(), {}, {}, Color::FromRGB24(0xF3E5D0));
    wall.rectTransform().Stretch();
    wall.raycastTarget = false;
    namespace s = kit::sprites;
    // Each shelf hands the next its top edge, so the order of calls is the order down the page:
    // 950, 776, 528, then 116 for the upgrades.
    float y = 950;
    y = Shelf(world, canvas.transform(), y, "Icons",
              {s::kCoin, s::kTrophy, s::kGear, s::kSoundOn, s::kSoundOff, s::kVibrationOn, s::kVibrationOff,
               s::kPrivacy, s::kUpgrade, s::kManagerJar, s::kAd, s::kLock},
              12, 76);
    y = Shelf(
        world, canvas.transform(), y, "Rarity and countdown",
        {s::kBadgeCommon, s::kBadgeRare, s::kBadgeLegendary, s::kCountdown3, s::kCountdown2, s::kCountdown1},
        6, 150);
    y = Shelf(world, canvas.transform(), y, "Smelt objects and commissioned pieces",
              {"Sprite/YiLaGuan", "Sprite/Globe", "Sprite/PingDiGuo", "Sprite/MieHuoQi", "Sprite/FuTou",
               "Sprite/NS", "Sprite/DianXian", "Sprite/JiangBei", "Sprite/T Ant Art 001",
               "Sprite/T Ant Art 002", "Sprite/T Ant Art 003", "Sprite/T Ant Art 004"},
              6, 150);
    std::vector<std::string> upgrades;
    // The whole open set goes in before the locked one, so a step's locked picture comes exactly
    // kFurnitureSteps + kDecoSteps places after its open one.
    for (bool locked : {false, true}) {
        for (int i = 0; i < kit::kFurnitureSteps; ++i)
            upgrades.push_back(kit::UpgradePicturePath(true, i, locked));
        for (int i = 0; i < kit::kDecoSteps; ++i)
            upgrades.push_back(kit::UpgradePicturePath(false, i, locked));
    }
    Shelf(world, canvas.transform(), y, "Shop upgrades, open and locked", upgrades, 9, 96);
}

}  // namespace

// Without the window backend nothing is built and the result is 2; otherwise the caller gets
// RunWindowed's own code.
int RunKitPicturesSandboxTo(af::World& world, int frames, const std::string& screenshot) {
#if AF_HAVE_SDL
    BuildPictureSheet(world);
    std::printf("kit-pictures sandbox: every picture of the interface kit (%d frames)\n", frames);
    af::SdlRunOptions run;
    run.window.windowWidth = af::gSandboxWindow.width;
    run.window.windowHeight = af::gSandboxWindow.height;
    run.window.msaa = af::gSandboxWindow.msaa;
    run.frames = frames;
    run.screenshot = screenshot;
    const int rc = af::RunWindowed(world, run);
    if (rc == 1) std::fprintf(stderr, "kit-pictures sandbox: no window could be opened\n");
    return rc;
#else
    (void)world;
    (void)frames;
    (void)screenshot;
    std::fprintf(stderr, "kit-pictures sandbox: this build has no window backend\n");
    return 2;
#endif
}

// Needs no window: each step advances 0.02 s, so 50 frames make one second. With zero frames the
// sheet is still built.
int RunKitPicturesSandbox(af::World& world, int frames) {
    BuildPictureSheet(world);
    for (int i = 0; i < frames; ++i)
        world.Step(0.02f);
    std::printf("kit-pictures sandbox: built the picture sheet and stepped %d frames headless\n", frames);
    return 0;
}
