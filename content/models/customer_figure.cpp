/*
 * Builds one model that holds nine alternative customers side by side, and the animator controller
 * they share. Each row of a constant table is turned into body measurements, and those feed both
 * the mesh functions and the joint positions, so a mesh and its pivot stay in step. Each limb is
 * modelled around its own joint, which lets a rotation of the node swing it without any offset.
 * Colours are baked into the vertices, so the looks can all wear the same material. The controller
 * is independent of the geometry and only names states, parameters and transitions.
 */
#include "content/models/customer_figure.h"

#include <cmath>
#include <string>

namespace af::models {
namespace {

constexpr float kPi = 3.14159265358979f;

enum class Hair { Short, Long, Bob, Bun, Bald, Curly, Spiky };
enum class Hat { None, Cap, Beanie, SunHat, TopHat };
enum class Lower { Trousers, Skirt };

struct Look {
    const char* voice;  // "N" or "W"
    float height;       // overall scale
    float girth;        // width of the body
    // Packed as 0xRRGGBB. A zero accent means none where the collar and the spectacle frames are
    // drawn, so pure black cannot be chosen there; the hats use accent as it stands.
    uint32_t skin, top, bottom, shoes, hair, hat, accent;
    Hair hairStyle;
    Hat hatStyle;
    Lower lower;
    bool glasses;
    bool moustache;
};

// Nine customers a player tells apart at a glance.
constexpr Look kLooks[kCustomerLookCount] = {
    // Blue-shirt guy with short brown hair.
    {"N", 1.0f, 1.0f, 0xF1C27D, 0x42A5F5, 0x3F51B5, 0x5D4037, 0x6D4C41, 0, 0, Hair::Short, Hat::None,
     Lower::Trousers, false, false},
    // Pink dress, long orange hair.
    {"W", 0.95f, 0.95f, 0xFFDBAC, 0xEC407A, 0xEC407A, 0xFFFFFF, 0xFF8A3D, 0, 0, Hair::Long, Hat::None,
     Lower::Skirt, false, false},
    // Big fellow in green with a red cap.
    {"N", 1.05f, 1.32f, 0xC68642, 0x43A047, 0x8D6E63, 0x3E2723, 0x212121, 0xE53935, 0, Hair::Short, Hat::Cap,
     Lower::Trousers, false, false},
    // Purple top, black bob, glasses.
    {"W", 0.97f, 1.0f, 0xFFE0BD, 0x7E57C2, 0x37474F, 0x212121, 0x212121, 0, 0x212121, Hair::Bob, Hat::None,
     Lower::Skirt, true, false},
    // Grandpa: grey cardigan, white tufts, glasses, moustache.
    {"N", 0.92f, 1.12f, 0xFFCC99, 0x9E9E9E, 0x6D4C41, 0x3E2723, 0xECEFF1, 0, 0x5D4037, Hair::Bald, Hat::None,
     Lower::Trousers, true, true},
    // Yellow raincoat, blonde bun.
    {"W", 1.0f, 1.02f, 0xF1C27D, 0xFFC107, 0x1E88E5, 0xE53935, 0xFFD54F, 0, 0, Hair::Bun, Hat::None,
     Lower::Trousers, false, false},
    // A kid in an orange hoodie and a teal beanie.
    {"N", 0.74f, 0.92f, 0x8D5524, 0xFF7043, 0x3949AB, 0xFFFFFF, 0x3E2723, 0x26A69A, 0xFFFFFF, Hair::Spiky,
     Hat::Beanie, Lower::Trousers, false, false},
    // Teal dress, curly hair, straw sun hat.
    {"W", 1.05f, 0.95f, 0xC68642, 0x26A69A, 0x26A69A, 0x8D6E63, 0x4E342E, 0xF0D08A, 0xE53935, Hair::Curly,
     Hat::SunHat, Lower::Skirt, false, false},
    // The tycoon: black suit, top hat with a gold band, gold spectacles.
    {"N", 1.12f, 1.06f, 0xFFDBAC, 0x263238, 0x263238, 0x111111, 0x9E9E9E, 0x1B1B1B, 0xE6B422, Hair::Short,
     Hat::TopHat, Lower::Trousers, true, true},
};

Color Rgb(uint32_t c) {
    return Color::FromRGB24(c);
}

Color Darker(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Sizes shared by the mesh builders and the pivots, per look.
struct Body {
    float s, g;
    // hipY is measured from the floor, while shoulderY and neckY are measured from the hips,
    // because the arms and head are children of the body node.
    float legLength, hipY, torsoHeight, shoulderY, neckY, headRadius, armLength, shoulderX, hipX;
};

Body Measure(const Look& l) {
    Body b;
    b.s = l.height;
    b.g = l.girth;
    b.legLength = 0.36f * b.s;
    // The extra 0.06 makes room for the shoe, whose centre lies 0.02 below the end of the leg and
    // so comes to rest 0.04 above the root's origin.
    b.hipY = b.legLength + 0.06f;
    b.torsoHeight = 0.5f * b.s;
    b.shoulderY = b.torsoHeight * 0.82f;  // above the hips
    b.neckY = b.torsoHeight * 0.98f;
    // For the smallest look, s = 0.74, the torso shrinks by 26% but the radius only goes from 0.25
    // to about 0.238.
    b.headRadius = 0.25f * (0.82f + 0.18f * b.s);  // heads stay big on small bodies
    b.armLength = 0.36f * b.s;
    // Slightly wider than the torso's half-width of 0.24 * g, so the arm's axis starts just
    // outside it: 0.27 against 0.24 at g = 1, 0.34 against 0.317 at g = 1.32.
    b.shoulderX = 0.22f * b.g + 0.05f;
    b.hipX = 0.1f * b.g;
    return b;
}

// Origin at the hip joint, with the leg hanging towards -y. Nothing is offset in x, so the same
// mesh serves both legs.
std::shared_ptr<Mesh> LegMesh(const Look& l, const Body& d) {
    MeshBuilder m;
    m.SetColor(Rgb(l.bottom));
    if (l.lower == Lower::Skirt) m.SetColor(Rgb(l.skin));
    m.Capsule({0, -0.02f, 0}, {0, -(d.legLength - 0.02f), 0}, 0.075f * (0.9f + 0.1f * d.g));
    m.SetColor(Rgb(l.shoes));
    m.SetTransform(Xform::At({0, -d.legLength - 0.02f, 0.035f}));
    m.Ellipsoid({0.085f, 0.055f, 0.13f}, 12, 8);
    return m.Build();
}

std::shared_ptr<Mesh> TorsoMesh(const Look& l, const Body& d) {
    MeshBuilder m;
    const Color top = Rgb(l.top);
    m.SetColor(top);
    m.SetTransform(Xform::At({0, d.torsoHeight * 0.5f, 0}));
    m.Ellipsoid({0.24f * d.g, d.torsoHeight * 0.55f, 0.2f * d.g}, 16, 10);
    // The skirt keeps the top colour set above, so the two read as one dress. It runs from 0.16
    // below the hips to 0.14 above them, overlapping the lower end of the torso to hide the seam.
    if (l.lower == Lower::Skirt) {
        m.SetTransform(Xform::At({0, -0.16f, 0}));
        m.Cylinder(0.3f, 0.3f * d.g, 0.2f * d.g, 20, 0.04f);
    } else {
        m.SetColor(Rgb(l.bottom));
        m.SetTransform(Xform::At({0, 0.02f, 0}));
        m.Ellipsoid({0.225f * d.g, 0.1f, 0.19f * d.g}, 14, 8);
    }
    // Buttons or a zip line down the front.
    m.SetColor(Darker(top, 0.55f));
    // Heights are 0.35, 0.53 and 0.71 of the torso. The torso curves away from its middle, so the
    // 0.97 pulls the buttons in to keep them partly sunk: at g = 1 they sit at z = 0.194, and the
    // surface at the top one is near 0.185.
    for (int i = 0; i < 3; ++i) {
        m.SetTransform(
            Xform::At({0, d.torsoHeight * (0.35f + 0.18f * static_cast<float>(i)), 0.2f * d.g * 0.97f}));
        m.Ellipsoid({0.02f, 0.02f, 0.012f}, 8, 4);
    }
    // Spectacles claim the accent for their frames, so a look with glasses gets no collar. As the
    // table stands, the hoodie and the sun hat looks are the ones that do.
    if (l.accent && !l.glasses) {
        // A scarf or collar in the accent colour.
        m.SetColor(Rgb(l.accent));
        m.SetTransform(Xform::At({0, d.torsoHeight * 0.94f, 0}));
        m.Torus(0.12f * d.g, 0.045f, 20, 8);
    }
    return m.Build();
}

// Origin at the shoulder. The hand is centred at the arm's full length, where AddLook also places
// the "Hand" marker, so a change to one must follow in the other. The mesh is symmetric in x, so
// both arms share it.
std::shared_ptr<Mesh> ArmMesh(const Look& l, const Body& d) {
    MeshBuilder m;
    m.SetColor(Rgb(l.top));
    m.Capsule({0, 0, 0}, {0, -d.armLength * 0.78f, 0}, 0.062f * (0.85f + 0.15f * d.g));
    m.SetColor(Rgb(l.skin));
    m.SetTransform(Xform::At({0, -d.armLength, 0.01f}));
    m.Ellipsoid({0.07f, 0.075f, 0.07f}, 10, 7);
    return m.Build();
}

// Positions relative to the head's centre `c`.
void HairMesh(MeshBuilder& m, const Look& l, Vector3 c, float r) {
    const Color hair = Rgb(l.hair);
    m.SetColor(hair);
    switch (l.hairStyle) {
        case Hair::Short:
            // Hair is a shell slightly larger than the head, moved up and back so that the face
            // breaks through at the front. Before the tilt its front reaches 0.78r, inside the
            // head's surface at that height, about 0.89r.
            m.SetTransform({c + Vector3(0, r * 0.32f, -r * 0.2f), Quaternion::Euler(-12, 0, 0), {1, 1, 1}});
            m.Ellipsoid({r * 1.05f, r * 0.8f, r * 0.98f}, 18, 10);
            break;
        case Hair::Spiky:
            for (int i = 0; i < 7; ++i) {
                const float a = static_cast<float>(i) / 7.0f * 2 * kPi;
                m.SetTransform(Xform::At(
                    c + Vector3(std::cos(a) * r * 0.45f, r * 0.85f, std::sin(a) * r * 0.45f - r * 0.1f)));
                m.Ellipsoid({r * 0.3f, r * 0.35f, r * 0.3f}, 8, 5);
            }
            break;
        case Hair::Long:
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.3f, -r * 0.2f)));
            m.Ellipsoid({r * 1.08f, r * 0.84f, r * 1.0f}, 18, 10);
            m.SetTransform(Xform::At(c + Vector3(0, -r * 0.45f, -r * 0.45f)));
            m.Ellipsoid({r * 0.95f, r * 1.05f, r * 0.55f}, 16, 10);
            break;
        case Hair::Bob:
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.18f, -r * 0.26f)));
            m.Ellipsoid({r * 1.14f, r * 0.98f, r * 1.0f}, 18, 10);
            // Fringe.
            m.SetTransform({c + Vector3(0, r * 0.62f, r * 0.55f), Quaternion::Euler(25, 0, 0), {1, 1, 1}});
            m.Ellipsoid({r * 0.82f, r * 0.28f, r * 0.4f}, 14, 8);
            break;
        case Hair::Bun:
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.32f, -r * 0.2f)));
            m.Ellipsoid({r * 1.05f, r * 0.8f, r * 0.98f}, 18, 10);
            m.SetTransform(Xform::At(c + Vector3(0, r * 1.05f, -r * 0.2f)));
            m.Ellipsoid({r * 0.42f, r * 0.38f, r * 0.42f}, 12, 8);
            break;
        case Hair::Bald:
            for (float side : {-1.0f, 1.0f}) {
                m.SetTransform(Xform::At(c + Vector3(side * r * 0.88f, r * 0.05f, -r * 0.15f)));
                m.Ellipsoid({r * 0.28f, r * 0.35f, r * 0.5f}, 10, 7);
            }
            break;
        case Hair::Curly:
            // Even steps form a low ring near ear height, odd steps a smaller, higher one. The
            // skip drops low curls whose angle points forward: i = 2, 4 and 6 have sines of about
            // 0.78, 0.97 and 0.43, so 11 of the 14 curls remain.
            for (int i = 0; i < 14; ++i) {
                const float a = static_cast<float>(i) / 14.0f * 2 * kPi;
                const float y = (i % 2 ? 0.55f : 0.05f) * r;
                const float rr = (i % 2 ? 0.75f : 0.98f) * r;
                if (!(i % 2) && std::sin(a) > 0.3f) continue;  // keep the face clear
                m.SetTransform(
                    Xform::At(c + Vector3(std::cos(a) * rr, y, std::sin(a) * rr * 0.9f - r * 0.18f)));
                m.Ellipsoid({r * 0.36f, r * 0.36f, r * 0.36f}, 8, 6);
            }
            break;
    }
}

void HatMesh(MeshBuilder& m, const Look& l, Vector3 c, float r) {
    const Color hat = Rgb(l.hat);
    m.SetColor(hat);
    switch (l.hatStyle) {
        case Hat::None:
            break;
        case Hat::Cap:
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.42f, -r * 0.12f)));
            m.Ellipsoid({r * 1.06f, r * 0.66f, r * 1.02f}, 18, 10);
            m.SetTransform({c + Vector3(0, r * 0.42f, r * 0.85f), Quaternion::Euler(-8, 0, 0), {1, 1, 1}});
            m.Ellipsoid({r * 0.75f, r * 0.07f, r * 0.55f}, 14, 6);
            break;
        case Hat::Beanie:
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.5f, -r * 0.1f)));
            m.Ellipsoid({r * 1.07f, r * 0.72f, r * 1.03f}, 18, 10);
            m.SetColor(Darker(hat, 0.8f));
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.44f, -r * 0.06f)));
            m.Torus(r * 0.98f, r * 0.13f, 24, 8);
            m.SetColor(Rgb(l.accent));
            m.SetTransform(Xform::At(c + Vector3(0, r * 1.25f, -r * 0.1f)));
            m.Ellipsoid({r * 0.25f, r * 0.25f, r * 0.25f}, 10, 7);
            break;
        case Hat::SunHat:
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.55f, 0)));
            m.Cylinder(0.04f, r * 1.9f, r * 1.75f, 28, 0.015f);
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.6f, 0)));
            m.Ellipsoid({r * 0.9f, r * 0.62f, r * 0.9f}, 16, 9);
            m.SetColor(Rgb(l.accent));
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.66f, 0)));
            m.Torus(r * 0.86f, r * 0.08f, 24, 6);
            break;
        case Hat::TopHat:
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.6f, 0)));
            m.Cylinder(0.035f, r * 1.45f, r * 1.4f, 28, 0.012f);
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.62f, 0)));
            m.Cylinder(r * 1.15f, r * 0.72f, r * 0.78f, 24, 0.03f);
            m.SetColor(Rgb(l.accent));
            m.SetTransform(Xform::At(c + Vector3(0, r * 0.75f, 0)));
            // The band must stay wider than the crown, which flares from 0.72r to 0.78r, or it
            // would vanish inside. At the band's lower edge the crown is about 0.727r against
            // 0.735r, at its upper edge 0.738r against 0.745r.
            m.Cylinder(r * 0.22f, r * 0.735f, r * 0.745f, 24, 0);
            break;
    }
}

std::shared_ptr<Mesh> HeadMesh(const Look& l, const Body& d) {
    MeshBuilder m;
    const float r = d.headRadius;
    const Vector3 c{0, r * 0.95f, 0};
    const Color skin = Rgb(l.skin);
    m.SetColor(skin);
    m.SetTransform(Xform::At({0, 0.03f, 0}));
    m.Cylinder(r * 0.4f, r * 0.32f, r * 0.3f, 12, 0);  // neck
    m.SetTransform(Xform::At(c));
    m.Ellipsoid({r, r * 0.96f, r * 0.94f}, 22, 14);
    // Ears, nose, cheeks.
    for (float side : {-1.0f, 1.0f}) {
        m.SetColor(skin);
        m.SetTransform(Xform::At(c + Vector3(side * r * 0.95f, -r * 0.05f, 0)));
        m.Ellipsoid({r * 0.16f, r * 0.24f, r * 0.14f}, 8, 6);
        m.SetColor(Color::Lerp(skin, Rgb(0xFF6F61), 0.35f));
        m.SetTransform(Xform::At(c + Vector3(side * r * 0.52f, -r * 0.28f, r * 0.72f)));
        m.Ellipsoid({r * 0.17f, r * 0.11f, r * 0.08f}, 8, 5);
    }
    m.SetColor(Darker(skin, 0.93f));
    m.SetTransform(Xform::At(c + Vector3(0, -r * 0.12f, r * 0.93f)));
    m.Ellipsoid({r * 0.14f, r * 0.13f, r * 0.12f}, 10, 6);
    // Eyes: white, dark pupil, a glint.
    for (float side : {-1.0f, 1.0f}) {
        // Each layer must reach further forward than the one beneath or it would be swallowed: the
        // white ends at 0.9r, the pupil at 0.93r and the glint at 0.94r. The glint moves towards
        // +x in both eyes instead of mirroring, as light from one side would.
        const Vector3 e = c + Vector3(side * r * 0.34f, r * 0.12f, r * 0.8f);
        m.SetColor(Color::white());
        m.SetTransform(Xform::At(e));
        m.Ellipsoid({r * 0.17f, r * 0.2f, r * 0.1f}, 10, 7);
        m.SetColor(Rgb(0x2B1D14));
        m.SetTransform(Xform::At(e + Vector3(0, -r * 0.02f, r * 0.08f)));
        m.Ellipsoid({r * 0.1f, r * 0.13f, r * 0.05f}, 10, 6);
        m.SetColor(Color::white());
        m.SetTransform(Xform::At(e + Vector3(r * 0.04f, r * 0.04f, r * 0.12f)));
        m.Ellipsoid({r * 0.035f, r * 0.035f, r * 0.02f}, 6, 4);
        // Brows.
        m.SetColor(Darker(Rgb(l.hair), 0.8f));
        m.SetTransform({e + Vector3(0, r * 0.26f, r * 0.06f), Quaternion::Euler(0, 0, side * -8), {1, 1, 1}});
        m.Ellipsoid({r * 0.17f, r * 0.045f, r * 0.05f}, 8, 4);
    }
    // Smile.
    m.SetColor(Rgb(0x8E3B2E));
    m.SetTransform({c + Vector3(0, -r * 0.42f, r * 0.8f), Quaternion::Euler(-20, 0, 0), {1, 1, 1}});
    m.Ellipsoid({r * 0.2f, r * 0.06f, r * 0.06f}, 10, 5);
    if (l.moustache) {
        m.SetColor(Rgb(l.hairStyle == Hair::Bald ? l.hair : 0x3E2723));
        for (float side : {-1.0f, 1.0f}) {
            m.SetTransform({c + Vector3(side * r * 0.15f, -r * 0.27f, r * 0.88f),
                            Quaternion::Euler(0, 0, side * 15),
                            {1, 1, 1}});
            m.Ellipsoid({r * 0.17f, r * 0.06f, r * 0.07f}, 8, 5);
        }
    }
    if (l.glasses) {
        const Color frame = l.hatStyle == Hat::TopHat ? Rgb(0xE6B422) : Rgb(l.accent ? l.accent : 0x212121);
        m.SetColor(frame);
        for (float side : {-1.0f, 1.0f}) {
            // A torus lies flat around the y axis, so a quarter turn about x stands each ring up
            // to face forward.
            m.SetTransform(
                {c + Vector3(side * r * 0.34f, r * 0.1f, r * 0.95f), Quaternion::Euler(90, 0, 0), {1, 1, 1}});
            m.Torus(r * 0.21f, r * 0.035f, 18, 6);
        }
        m.SetTransform({c + Vector3(0, r * 0.12f, r * 0.97f), Quaternion::Euler(0, 0, 90), {1, 1, 1}});
        m.Capsule({0, -r * 0.12f, 0}, {0, r * 0.12f, 0}, r * 0.03f, 6);
    }
    // A cap or beanie hides the hair under it (hair poking through reads as spots on the hat).
    const bool hatCoversHair = l.hatStyle == Hat::Cap || l.hatStyle == Hat::Beanie;
    // Long hair is the exception, since it falls below the hat. With the present table the red cap
    // and the beanie looks lose their hair mesh; the sun hat and top hat looks keep both.
    if (!hatCoversHair || l.hairStyle == Hair::Long) HairMesh(m, l, c, r);
    HatMesh(m, l, c, r);
    return m.Build();
}

// Legs hang from the look while head and arms hang from the body, so leaning the body carries the
// upper parts and leaves the legs planted. index must lie within kLooks.
void AddLook(ModelTemplate& t, int root, int index, const KitMaterials& materials) {
    const Look& l = kLooks[index];
    const Body d = Measure(l);
    const auto& mat = materials.VertexColour();
    const int look = t.Add(root, l.voice);
    t.node(look).active = index == 0;
    const auto leg = LegMesh(l, d);
    t.Add(look, kJointLegL, Xform::At({-d.hipX, d.hipY, 0}), leg, mat);
    t.Add(look, kJointLegR, Xform::At({d.hipX, d.hipY, 0}), leg, mat);
    const int body = t.Add(look, kJointBody, Xform::At({0, d.hipY, 0}), TorsoMesh(l, d), mat);
    // The head's mesh is built around the neck, so head nods pivot there.
    t.Add(body, kJointHead, Xform::At({0, d.neckY, 0}), HeadMesh(l, d), mat);
    const auto arm = ArmMesh(l, d);
    // The tilt of 8 degrees turns each arm outward, moving the hand of a 0.36 arm about 0.05 away
    // from the body.
    const int armL = t.Add(
        body, kJointArmL, {{-d.shoulderX, d.shoulderY, 0}, Quaternion::Euler(0, 0, -8), {1, 1, 1}}, arm, mat);
    const int armR = t.Add(body, kJointArmR,
                           {{d.shoulderX, d.shoulderY, 0}, Quaternion::Euler(0, 0, 8), {1, 1, 1}}, arm, mat);
    // Empty markers at the palms (the rig puts the carried piece between them).
    t.Add(armL, "Hand", Xform::At({0, -d.armLength, 0.02f}));
    t.Add(armR, "Hand", Xform::At({0, -d.armLength, 0.02f}));
}

}  // namespace

ModelTemplate BuildCustomerFigure(const KitMaterials& materials) {
    ModelTemplate t;
    const int root = t.Add(-1, "NPC");
    // Looks are added in table order, so child i is row i; reordering the table changes which
    // customer an index shows.
    for (int i = 0; i < kCustomerLookCount; ++i)
        AddLook(t, root, i, materials);
    t.Add(root, kHandPositionName, Xform::At({0, 0.75f, 0.36f}));
    return t;
}

std::shared_ptr<AnimatorController> MakeCustomerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    c->AddState("Walk", 0.55f);
    c->AddState("Talking", 1.2f, false);
    c->AddState("No", 1.2f, false);
    // "IsIdle" and "Carry" appear in no transition below, so setting them never changes the state.
    c->AddParameter("IsIdle", AnimatorControllerParameterType::Bool, true);
    c->AddParameter("Walk", AnimatorControllerParameterType::Bool);
    c->AddParameter("Carry", AnimatorControllerParameterType::Bool);
    c->AddParameter("Talking", AnimatorControllerParameterType::Trigger);
    c->AddParameter("No", AnimatorControllerParameterType::Trigger);
    // Starting from any state lets a reaction interrupt walking as well as idling.
    c->AddAnyStateTransition("Talking", {AnimatorCondition::Trigger("Talking")}, true);
    c->AddAnyStateTransition("No", {AnimatorCondition::Trigger("No")}, true);
    c->AddTransition("Idle", "Walk", {AnimatorCondition::If("Walk")});
    c->AddTransition("Walk", "Idle", {AnimatorCondition::IfNot("Walk")});
    // Both one-shots leave through "Idle". If the "Walk" bool is still true by then, the Idle to
    // Walk transition takes the figure on, so no direct way back to "Walk" is needed.
    c->AddExitTransition("Talking", "Idle");
    c->AddExitTransition("No", "Idle");
    return c;
}

}  // namespace af::models
