/*
 * Turns parametric shapes into shared vertex and index arrays and copies those into a mesh. Most
 * primitives compute rows of points in their own frame, pass each through AddVertex, which applies
 * the current transform, colour and lumps, and then join the rows with GridTriangles. Capsule and
 * Cylinder only prepare a profile for Lathe, and Tube closes its ends with Ellipsoid. Primitives
 * that change the transform or detail for a nested call put it back afterwards. Row order decides
 * which way triangles face, so points must run in the direction GridTriangles expects.
 */
#include "content/models/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/random/random.h"

namespace af::models {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

// Crosses t with the y axis unless t is nearly parallel to it, where the product would shrink
// toward zero and normalise badly; then the x axis is used. Expects t to be of unit length.
Vector3 AnyPerpendicular(Vector3 t) {
    const Vector3 a = std::fabs(t.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    return Vector3::Cross(t, a).normalized();
}

// Outward normal (in radius, height) of the profile segment a -> b.
Vector2 SegmentNormal(Vector2 a, Vector2 b) {
    // Turning the direction by a quarter gives the normal: a segment going straight up, (0, 1),
    // yields (1, 0), away from the axis. A segment of no length yields zero, so it adds nothing to
    // a sum of normals.
    const Vector2 d = b - a;
    const Vector2 n{d.y, -d.x};
    const float m = std::sqrt(n.x * n.x + n.y * n.y);
    return m > 1e-8f ? Vector2{n.x / m, n.y / m} : Vector2{0, 0};
}

bool Same(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) < 1e-7f && std::fabs(a.y - b.y) < 1e-7f;
}

// The curve between p1 and p2: t = 0 gives exactly p1 and t = 1 gives p2, while p0 and p3 only
// shape the slopes there.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Twice the signed area of the triangle o, a, b; positive when the three run counter-clockwise.
float Cross2(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Holds for counter-clockwise triangles only. Points on an edge count as inside, so an ear whose
// border touches another outline point is refused.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

}  // namespace

Lumps Lumps::Make(Random& random, float amplitude, float frequency) {
    Lumps l;
    l.amplitude = amplitude;
    float total = 0;
    for (int i = 0; i < kWaves; ++i) {
        Vector3 d;
        // Redraws until the point lies inside the unit ball, which removes the bias toward the
        // cube's corners, and away from the centre, where normalising is imprecise. The number of
        // draws varies, but the same random state repeats the same sequence; adding or reordering
        // draws changes each later lump.
        do {
            d = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        } while (d.sqrMagnitude() < 0.05f || d.sqrMagnitude() > 1.0f);
        // The length of k sets the wavelength: with frequency 2, a wave has between 1.2 and 3.2
        // cycles per unit.
        l.k[i] = d.normalized() * (kTwoPi * frequency * random.Range(0.6f, 1.6f));
        l.phase[i] = random.Range(0.0f, kTwoPi);
        l.weight[i] = random.Range(0.4f, 1.0f);
        total += l.weight[i];
    }
    // Six weights of at least 0.4 make the total 2.4 or more, so this never divides by zero.
    for (float& w : l.weight)
        w /= total;
    return l;
}

float Lumps::Sample(Vector3 p, Vector3& gradient) const {
    float d = 0;
    gradient = {};
    for (int i = 0; i < kWaves; ++i) {
        const float arg = Vector3::Dot(k[i], p) + phase[i];
        d += weight[i] * std::sin(arg);
        // The derivative of sin(k.p + phase) with respect to p is k times the cosine, so one loop
        // gives both value and slope. The amplitude is applied to both at the end.
        gradient += k[i] * (weight[i] * std::cos(arg));
    }
    gradient *= amplitude;
    return d * amplitude;
}

void MeshBuilder::Reserve(int vertices, int indices) {
    positions_.reserve(static_cast<size_t>(vertices));
    normals_.reserve(static_cast<size_t>(vertices));
    colors_.reserve(static_cast<size_t>(vertices));
    indices_.reserve(static_cast<size_t>(indices));
}

void MeshBuilder::Clear() {
    positions_.clear();
    normals_.clear();
    colors_.clear();
    indices_.clear();
    color_ = Color::white();
    xf_ = {};
    lumps_ = nullptr;
    detail_ = 1;
}

int MeshBuilder::AddVertex(Vector3 localPos, Vector3 localNormal) {
    // The point is placed before the lumps are sampled, so the bumps keep their size whatever the
    // scale of the transform.
    Vector3 p = xf_.Point(localPos);
    Vector3 n = xf_.Normal(localNormal);
    Color c = color_;
    if (lumps_ && lumps_->amplitude > 0) {
        Vector3 g;
        const float d = lumps_->Sample(p, g);
        p += n * d;
        // Only the part of the gradient lying along the surface tilts the normal; the part along n
        // is removed first. At a peak or hollow of the field the gradient is zero and the normal
        // stays as it was.
        n = (n - (g - n * Vector3::Dot(g, n))).normalized();
        // Hollows a little darker, bumps a little lighter.
        const float shade = std::clamp(1.0f + 0.3f * d / lumps_->amplitude, 0.7f, 1.15f);
        // A full hollow, d = -amplitude, gives a shade of 0.7; a full bump gives 1.3, which the
        // clamp holds at 1.15. Channels stop at 1 and alpha is left alone.
        c = {std::min(1.0f, c.r * shade), std::min(1.0f, c.g * shade), std::min(1.0f, c.b * shade), c.a};
    }
    positions_.push_back(p);
    normals_.push_back(n);
    colors_.push_back(c);
    return static_cast<int>(positions_.size()) - 1;
}

void MeshBuilder::GridTriangles(int first, int nu, int nv) {
    for (int v = 0; v + 1 < nv; ++v)
        for (int u = 0; u + 1 < nu; ++u) {
            // With first = 0 and nu = 3, the first cell has a = 0, b = 1, c = 3, d = 4 and gives
            // triangles (0, 3, 1) and (1, 3, 4). They face along (v direction) x (u direction), so
            // swapping rows and columns would turn a surface inside out.
            const int a = first + v * nu + u, b = a + 1, c = a + nu, d = c + 1;
            AddTriangle(a, c, b);
            AddTriangle(b, c, d);
        }
}

int MeshBuilder::Detailed(int count, int minimum) const {
    // Full detail keeps the asked count exactly, so a model built without a detail is unchanged.
    if (detail_ >= 1.0f) return std::max(count, minimum);
    // At detail 0.5, 18 segments become 9, while a count of 4 with minimum 3 stays at 3. Callers
    // must scale a count only once.
    return std::max(minimum, static_cast<int>(std::lround(static_cast<float>(count) * detail_)));
}

void MeshBuilder::Ellipsoid(Vector3 radii, int segments, int rings) {
    segments = Detailed(segments, 3);
    rings = Detailed(rings, 2);
    const int first = vertexCount();
    // The normal of an ellipsoid at p is p divided by the squared radii, axis by axis, so all
    // three radii must be non-zero.
    const Vector3 inv2{1 / (radii.x * radii.x), 1 / (radii.y * radii.y), 1 / (radii.z * radii.z)};
    for (int j = 0; j <= rings; ++j) {
        const float theta = kPi * static_cast<float>(j) / static_cast<float>(rings);
        const float st = std::sin(theta), ct = std::cos(theta);
        // The last column repeats the first at a full turn, so the grid closes without wrapping
        // indices. With 18 segments and 12 rings this makes 19 x 13 = 247 vertices.
        for (int i = 0; i <= segments; ++i) {
            const float phi = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
            const Vector3 p{radii.x * st * std::cos(phi), -radii.y * ct, radii.z * st * std::sin(phi)};
            AddVertex(p, Vector3::Scale(p, inv2).normalized());
        }
    }
    GridTriangles(first, segments + 1, rings + 1);
}

void MeshBuilder::Lathe(const Vector2* profile, int count, int segments) {
    if (count < 2) return;
    segments = Detailed(segments, 3);
    // Per profile point: its normal in (radius, height), creases kept apart.
    scratch2_.resize(static_cast<size_t>(count));
    for (int j = 0; j < count; ++j) {
        // For the profile (0,0), (1,0), (1,0), (1,2), the first copy of the corner takes the
        // normal of the segment before it, (0, -1), and the second that of the segment after it,
        // (1, 0). The two rows share a position but not a normal, which gives the hard edge; the
        // triangles between them have no area.
        const bool creaseAfter = j + 1 < count && Same(profile[j], profile[j + 1]);
        const bool creaseBefore = j > 0 && Same(profile[j - 1], profile[j]);
        Vector2 n{0, 0};
        if (j > 0 && !creaseBefore) n = n + SegmentNormal(profile[j - 1], profile[j]);
        if (j + 1 < count && !creaseAfter) n = n + SegmentNormal(profile[j], profile[j + 1]);
        if (creaseBefore && j + 1 < count) n = SegmentNormal(profile[j], profile[j + 1]);
        if (creaseAfter && j > 0) n = SegmentNormal(profile[j - 1], profile[j]);
        const float m = std::sqrt(n.x * n.x + n.y * n.y);
        // The sum can vanish, for instance where the profile doubles back on itself; straight up
        // stands in so the normal keeps unit length.
        scratch2_[static_cast<size_t>(j)] = m > 1e-8f ? Vector2{n.x / m, n.y / m} : Vector2{0, 1};
    }
    const int first = vertexCount();
    for (int j = 0; j < count; ++j) {
        const Vector2 p = profile[j], n = scratch2_[static_cast<size_t>(j)];
        for (int i = 0; i <= segments; ++i) {
            const float phi = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(phi), s = std::sin(phi);
            AddVertex({p.x * c, p.y, p.x * s}, {n.x * c, n.y, n.x * s});
        }
    }
    GridTriangles(first, segments + 1, count);
}

void MeshBuilder::Capsule(Vector3 a, Vector3 b, float radius, int segments) {
    const Vector3 axis = b - a;
    const float length = axis.magnitude();
    // The profile is thinned here because Lathe scales only the segments around. For that reason
    // segments is passed to Lathe unscaled.
    const int half = Detailed(std::max(3, segments / 3), 2);
    // Profile: lower half circle, upper half circle, the straight part between them.
    Vector2 profile[64];
    int n = 0;
    for (int k = 0; k <= half && n < 32; ++k) {
        const float t = -kPi / 2 + (kPi / 2) * static_cast<float>(k) / static_cast<float>(half);
        profile[n++] = {radius * std::cos(t), radius * std::sin(t)};
    }
    for (int k = 0; k <= half && n < 64; ++k) {
        const float t = (kPi / 2) * static_cast<float>(k) / static_cast<float>(half);
        profile[n++] = {radius * std::cos(t), length + radius * std::sin(t)};
    }
    const Xform saved = xf_;
    // Lathe builds along y, so the frame is turned to bring y onto the axis and moved to a. When a
    // and b coincide there is no direction to divide out, and the identity is used.
    const Quaternion r =
        length > 1e-6f ? Quaternion::FromToRotation({0, 1, 0}, axis / length) : Quaternion::identity();
    xf_ = saved.Then({a, r, {1, 1, 1}});
    Lathe(profile, n, segments);
    xf_ = saved;
}

void MeshBuilder::Cylinder(float height, float radiusBottom, float radiusTop, int segments, float bevel) {
    // Half the height at most keeps the two bevels from overlapping: height 0.2 with radius 1
    // limits the bevel to 0.1. The larger radius is used here, so a narrow end may still be too
    // small for the bevel; it then gets a hard edge below.
    bevel = std::clamp(bevel, 0.0f, 0.5f * std::min({height, std::max(radiusBottom, radiusTop)}));
    Vector2 profile[32];
    int n = 0;
    profile[n++] = {0, 0};
    if (bevel > 1e-5f && radiusBottom > bevel) {
        profile[n++] = {radiusBottom - bevel, 0};
        // The arc runs from the underside up to the wall. With radius 1 and bevel 0.1 it passes
        // about (0.95, 0.013) and ends at (1, 0.1).
        for (int k = 1; k <= 3; ++k) {
            const float t = -kPi / 2 + (kPi / 2) * static_cast<float>(k) / 3.0f;
            profile[n++] = {radiusBottom - bevel + bevel * std::cos(t), bevel + bevel * std::sin(t)};
        }
    } else {
        // The repeated point is what Lathe reads as a crease between cap and wall.
        profile[n++] = {radiusBottom, 0};
        profile[n++] = {radiusBottom, 0};
    }
    if (bevel > 1e-5f && radiusTop > bevel) {
        for (int k = 0; k < 3; ++k) {
            const float t = (kPi / 2) * static_cast<float>(k) / 3.0f;
            profile[n++] = {radiusTop - bevel + bevel * std::cos(t), height - bevel + bevel * std::sin(t)};
        }
        profile[n++] = {radiusTop - bevel, height};
    } else {
        profile[n++] = {radiusTop, height};
        profile[n++] = {radiusTop, height};
    }
    profile[n++] = {0, height};
    Lathe(profile, n, segments);
}

void MeshBuilder::Torus(float majorRadius, float minorRadius, int segmentsAround, int segmentsTube) {
    segmentsAround = Detailed(segmentsAround, 3);
    segmentsTube = Detailed(segmentsTube, 3);
    const int first = vertexCount();
    for (int j = 0; j <= segmentsTube; ++j) {
        const float v = kTwoPi * static_cast<float>(j) / static_cast<float>(segmentsTube);
        const float cv = std::cos(v), sv = std::sin(v);
        for (int i = 0; i <= segmentsAround; ++i) {
            const float u = kTwoPi * static_cast<float>(i) / static_cast<float>(segmentsAround);
            const float cu = std::cos(u), su = std::sin(u);
            const Vector3 n{cv * cu, sv, cv * su};
            AddVertex({(majorRadius + minorRadius * cv) * cu, minorRadius * sv,
                       (majorRadius + minorRadius * cv) * su},
                      n);
        }
    }
    GridTriangles(first, segmentsAround + 1, segmentsTube + 1);
}

void MeshBuilder::Tube(const Vector3* points, const float* radii, int count, int segmentsAround,
                       int samplesPerSpan, bool caps) {
    if (count < 2) return;
    segmentsAround = Detailed(segmentsAround, 3);
    samplesPerSpan = Detailed(samplesPerSpan, 1);
    // Neighbouring spans share their control point, hence the single extra sample: 4 points with 6
    // samples per span give 19.
    const int samples = (count - 1) * samplesPerSpan + 1;
    scratch3_.resize(static_cast<size_t>(samples));
    scratchF_.resize(static_cast<size_t>(samples));
    for (int s = 0; s < samples; ++s) {
        // The last sample would start a span that does not exist, so it is held in the final one
        // with t = 1. For sample 18 of the case above, the span is 2 and t = (18 - 12) / 6 = 1.
        const int span = std::min(s / samplesPerSpan, count - 2);
        const float t = static_cast<float>(s - span * samplesPerSpan) / static_cast<float>(samplesPerSpan);
        const Vector3 p0 = points[std::max(span - 1, 0)], p1 = points[span], p2 = points[span + 1],
                      p3 = points[std::min(span + 2, count - 1)];
        scratch3_[static_cast<size_t>(s)] = CatmullRom(p0, p1, p2, p3, t);
        // Smoothstep levels the radius off at each control point, so thickness changes without a
        // kink and never leaves the range between the two radii.
        const float st = t * t * (3 - 2 * t);
        scratchF_[static_cast<size_t>(s)] = radii[span] + (radii[span + 1] - radii[span]) * st;
    }
    const int first = vertexCount();
    Vector3 normal{};
    for (int s = 0; s < samples; ++s) {
        const Vector3 prev = scratch3_[static_cast<size_t>(std::max(s - 1, 0))];
        const Vector3 next = scratch3_[static_cast<size_t>(std::min(s + 1, samples - 1))];
        Vector3 tangent = (next - prev).normalized();
        // A unit vector has a squared length of 1, so a value under 0.5 means the neighbouring
        // samples coincide and give no direction.
        if (tangent.sqrMagnitude() < 0.5f) tangent = {0, 1, 0};
        // Parallel transport keeps the rings from twisting.
        normal = s == 0 ? AnyPerpendicular(tangent)
                        : (normal - tangent * Vector3::Dot(normal, tangent)).normalized();
        if (normal.sqrMagnitude() < 0.5f) normal = AnyPerpendicular(tangent);
        const Vector3 binormal = Vector3::Cross(normal, tangent);  // rings wind outward
        const Vector3 c = scratch3_[static_cast<size_t>(s)];
        const float r = scratchF_[static_cast<size_t>(s)];
        for (int i = 0; i <= segmentsAround; ++i) {
            const float a = kTwoPi * static_cast<float>(i) / static_cast<float>(segmentsAround);
            const Vector3 dir = normal * std::cos(a) + binormal * std::sin(a);
            AddVertex(c + dir * r, dir);
        }
    }
    GridTriangles(first, segmentsAround + 1, samples);
    if (!caps) return;
    // Round ends.
    const Xform saved = xf_;
    // The caps are whole ellipsoids centred on the end samples, so their inner halves lie within
    // the tube.
    const int capRings = std::max(4, segmentsAround / 2);
    const Vector3 ends[2] = {scratch3_.front(), scratch3_.back()};
    const float endRadii[2] = {scratchF_.front(), scratchF_.back()};
    const float detail = detail_;
    detail_ = 1;  // the caps match the ring count, already detailed
    for (int e = 0; e < 2; ++e) {
        xf_ = saved.Then({ends[e], Quaternion::identity(), {1, 1, 1}});
        Ellipsoid({endRadii[e], endRadii[e], endRadii[e]}, segmentsAround, capRings);
    }
    detail_ = detail;
    xf_ = saved;
}

void MeshBuilder::RoundedBox(Vector3 size, float radius, int roundSteps) {
    const Vector3 h = size * 0.5f;
    const float r = std::clamp(radius, 1e-4f, std::min({h.x, h.y, h.z}));
    // The upper limit of 16 matches the size of values, which holds 2 * 16 + 2 lines per axis.
    const int m = std::clamp(Detailed(roundSteps, 1), 1, 16);
    const int n = 2 * m + 2;  // grid lines per axis: the rounded band at each end, nothing between
    float values[3][2 * 16 + 2];
    for (int axis = 0; axis < 3; ++axis) {
        // For side 1, radius 0.15 and m = 3, e is 0.35 and the lines fall at -0.5, -0.45, -0.4,
        // -0.35, 0.35, 0.4, 0.45 and 0.5.
        const float e = h[axis] - r;
        int idx = 0;
        for (int k = 0; k <= m; ++k)
            values[axis][idx++] = -e - r * (1.0f - static_cast<float>(k) / static_cast<float>(m));
        for (int k = 0; k <= m; ++k)
            values[axis][idx++] = e + r * static_cast<float>(k) / static_cast<float>(m);
    }
    for (int face = 0; face < 6; ++face) {
        const int fa = face / 2;
        const float sign = face % 2 ? 1.0f : -1.0f;
        // Axes u, v chosen so that v x u points along the face normal (the grid winds outward).
        int ua = (fa + 1) % 3, va = (fa + 2) % 3;
        if (sign > 0) std::swap(ua, va);
        const int first = vertexCount();
        for (int iv = 0; iv < n; ++iv)
            for (int iu = 0; iu < n; ++iu) {
                Vector3 s;
                s[fa] = sign * h[fa];
                s[ua] = values[ua][iu];
                s[va] = values[va][iv];
                Vector3 inner;
                for (int a = 0; a < 3; ++a)
                    inner[a] = std::clamp(s[a], -(h[a] - r), h[a] - r);
                // Each point of the sharp box is pulled to distance r from its nearest point on
                // the inner box. In the flat middle of a face that changes nothing; near edges and
                // corners it gives the rounding. Neighbouring faces share their border points, so
                // they meet without gaps.
                const Vector3 d = (s - inner).normalized();
                AddVertex(inner + d * r, d);
            }
        GridTriangles(first, n, n);
    }
}

void MeshBuilder::Extrude(const Vector2* given, int count, float depth) {
    if (count < 3) return;
    // Clockwise outlines are taken in reverse, so caps and sides always face out.
    float area = 0;
    for (int i = 0; i < count; ++i)
        area += given[i].x * given[(i + 1) % count].y - given[(i + 1) % count].x * given[i].y;
    scratch2_.assign(given, given + count);
    // A negative shoelace sum means clockwise. The edge normals and the ear test both rely on
    // counter-clockwise order.
    if (area < 0) std::reverse(scratch2_.begin(), scratch2_.end());
    const Vector2* outline = scratch2_.data();
    const float kSmooth = 0.766f;  // cos 40 degrees
    auto edgeNormal = [&](int i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % count];
        const Vector2 n = SegmentNormal(a, b);
        return Vector3(n.x, n.y, 0);
    };
    // Sides: one quad per edge, with per-corner normals smooth or split.
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        const Vector3 ne = edgeNormal(i);
        const Vector3 nPrev = edgeNormal((i + count - 1) % count), nNext = edgeNormal(j);
        // A square's corners have a dot product of 0 and stay hard; a regular twelve-sided outline
        // turns 30 degrees per corner, 0.866, and is smoothed. Both edges at a smooth corner reach
        // the same average, so no seam shows.
        const Vector3 na = Vector3::Dot(ne, nPrev) > kSmooth ? (ne + nPrev).normalized() : ne;
        const Vector3 nb = Vector3::Dot(ne, nNext) > kSmooth ? (ne + nNext).normalized() : ne;
        const Vector2 a = outline[i], b = outline[j];
        const int v0 = AddVertex({a.x, a.y, 0}, na), v1 = AddVertex({b.x, b.y, 0}, nb);
        const int v2 = AddVertex({a.x, a.y, depth}, na), v3 = AddVertex({b.x, b.y, depth}, nb);
        AddTriangle(v0, v1, v2);
        AddTriangle(v1, v3, v2);
    }
    // Caps: ear clipping over the outline (small outlines only; O(n^2)).
    const int firstBack = vertexCount();
    for (int i = 0; i < count; ++i)
        AddVertex({outline[i].x, outline[i].y, 0}, {0, 0, -1});
    const int firstFront = vertexCount();
    for (int i = 0; i < count; ++i)
        AddVertex({outline[i].x, outline[i].y, depth}, {0, 0, 1});
    // The ring holds outline indices, which also serve as offsets from firstBack and firstFront,
    // so one clipping pass fills both caps.
    std::vector<int>& ring = scratchI_;
    ring.resize(static_cast<size_t>(count));
    int remaining = count;
    for (int i = 0; i < count; ++i)
        ring[static_cast<size_t>(i)] = i;
    // Bounds the search, since an outline that crosses itself may offer no ear and the loop would
    // otherwise not end.
    int guard = count * count;
    int at = 0;
    while (remaining > 3 && guard-- > 0) {
        const int ia = ring[static_cast<size_t>((at + remaining - 1) % remaining)];
        const int ib = ring[static_cast<size_t>(at % remaining)];
        const int ic = ring[static_cast<size_t>((at + 1) % remaining)];
        // An ear needs a convex corner with no other remaining point in its triangle. Cutting it
        // off leaves a smaller polygon with the same winding.
        bool ear = Cross2(outline[ia], outline[ib], outline[ic]) > 0;
        for (int k = 0; ear && k < remaining; ++k) {
            const int ip = ring[static_cast<size_t>(k)];
            if (ip == ia || ip == ib || ip == ic) continue;
            if (InTriangle(outline[ip], outline[ia], outline[ib], outline[ic])) ear = false;
        }
        if (ear) {
            // The back cap swaps two corners so that it faces -z while the front faces +z.
            AddTriangle(firstBack + ia, firstBack + ic, firstBack + ib);
            AddTriangle(firstFront + ia, firstFront + ib, firstFront + ic);
            ring.erase(ring.begin() + (at % remaining));
            --remaining;
        } else {
            ++at;
        }
    }
    if (remaining == 3) {
        const int ia = ring[0], ib = ring[1], ic = ring[2];
        AddTriangle(firstBack + ia, firstBack + ic, firstBack + ib);
        AddTriangle(firstFront + ia, firstFront + ib, firstFront + ic);
    }
}

void MeshBuilder::BuildInto(Mesh& mesh) const {
    // Old contents go first and bounds come last, once the new vertices are in. The builder itself
    // is unchanged, so it can be extended and built again.
    mesh.Clear();
    mesh.SetVertices(positions_.data(), vertexCount());
    mesh.SetNormals(normals_.data(), vertexCount());
    mesh.SetColors(colors_.data(), vertexCount());
    mesh.SetTriangles(indices_.data(), indexCount());
    mesh.RecalculateBounds();
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    BuildInto(*mesh);
    return mesh;
}

uint64_t SeedFromName(const char* name) {
    uint64_t h = 1469598103934665603ull;
    for (const char* p = name; p && *p; ++p) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, so the
        // seed does not depend on the platform. A null or empty name returns the starting value.
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace af::models
