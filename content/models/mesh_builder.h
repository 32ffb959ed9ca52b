#pragma once
// Procedural mesh building for the game's models: smooth-shaded primitives with vertex colours,
// appended into one flat vertex/index buffer and turned into an af::Mesh at the end.
//
//   MeshBuilder b;
//   b.Reserve(4000, 20000);
//   b.SetColor(Color::FromRGB24(0xC69C6D));
//   b.SetTransform(Xform::At({0, 0.5f, 0}, {0, 45, 0}));
//   b.RoundedBox({1, 1, 1}, 0.15f);
//   b.SetLumps(&lumps);                      // optional: seeded lumpy surface for everything after
//   b.Ellipsoid({0.5f, 0.2f, 0.5f});
//   std::shared_ptr<Mesh> mesh = b.Build();
//
// Every primitive is built around its own origin in its own frame and then placed by the current
// transform. Normals are analytic (or averaged across a smooth profile), so seams and poles shade
// without creases; hard edges (cylinder caps, box-less extrusion corners) get split vertices on
// purpose. The surface lumps displace along the normal by a field of the placed position, so two
// primitives that touch stay touching and the shading follows the bumps. Vertex colours darken in
// the lumps' hollows, a cheap ambient-occlusion look.
//
// Storage is three flat arrays reused across Clear(); the inner loops only write into them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
#include "platform/mesh/mesh.h"

namespace af {
class Random;
}

namespace af::models {

// Where a primitive goes: scale, then rotation, then translation.
struct Xform {
    Vector3 position{};
    Quaternion rotation = Quaternion::identity();
    Vector3 scale{1, 1, 1};

    static Xform At(Vector3 position, Vector3 eulerDegrees = {}, Vector3 scale = {1, 1, 1}) {
        return {position, Quaternion::Euler(eulerDegrees), scale};
    }
    Vector3 Point(Vector3 p) const { return position + rotation * Vector3::Scale(p, scale); }
    // Normals transform by the inverse scale.
    Vector3 Normal(Vector3 n) const {
        return (rotation * Vector3(n.x / scale.x, n.y / scale.y, n.z / scale.z)).normalized();
    }
    // This transform applied after `inner` (inner's scale must be uniform to stay exact).
    Xform Then(const Xform& inner) const {
        return {Point(inner.position), rotation * inner.rotation, Vector3::Scale(scale, inner.scale)};
    }
};

// A rough surface: the sum of a few seeded plane waves, d(p) = amplitude * sum a_i sin(k_i.p + phase_i)
// with sum a_i = 1, so |d| <= amplitude. Its gradient bends the normal to match.
struct Lumps {
    static constexpr int kWaves = 6;
    float amplitude = 0;  // world units; 0: smooth
    Vector3 k[kWaves]{};
    float phase[kWaves]{};
    float weight[kWaves]{};

    // Waves of about `frequency` cycles per unit in random directions.
    static Lumps Make(Random& random, float amplitude, float frequency);
    // Displacement at p and its gradient.
    float Sample(Vector3 p, Vector3& gradient) const;
};

class MeshBuilder {
public:
    void Reserve(int vertices, int indices);
    // Empties the buffers (keeps their storage) and resets colour, transform, lumps and detail.
    void Clear();

    void SetColor(Color c) { color_ = c; }
    Color color() const { return color_; }
    void SetTransform(const Xform& xf) { xf_ = xf; }
    const Xform& transform() const { return xf_; }
    // Null: smooth. The Lumps must outlive the calls that use it.
    void SetLumps(const Lumps* lumps) { lumps_ = lumps; }
    // Scales the segment, ring and sample counts of the primitives after it (1: as asked; 0.5: about a
    // quarter of the vertices, for a model's far-away stand-in). Never below a closed shape's minimum.
    void SetDetail(float detail) { detail_ = detail; }

    // --- primitives (local frame: y up; all sizes in model units) ---
    // Ellipsoid around the origin with radii (x, y, z).
    void Ellipsoid(Vector3 radii, int segments = 18, int rings = 12);
    // Capsule between points a and b (local frame) of the given radius.
    void Capsule(Vector3 a, Vector3 b, float radius, int segments = 14);
    // Box of `size` around the origin with edges rounded by `radius` (clamped to half the smallest side).
    void RoundedBox(Vector3 size, float radius, int roundSteps = 3);
    // Cylinder (or cone / frustum) standing on the origin, height along y, edges rounded by `bevel`.
    void Cylinder(float height, float radiusBottom, float radiusTop, int segments = 24, float bevel = 0);
    // Torus in the xz plane around the origin.
    void Torus(float majorRadius, float minorRadius, int segmentsAround = 28, int segmentsTube = 12);
    // Surface of revolution about y of a profile of (radius, height) points, bottom to top. A point
    // repeated twice is a crease (hard edge); a radius of 0 closes the surface at that end.
    void Lathe(const Vector2* profile, int count, int segments = 24);
    // A tube through `count` control points (Catmull-Rom), its radius interpolated between the
    // control radii, ends closed with round caps unless `caps` is false (ends buried in other shapes).
    void Tube(const Vector3* points, const float* radii, int count, int segmentsAround = 10,
              int samplesPerSpan = 6, bool caps = true);
    // A simple polygon outline in the xy plane (either winding) extruded from z = 0 to z = depth;
    // corners sharper than about 40 degrees shade hard, the rest smooth.
    void Extrude(const Vector2* outline, int count, float depth);

    // --- raw access for custom surfaces ---
    // Appends a vertex already in the local frame of the current transform.
    int AddVertex(Vector3 localPos, Vector3 localNormal);
    void AddTriangle(int a, int b, int c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // Triangles of a nu x nv vertex grid starting at `first` (row-major, u fastest).
    void GridTriangles(int first, int nu, int nv);

    int vertexCount() const { return static_cast<int>(positions_.size()); }
    int indexCount() const { return static_cast<int>(indices_.size()); }
    const std::vector<Vector3>& positions() const { return positions_; }

    // A new mesh with the contents (bounds set).
    std::shared_ptr<Mesh> Build() const;
    // Fills an existing mesh (reusing its storage).
    void BuildInto(Mesh& mesh) const;

private:
    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<int> indices_;
    std::vector<Vector2> scratch2_;  // profile and outline work space
    std::vector<Vector3> scratch3_;  // tube samples
    std::vector<float> scratchF_;
    std::vector<int> scratchI_;  // outline ring while clipping ears
    Color color_ = Color::white();
    Xform xf_;
    const Lumps* lumps_ = nullptr;
    float detail_ = 1;

    int Detailed(int count, int minimum) const;
};

// FNV-1a of a name: a model's seed comes from the name it is registered under, so a model is the
// same on every run and no two models share a seed by accident.
uint64_t SeedFromName(const char* name);

}  // namespace af::models
