/*
 * Nine named mesh generators are registered, each with a parameter list and a callback. A callback
 * reads its parameters, prepares a builder with the shared colour and surface settings, adds one
 * shape and returns the built mesh. Generators that take point lists check the lengths first and
 * return null after logging when a list can't form the shape. The surface data lives in the
 * callback and the builder points to it, so it has to last until Build has run.
 */
#include "content/models/scene_generators.h"

#include <vector>

#include "content/models/mesh_builder.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scenefile/model_registry.h"

namespace af::models {
namespace {

using scenefile::Json;
using scenefile::ModelParam;
using scenefile::ModelParams;

// The parameters every kit generator takes besides its own.
std::vector<ModelParam> With(std::vector<ModelParam> own) {
    // Shared parameters are appended after the generator's own. An entry holds a name, a kind and
    // a default, followed for numbers by the lower and upper end of the range.
    own.push_back({"color", ModelParam::Color, "#ffffff"});
    own.push_back({"roughness", ModelParam::Number, 0.0, 0.0f, 1.0f});
    own.push_back({"roughnessScale", ModelParam::Number, 4.0, 0.01f, 100.0f});
    // The range runs from zero to the largest signed 32-bit integer, so a seed within it keeps its
    // value when Start casts it to an unsigned type.
    own.push_back({"seed", ModelParam::Integer, 1, 0.0f, 2147483647.0f});
    return own;
}

// A builder with the shared parameters applied; `lumps` must outlive the building.
MeshBuilder Start(const ModelParams& p, Lumps& lumps) {
    MeshBuilder b;
    b.SetColor(p.Color("color"));
    // With roughness at zero no lumps are made, and the seed and roughnessScale have no effect.
    if (p.Number("roughness") > 0) {
        // A new generator is seeded from the parameter for this one mesh, so its bumps don't
        // depend on which models were built before it.
        Random rng(static_cast<uint64_t>(p.Integer("seed")));
        lumps = Lumps::Make(rng, p.Number("roughness"), p.Number("roughnessScale"));
        // The pointer refers to the caller's object, not to a local one, so it is still valid
        // after the builder is returned.
        b.SetLumps(&lumps);
    }
    return b;
}

// Returning the null mesh from here lets a callback log and leave in one statement.
std::shared_ptr<Mesh> Refuse(const char* generator, const char* why) {
    log::Get("models")->error("{}: {}; no mesh made", generator, why);
    return nullptr;
}

}  // namespace

// The callbacks capture nothing, so they hold no reference to anything in this function and can
// run long after it has returned.
void RegisterSceneGenerators(scenefile::ModelRegistry& models) {
    models.Register("rounded_box",
                    With({{"size", ModelParam::Vector3, Json::array({1, 1, 1})},
                          {"radius", ModelParam::Number, 0.1, 0.0f, 100.0f},
                          {"steps", ModelParam::Integer, 3, 1.0f, 16.0f}}),
                    [](const ModelParams& p) {
                        // The lumps are declared before the builder so that they are destroyed
                        // after it. The other callbacks keep the same order.
                        Lumps l;
                        MeshBuilder b = Start(p, l);
                        b.RoundedBox(p.Vector3("size"), p.Number("radius"), p.Integer("steps"));
                        return b.Build();
                    });
    // The default radii of 0.5 on all three axes give a sphere one unit across. The ranges start
    // at three segments and two rings, about the least that can enclose a volume.
    models.Register("ellipsoid",
                    With({{"radii", ModelParam::Vector3, Json::array({0.5, 0.5, 0.5})},
                          {"segments", ModelParam::Integer, 18, 3.0f, 128.0f},
                          {"rings", ModelParam::Integer, 12, 2.0f, 128.0f}}),
                    [](const ModelParams& p) {
                        Lumps l;
                        MeshBuilder b = Start(p, l);
                        b.Ellipsoid(p.Vector3("radii"), p.Integer("segments"), p.Integer("rings"));
                        return b.Build();
                    });
    // The radius range starts at 0.001 and not at zero, unlike the cylinder's, so a capsule within
    // it keeps some thickness.
    models.Register("capsule",
                    With({{"from", ModelParam::Vector3, Json::array({0, 0, 0})},
                          {"to", ModelParam::Vector3, Json::array({0, 1, 0})},
                          {"radius", ModelParam::Number, 0.25, 0.001f, 100.0f},
                          {"segments", ModelParam::Integer, 14, 3.0f, 64.0f}}),
                    [](const ModelParams& p) {
                        Lumps l;
                        MeshBuilder b = Start(p, l);
                        b.Capsule(p.Vector3("from"), p.Vector3("to"), p.Number("radius"),
                                  p.Integer("segments"));
                        return b.Build();
                    });
    models.Register(
        "cylinder",
        With({{"height", ModelParam::Number, 1.0, 0.0f, 1000.0f},
              {"radius", ModelParam::Number, 0.5, 0.0f, 1000.0f},
              {"radiusTop", ModelParam::Number, -1.0, -1.0f, 1000.0f},
              {"segments", ModelParam::Integer, 24, 3.0f, 128.0f},
              {"bevel", ModelParam::Number, 0.0, 0.0f, 100.0f}}),
        [](const ModelParams& p) {
            Lumps l;
            MeshBuilder b = Start(p, l);
            // Any negative radiusTop means the same radius as the bottom, while zero is a real
            // value. With radius 0.5, a radiusTop of -1 gives a straight cylinder 0.5 wide at both
            // ends, and 0 gives a point.
            const float top = p.Number("radiusTop") < 0 ? p.Number("radius") : p.Number("radiusTop");
            b.Cylinder(p.Number("height"), p.Number("radius"), top, p.Integer("segments"), p.Number("bevel"));
            return b.Build();
        });
    models.Register("cone",
                    With({{"height", ModelParam::Number, 1.0, 0.0f, 1000.0f},
                          {"radius", ModelParam::Number, 0.5, 0.0f, 1000.0f},
                          {"segments", ModelParam::Integer, 24, 3.0f, 128.0f}}),
                    [](const ModelParams& p) {
                        Lumps l;
                        MeshBuilder b = Start(p, l);
                        // A cone is a cylinder with a top radius of zero. No bevel parameter is
                        // offered, so the builder's own default applies.
                        b.Cylinder(p.Number("height"), p.Number("radius"), 0, p.Integer("segments"));
                        return b.Build();
                    });
    // The default ring reaches 0.6 from its centre, 0.5 plus 0.1, and leaves a hole of radius 0.4.
    models.Register("torus",
                    With({{"majorRadius", ModelParam::Number, 0.5, 0.0f, 1000.0f},
                          {"minorRadius", ModelParam::Number, 0.1, 0.0f, 1000.0f},
                          {"segmentsAround", ModelParam::Integer, 28, 3.0f, 128.0f},
                          {"segmentsTube", ModelParam::Integer, 12, 3.0f, 128.0f}}),
                    [](const ModelParams& p) {
                        Lumps l;
                        MeshBuilder b = Start(p, l);
                        b.Torus(p.Number("majorRadius"), p.Number("minorRadius"), p.Integer("segmentsAround"),
                                p.Integer("segmentsTube"));
                        return b.Build();
                    });
    // The default profile is a straight line at radius 0.5 from height 0 to height 1.
    models.Register("lathe",
                    With({{"profile", ModelParam::Vector2List,
                           Json::array({Json::array({0.5, 0}), Json::array({0.5, 1})})},
                          {"segments", ModelParam::Integer, 24, 3.0f, 128.0f}}),
                    [](const ModelParams& p) -> std::shared_ptr<Mesh> {
                        const std::vector<Vector2> profile = p.Vector2List("profile");
                        // One point spans no surface. Testing before the builder is made also
                        // means an empty list never reaches Lathe, which takes a bare pointer and
                        // a count.
                        if (profile.size() < 2) return Refuse("lathe", "a profile needs at least two points");
                        Lumps l;
                        MeshBuilder b = Start(p, l);
                        b.Lathe(profile.data(), static_cast<int>(profile.size()), p.Integer("segments"));
                        return b.Build();
                    });
    models.Register("tube",
                    With({{"points", ModelParam::Vector3List,
                           Json::array({Json::array({0, 0, 0}), Json::array({0, 1, 0})})},
                          {"radii", ModelParam::NumberList, Json::array({0.1})},
                          {"segmentsAround", ModelParam::Integer, 10, 3.0f, 64.0f},
                          {"samplesPerSpan", ModelParam::Integer, 6, 1.0f, 64.0f},
                          {"caps", ModelParam::Bool, true}}),
                    [](const ModelParams& p) -> std::shared_ptr<Mesh> {
                        const std::vector<Vector3> points = p.Vector3List("points");
                        std::vector<float> radii = p.NumberList("radii");
                        if (points.size() < 2) return Refuse("tube", "a tube needs at least two points");
                        if (radii.size() == 1) radii.assign(points.size(), radii[0]);
                        // Tube receives both arrays with a single count, so their lengths have to
                        // agree. For three points, two radii are refused, and so is an empty list.
                        if (radii.size() != points.size())
                            return Refuse("tube", "radii must be one number or one per point");
                        Lumps l;
                        MeshBuilder b = Start(p, l);
                        b.Tube(points.data(), radii.data(), static_cast<int>(points.size()),
                               p.Integer("segmentsAround"), p.Integer("samplesPerSpan"), p.Bool("caps"));
                        return b.Build();
                    });
    // The default outline is a unit square around the origin, listed counter-clockwise, so with
    // the default depth of 1 the result is a unit cube.
    models.Register("extrusion",
                    With({{"outline", ModelParam::Vector2List,
                           Json::array({Json::array({-0.5, -0.5}), Json::array({0.5, -0.5}),
                                        Json::array({0.5, 0.5}), Json::array({-0.5, 0.5})})},
                          {"depth", ModelParam::Number, 1.0, 0.0f, 1000.0f}}),
                    [](const ModelParams& p) -> std::shared_ptr<Mesh> {
                        const std::vector<Vector2> outline = p.Vector2List("outline");
                        // Two points enclose no area. Only the count is tested, so the winding
                        // order is left to whoever writes the layout.
                        if (outline.size() < 3)
                            return Refuse("extrusion", "an outline needs at least three points");
                        Lumps l;
                        MeshBuilder b = Start(p, l);
                        b.Extrude(outline.data(), static_cast<int>(outline.size()), p.Number("depth"));
                        return b.Build();
                    });
}

}  // namespace af::models
