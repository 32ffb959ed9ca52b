// The primitives are closed, outward-wound and smooth: each closed one encloses the volume its
// formula gives (divergence theorem over its triangles), every triangle winds the way its vertex
// normals point, and the normals are unit length.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/models/mesh_builder.h"
#include "platform/random/random.h"

namespace {

using af::Vector2;
using af::Vector3;
using af::models::Lumps;
using af::models::MeshBuilder;
using af::models::Xform;

constexpr float kPi = 3.14159265358979f;

// Sums the signed volumes of the tetrahedra that each triangle forms with the origin, a · (b × c)
// / 6. On a closed surface the parts outside the solid cancel, so the origin may lie anywhere,
// even outside it. Inward winding turns the sum negative, so it fails against a positive expected
// volume. The triangle indices come from the built mesh but look up the builder's own positions,
// so both must keep the same vertex order.
double EnclosedVolume(const MeshBuilder& b) {
    const auto& p = b.positions();
    const auto mesh = b.Build();
    const auto& tri = mesh->triangles();
    double v = 0;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const Vector3 a = p[static_cast<size_t>(tri[i])], c1 = p[static_cast<size_t>(tri[i + 1])],
                      c2 = p[static_cast<size_t>(tri[i + 2])];
        v += Vector3::Dot(a, Vector3::Cross(c1, c2)) / 6.0;
    }
    return v;
}

// Share of non-degenerate triangles whose winding disagrees with their vertex normals.
double MiswoundShare(const MeshBuilder& b) {
    const auto mesh = b.Build();
    const auto& p = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& tri = mesh->triangles();
    int bad = 0, counted = 0;
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const size_t ia = static_cast<size_t>(tri[i]), ib = static_cast<size_t>(tri[i + 1]),
                     ic = static_cast<size_t>(tri[i + 2]);
        // The cross product is left unnormalised: its direction gives the winding and its length
        // is twice the triangle's area.
        const Vector3 face = Vector3::Cross(p[ib] - p[ia], p[ic] - p[ia]);
        // Triangles collapsed to a point or a line have no usable direction; the limit on the
        // squared length drops those with an area below about 5e-8.
        if (face.sqrMagnitude() < 1e-14f) continue;
        ++counted;
        // Only the sign matters, so the three normals are summed without averaging; a face exactly
        // at right angles to them counts as bad.
        if (Vector3::Dot(face, n[ia] + n[ib] + n[ic]) <= 0) ++bad;
    }
    // With nothing to count the share is 1.0, so an empty or fully collapsed mesh fails the
    // callers' upper limit instead of passing.
    return counted ? static_cast<double>(bad) / counted : 1.0;
}

struct Case {
    std::string name;
    std::function<void(MeshBuilder&)> build;
    double volume;  // < 0: not a closed solid (overlapping pieces)
};

TEST(MeshBuilder, PrimitivesEncloseTheirVolumeAndWindOutward) {
    // Read as radius and height, this is a cylinder of radius 0.5 and height 1, hence pi * 0.25;
    // the repeated points add no volume.
    const Vector2 vase[] = {{0, 0}, {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0.5f, 1}, {0, 1}};
    const Vector2 square[] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    // A 2 by 2 square less a 1 by 1 corner: area 3, and 3.0 of volume at depth 1.
    const Vector2 lShape[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Vector3 bend[] = {{0, 0, 0}, {0.5f, 1, 0}, {0, 2, 0.5f}};
    const float bendRadii[] = {0.2f, 0.15f, 0.1f};
    const Case cases[] = {
        {"ellipsoid",
         [](MeshBuilder& b) {
             b.Ellipsoid({1, 0.5f, 0.8f}, 48, 32);
         },
         4.0 / 3 * kPi * 1 * 0.5 * 0.8},
        {"capsule",
         [](MeshBuilder& b) {
             b.Capsule({0, 0, 0}, {1, 1, 0}, 0.3f, 40);
         },
         kPi * 0.09 * std::sqrt(2.0) + 4.0 / 3 * kPi * 0.027},
        {"rounded box",
         [](MeshBuilder& b) {
             b.RoundedBox({2, 1, 1}, 0.0001f);
         },
         2.0},
        {"rounded box, round edges",
         [](MeshBuilder& b) {
             // A radius of half the side leaves no flat faces, so the box becomes a sphere of
             // radius 0.5, whose cube is 0.125.
             b.RoundedBox({1, 1, 1}, 0.5f, 12);
         },
         4.0 / 3 * kPi * 0.125},
        {"cylinder", [](MeshBuilder& b) { b.Cylinder(2, 0.5f, 0.5f, 64); }, kPi * 0.25 * 2},
        {"cone", [](MeshBuilder& b) { b.Cylinder(1, 1, 0, 64); }, kPi / 3},
        {"torus", [](MeshBuilder& b) { b.Torus(1, 0.25f, 64, 32); }, 2 * kPi * kPi * 1 * 0.0625},
        {"lathe", [&](MeshBuilder& b) { b.Lathe(vase, 6, 64); }, kPi * 0.25},
        {"extrusion", [&](MeshBuilder& b) { b.Extrude(square, 4, 3); }, 6.0},
        {"extrusion, concave", [&](MeshBuilder& b) { b.Extrude(lShape, 6, 1); }, 3.0},
        {"extrusion, clockwise",
         [&](MeshBuilder& b) {
             // The same rectangle listed the other way round must still give +6.0, not -6.0.
             const Vector2 cw[] = {{0, 0}, {0, 1}, {2, 1}, {2, 0}};
             b.Extrude(cw, 4, 3);
         },
         6.0},
        {"placed and scaled",
         [](MeshBuilder& b) {
             // Moving and turning keep the volume; doubling x alone doubles that of the unit
             // sphere.
             b.SetTransform(Xform::At({3, -2, 1}, {30, 45, 10}, {2, 1, 1}));
             b.Ellipsoid({1, 1, 1}, 48, 32);
         },
         4.0 / 3 * kPi * 2},
        {"tube", [&](MeshBuilder& b) { b.Tube(bend, bendRadii, 3); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.build(b);
        ASSERT_GT(b.vertexCount(), 0);
        EXPECT_LT(MiswoundShare(b), 0.005);
        if (c.volume > 0) {
            // Flat facets cut inside a curved surface, so 2% is allowed; a regular 64-gon, for
            // instance, covers about 0.16% less than its circle.
            EXPECT_NEAR(EnclosedVolume(b), c.volume, 0.02 * c.volume);
        }
        const auto mesh = b.Build();
        for (const Vector3& n : mesh->normals())
            ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f);
    }
}

TEST(MeshBuilder, LumpsStayWithinTheirAmplitudeAndKeepTheShadingOutward) {
    af::Random rng(7);
    const Lumps lumps = Lumps::Make(rng, 0.05f, 4);
    MeshBuilder b;
    // The builder is handed a pointer, so the lumps are kept in scope for the whole test.
    b.SetLumps(&lumps);
    b.Ellipsoid({1, 1, 1}, 40, 28);
    // On a unit sphere at the origin, a point's distance from 1 is its displacement; the extra
    // 1e-4 absorbs float rounding.
    for (const Vector3& p : b.positions())
        ASSERT_NEAR(p.magnitude(), 1.0f, 0.05f + 1e-4f);
    EXPECT_LT(MiswoundShare(b), 0.005);
    // Not a no-op: the surface does move.
    float spread = 0;
    for (const Vector3& p : b.positions())
        spread = std::max(spread, std::fabs(p.magnitude() - 1.0f));
    EXPECT_GT(spread, 0.02f);
}

}  // namespace
