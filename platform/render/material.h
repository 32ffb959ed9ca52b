#pragma once
// How a surface looks: a kind (which shader family draws it), a main colour and texture, named colour,
// float and texture properties, and for terrain-like surfaces up to eight splat layers. Plain data:
// the window backend reads it, game code tints it ("_Color", "_WaterDeepColor" ...).
//
// Materials are shared between renderers through std::shared_ptr; a renderer's material() makes the
// renderer its own copy first, so tinting one object does not tint every object using the material.
// Texture names are asset paths resolved by the renderer; an empty name means "no texture".
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace af {

enum class MaterialKind {
    Standard,  // lit, colour x main texture
    Unlit,     // colour x main texture, no lighting
    Splat,     // lit terrain blend: per-vertex weights (colour, uv1..uv3) select the splat layers
};

struct SplatLayer {
    Color color = Color::white();
    std::string texture;
    Vector2 tiling{1, 1};  // scale applied to the layer's texture coordinates
};

class Material {
public:
    static constexpr int kMaxSplatLayers = 8;
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";
    // Metal look (read by the renderer): "_Metallic" 0..1 (how much of the colour is reflection),
    // "_Glossiness" 0..1 (how tight the highlight is), "_SpecColor" (the highlight's colour). A
    // material with none of them is drawn plain diffuse.
    static constexpr std::string_view kMetallic = "_Metallic";
    static constexpr std::string_view kGlossiness = "_Glossiness";
    static constexpr std::string_view kSpecColor = "_SpecColor";

    explicit Material(std::string name = "Material", MaterialKind kind = MaterialKind::Standard);

    std::string name;
    MaterialKind kind = MaterialKind::Standard;
    // Multiply the vertex colours into the colour (meshes that carry colours rather than weights).
    bool vertexColors = false;
    bool transparent = false;

    // "_Color" (white until set).
    Color color() const { return GetColor(kColor); }
    void SetColor(Color c) { SetColor(kColor, c); }
    // "_MainTex".
    const std::string& mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::string texture) { SetTexture(kMainTex, std::move(texture)); }

    // Named properties. Reading one that was never set gives white / 0 / "" and HasX false.
    void SetColor(std::string_view name, Color c);
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    void SetTexture(std::string_view name, std::string texture);
    const std::string& GetTexture(std::string_view name) const;
    bool HasTexture(std::string_view name) const;

    // Splat layers in order (layer i is weight channel i). At most kMaxSplatLayers; more are refused
    // (logged) and false is returned.
    const std::vector<SplatLayer>& splatLayers() const { return splatLayers_; }
    bool AddSplatLayer(SplatLayer layer);
    bool SetSplatLayer(int index, SplatLayer layer);
    void ClearSplatLayers();

    // Bumped by every change so a renderer can tell when to re-upload.
    uint64_t revision() const { return revision_; }

private:
    template <class T>
    using Props = std::vector<std::pair<std::string, T>>;
    template <class T>
    static const T* Find(const Props<T>& p, std::string_view name);
    template <class T>
    void Put(Props<T>& p, std::string_view name, T v);

    Props<Color> colors_;
    Props<float> floats_;
    Props<std::string> textures_;
    std::vector<SplatLayer> splatLayers_;
    uint64_t revision_ = 0;
};

}  // namespace af
