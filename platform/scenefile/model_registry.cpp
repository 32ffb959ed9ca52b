/*
 * Keeps mesh generators by name, checks requests for them and caches the meshes they make.
 * Register stores a generator with its defaults in canonical form; Read checks a declaration,
 * fills in the defaults and builds the key; Generate looks up the key and runs the generator only
 * on a miss. Generators get their values through ModelParams, which decodes the checked JSON
 * again. The box, sphere and plane are built through a shared collector of vertices and indices.
 */
#include "platform/scenefile/model_registry.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/scenefile/read_context.h"
#include "platform/scenefile/values.h"

namespace af::scenefile {
namespace {

Json FloatJson(float v) {
    return json::FloatForJson(v);
}

Json VectorJson(const float* v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i)
        a.push_back(FloatJson(v[i]));
    return a;
}

// Reads `j` as a parameter of `kind` and gives its canonical form (so 1 and 1.0 make the same key).
bool Canonical(const ModelParam& p, const Json& j, Json& out, std::string& error) {
    auto ranged = [&](float v) {
        if (v < p.min || v > p.max) {
            error = "value " + json::FormatFloat(v) + " outside " + json::FormatFloat(p.min) + " .. " +
                    json::FormatFloat(p.max);
            return false;
        }
        return true;
    };
    switch (p.kind) {
        case ModelParam::Number: {
            float v = 0;
            if (!ReadValue(j, v, error) || !ranged(v)) return false;
            out = FloatJson(v);
            return true;
        }
        case ModelParam::Integer: {
            int v = 0;
            if (!ReadValue(j, v, error) || !ranged(static_cast<float>(v))) return false;
            out = v;
            return true;
        }
        case ModelParam::Bool: {
            bool v = false;
            if (!ReadValue(j, v, error)) return false;
            out = v;
            return true;
        }
        case ModelParam::String: {
            std::string v;
            if (!ReadValue(j, v, error)) return false;
            out = v;
            return true;
        }
        case ModelParam::Vector2: {
            Vector2 v;
            if (!ReadValue(j, v, error)) return false;
            out = VectorJson(&v.x, 2);
            return true;
        }
        case ModelParam::Vector3: {
            af::Vector3 v;
            if (!ReadValue(j, v, error)) return false;
            out = VectorJson(&v.x, 3);
            return true;
        }
        case ModelParam::Color: {
            af::Color v;
            if (!ReadValue(j, v, error)) return false;
            // A colour is stored as four numbers starting at r, which relies on the members being
            // consecutive floats. A default such as "#ffffff" is therefore no longer a string in
            // the key.
            out = VectorJson(&v.r, 4);
            return true;
        }
        case ModelParam::NumberList: {
            std::vector<float> v;
            if (!ReadValue(j, v, error)) return false;
            out = VectorJson(v.data(), static_cast<int>(v.size()));
            return true;
        }
        case ModelParam::Vector2List: {
            std::vector<af::Vector2> v;
            if (!ReadValue(j, v, error)) return false;
            out = Json::array();
            for (auto& e : v)
                out.push_back(VectorJson(&e.x, 2));
            return true;
        }
        case ModelParam::Vector3List: {
            std::vector<af::Vector3> v;
            if (!ReadValue(j, v, error)) return false;
            out = Json::array();
            for (auto& e : v)
                out.push_back(VectorJson(&e.x, 3));
            return true;
        }
    }
    return false;
}

// Decodes a stored value with the same ReadValue that checked it, so whatever Canonical writes for
// a kind must be readable as that kind. The error text is dropped, since Read has already reported
// bad values.
template <class T>
T Get(const Json& j) {
    T v{};
    std::string ignored;
    ReadValue(j, v, ignored);
    return v;
}

}  // namespace

// ---- ModelParams ----

const Json& ModelParams::At(std::string_view name) const {
    // Static, because the returned reference has to outlive the call. A name that was not declared
    // yields this JSON null.
    static const Json kNull;
    auto it = values_.find(name);
    return it == values_.end() ? kNull : *it;
}
float ModelParams::Number(std::string_view n) const {
    return Get<float>(At(n));
}
int ModelParams::Integer(std::string_view n) const {
    return Get<int>(At(n));
}
bool ModelParams::Bool(std::string_view n) const {
    return Get<bool>(At(n));
}
std::string ModelParams::String(std::string_view n) const {
    return Get<std::string>(At(n));
}
af::Vector2 ModelParams::Vector2(std::string_view n) const {
    return Get<af::Vector2>(At(n));
}
af::Vector3 ModelParams::Vector3(std::string_view n) const {
    return Get<af::Vector3>(At(n));
}
af::Color ModelParams::Color(std::string_view n) const {
    return Get<af::Color>(At(n));
}
std::vector<float> ModelParams::NumberList(std::string_view n) const {
    return Get<std::vector<float>>(At(n));
}
std::vector<af::Vector2> ModelParams::Vector2List(std::string_view n) const {
    return Get<std::vector<af::Vector2>>(At(n));
}
std::vector<af::Vector3> ModelParams::Vector3List(std::string_view n) const {
    return Get<std::vector<af::Vector3>>(At(n));
}

// ---- ModelRegistry ----

ModelRegistry::ModelRegistry() {
    Register("box",
             {{"size", ModelParam::Vector3, Json::array({1, 1, 1}), 0.0f},
              {"color", ModelParam::Color, "#ffffff"}},
             [](const ModelParams& p) { return MakeBoxMesh(p.Vector3("size"), p.Color("color")); });
    Register("sphere",
             {{"radius", ModelParam::Number, 0.5, 0.0f},
              {"segments", ModelParam::Integer, 16, 3.0f, 128.0f},
              {"color", ModelParam::Color, "#ffffff"}},
             [](const ModelParams& p) {
                 return MakeSphereMesh(p.Number("radius"), p.Integer("segments"), p.Color("color"));
             });
    Register("plane",
             {{"size", ModelParam::Vector2, Json::array({10, 10})}, {"color", ModelParam::Color, "#ffffff"}},
             [](const ModelParams& p) { return MakePlaneMesh(p.Vector2("size"), p.Color("color")); });
}

// Defaults are made canonical here so that Read can copy them straight into a request: a box
// without "size" and one with "size": [1, 1, 1] then get the same key. A bad default is only
// logged, and the generator is registered all the same.
void ModelRegistry::Register(std::string generator, std::vector<ModelParam> params, ModelBuild build) {
    for (auto& p : params) {
        Json canonical;
        std::string error;
        if (!Canonical(p, p.defaultValue, canonical, error))
            log::Get("scenefile")
                ->error("model generator '{}': default of '{}' is wrong: {}", generator, p.name, error);
        else
            p.defaultValue = std::move(canonical);
    }
    // Meshes of a replaced generator are stale.
    std::string prefix = generator + "(";
    // The prefix ends with the bracket that Read puts in its keys, so replacing "box" drops
    // "box({...})" but not "boxes({...})". Meshes already handed out live on through their shared
    // pointers.
    std::erase_if(cache_, [&](auto& e) { return e.first.starts_with(prefix); });
    generators_[std::move(generator)] = Generator{std::move(params), std::move(build)};
}

bool ModelRegistry::Contains(std::string_view generator) const {
    return generators_.find(generator) != generators_.end();
}

std::vector<std::string> ModelRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : generators_)
        out.push_back(n);
    return out;
}

// A missing or unknown generator ends the read at once, since there are no parameters to check
// against. After that, unknown keys and then bad values are all reported before nullopt is
// returned.
std::optional<ModelRequest> ModelRegistry::Read(const Json& decl, ReadContext& ctx) const {
    if (!decl.is_object()) {
        ctx.Error(std::string("expected a model {\"generator\": ...}, found ") + TypeName(decl));
        return std::nullopt;
    }
    auto g = decl.find("generator");
    if (g == decl.end() || !g->is_string()) {
        ctx.Error("a model needs \"generator\": the name of a model generator");
        return std::nullopt;
    }
    const std::string& name = g->get_ref<const std::string&>();
    auto it = generators_.find(name);
    if (it == generators_.end()) {
        ctx.ErrorAt("generator", "unknown model generator \"" + name + "\"");
        return std::nullopt;
    }
    const Generator& gen = it->second;
    size_t before = ctx.errorCount();
    for (auto& [key, value] : decl.items()) {
        if (key == "generator") continue;
        bool known = false;
        for (auto& p : gen.params)
            known = known || p.name == key;
        if (!known) ctx.ErrorAt(key, "unknown parameter \"" + key + "\" of model generator \"" + name + "\"");
    }
    ModelRequest req;
    req.generator = name;
    req.params = Json::object();
    // Walks the declared parameters, not the file's members, so the key does not depend on the
    // order in which the file lists them.
    for (auto& p : gen.params) {
        auto v = decl.find(p.name);
        if (v == decl.end()) {
            req.params[p.name] = p.defaultValue;
            continue;
        }
        Json canonical;
        std::string error;
        if (Canonical(p, *v, canonical, error))
            req.params[p.name] = std::move(canonical);
        else
            ctx.ErrorAt(p.name, error);
    }
    if (ctx.errorCount() != before) return std::nullopt;
    // Generate finds a cached mesh by this string alone, so anything that alters the mesh has to
    // be in the parameters.
    req.key = name + "(" + req.params.dump() + ")";
    return req;
}

// A hit returns before the generator is even looked up. An unknown generator gives null without a
// log line; a build that returns null is logged but not cached, so the next request runs it again.
std::shared_ptr<Mesh> ModelRegistry::Generate(const ModelRequest& request) {
    if (auto it = cache_.find(request.key); it != cache_.end()) return it->second;
    auto g = generators_.find(request.generator);
    if (g == generators_.end()) return nullptr;
    std::shared_ptr<Mesh> mesh = g->second.build(ModelParams(request.params));
    if (!mesh) {
        log::Get("scenefile")->error("model generator '{}' made no mesh", request.generator);
        return nullptr;
    }
    cache_.emplace(request.key, mesh);
    return mesh;
}

std::shared_ptr<Mesh> ModelRegistry::Generate(std::string_view generator, const Json& params) {
    // Works on a copy, in which "generator" replaces any member of that name. Anything but an
    // object counts as no parameters, so the defaults apply.
    Json decl = params.is_object() ? params : Json::object();
    decl["generator"] = std::string(generator);
    // A throw-away context: code asking for a model gets its errors as log lines.
    std::optional<ModelRequest> req;
    std::vector<SceneFileError> errors;
    {
        // A null world is enough here, because Read uses the context only to report errors and
        // count them.
        ReadContext ctx(nullptr, "model", *this);
        req = Read(decl, ctx);
        errors = ctx.TakeErrors();
    }
    for (auto& e : errors)
        log::Get("scenefile")->error("{}", e.Text());
    return req ? Generate(*req) : nullptr;
}

// ---- built-in shapes ----

namespace {

// Positions, normals and colors hold one entry per vertex. Finish takes the vertex count from
// positions alone, so all three must have the same length, and each index must be below it.
struct MeshBuilder {
    std::vector<af::Vector3> positions, normals;
    std::vector<af::Color> colors;
    std::vector<int> indices;
    std::shared_ptr<Mesh> Finish() {
        auto mesh = std::make_shared<Mesh>();
        int n = static_cast<int>(positions.size());
        mesh->SetVertices(positions.data(), n);
        mesh->SetNormals(normals.data(), n);
        mesh->SetColors(colors.data(), n);
        mesh->SetTriangles(indices.data(), static_cast<int>(indices.size()));
        mesh->RecalculateBounds();
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> MakeBoxMesh(af::Vector3 size, af::Color color) {
    MeshBuilder b;
    af::Vector3 h = size * 0.5f;
    // Each face: its normal axis and sign, and two in-plane axes ordered so the winding faces out.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            af::Vector3 n;
            n[axis] = static_cast<float>(sign);
            // The other two axes in cyclic order, so that u cross v points along +axis: for axis 1
            // they are 2 and 0, and z cross x is y. The negative side swaps them, which turns the
            // winding round to face the other way.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            if (sign < 0) std::swap(u, v);
            // Faces share no vertices, because each corner needs the normal of its own face: 6
            // faces of 4 make 24 vertices and 36 indices.
            int base = static_cast<int>(b.positions.size());
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (auto& c : corners) {
                af::Vector3 p;
                p[axis] = sign * h[axis];
                p[u] = c[0] * h[u];
                p[v] = c[1] * h[v];
                b.positions.push_back(p);
                b.normals.push_back(n);
                b.colors.push_back(color);
            }
            // Wound like the engine's boxes: cross(b - a, c - a) points out of the face.
            for (int i : {0, 1, 2, 0, 2, 3})
                b.indices.push_back(base + i);
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MakeSphereMesh(float radius, int segments, af::Color color) {
    MeshBuilder b;
    // Direct callers are not held to the registry's range, so both counts get a lower limit here.
    // Rings are taken from the value as passed: 16 segments give 8 rings, 3 give 2.
    int rings = std::max(2, segments / 2);
    segments = std::max(3, segments);
    for (int r = 0; r <= rings; ++r) {
        float theta = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
        // Runs one step past the last segment, so the closing column repeats the positions of the
        // first and the index loop needs no wrap-around. With 16 segments that is 9 rows of 17, or
        // 153 vertices.
        for (int s = 0; s <= segments; ++s) {
            float phi = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            af::Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            b.positions.push_back(n * radius);
            b.normals.push_back(n);
            b.colors.push_back(color);
        }
    }
    int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            int a = r * row + s, c = a + row;
            // Vertex c lies one ring below a, and the +1 vertices are in the next column; both
            // triangles face outwards. In the rows at the poles, one of the two shrinks to
            // practically no area because two of its corners meet there.
            for (int i : {a, a + 1, c + 1, a, c + 1, c})
                b.indices.push_back(i);
        }
    return b.Finish();
}

std::shared_ptr<Mesh> MakePlaneMesh(af::Vector2 size, af::Color color) {
    MeshBuilder b;
    float hx = size.x * 0.5f, hz = size.y * 0.5f;
    for (auto [x, z] : {std::pair{-hx, -hz}, {hx, -hz}, {hx, hz}, {-hx, hz}}) {
        b.positions.push_back({x, 0, z});
        b.normals.push_back({0, 1, 0});
        b.colors.push_back(color);
    }
    // The corners were pushed in the order (-x, -z), (+x, -z), (+x, +z), (-x, +z). Taking them as
    // 0, 2, 1 makes the cross product point along +y like the normals; 0, 1, 2 would face down.
    for (int i : {0, 2, 1, 0, 3, 2})
        b.indices.push_back(i);
    return b.Finish();
}

}  // namespace af::scenefile
