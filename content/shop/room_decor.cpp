// The room's look: the walls and floor ("house"), the counter, and the decorations (plant, security
// camera, painting, wall clock).
#include <cmath>
#include <vector>

#include "content/shop/room_model_parts.h"
#include "platform/random/random.h"

namespace af::room {
namespace {

using namespace palette;

// The room's inner faces (the walls themselves belong to the scene): left x = -3, right x = 3,
// front (door side) z = -4.9, back open at z = 3.5; the door spans x -0.9..0.9 up to 2.5.
constexpr float kLeft = -3.0f, kRight = 3.0f, kFront = -4.9f, kBack = 3.5f;
constexpr float kDoorHalf = 0.9f, kDoorTop = 2.5f;

// A band from height y0 to y1 standing `depth` off every wall (the door left open).
void WallBand(models::MeshBuilder& b, float y0, float y1, float depth, uint32_t rgb) {
    const float h = y1 - y0, y = (y0 + y1) * 0.5f, d = depth * 0.5f;
    const float r = std::min(0.01f, std::min(h, depth) * 0.4f);
    Box(b, {kLeft + d, y, (kFront + kBack) * 0.5f}, {depth, h, kBack - kFront}, rgb, r);
    Box(b, {kRight - d, y, (kFront + kBack) * 0.5f}, {depth, h, kBack - kFront}, rgb, r);
    if (y0 >= kDoorTop) {
        Box(b, {0, y, kFront + d}, {kRight - kLeft, h, depth}, rgb, r);
        return;
    }
    const float side = (kRight - kLeft) * 0.5f - kDoorHalf;
    Box(b, {kLeft + side * 0.5f, y, kFront + d}, {side, h, depth}, rgb, r);
    Box(b, {kRight - side * 0.5f, y, kFront + d}, {side, h, depth}, rgb, r);
}

// Vertical stripes between y0 and y1 on the visible walls, `pitch` apart.
void WallStripes(models::MeshBuilder& b, float y0, float y1, float width, float pitch, uint32_t rgb) {
    const float y = (y0 + y1) * 0.5f, h = y1 - y0;
    for (float z = kFront + pitch * 0.5f; z < kBack; z += pitch) {
        Box(b, {kLeft + 0.006f, y, z}, {0.012f, h, width}, rgb, 0.004f);
        Box(b, {kRight - 0.006f, y, z}, {0.012f, h, width}, rgb, 0.004f);
    }
    for (float x = kLeft + pitch * 0.5f; x < kRight; x += pitch) {
        if (std::fabs(x) < kDoorHalf + width && y0 < kDoorTop) continue;
        Box(b, {x, y, kFront + 0.006f}, {width, h, 0.012f}, rgb, 0.004f);
    }
}

void DoorPosts(models::MeshBuilder& b, uint32_t rgb, float width) {
    for (float side : {-1.0f, 1.0f})
        Box(b, {side * (kDoorHalf + width * 0.5f), kDoorTop * 0.5f, kFront + 0.03f}, {width, kDoorTop, 0.06f},
            rgb, 0.012f);
}

// A flat quad on the floor at height y (cheaper than a box for hundreds of tiles).
void FloorQuad(models::MeshBuilder& b, float x0, float z0, float x1, float z1, float y, uint32_t rgb) {
    b.SetColor(Color::FromRGB24(rgb));
    b.SetTransform({});
    const Vector3 up{0, 1, 0};
    const int i = b.AddVertex({x0, y, z0}, up);
    b.AddVertex({x1, y, z0}, up);
    b.AddVertex({x1, y, z1}, up);
    b.AddVertex({x0, y, z1}, up);
    b.AddTriangle(i, i + 2, i + 1);
    b.AddTriangle(i, i + 3, i + 2);
}

void WallLamp(Parts& p, Vector3 at, Vector3 outward) {
    Box(p.gloss, at, {outward.x != 0 ? 0.03f : 0.12f, 0.18f, outward.z != 0 ? 0.03f : 0.12f}, kGold, 0.01f);
    Ball(p.gloss, at + outward * 0.12f + Vector3{0, 0.06f, 0}, {0.08f, 0.1f, 0.08f}, 0xFFE082, 14);
}

}  // namespace

// The walls' trim and the floor, in the room's own coordinates (placed at the origin).
void BuildHouse(Parts& p, int variant) {
    auto& b = p.matte;
    if (variant <= 0) {
        WallBand(b, 0, 0.12f, 0.03f, kWoodDeep);
        DoorPosts(b, kWoodDark, 0.12f);
        Box(b, {0.2f, 0.01f, -1.2f}, {2.5f, 0.02f, 3.1f}, 0xFFB74D, 0.01f);
        Box(b, {0.2f, 0.015f, -1.2f}, {2.3f, 0.02f, 2.9f}, 0xFFCC80, 0.01f);
        return;
    }
    if (variant == 1) {
        // Blue panelling up to the dado rail and a blue-and-white tiled floor.
        WallBand(b, 0, 0.14f, 0.05f, kBlueDark);
        WallBand(b, 0.14f, 1.0f, 0.03f, kBlue);
        WallBand(b, 1.0f, 1.07f, 0.055f, kBlueDark);
        DoorPosts(b, kBlueDark, 0.14f);
        constexpr float kTile = 0.6f;
        FloorQuad(b, kLeft, kFront, kRight, kBack, 0.004f, 0xE1F5FE);
        int row = 0;
        for (float z = kFront; z < kBack - 1e-3f; z += kTile, ++row) {
            int col = 0;
            for (float x = kLeft; x < kRight - 1e-3f; x += kTile, ++col)
                if ((row + col) % 2 == 0)
                    FloorQuad(b, x, z, std::min(x + kTile, kRight), std::min(z + kTile, kBack), 0.006f,
                              0x81D4FA);
        }
        return;
    }
    // Red and gold: striped wallpaper, a red dado with a gold rail, a gold crown, lamps and a red
    // carpet from the door to the counter.
    WallBand(b, 0, 0.14f, 0.05f, kRedDark);
    WallBand(b, 0.14f, 1.0f, 0.03f, kRed);
    WallBand(p.gloss, 1.0f, 1.08f, 0.055f, kGold);
    WallStripes(b, 1.08f, 2.84f, 0.14f, 0.34f, 0xEF9A9A);
    WallBand(p.gloss, 2.84f, 2.95f, 0.06f, kGold);
    DoorPosts(p.gloss, kGold, 0.14f);
    FloorQuad(b, -0.85f, kFront + 0.05f, 0.85f, 1.45f, 0.006f, kGold);
    FloorQuad(b, -0.75f, kFront + 0.05f, 0.75f, 1.45f, 0.01f, 0xC62828);
    Box(b, {0.2f, 0.01f, -1.2f}, {2.6f, 0.02f, 3.2f}, kGold, 0.01f);
    Box(b, {0.2f, 0.02f, -1.2f}, {2.4f, 0.02f, 3.0f}, kRedDark, 0.01f);
    for (float z : {-3.2f, -0.4f})
        WallLamp(p, {kRight - 0.015f, 2.1f, z}, {-1, 0, 0});
    for (float x : {-2.0f, 1.95f})
        WallLamp(p, {x, 2.35f, kFront + 0.015f}, {0, 0, 1});
}

// The counter: 3.2 wide, 0.8 deep, its top at 1.08; origin under its middle, the customers' side -z.
void BuildCounter(Parts& p, int variant) {
    auto& b = p.matte;
    const uint32_t body = variant == 0 ? kWood : (variant == 1 ? kBlue : kRed);
    const uint32_t panel = variant == 0 ? 0xB08A5E : (variant == 1 ? kBlueDark : kRedDark);
    const uint32_t kick = variant == 0 ? kWoodDeep : (variant == 1 ? kBlueDark : kRedDark);
    Box(b, {0, 0.52f, 0}, {3.2f, 1.0f, 0.8f}, body, 0.03f);
    Box(b, {0, 0.06f, 0}, {3.22f, 0.12f, 0.82f}, kick, 0.02f);
    // Panels on the customers' side, shelves on the shopkeeper's side.
    for (int i = 0; i < 4; ++i) {
        const float x = -1.2f + 0.8f * static_cast<float>(i);
        Box(b, {x, 0.55f, -0.405f}, {0.64f, 0.62f, 0.02f}, panel, 0.012f);
        if (variant == 2) {
            for (float y : {0.23f, 0.87f})
                Box(p.gloss, {x, y, -0.415f}, {0.68f, 0.025f, 0.012f}, kGold, 0.005f);
            for (float dx : {-0.33f, 0.33f})
                Box(p.gloss, {x + dx, 0.55f, -0.415f}, {0.025f, 0.66f, 0.012f}, kGold, 0.005f);
        }
    }
    Box(b, {0, 0.55f, 0.402f}, {3.0f, 0.76f, 0.01f}, kick, 0.004f);
    Box(b, {0, 0.55f, 0.395f}, {2.96f, 0.04f, 0.04f}, panel, 0.008f);
    const uint32_t top = variant == 0 ? kWoodDeep : (variant == 1 ? kWhite : 0xFFF8E1);
    models::MeshBuilder& topPart = variant == 0 ? b : p.gloss;
    Box(topPart, {0, 1.04f, 0}, {3.3f, 0.08f, 0.9f}, top, 0.02f);
    if (variant == 2) {
        Box(p.gloss, {0, 0.98f, 0}, {3.24f, 0.045f, 0.84f}, kGold, 0.01f);
        for (float x : {-1.6f, 1.6f})
            for (float z : {-0.4f, 0.4f})
                Cyl(p.gloss, {x, 0, z}, 1.0f, 0.055f, 0.055f, kGold, {}, 16);
    }
}

// A bushy plant in a terracotta pot, about 1.2 high.
void BuildPlants(Parts& p) {
    auto& b = p.matte;
    const Vector2 pot[] = {{0.0f, 0.0f},   {0.17f, 0.0f},  {0.22f, 0.3f}, {0.22f, 0.3f},
                           {0.25f, 0.31f}, {0.25f, 0.38f}, {0.2f, 0.38f}, {0.0f, 0.36f}};
    b.SetColor(Color::FromRGB24(0xD84315));
    b.SetTransform({});
    b.Lathe(pot, 8, 24);
    Random rng(models::SeedFromName("plants"));
    const models::Lumps leafy = models::Lumps::Make(rng, 0.012f, 7);
    b.SetLumps(&leafy);
    for (int i = 0; i < 9; ++i) {
        const float a = 0.7f * static_cast<float>(i);
        const float h = 0.55f + 0.07f * static_cast<float>(i % 4);
        const float r = i == 0 ? 0.0f : 0.14f;
        Ball(b, {r * std::cos(a), h, r * std::sin(a)}, {0.2f, 0.17f, 0.2f}, i % 3 == 0 ? kLeafDark : kLeaf,
             14);
    }
    Ball(b, {0.02f, 0.98f, 0.0f}, {0.16f, 0.2f, 0.16f}, kLeaf, 14);
    b.SetLumps(nullptr);
}

// A security camera on a wall bracket; origin on the wall, looking out along +z and a little down.
void BuildCamera(Parts& p) {
    Box(p.matte, {0, 0, 0.015f}, {0.14f, 0.14f, 0.03f}, 0x90A4AE, 0.01f);
    p.matte.SetColor(Color::FromRGB24(0x90A4AE));
    p.matte.SetTransform({});
    p.matte.Capsule({0, 0, 0.02f}, {0, -0.04f, 0.14f}, 0.022f, 10);
    Box(p.gloss, {0, -0.07f, 0.26f}, {0.15f, 0.13f, 0.28f}, kWhite, 0.04f, {22, 0, 0});
    Box(p.gloss, {0, -0.01f, 0.28f}, {0.19f, 0.03f, 0.34f}, 0xCFD8DC, 0.012f, {22, 0, 0});
    Cyl(p.gloss, {0, -0.115f, 0.38f}, 0.04f, 0.05f, 0.05f, 0x263238, {112, 0, 0}, 18);
    Ball(p.gloss, {0.05f, -0.02f, 0.36f}, {0.014f, 0.014f, 0.014f}, kRed, 8);
}

// A framed landscape; origin on the wall, the picture facing +z.
void BuildPainting(Parts& p) {
    constexpr float kW = 0.9f, kH = 0.7f, kBar = 0.07f;
    for (float y : {-kH * 0.5f + kBar * 0.5f, kH * 0.5f - kBar * 0.5f})
        Box(p.gloss, {0, y, 0.025f}, {kW, kBar, 0.05f}, 0xC8961A, 0.015f);
    for (float x : {-kW * 0.5f + kBar * 0.5f, kW * 0.5f - kBar * 0.5f})
        Box(p.gloss, {x, 0, 0.025f}, {kBar, kH, 0.05f}, 0xC8961A, 0.015f);
    Box(p.matte, {0, 0, 0.012f}, {kW - 2 * kBar + 0.01f, kH - 2 * kBar + 0.01f, 0.02f}, 0x81D4FA, 0.004f);
    // Hills and the sun, in the picture's own 200 x 200 drawing, mapped onto the canvas.
    const float cw = kW - 2 * kBar, ch = kH - 2 * kBar;
    auto map = [&](float x, float y) {
        return Vector2{(x - 100.0f) / 116.0f * cw, (90.0f - y) / 88.0f * ch};
    };
    const Vector2 hills[] = {map(42, 134), map(158, 134), map(124, 96), map(104, 114), map(80, 88)};
    p.matte.SetColor(Color::FromRGB24(kLeaf));
    p.matte.SetTransform(models::Xform::At({0, 0, 0.02f}));
    p.matte.Extrude(hills, 5, 0.012f);
    const Vector2 sun = map(132, 68);
    Cyl(p.matte, {sun.x, sun.y, 0.02f}, 0.012f, 0.06f, 0.06f, 0xFFEB3B, {90, 0, 0}, 20, 0.003f);
}

// A round wall clock; origin on the wall.
void BuildWallClock(Parts& p) {
    Cyl(p.matte, {0, 0, 0}, 0.04f, 0.2f, 0.2f, kWoodDeep, {90, 0, 0}, 32, 0.012f);
    Cyl(p.matte, {0, 0, 0.04f}, 0.006f, 0.17f, 0.17f, kWhite, {90, 0, 0}, 32, 0.002f);
    Box(p.matte, {0, 0.045f, 0.05f}, {0.018f, 0.1f, 0.008f}, 0x37474F, 0.004f);
    Box(p.matte, {0.05f, 0, 0.052f}, {0.12f, 0.014f, 0.008f}, 0x37474F, 0.004f, {0, 0, 20});
    for (int i = 0; i < 12; ++i) {
        const float a = 0.5235988f * static_cast<float>(i);
        Box(p.matte, {0.14f * std::sin(a), 0.14f * std::cos(a), 0.05f}, {0.014f, 0.014f, 0.006f}, 0x8D6E63,
            0.003f);
    }
}

}  // namespace af::room
