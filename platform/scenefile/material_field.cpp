/*
 * Turns the material value of a scene file into a function that makes materials on demand. A
 * string is looked up in the assets now and loaded at each call; an object is parsed once into a
 * prototype that each call copies. Problems go to the ReadContext, and a failed read returns an
 * empty function, so callers must test the result before calling it.
 */
#include "platform/scenefile/material_field.h"

#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/scenefile/field_helpers.h"

namespace af::scenefile {

namespace {

const std::vector<std::pair<std::string, MaterialKind>> kMaterialKinds = {
    {"Standard", MaterialKind::Standard}, {"Unlit", MaterialKind::Unlit}, {"Splat", MaterialKind::Splat}};

}  // namespace

MaterialMaker ReadMaterial(const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        std::string path = j.get<std::string>();
        World* world = ctx.world();
        if (world && !world->System<AssetRegistry>().Contains(path)) {
            ctx.Error("no material \"" + path + "\" in the assets");
            return {};
        }
        // The world is captured as a bare pointer, so it must outlive the returned function.
        // Without a world the path goes unchecked and a default material is made.
        return [world, path]() -> std::shared_ptr<Material> {
            if (!world) return std::make_shared<Material>();
            auto m = world->System<AssetRegistry>().Load<Material>(path);
            return m ? std::make_shared<Material>(*m) : std::make_shared<Material>(path);
        };
    }
    static const std::vector<std::string> kFields = {
        "name", "kind", "color", "texture", "vertexColors", "transparent", "colors", "floats", "textures"};
    if (!CheckMembers(j, kFields, "a material (an asset path or {\"color\": ...})", ctx)) return {};
    auto m = std::make_shared<Material>("Material");
    m->vertexColors = true;  // generated models carry their colours in the vertices
    // Only errors added from here on count: with 2 already in the context, one bad float makes 3
    // and the material is dropped.
    size_t before = ctx.errorCount();
    Member(j, "name", m->name, ctx);
    EnumMember(j, "kind", m->kind, kMaterialKinds, ctx);
    Color color = Color::white();
    if (Member(j, "color", color, ctx)) m->SetColor(color);
    std::string texture;
    if (Member(j, "texture", texture, ctx) && !texture.empty()) m->SetMainTexture(texture);
    Member(j, "vertexColors", m->vertexColors, ctx);
    Member(j, "transparent", m->transparent, ctx);
    // The scope puts the map's name in the path, so a bad entry is reported at ".../floats/_Name",
    // and the entries after it are still read.
    auto props = [&](const char* key, auto apply) {
        auto it = j.find(key);
        if (it == j.end()) return;
        ReadContext::Scope scope(ctx, key);
        if (!it->is_object()) {
            ctx.Error(std::string("expected an object {\"_Name\": value}, found ") + TypeName(*it));
            return;
        }
        for (auto& [name, value] : it->items())
            apply(name, value);
    };
    props("colors", [&](const std::string& name, const Json& v) {
        Color c;
        std::string error;
        if (ReadValue(v, c, error))
            m->SetColor(name, c);
        else
            ctx.ErrorAt(name, error);
    });
    props("floats", [&](const std::string& name, const Json& v) {
        float f = 0;
        std::string error;
        if (ReadValue(v, f, error))
            m->SetFloat(name, f);
        else
            ctx.ErrorAt(name, error);
    });
    props("textures", [&](const std::string& name, const Json& v) {
        std::string t;
        std::string error;
        if (ReadValue(v, t, error))
            m->SetTexture(name, t);
        else
            ctx.ErrorAt(name, error);
    });
    if (ctx.errorCount() != before) return {};
    // Copies of the returned function share this one prototype, which is const so that no call can
    // alter what later calls copy.
    std::shared_ptr<const Material> proto = m;
    return [proto]() { return std::make_shared<Material>(*proto); };
}

}  // namespace af::scenefile
