// The room's furniture: chairs, tables, the shelves along the wall and the single display case.
#include <cmath>

#include "content/shop/room_model_parts.h"

namespace af::room {
namespace {

using namespace palette;

// Colours of one variant: body, trim, accent.
struct Look {
    uint32_t body, trim, accent;
};
constexpr Look kLooks[3] = {
    {kWood, kWoodDark, kWoodDeep}, {kBlue, kBlueDark, kBlueGlass}, {kRed, kRedDark, kGold}};

const Look& LookOf(int variant) {
    return kLooks[variant < 0 ? 0 : (variant > 2 ? 2 : variant)];
}

}  // namespace

// Faces +z (a seated customer looks along +z); seat 0.46 high.
void BuildChair(Parts& p, int variant) {
    const Look& l = LookOf(variant);
    auto& b = p.matte;
    if (variant == 2) {
        // A plush armchair on short gold feet, gold piping along its back.
        for (float x : {-0.26f, 0.26f})
            for (float z : {-0.24f, 0.24f})
                Cyl(p.gloss, {x, 0, z}, 0.16f, 0.035f, 0.045f, kGold);
        Box(b, {0, 0.3f, 0}, {0.64f, 0.26f, 0.6f}, kRedDark, 0.06f);
        Box(b, {0, 0.47f, 0.03f}, {0.52f, 0.12f, 0.5f}, kRed, 0.05f);
        Box(b, {0, 0.8f, -0.25f}, {0.64f, 0.6f, 0.14f}, kRed, 0.06f, {-6, 0, 0});
        for (float x : {-0.31f, 0.31f})
            Box(b, {x, 0.56f, 0.01f}, {0.11f, 0.22f, 0.58f}, kRed, 0.05f);
        Box(p.gloss, {0, 1.1f, -0.28f}, {0.6f, 0.035f, 0.13f}, kGold, 0.015f, {-6, 0, 0});
        for (float x : {-0.15f, 0.0f, 0.15f})
            Ball(p.gloss, {x, 0.86f, -0.175f}, {0.022f, 0.022f, 0.015f}, kGold, 8);
        return;
    }
    for (float x : {-0.18f, 0.18f})
        for (float z : {-0.17f, 0.17f})
            Cyl(b, {x, 0, z}, 0.44f, 0.028f, 0.022f, l.trim, {}, 12);
    for (float x : {-0.18f, 0.18f})
        Cyl(b, {x, 0.44f, -0.19f}, 0.5f, 0.024f, 0.022f, l.trim, {}, 12);
    if (variant == 0) {
        Box(b, {0, 0.46f, 0}, {0.46f, 0.06f, 0.44f}, l.body, 0.02f);
        Box(b, {0, 0.8f, -0.2f}, {0.44f, 0.12f, 0.045f}, l.body, 0.02f);
        Box(b, {0, 0.62f, -0.2f}, {0.4f, 0.06f, 0.04f}, l.body, 0.02f);
        return;
    }
    // Blue: a padded seat and back on a dark frame.
    Box(b, {0, 0.45f, 0}, {0.48f, 0.05f, 0.46f}, l.trim, 0.02f);
    Box(b, {0, 0.52f, 0.01f}, {0.46f, 0.1f, 0.44f}, l.body, 0.045f);
    Box(b, {0, 0.79f, -0.2f}, {0.46f, 0.4f, 0.09f}, l.body, 0.045f, {-8, 0, 0});
}

// A round table 0.72 high with what stands on it.
void BuildTable(Parts& p, int variant) {
    const Look& l = LookOf(variant);
    auto& b = p.matte;
    const float r = 0.38f + 0.02f * static_cast<float>(variant);
    if (variant == 0) {
        Cyl(b, {0, 0.67f, 0}, 0.05f, r, r, l.body, {}, 36, 0.015f);
        Cyl(b, {0, 0.05f, 0}, 0.62f, 0.055f, 0.045f, l.trim, {}, 16);
        Box(b, {0, 0.03f, 0}, {0.52f, 0.06f, 0.09f}, l.trim, 0.02f);
        Box(b, {0, 0.03f, 0}, {0.09f, 0.06f, 0.52f}, l.trim, 0.02f);
    } else {
        Cyl(variant == 2 ? p.gloss : b, {0, 0.67f, 0}, 0.05f, r, r, l.body, {}, 36, 0.015f);
        Cyl(b, {0, 0.6f, 0}, 0.07f, r - 0.04f, r - 0.04f, l.trim, {}, 36, 0.01f);
        const uint32_t legs = variant == 2 ? kGold : l.trim;
        for (int i = 0; i < 4; ++i) {
            const float a = 0.785398f + 1.570796f * static_cast<float>(i);
            Cyl(variant == 2 ? p.gloss : b, {0.26f * std::cos(a), 0, 0.26f * std::sin(a)}, 0.6f, 0.03f,
                0.035f, legs, {}, 12);
        }
        if (variant == 2) {
            p.gloss.SetColor(Color::FromRGB24(kGold));
            p.gloss.SetTransform(models::Xform::At({0, 0.695f, 0}));
            p.gloss.Torus(r, 0.018f, 40, 8);
        }
    }
    // A white cup on its saucer; the blue and red tables also carry a vase with a flower.
    Cyl(p.gloss, {0.12f, 0.72f, 0.06f}, 0.012f, 0.08f, 0.08f, kWhite, {}, 20, 0.004f);
    Cyl(p.gloss, {0.12f, 0.732f, 0.06f}, 0.08f, 0.045f, 0.055f, kWhite, {}, 20, 0.005f);
    if (variant == 0) return;
    const Vector2 vase[] = {{0.0f, 0.0f},   {0.05f, 0.0f},  {0.07f, 0.06f},
                            {0.05f, 0.13f}, {0.03f, 0.17f}, {0.04f, 0.2f}};
    p.gloss.SetColor(Color::FromRGB24(variant == 2 ? kGold : kWhite));
    p.gloss.SetTransform(models::Xform::At({-0.1f, 0.72f, -0.08f}));
    p.gloss.Lathe(vase, 6, 18);
    b.SetColor(Color::FromRGB24(kLeafDark));
    b.SetTransform(models::Xform::At({}));
    const Vector3 stem[] = {{-0.1f, 0.88f, -0.08f}, {-0.09f, 1.0f, -0.07f}, {-0.07f, 1.08f, -0.06f}};
    const float stemR[] = {0.009f, 0.008f, 0.007f};
    b.Tube(stem, stemR, 3, 6, 4);
    Ball(b, {-0.07f, 1.1f, -0.06f}, {0.045f, 0.035f, 0.045f}, variant == 2 ? kRed : kGold, 10);
    Ball(b, {-0.07f, 1.115f, -0.06f}, {0.018f, 0.018f, 0.018f}, variant == 2 ? kGold : kWhite, 8);
}

// The shelves along the left wall. Origin on the wall's surface at the shelves' middle; +x into the
// room, z along the wall (5.4 long). The shelf tops stay at 0.58 and 1.28 in every variant: the display
// slots are fixed there.
void BuildDisplayCase(Parts& p, int variant) {
    const Look& l = LookOf(variant);
    auto& b = p.matte;
    constexpr float kHalf = 2.7f;
    constexpr float kDepth = 0.75f;
    const uint32_t back = variant == 0 ? kWoodDeep : kBlueGlass;
    const uint32_t shelf = variant == 0 ? 0xA1887F : l.trim;
    const uint32_t frame = variant == 0 ? kWoodDeep : l.body;
    Box(b, {0.1f, 1.15f, 0}, {0.2f, 2.3f, 2 * kHalf}, back, 0.02f);
    Box(b, {kDepth * 0.5f + 0.02f, 0.27f, 0}, {kDepth - 0.04f, 0.54f, 2 * kHalf - 0.1f},
        variant == 0 ? kEarth : l.trim, 0.02f);
    for (float top : {0.58f, 1.28f})
        Box(b, {kDepth * 0.5f + 0.02f, top - 0.03f, 0}, {kDepth - 0.02f, 0.06f, 2 * kHalf - 0.1f}, shelf,
            0.015f);
    // End boards and a crown on top.
    for (float z : {-kHalf + 0.03f, kHalf - 0.03f})
        Box(b, {kDepth * 0.5f, 1.17f, z}, {kDepth, 2.34f, 0.07f}, frame, 0.02f);
    Box(b, {kDepth * 0.5f, 2.35f, 0}, {kDepth + 0.04f, 0.07f, 2 * kHalf + 0.04f}, frame, 0.02f);
    // Drawer fronts on the base, one under each slot, with knobs.
    for (int i = 0; i < 6; ++i) {
        const float z = 2.25f - 0.9f * static_cast<float>(i);
        Box(b, {kDepth + 0.005f, 0.28f, z}, {0.03f, 0.36f, 0.78f},
            variant == 0 ? kWoodDark : (variant == 1 ? kBlue : kRed), 0.015f);
        Ball(p.gloss, {kDepth + 0.03f, 0.28f, z}, {0.025f, 0.025f, 0.025f}, variant == 2 ? kGold : kWhite, 8);
    }
    if (variant == 0) return;
    // Dividers between the slots on both levels.
    for (int i = 1; i < 6; ++i) {
        const float z = 2.7f - 0.9f * static_cast<float>(i);
        for (const auto& [y0, y1] : {std::pair{0.58f, 1.22f}, std::pair{1.28f, 2.32f}})
            Box(b, {kDepth * 0.5f + 0.05f, (y0 + y1) * 0.5f, z}, {kDepth - 0.1f, y1 - y0, 0.035f}, frame,
                0.01f);
    }
    if (variant == 2) {
        // Gold edges on the shelf fronts and a little lamp over each upper slot.
        for (float top : {0.58f, 1.28f, 2.35f})
            Box(p.gloss, {kDepth + 0.01f, top - 0.03f, 0}, {0.025f, 0.03f, 2 * kHalf - 0.1f}, kGold, 0.01f);
        for (int i = 0; i < 6; ++i) {
            const float z = 2.25f - 0.9f * static_cast<float>(i);
            Cyl(p.gloss, {0.55f, 2.31f, z}, 0.06f, 0.05f, 0.03f, kGold, {180, 0, 0}, 14);
            Ball(p.gloss, {0.55f, 2.24f, z}, {0.035f, 0.02f, 0.035f}, 0xFFF59D, 10);
        }
    }
}

// A single display case holding one prize piece; faces +z.
void BuildOneDisplayCase(Parts& p, int variant) {
    const Look& l = LookOf(variant);
    auto& b = p.matte;
    auto coin = [&](Vector3 at, uint32_t rgb) {
        Cyl(p.gloss, at + Vector3{0, 0, -0.015f}, 0.03f, 0.11f, 0.11f, rgb, {90, 0, 0}, 28, 0.008f);
        Box(b, at + Vector3{0, -0.13f, 0}, {0.12f, 0.04f, 0.08f}, kWoodDeep, 0.01f);
    };
    if (variant == 0) {
        // A wooden pedestal with a glass box on top.
        Box(b, {0, 0.45f, 0}, {0.5f, 0.9f, 0.5f}, l.body, 0.03f);
        Box(b, {0, 0.05f, 0}, {0.56f, 0.1f, 0.56f}, l.trim, 0.02f);
        Box(b, {0, 0.92f, 0}, {0.54f, 0.04f, 0.54f}, l.trim, 0.015f);
        Box(p.glass, {0, 1.18f, 0}, {0.46f, 0.48f, 0.46f}, kBlueGlass, 0.01f);
        Box(b, {0, 1.44f, 0}, {0.52f, 0.05f, 0.52f}, l.trim, 0.015f);
        coin({0, 1.12f, 0}, kGold);
        return;
    }
    // A tall case: frame, glass back, two shelves, a glass front.
    Box(b, {0, 0.08f, 0}, {0.6f, 0.16f, 0.48f}, l.trim, 0.02f);
    Box(b, {0, 1.9f, 0}, {0.62f, 0.08f, 0.5f}, l.trim, 0.02f);
    for (float x : {-0.27f, 0.27f})
        for (float z : {-0.2f, 0.2f})
            Box(b, {x, 1.0f, z}, {0.06f, 1.76f, 0.06f}, l.body, 0.015f);
    Box(b, {0, 1.0f, -0.21f}, {0.5f, 1.7f, 0.03f}, kBlueGlass, 0.01f);
    for (float y : {0.72f, 1.3f})
        Box(b, {0, y, 0}, {0.5f, 0.04f, 0.4f}, l.trim, 0.01f);
    Box(p.glass, {0, 1.0f, 0.21f}, {0.5f, 1.66f, 0.02f}, kBlueGlass, 0.008f);
    coin({0, 1.47f, 0}, kGold);
    if (variant == 1) {
        coin({0, 0.89f, 0}, 0xC9D3DC);
        return;
    }
    Box(p.gloss, {0, 1.95f, 0}, {0.64f, 0.03f, 0.52f}, kGold, 0.01f);
    Box(p.gloss, {0, 0.17f, 0.245f}, {0.6f, 0.03f, 0.02f}, kGold, 0.008f);
    // A golden ant on the lower shelf.
    for (const auto& [z, r] : {std::pair{-0.09f, 0.06f}, std::pair{0.0f, 0.04f}, std::pair{0.08f, 0.045f}})
        Ball(p.gloss, {0, 0.8f, z}, {r, r * 0.85f, r * 1.2f}, kGoldDeep, 12);
}

}  // namespace af::room
