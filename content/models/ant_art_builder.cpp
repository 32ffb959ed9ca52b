/*
 * Turns a site's name, size, rarity and form into the node tree of a metal nest cast, in two
 * stages. Plan passes one seeded random stream through shape, shaft, chambers, branches, parts and
 * clumps, each step reading what earlier ones left in the NestPlan, so adding, removing or
 * reordering a draw changes everything drawn after it. BuildAntArt then meshes the finished plan,
 * using a second stream for surface irregularities. Body and parts are meshed twice from the same
 * plan, fine and coarse, so that both versions agree in outline.
 */
#include "content/models/ant_art_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/models/ant_art_layout.h"
#include "platform/random/random.h"

namespace af::models {
namespace {

constexpr float kPi = 3.14159265358979f;

// --- the plan: plain data, no meshes yet ---

struct Chamber {
    Vector3 center;
    Vector3 direction;  // horizontal, away from its shaft
    float length;       // half length along `direction`
    float flat;         // half height over length
    int lobes;          // 1 .. 3 overlapping lobes
    float lobeSpin;     // where the extra lobes sit, radians
};

// Only the first `count` entries of both arrays are meaningful; Link fills three of the four.
struct Tunnel {
    Vector3 points[4];
    float radii[4];
    int count;
};

struct FragilePart {
    Vector3 joint;      // where it meets the body (the pivot)
    Vector3 direction;  // which way it grows
    float length;
    float bulb;  // radius of the small chamber at its tip
};

struct Clump {
    Vector3 center;
    Vector3 radii;
    Color color;
};

// Each radii list must stay as long as its shaft, and a shaft in use needs at least two points. In
// `chambers` the shaft's own chambers come first and side chambers follow; `parts` begins with the
// spire.
struct NestPlan {
    std::vector<Vector3> shaft;  // control points, bottom to top
    std::vector<float> shaftRadii;
    std::vector<Vector3> shaft2;  // a second shaft (Twin form, Legendary casts); may be empty
    std::vector<float> shaft2Radii;
    std::vector<Chamber> chambers;
    std::vector<Tunnel> tunnels;
    std::vector<FragilePart> parts;
    std::vector<Clump> clumps;
    float moundRadius = 0.3f;
};

// Angle 0 points along +x and a quarter turn along +z, which matches the atan2(z, x) calls that
// turn a direction back into an angle.
Vector3 Horizontal(float angle) {
    return {std::cos(angle), 0, std::sin(angle)};
}

// A point on a control polyline at height fraction t (0 bottom .. 1 top).
Vector3 AlongShaft(const std::vector<Vector3>& shaft, float t) {
    const float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(shaft.size() - 1);
    // The cap keeps i + 1 inside the list at the very top: with 5 points, t = 1 gives f = 4 and i
    // = 3, and the remaining fraction of 1 lands on the last point.
    const int i = std::min(static_cast<int>(f), static_cast<int>(shaft.size()) - 2);
    return Vector3::LerpUnclamped(shaft[static_cast<size_t>(i)], shaft[static_cast<size_t>(i + 1)],
                                  f - static_cast<float>(i));
}

// Splits t exactly as AlongShaft does, so the same t gives the point and its radius when both
// lists have the same length.
float RadiusAlong(const std::vector<float>& radii, float t) {
    const float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(radii.size() - 1);
    const int i = std::min(static_cast<int>(f), static_cast<int>(radii.size()) - 2);
    return radii[static_cast<size_t>(i)] +
           (radii[static_cast<size_t>(i + 1)] - radii[static_cast<size_t>(i)]) * (f - static_cast<float>(i));
}

// Bends the link at its midpoint. Despite the name, a positive `sag` raises the middle and a
// negative one lowers it.
Tunnel Link(Vector3 a, Vector3 b, float ra, float rb, float sag) {
    Tunnel t;
    t.count = 3;
    t.points[0] = a;
    t.points[1] = (a + b) * 0.5f + Vector3(0, sag, 0);
    t.points[2] = b;
    t.radii[0] = ra;
    t.radii[1] = (ra + rb) * 0.5f;
    t.radii[2] = rb;
    return t;
}

struct Shape {
    float height, spread;
    int levels;
    int perLevel;
    float shaftBottom, shaftTop;
    float chamberSize;
};

// Size drives the dimensions and the number of levels, rarity the chambers per level. Size 1 gives
// a height of 1.65 to 1.85 and 3 levels, size 4 gives 3.15 to 3.35 and 6 levels, before the form's
// own adjustments. Forms without a case keep these values.
Shape ShapeFor(const AntArtSite& piece, Random& rng) {
    Shape s;
    s.height = 1.25f + 0.5f * static_cast<float>(piece.size) + rng.Range(-0.1f, 0.1f);
    s.spread = 0.45f + 0.2f * static_cast<float>(piece.size);
    s.levels = 2 + piece.size;
    s.perLevel = 1 + piece.rarity;
    s.shaftBottom = 0.15f + 0.015f * static_cast<float>(piece.size);
    s.shaftTop = 0.055f;
    s.chamberSize = 0.17f + 0.04f * static_cast<float>(piece.size);
    switch (piece.form) {
        case NestForm::Tower:
            s.height *= 1.3f;
            s.spread *= 0.6f;
            s.levels += 2;
            s.chamberSize *= 0.7f;
            break;
        case NestForm::Fan:
            s.spread *= 1.25f;
            s.height *= 0.85f;
            break;
        default:
            break;
    }
    return s;
}

void PlanShaft(const AntArtSite& piece, const Shape& s, Random& rng, NestPlan& plan) {
    // A winding shaft needs more control points to keep its turns round.
    const int n = piece.form == NestForm::Spiral ? 3 * s.levels : s.levels + 2;
    // Serves two purposes: the starting heading of a wandering shaft, or the phase at which a
    // spiral begins.
    float lean = rng.Range(0.0f, 2 * kPi);
    Vector3 drift{};
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // The shaft starts inside the mound, its round end just touching the base.
        const float y = s.shaftBottom + (s.height - s.shaftBottom) * t;
        Vector3 p{drift.x, y, drift.z};
        if (piece.form == NestForm::Spiral) {
            // 3.5 pi over the full height makes one and three quarter turns. The radius grows from
            // the axis to its full width in the lowest quarter, then narrows towards the top.
            const float a = t * 3.5f * kPi + lean;
            p = Vector3(0, y, 0) +
                Horizontal(a) * (0.42f * s.spread * std::min(1.0f, t * 4) * (1.1f - 0.5f * t));
        }
        plan.shaft.push_back(p);
        // The exponent below 1 makes the shaft thin out a little faster near the bottom: at t =
        // 0.1 it has already covered about 16% of the change.
        plan.shaftRadii.push_back(s.shaftBottom + (s.shaftTop - s.shaftBottom) * std::pow(t, 0.8f));
        // The drift changes after the point is stored and not on the first pass, so the two lowest
        // points both lie on the axis and the shaft leaves the mound upright.
        if (i > 0 && piece.form != NestForm::Spiral) {
            lean += rng.Range(-0.8f, 0.8f);
            drift += Horizontal(lean) * rng.Range(0.03f, 0.1f);
        }
    }
    if (piece.form == NestForm::Twin) {
        // Both shafts lean apart from the mound.
        const float a = rng.Range(0.0f, 2 * kPi);
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n - 1);
            // The shift grows with t, so both shafts share their foot and part steadily, in
            // opposite directions, on the way up.
            plan.shaft[static_cast<size_t>(i)] += Horizontal(a) * (0.35f * s.spread * t);
            plan.shaft2.push_back(Vector3(0, s.shaftBottom + (s.height * 0.85f - s.shaftBottom) * t, 0) +
                                  Horizontal(a + kPi) * (0.35f * s.spread * t));
            plan.shaft2Radii.push_back(plan.shaftRadii[static_cast<size_t>(i)] * 0.85f);
        }
    } else if (piece.rarity >= 3) {
        // A Legendary cast has a second, thinner shaft up to its middle levels.
        const float a = rng.Range(0.0f, 2 * kPi);
        // At least three points are needed for the bow to show. Size 1 Classic has n = 5 and gets
        // 3; size 4 has n = 8 and gets 5.
        const int m = std::max(3, n / 2 + 1);
        for (int i = 0; i < m; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(m - 1);
            // The sine peaks at t = 0.625 and falls to about 0.59 at the end, so the shaft bows
            // outward and then leans partly back in.
            plan.shaft2.push_back(Vector3(0, s.shaftBottom + (s.height * 0.55f - s.shaftBottom) * t, 0) +
                                  Horizontal(a + 0.6f * t) * (0.32f * s.spread * std::sin(t * kPi * 0.8f)));
            plan.shaft2Radii.push_back((s.shaftBottom * 0.7f) +
                                       (s.shaftTop - s.shaftBottom * 0.7f) * t * 0.6f);
        }
    }
}

void PlanChambers(const AntArtSite& piece, const Shape& s, Random& rng, NestPlan& plan) {
    float base = rng.Range(0.0f, 2 * kPi);
    for (int l = 0; l < s.levels; ++l) {
        // The middle of each level's band: three levels give 0.17, 0.5 and 0.83.
        const float lt = (static_cast<float>(l) + 0.5f) / static_cast<float>(s.levels);
        const float taper =
            1.0f - 0.5f * static_cast<float>(l) / static_cast<float>(std::max(1, s.levels - 1));
        // The integer Range excludes its upper bound, so this adds 0 or 1. The top level gets one
        // chamber fewer; a Common piece has 2 or 3 per level and 1 or 2 at the top.
        int count = s.perLevel + rng.Range(0, 2) - (l == s.levels - 1 ? 1 : 0);
        count = std::max(1, count);
        base += 2.39996f;  // golden angle: levels do not stack their chambers
        // A Twin hangs its odd levels on the second shaft. A Legendary piece does so only for odd
        // levels in the lower 55%, because its second shaft stops at about that height.
        const bool second =
            !plan.shaft2.empty() && (piece.form == NestForm::Twin ? l % 2 == 1 : lt < 0.55f && l % 2);
        const std::vector<Vector3>& shaft = second ? plan.shaft2 : plan.shaft;
        // A fraction of the shaft, not a height. Staying between 0.16 and 0.92 keeps chambers out
        // of the mound and off the spire; three levels give about 0.29, 0.54 and 0.79.
        const float y = 0.16f + 0.76f * lt;
        const Vector3 from = AlongShaft(shaft, y);
        for (int j = 0; j < count; ++j) {
            float angle =
                base + 2 * kPi * static_cast<float>(j) / static_cast<float>(count) + rng.Range(-0.35f, 0.35f);
            // The fan spreads across z, the axis the scale reads as its width.
            if (piece.form == NestForm::Fan) angle = (j % 2 ? 0.5f : -0.5f) * kPi + rng.Range(-0.45f, 0.45f);
            if (piece.form == NestForm::Spiral) {
                // Outside of the turn: away from the axis.
                Vector3 out = Vector3(from.x, 0, from.z).normalized();
                // A unit vector has a squared length of 1, so anything below 0.5 means the shaft
                // point lies on the axis and has no outward side. The evenly spaced angle is used
                // instead.
                if (out.sqrMagnitude() < 0.5f) out = Horizontal(angle);
                // The first chamber faces outward, give or take half a radian; each further one is
                // turned another 126 degrees from there.
                angle = std::atan2(out.z, out.x) + rng.Range(-0.5f, 0.5f) +
                        (j ? kPi * 0.7f * static_cast<float>(j) : 0);
            }
            const Vector3 dir = Horizontal(angle);
            Chamber c;
            c.length = s.chamberSize * taper * rng.Range(0.8f, 1.2f);
            c.flat = rng.Range(0.3f, 0.42f);
            c.direction = dir;
            // The lower bound keeps the chamber's near end 0.12 away from the shaft's centre line.
            // On the bottom level of a size 1 piece, a spread of 0.65 * 0.5 = 0.325 gives way to
            // 0.252 + 0.12 = 0.372 for the longest chamber.
            const float dist = std::max(s.spread * taper * rng.Range(0.5f, 1.0f), c.length + 0.12f);
            c.center = from + dir * dist + Vector3(0, rng.Range(-0.05f, 0.12f), 0);
            // Common gives 1 lobe, the middle rarity 1 or 2, Legendary 2 or 3.
            c.lobes = 1 + (piece.rarity >= 2 ? rng.Range(0, 2) : 0) + (piece.rarity >= 3 ? 1 : 0);
            c.lobeSpin = rng.Range(0.0f, 2 * kPi);
            const float rShaft = RadiusAlong(plan.shaftRadii, y);
            // Starts on the shaft's centre line, slightly below the chamber's level, and ends
            // inside the chamber. MeshBody relies on both ends being buried when it draws tunnels.
            plan.tunnels.push_back(Link(from - Vector3(0, 0.08f, 0), c.center - dir * (c.length * 0.6f),
                                        std::max(0.055f, rShaft * 0.55f), 0.05f, rng.Range(-0.04f, 0.1f)));
            plan.chambers.push_back(c);
        }
    }
}

void PlanBranches(const AntArtSite& piece, Random& rng, NestPlan& plan) {
    if (piece.rarity < 2) return;
    // Counted before side chambers are appended, so that these neither branch again nor take part
    // in the cross links.
    const size_t main = plan.chambers.size();
    const float chance = piece.rarity >= 3 ? 0.5f : 0.35f;
    for (size_t i = 0; i < main; ++i) {
        if (rng.Value() > chance) continue;
        // This refers into the vector that grows at the end of the pass, so it must not be used
        // after that push_back.
        const Chamber& c = plan.chambers[i];
        const float a = std::atan2(c.direction.z, c.direction.x) + rng.Range(-0.9f, 0.9f);
        Chamber sub;
        sub.direction = Horizontal(a);
        sub.length = c.length * rng.Range(0.5f, 0.7f);
        sub.flat = c.flat;
        sub.lobes = 1;
        sub.lobeSpin = 0;
        // Adding both half lengths and 0.1 leaves room for the connecting tunnel to show between
        // the two chambers.
        sub.center = c.center + sub.direction * (c.length + sub.length + 0.1f) +
                     Vector3(0, rng.Range(0.08f, 0.22f), 0);
        plan.tunnels.push_back(
            Link(c.center + c.direction * (c.length * 0.5f), sub.center, 0.04f, 0.035f, 0.05f));
        plan.chambers.push_back(sub);
    }
    if (piece.rarity >= 3) {
        // Cross links between chambers of neighbouring levels that face the same way.
        for (size_t i = 0; i + 1 < main; ++i)
            for (size_t j = i + 1; j < main; ++j) {
                const Chamber &a = plan.chambers[i], &b = plan.chambers[j];
                const float dy = b.center.y - a.center.y;
                // The upper chamber must be 0.15 to 0.7 higher and face within 60 degrees of the
                // lower one. The break below limits each lower chamber to one link.
                if (dy < 0.15f || dy > 0.7f || Vector3::Dot(a.direction, b.direction) < 0.5f) continue;
                plan.tunnels.push_back(Link(a.center, b.center, 0.035f, 0.03f, rng.Range(-0.05f, 0.05f)));
                break;
            }
    }
}

void PlanParts(const AntArtSite& piece, Random& rng, NestPlan& plan) {
    // Ranges from 2 for a small Common piece to 5 for a large Legendary one, spire included.
    const int count = 2 + (piece.rarity - 1) + (piece.size >= 3 ? 1 : 0);
    // Part 0: the thin spire on top of the shaft.
    FragilePart spire;
    spire.joint = plan.shaft.back();
    // Carries on the line of the shaft's last segment, so the spire does not kink where it begins.
    spire.direction = (plan.shaft.back() - plan.shaft[plan.shaft.size() - 2]).normalized();
    spire.length = 0.22f + 0.05f * static_cast<float>(piece.size);
    spire.bulb = 0.07f;
    plan.parts.push_back(spire);
    // The rest: thin fingers off the outer edge of the farthest chambers, highest first.
    std::vector<size_t> order(plan.chambers.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Ranks chambers by height plus half their distance from the axis: one at height 1.2 and 0.6
    // out scores 1.5 and beats one at 1.4 and 0.1 out, which scores 1.45. Indices are sorted so
    // that the chambers keep their order.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return plan.chambers[a].center.y +
                   0.5f * Vector3(plan.chambers[a].center.x, 0, plan.chambers[a].center.z).magnitude() >
               plan.chambers[b].center.y +
                   0.5f * Vector3(plan.chambers[b].center.x, 0, plan.chambers[b].center.z).magnitude();
    });
    for (size_t k = 0; k < order.size() && static_cast<int>(plan.parts.size()) < count; ++k) {
        const Chamber& c = plan.chambers[order[k]];
        FragilePart p;
        // At 85% of the half length the joint lies inside the chamber, so the finger's root is
        // covered.
        p.joint = c.center + c.direction * (c.length * 0.85f);
        // The added height tilts the finger upward by about 27 to 48 degrees.
        p.direction = (c.direction + Vector3(0, rng.Range(0.5f, 1.1f), 0)).normalized();
        p.length = 0.18f + 0.04f * static_cast<float>(piece.size) * rng.Range(0.8f, 1.2f);
        p.bulb = std::min(0.09f, c.length * 0.45f);
        plan.parts.push_back(p);
    }
}

void PlanClumps(const AntArtSite& piece, Random& rng, NestPlan& plan) {
    const Color soils[3] = {Color::FromRGB24(0xA1887F), Color::FromRGB24(0x8D6E63),
                            Color::FromRGB24(0x6D4C41)};
    // From 15 clumps for the smallest Common piece to 34 for the largest Legendary one.
    const int count = 8 + 5 * piece.size + 2 * piece.rarity;
    const float scale = 1.0f + 0.12f * static_cast<float>(piece.size);
    for (int k = 0; k < count; ++k) {
        Clump c;
        Vector3 at;
        // Every third clump covers the shaft and the others a randomly chosen chamber; without
        // chambers all of them go to the shaft.
        if (k % 3 == 2 || plan.chambers.empty()) {
            at = AlongShaft(plan.shaft, rng.Range(0.1f, 0.85f));
        } else {
            const Chamber& ch =
                plan.chambers[static_cast<size_t>(rng.Range(0, static_cast<int>(plan.chambers.size())))];
            at = ch.center + ch.direction * (ch.length * rng.Range(-0.5f, 0.6f));
        }
        const float a = rng.Range(0.0f, 2 * kPi);
        c.center = at + Horizontal(a) * rng.Range(0.04f, 0.1f) + Vector3(0, rng.Range(-0.04f, 0.06f), 0);
        const float r = rng.Range(0.12f, 0.21f) * scale;
        c.radii = {r * rng.Range(0.9f, 1.3f), r * rng.Range(0.7f, 1.0f), r * rng.Range(0.9f, 1.3f)};
        c.color = soils[static_cast<size_t>(rng.Range(0, 3))];
        plan.clumps.push_back(c);
    }
}

// The name alone seeds the stream, so the same site gets the same plan each time. ShapeFor draws
// first, and the calls below must keep their order.
NestPlan Plan(const AntArtSite& piece) {
    Random rng(SeedFromName(piece.name.c_str()));
    const Shape s = ShapeFor(piece, rng);
    NestPlan plan;
    plan.moundRadius = 0.26f + 0.035f * static_cast<float>(piece.size);
    PlanShaft(piece, s, rng, plan);
    PlanChambers(piece, s, rng, plan);
    PlanBranches(piece, rng, plan);
    PlanParts(piece, rng, plan);
    PlanClumps(piece, rng, plan);
    return plan;
}

// --- meshing ---

constexpr Color kCastTint{0.97f, 0.97f, 0.97f, 1};

void MeshChamber(MeshBuilder& b, const Chamber& c) {
    // Turns local x to the chamber's direction, so the radii read as length, height and width.
    const Quaternion r = Quaternion::FromToRotation({1, 0, 0}, c.direction);
    const Vector3 radii{c.length, c.length * c.flat, c.length * 0.72f};
    b.SetTransform({c.center, r, {1, 1, 1}});
    b.Ellipsoid(radii, 9, 5);
    // Starts at 1 because the ellipsoid above is the first lobe. Further lobes sit about 120
    // degrees apart, at 0.7 of the size and roughly half a length out, so they merge with it.
    for (int k = 1; k < c.lobes; ++k) {
        // Side lobes: a chamber reads as a flattened cloverleaf, not an egg.
        const float a = c.lobeSpin + static_cast<float>(k) * 2.1f;
        const Vector3 off{std::cos(a) * c.length * 0.45f, 0.0f, std::sin(a) * c.length * 0.55f};
        b.SetTransform({c.center + r * off, r, {1, 1, 1}});
        b.Ellipsoid(radii * 0.7f, 7, 4);
    }
}

// Segment counts of the stand-in drawn while a piece is small on screen: about a quarter of the
// vertices, which is most of a software renderer's cost per piece.
constexpr float kCoarseDetail = 0.5f;

std::shared_ptr<Mesh> MeshBody(const NestPlan& plan, const Lumps& lumps, float detail) {
    MeshBuilder b;
    b.Reserve(16000, 90000);
    b.SetDetail(detail);
    b.SetColor(kCastTint);
    b.SetLumps(&lumps);
    // The mound's top: a squat button the cast stands on.
    b.SetTransform({});
    b.Cylinder(0.1f, plan.moundRadius, plan.moundRadius * 0.8f, 16, 0.04f);
    b.SetTransform(Xform::At({0, 0.1f, 0}));
    b.Ellipsoid({plan.moundRadius * 0.8f, 0.09f, plan.moundRadius * 0.8f}, 12, 5);
    // The plan's points are in model coordinates, so the offset used for the mound's dome has to
    // be cleared before any tube.
    b.SetTransform({});
    b.Tube(plan.shaft.data(), plan.shaftRadii.data(), static_cast<int>(plan.shaft.size()), 10, 3);
    if (!plan.shaft2.empty())
        b.Tube(plan.shaft2.data(), plan.shaft2Radii.data(), static_cast<int>(plan.shaft2.size()), 8, 3);
    for (const Tunnel& t : plan.tunnels)
        b.Tube(t.points, t.radii, t.count, 5, 3, false);  // both ends sit inside the shapes they join
    for (const Chamber& c : plan.chambers)
        MeshChamber(b, c);
    return b.Build();
}

std::shared_ptr<Mesh> MeshPart(const FragilePart& p, const Lumps& lumps, float detail) {
    MeshBuilder b;
    b.SetDetail(detail);
    b.SetColor(kCastTint);
    b.SetLumps(&lumps);
    // In the pivot's frame: the joint is the origin.
    const Vector3 tip = p.direction * p.length;
    const Vector3 mid = p.direction * (p.length * 0.5f) + Vector3(0, 0.02f, 0);
    // Starts 0.03 behind the joint, so that the root is sunk into the body and no gap shows.
    const Vector3 pts[3] = {Vector3::zero() - p.direction * 0.03f, mid, tip};
    const float radii[3] = {0.038f, 0.03f, 0.026f};
    b.Tube(pts, radii, 3, 6, 3);
    Vector3 flatDir = Vector3(p.direction.x, 0, p.direction.z).normalized();
    // A part growing straight up has no horizontal direction; the bulb then lies along +x.
    if (flatDir.sqrMagnitude() < 0.5f) flatDir = {1, 0, 0};
    b.SetTransform({tip, Quaternion::FromToRotation({1, 0, 0}, flatDir), {1, 1, 1}});
    b.Ellipsoid({p.bulb, p.bulb * 0.55f, p.bulb * 0.8f}, 9, 5);
    return b.Build();
}

// Takes its roughness from the shared meshing stream, so scars differ from each other and the
// number made affects later draws.
std::shared_ptr<Mesh> MeshScar(Random& rng) {
    MeshBuilder b;
    b.SetColor({0.92f, 0.9f, 0.88f, 1});
    const Lumps jag = Lumps::Make(rng, 0.012f, 14);
    b.SetLumps(&jag);
    b.Ellipsoid({0.05f, 0.035f, 0.05f}, 7, 4);
    return b.Build();
}

std::shared_ptr<Mesh> MeshClump(const Clump& c, Random& rng) {
    MeshBuilder b;
    b.SetColor(c.color);
    // The roughness follows the clump's size: the second argument is a quarter of its vertical
    // radius, while the third falls with width, from 7 at a radius of 0.15 to 4 at 0.3.
    const Lumps lumps = Lumps::Make(rng, 0.25f * c.radii.y, 4.0f / (c.radii.x + 0.05f) * 0.35f);
    b.SetLumps(&lumps);
    b.Ellipsoid(c.radii, 9, 6);
    return b.Build();
}

}  // namespace

// Matches whole names exactly. BuildAntArt does not look the form up, so the caller has to store
// this result in the site's `form`.
NestForm FormForSite(const std::string& name) {
    if (name == "T Ant Art 001") return NestForm::Spiral;
    if (name == "T Ant Art 002") return NestForm::Twin;
    if (name == "T Ant Art 003") return NestForm::Fan;
    if (name == "T Ant Art 004") return NestForm::Tower;
    return NestForm::Classic;
}

ModelTemplate BuildAntArt(const AntArtSite& given, const KitMaterials& materials) {
    // A hand-edited or old table may hold a size or rarity outside the enumerations.
    AntArtSite piece = given;
    piece.size = std::clamp(piece.size, 1, 4);
    piece.rarity = std::clamp(piece.rarity, 1, 3);
    const NestPlan plan = Plan(piece);
    // Altering the seed gives meshing a stream of its own, so changes to its draws leave the
    // planned layout untouched.
    Random rng(SeedFromName(piece.name.c_str()) ^ 0x9e3779b97f4a7c15ull);
    const Lumps castLumps = Lumps::Make(rng, 0.012f, 5.0f);
    const std::shared_ptr<Material>& metal = materials.Metal(AntArtColor::Aluminum);

    ModelTemplate t;
    const int root = t.Add(-1, piece.name);

    const int earth = t.Add(root, ant_art::kEarthName);
    t.node(earth).active = false;
    for (size_t k = 0; k < plan.clumps.size(); ++k) {
        // The mesh is built around its own origin and the node carries the position, so each clump
        // can be handled separately.
        const int c = t.Add(earth, "Clump " + std::to_string(k), Xform::At(plan.clumps[k].center),
                            MeshClump(plan.clumps[k], rng), materials.VertexColour());
        t.node(c).tag = ant_art::kClumpTag;
    }

    const int body = t.Add(root, ant_art::kBodyName, {}, MeshBody(plan, castLumps, 1), metal);
    // Uses the same plan and lumps as the fine mesh; only the segment detail differs.
    t.node(body).coarseMesh = MeshBody(plan, castLumps, kCoarseDetail);
    const int parts = t.Add(body, ant_art::kPartsName);
    for (size_t k = 0; k < plan.parts.size(); ++k) {
        const std::string name = "Part " + std::to_string(k);
        // The pivot sits at the joint and the mesh hangs below it, so turning the pivot swings the
        // part about the place where it meets the body.
        const int pivot = t.Add(parts, name, Xform::At(plan.parts[k].joint));
        const int mesh = t.Add(pivot, name + " Mesh", {}, MeshPart(plan.parts[k], castLumps, 1), metal);
        t.node(mesh).coarseMesh = MeshPart(plan.parts[k], castLumps, kCoarseDetail);
    }
    const int broken = t.Add(body, ant_art::kBrokenName);
    t.node(broken).active = false;
    // Scar k sits at the joint of part k, so the shared index pairs a part with the mark for its
    // break. The group starts inactive.
    for (size_t k = 0; k < plan.parts.size(); ++k)
        t.Add(broken, "Scar " + std::to_string(k), Xform::At(plan.parts[k].joint), MeshScar(rng),
              materials.VertexColour());

    const int welds = t.Add(root, ant_art::kWeldPointsName);
    for (int n = 0; n < ant_art::kWeldPointCount; ++n) {
        const FragilePart& p =
            plan.parts[static_cast<size_t>(std::min<int>(n, static_cast<int>(plan.parts.size()) - 1))];
        // Just outside the joint, facing along the part, where the gun's tip should touch.
        Xform at{p.joint + p.direction * 0.02f, Quaternion::LookRotation(p.direction), {1, 1, 1}};
        t.Add(welds, "Weld Point " + std::to_string(n), at);
    }
    return t;
}

}  // namespace af::models
