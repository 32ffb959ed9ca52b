#pragma once
// Procedural models by generator name, as a scene file's mesh renderer asks for them:
//
//   "model": {"generator": "box", "size": [2, 1, 1], "color": "#d9a066"}
//
// A generator declares its parameters (name, kind, default, optional range); a file may set any of
// them and nothing else, so a misspelt parameter is an error, not a silent default. Meshes are made
// on first use and shared: the same generator with the same parameters gives the same mesh object
// for the life of the registry (a generator must be deterministic: seeds are parameters).
//
//   models.Register("rounded_box",
//                   {{"size", ModelParam::Vector3, Json::array({1, 1, 1})},
//                    {"radius", ModelParam::Number, 0.1, 0.0f, 10.0f},
//                    {"color", ModelParam::Color, "#ffffff"}},
//                   [](const ModelParams& p) { return MakeRoundedBox(p.Vector3("size"), ...); });
//
// Built in: "box" (size, color), "sphere" (radius, segments, color), "plane" (size in x and z,
// color). Registering a name again replaces the generator (content's kit replaces the built-ins).
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"
#include "platform/mesh/mesh.h"

namespace af::scenefile {

class ReadContext;
using Json = json::Json;

struct ModelParam {
    enum Kind {
        Number,
        Integer,
        Bool,
        String,
        Vector2,
        Vector3,
        Color,
        NumberList,
        Vector2List,
        Vector3List
    };
    std::string name;
    Kind kind = Number;
    Json defaultValue;  // used when the file leaves the parameter out; must be of the kind
    float min = -std::numeric_limits<float>::infinity();  // Number and Integer, inclusive
    float max = std::numeric_limits<float>::infinity();
};

// A generator's parameters after checking: every declared parameter has a value of its kind.
class ModelParams {
public:
    explicit ModelParams(Json values) : values_(std::move(values)) {}
    float Number(std::string_view name) const;
    int Integer(std::string_view name) const;
    bool Bool(std::string_view name) const;
    std::string String(std::string_view name) const;
    af::Vector2 Vector2(std::string_view name) const;
    af::Vector3 Vector3(std::string_view name) const;
    af::Color Color(std::string_view name) const;
    std::vector<float> NumberList(std::string_view name) const;
    std::vector<af::Vector2> Vector2List(std::string_view name) const;
    std::vector<af::Vector3> Vector3List(std::string_view name) const;
    const Json& values() const { return values_; }

private:
    const Json& At(std::string_view name) const;
    Json values_;
};

using ModelBuild = std::function<std::shared_ptr<Mesh>(const ModelParams&)>;

// A checked request for one model: the generator and its full parameter set.
struct ModelRequest {
    std::string generator;
    Json params;      // every declared parameter
    std::string key;  // generator + canonical parameters: equal keys share one mesh
};

class ModelRegistry {
public:
    ModelRegistry();  // with the built-in generators

    void Register(std::string generator, std::vector<ModelParam> params, ModelBuild build);
    bool Contains(std::string_view generator) const;
    std::vector<std::string> Names() const;

    // Checks a model object ({"generator": ..., params}) at the context's path; errors go to the
    // context. Nothing is generated here.
    std::optional<ModelRequest> Read(const Json& decl, ReadContext& ctx) const;
    // The mesh for a checked request, made on first use (null only if the generator gave none).
    std::shared_ptr<Mesh> Generate(const ModelRequest& request);
    // A model by generator and parameters in code (defaults for the rest); null and a log line when
    // the generator is unknown or a parameter is wrong.
    std::shared_ptr<Mesh> Generate(std::string_view generator, const Json& params = Json::object());

    size_t cachedMeshes() const { return cache_.size(); }

private:
    struct Generator {
        std::vector<ModelParam> params;
        ModelBuild build;
    };
    std::map<std::string, Generator, std::less<>> generators_;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache_;
};

// The built-in shapes, also usable from code. Flat-shaded, with normals and the colour in every vertex.
std::shared_ptr<Mesh> MakeBoxMesh(Vector3 size, Color color);
std::shared_ptr<Mesh> MakeSphereMesh(float radius, int segments, Color color);
std::shared_ptr<Mesh> MakePlaneMesh(Vector2 size, Color color);

}  // namespace af::scenefile
