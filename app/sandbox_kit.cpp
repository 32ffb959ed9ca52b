// `--sandbox kit`: every piece of the interface kit on one sheet, laid out like the game's screens:
// the money plate and round shortcuts at the top, the settings drawer open, a checkout panel with its
// speech bubble and answer buttons, progress bars, the rarity badges and countdown digits, the smelt
// objects and commissioned pieces, and every icon. Press the buttons to feel their feedback.
#include <cstdio>
#include <string>

#include "app/sandbox.h"
#include "framework/ui/kit/ui_kit.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

#if AF_HAVE_SDL
#include "platform/sdl/sdl_loop.h"
#endif

namespace {

using namespace af;
namespace colors = kit::colors;

// Builds the sheet; returns the number of buttons pressed so far through `clicks`.
void BuildKitSheet(World& world, int* clicks) {
    // The UI system and the kit are set up ahead of the canvas and widgets that are built on them.
    world.System<UISystem>();
    kit::RegisterKit(world);
    Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas");
    Transform& root = canvas.transform();
    // Created before the other widgets so that they are drawn over it.
    Image& wall = UI::CreateImage(world, "Backdrop", root, {}, {}, Color::FromRGB24(0xF3E5D0));
    wall.rectTransform().Stretch();
    // The picture fills the canvas, so it is taken out of pointer hits; presses are meant for the
    // buttons.
    wall.raycastTarget = false;
    Image& floor = UI::CreateImage(world, "Floor", root, {}, {}, Color::FromRGB24(0xC69C6D));
    // Anchored to the bottom 36% of the canvas at full width. The zero size delta below adds
    // nothing to that, so the floor follows the canvas size.
    floor.rectTransform().SetAnchors({0, 0}, {1, 0.36f});
    floor.rectTransform().SetSizeDelta({0, 0});
    floor.raycastTarget = false;

    // Copies the pointer, not the number, so the buttons all add to the caller's one counter. That
    // integer must stay alive for as long as the buttons can be pressed.
    auto count = [clicks] { ++*clicks; };

    // --- heads-up display ---
    auto money = kit::MakeMoney(world, "Money", root, {-250, 860}, {420, 96}, "$ 12,500");
    (void)money;
    // Positions on the canvas are offsets from its centre: with a height of 1920, y = 860 is 100
    // below the top edge.
    auto gear = kit::MakeButton(world, "SetUpButton", root, {440, 860}, {140, 146},
                                {.icon = kit::sprites::kGear, .color = colors::kBlue, .round = true});
    gear.button->onClick.AddListener(count);
    // The shortcuts land at 40, 174 and 308; one more step of 134 would be 442, so the gear at 440
    // carries on the row.
    float x = 40;
    for (const char* icon : {kit::sprites::kTrophy, kit::sprites::kUpgrade, kit::sprites::kManagerJar}) {
        auto b = kit::MakeButton(world, "Shortcut", root, {x, 860}, {140, 146},
                                 {.icon = icon, .color = colors::kPanel, .round = true});
        b.button->onClick.AddListener(count);
        x += 134;
    }
    Image& drawer = kit::MakeDrawer(world, "SetupBaseImage", root, {440, 560}, {150, 460});
    // Filled completely, which shows the drawer in its open state.
    drawer.SetFillAmount(1);
    // Measured from the drawer's centre. The buttons sit at 150, 10 and -130, and with a height of
    // 130 they stay within the drawer's 460.
    float y = 150;
    for (const char* icon : {kit::sprites::kSoundOn, kit::sprites::kVibrationOn, kit::sprites::kPrivacy}) {
        auto b = kit::MakeButton(world, "DrawerButton", drawer.transform(), {0, y}, {124, 130},
                                 {.icon = icon, .color = colors::kPanel, .round = true});
        b.button->onClick.AddListener(count);
        y -= 140;
    }

    // --- a checkout panel ---
    auto panel = kit::MakePanel(world, "CheckOutPanel", root, {-90, 400}, {820, 600});
    // Children of the panel are placed from its centre, so 240 up in a panel 600 high is 60 below
    // its top edge.
    kit::MakeLabel(world, "Title", panel.transform(), "Offer", 64, colors::kText)
        .rectTransform()
        .SetAnchoredPosition({0, 240});
    auto bubble =
        kit::MakeBubble(world, "Bubble", panel.transform(), {-40, 80}, {520, 190}, kit::TailSide::Left, 0.4f);
    kit::MakeLabel(world, "Line", bubble.transform(), "I'll give you", 40, colors::kText, false)
        .rectTransform()
        .SetAnchoredPosition({0, 45});
    kit::MakeLabel(world, "Price", bubble.transform(), "$ 1,500", 88, colors::kAccept)
        .rectTransform()
        .SetAnchoredPosition({0, -30});
    // Centres at -190 and 190 with widths of 360 leave a gap of 20 between the two answers.
    auto accept = kit::MakeButton(world, "AcceptButton", panel.transform(), {-190, -170}, {360, 150},
                                  {.label = "Accept", .color = colors::kAccept});
    accept.button->onClick.AddListener(count);
    auto bargain = kit::MakeButton(world, "BargainButton", panel.transform(), {190, -170}, {360, 150},
                                   {.label = "Bargain", .color = colors::kOrange});
    bargain.button->onClick.AddListener(count);

    // --- bars, dots, badges, digits ---
    auto bar = kit::MakeProgressBar(world, "Slider", root, {-150, 30}, {700, 64});
    bar.slider->SetValue(0.65f);
    auto bar2 = kit::MakeProgressBar(world, "Slider2", root, {-150, -50}, {700, 44}, colors::kCoin);
    bar2.slider->SetValue(0.3f);
    for (int i = 0; i < 7; ++i) {
        Image& dot = kit::MakeIcon(world, "Dot", root, {-450.0f + i * 64, -130}, kit::sprites::kDot);
        // Dots 0 to 2 take the accept colour and the remaining four are grey, like a row of steps
        // with three reached.
        dot.color = i <= 2 ? colors::kAccept : Color::FromRGB24(0xBDBDBD);
    }
    auto ad = kit::MakeButton(world, "AdButton", root, {330, -110}, {330, 140},
                              {.label = "Free", .icon = kit::sprites::kPlay, .color = colors::kAdPurple});
    ad.button->onClick.AddListener(count);
    const AntArtLevel levels[3] = {AntArtLevel::Common, AntArtLevel::Rare, AntArtLevel::Legendary};
    for (int i = 0; i < 3; ++i)
        kit::MakeBadge(world, "Badge", root, {-360.0f + i * 360, -250}, levels[i], 0.85f);
    // Counts down so the digits read 3, 2, 1 from left to right, at x = -250, -85 and 80.
    for (int d = 3; d >= 1; --d) {
        Image& digit =
            kit::MakeIcon(world, "Digit", root, {-250.0f + (3 - d) * 165, -420}, kit::CountdownPath(d), 150);
        (void)digit;
    }
    // Made before the lock at the same position, so the smaller lock lies on top of the rays.
    Image& shine = kit::MakeIcon(world, "Shine", root, {330, -420}, kit::sprites::kRadialShine, 300);
    shine.color = Color(1, 0.85f, 0.3f, 0.9f);
    kit::MakeIcon(world, "Lock", root, {330, -420}, kit::sprites::kLock, 110);

    // --- pictures ---
    const char* smelt[8] = {"YiLaGuan", "Globe", "PingDiGuo", "MieHuoQi",
                            "FuTou",    "NS",    "DianXian",  "JiangBei"};
    auto shelf = kit::MakePanel(world, "Shelf", root, {0, -700}, {1020, 400}, colors::kPanel);
    // Eight pictures of 118 spaced 126 apart run from -441 to 441, centred on the shelf with gaps
    // of 8.
    for (int i = 0; i < 8; ++i)
        kit::MakeIcon(world, smelt[i], shelf.transform(), {-441.0f + i * 126, 110},
                      kit::SmeltPicturePath(smelt[i]), 118);
    // The two zeros are part of the text, so the names come out as 001 to 004; this form suits
    // single digits only.
    for (int i = 0; i < 4; ++i)
        kit::MakeIcon(world, "Piece", shelf.transform(), {-390.0f + i * 128, -60},
                      "Sprite/T Ant Art 00" + std::to_string(i + 1), 140);
    const char* icons[] = {kit::sprites::kCoin,  kit::sprites::kSoundOff, kit::sprites::kVibrationOff,
                           kit::sprites::kClose, kit::sprites::kBack,     kit::sprites::kPlay};
    // Three columns by two rows, using integer division for the row: icon 4 is in column 1, row 1,
    // at (290, -120).
    for (int i = 0; i < 6; ++i)
        kit::MakeIcon(world, "Icon", shelf.transform(), {180.0f + (i % 3) * 110, -10.0f - (i / 3) * 110},
                      icons[i], 92);
    auto close = kit::MakeButton(world, "CloseButton", root, {-450, -420}, {130, 136},
                                 {.icon = kit::sprites::kClose, .color = colors::kRefuse, .round = true});
    close.button->onClick.AddListener(count);
}

}  // namespace

int RunKitSandboxTo(af::World& world, int frames, const std::string& screenshot) {
#if AF_HAVE_SDL
    // The button listeners point at this variable, so it has to outlive RunWindowed, during which
    // the presses arrive.
    int clicks = 0;
    BuildKitSheet(world, &clicks);
    std::printf("kit sandbox: the interface kit on one sheet (%d frames)\n", frames);
    af::SdlRunOptions run;
    run.window.windowWidth = af::gSandboxWindow.width;
    run.window.windowHeight = af::gSandboxWindow.height;
    run.window.msaa = af::gSandboxWindow.msaa;
    run.frames = frames;
    run.screenshot = screenshot;
    const int rc = af::RunWindowed(world, run);
    if (rc == 1) std::fprintf(stderr, "kit sandbox: no window could be opened\n");
    // Printed whatever the result; with no window opened the count is 0 and `rc` still reports the
    // failure.
    std::printf("kit sandbox: %d press(es)\n", clicks);
    return rc;
#else
    (void)world;
    (void)frames;
    (void)screenshot;
    // Without a window backend this form returns before building the sheet; RunKitSandbox is the
    // one that works without a window.
    std::fprintf(stderr, "kit sandbox: this build has no window backend\n");
    return 2;
#endif
}

int RunKitSandbox(af::World& world, int frames) {
    // Headless: build the sheet and step it, so a broken builder still shows.
    int clicks = 0;
    // The listeners are attached here too and need a counter to point at, although its value is
    // not printed.
    BuildKitSheet(world, &clicks);
    for (int i = 0; i < frames; ++i)
        world.Step(0.02f);
    std::printf("kit sandbox: built the kit sheet and stepped %d frames headless\n", frames);
    return 0;
}
