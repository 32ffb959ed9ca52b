/*
 * Draws surfaces with a small set of programs compiled from one shared pair of GLSL sources, and
 * sends them their uniforms. After Init, a frame starts with SetFrame, which fills every program;
 * then each draw picks one with SetMode and, for splats, SetLayerCount, before the other setters.
 * That order matters because GL writes a uniform only to the program in use, and each program
 * keeps its own values. current_ tracks the chosen program and must match the one bound in GL
 * whenever a setter runs.
 */
#include "platform/sdl/surface_shader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/material.h"

namespace af::sdl {
namespace {

// Vertex stage of every variant. The shadow lookup point is moved in world units, before
// uWorldToShadow: by 0.6 x uShadowOffset where the surface faces the light, up to 2.0 x where the
// light runs along it. The light's projection is orthographic, so w stays 1 and no divide is
// needed. vColor and vCtrl1 pass through unchanged, because the splat builds read them as layer
// weights instead of colours.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aUv0;
layout(location = 4) in vec4 aUv1;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uWorldToShadow;
uniform float uShadowOffset;
uniform vec3 uLightDir;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
out vec4 vCtrl1;
out vec3 vShadow;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vNormal = uNormalMat * aNormal;
    vWorld = world.xyz;
    vColor = aColor;
    vUv = aUv0.xy;
    vCtrl1 = aUv1;
    // The receiver is looked up a little off its surface (more where the light grazes it), so a
    // surface never shadows itself and contact shadows stay attached.
    vec3 n = normalize(vNormal);
    float grazing = 1.0 - abs(dot(n, uLightDir));
    vShadow = (uWorldToShadow * vec4(world.xyz + n * uShadowOffset * (0.6 + 1.4 * grazing), 1.0)).xyz;
    gl_Position = uViewProj * world;
}
)";

// Eight layer samplers spelled out: GLSL ES 3.00 only indexes sampler arrays with constants.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
in vec4 vCtrl1;
in vec3 vShadow;
uniform vec4 uColor;
uniform int uVertexColors;
uniform int uHasMain;
uniform sampler2D uMain;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uShadowOn;
uniform int uReceive;
uniform float uShadowStep;
uniform highp sampler2DShadow uShadowMap;
uniform int uSpecOn;
uniform float uMetallic;
uniform float uGloss;
uniform vec3 uSpecColor;
uniform int uLayerCount;
uniform int uLayerHasTex;
uniform vec4 uLayerColor[8];
uniform vec2 uLayerTiling[8];
uniform sampler2D uLayer0;
uniform sampler2D uLayer1;
uniform sampler2D uLayer2;
uniform sampler2D uLayer3;
uniform sampler2D uLayer4;
uniform sampler2D uLayer5;
uniform sampler2D uLayer6;
uniform sampler2D uLayer7;
uniform int uTerrainOn;
uniform int uStrata;
uniform vec3 uTerrainOrigin;
uniform vec3 uTerrainSize;
uniform vec2 uTerrainRes;
uniform sampler2D uTerrainHeight;
uniform sampler2D uTerrainCtrl0;
uniform sampler2D uTerrainCtrl1;
layout(location = 0) out vec4 outColor;

vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

// World-space texturing: top-down where the surface is flat, from the side on steep walls (the
// projection of the axis the surface faces most).
vec2 gPlanar;

vec3 Layer(int i, sampler2D tex) {
    vec3 c = uLayerColor[i].rgb;
    if (((uLayerHasTex >> i) & 1) != 0) c *= texture(tex, gPlanar * uLayerTiling[i]).rgb;
    return c;
}

float gDepth;  // below the terrain's original ground (0 on it, and without a terrain)

// The layers are blended on their sRGB values (as they are painted) and the sum is made linear. The
// splat program comes in a four-layer and an eight-layer build (SPLAT_LAYERS): software GL pays for
// every layer a program has, used or not.
vec3 Splat(vec3 n) {
    vec3 a = abs(n);
    gPlanar = 0.25 * (a.y >= 0.7 ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy));
    vec4 w0 = vColor;
    vec4 w1 = vCtrl1;
    gDepth = 0.0;
    if (uTerrainOn != 0) {
        vec2 t = (vWorld.xz - uTerrainOrigin.xz) / uTerrainSize.xz;
        vec2 th = (t * (uTerrainRes.x - 1.0) + 0.5) / uTerrainRes.x;
        vec2 tc = (t * (uTerrainRes.y - 1.0) + 0.5) / uTerrainRes.y;
        float ground = uTerrainOrigin.y + texture(uTerrainHeight, th).r * uTerrainSize.y;
        gDepth = max(ground - vWorld.y, 0.0);
        // At the original ground level the dug mesh wears the terrain's own layers.
        float dug = smoothstep(0.06, 0.45, gDepth);
        w0 = mix(texture(uTerrainCtrl0, tc), w0, dug);
#if SPLAT_LAYERS > 4
        w1 = mix(texture(uTerrainCtrl1, tc), w1, dug);
#endif
        if (uStrata != 0) {
            // Default layers: soil (1) turns into deep earth (3) further down, and that into stone (2).
            float deeper = smoothstep(1.0, 2.6, gDepth) * w0.y;
            w0.y -= deeper;
            w0.w += deeper;
            float stone = smoothstep(4.0, 6.5, gDepth) * w0.w;
            w0.w -= stone;
            w0.z += stone;
        }
    }
    vec3 first = uLayerCount > 0 ? Layer(0, uLayer0) : vec3(1.0);
    vec3 sum = w0.x * first;
    float total = w0.x;
    if (uLayerCount > 1) { sum += w0.y * Layer(1, uLayer1); total += w0.y; }
    if (uLayerCount > 2) { sum += w0.z * Layer(2, uLayer2); total += w0.z; }
    if (uLayerCount > 3) { sum += w0.w * Layer(3, uLayer3); total += w0.w; }
#if SPLAT_LAYERS > 4
    if (uLayerCount > 4) { sum += w1.x * Layer(4, uLayer4); total += w1.x; }
    if (uLayerCount > 5) { sum += w1.y * Layer(5, uLayer5); total += w1.y; }
    if (uLayerCount > 6) { sum += w1.z * Layer(6, uLayer6); total += w1.z; }
    if (uLayerCount > 7) { sum += w1.w * Layer(7, uLayer7); total += w1.w; }
#endif
    // Weights that do not add up to one (or are all zero) fall back towards the first layer.
    if (total < 0.999) sum += (1.0 - max(total, 0.0)) * first;
    return ToLinear(sum * uColor.rgb);
}

// 0 in full shadow, 1 in full light: a 3 x 3 grid of filtered taps (each a 2 x 2 comparison) for a
// soft edge without bands, fading out at the border of the shadowed area.
float Shadow() {
    if (uShadowOn == 0 || uReceive == 0) return 1.0;
    vec3 p = vShadow;
    if (p.z >= 1.0) return 1.0;
    vec2 edge = min(p.xy, 1.0 - p.xy);
    float fade = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
    if (fade <= 0.0) return 1.0;
    float d = uShadowStep;
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * d, p.z));
    return mix(1.0, lit / 9.0, fade);
}

void main() {
    gDepth = 0.0;
    vec3 n = normalize(vNormal);
#if VARIANT >= 2
    vec3 base = Splat(n);
    float alpha = 1.0;
#else
    vec4 c = uColor;
    if (uHasMain != 0) c *= texture(uMain, vUv);
    if (uVertexColors != 0) c *= vColor;
    vec3 base = ToLinear(c.rgb);
    float alpha = c.a;
#endif
#if VARIANT == 1
    vec3 rgb = base;
#else
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    float sun = ndl > 0.0 ? Shadow() : 0.0;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
#if VARIANT >= 2
    // Dug earth gets darker the deeper it lies: the trench reads as a hole in the ground.
    ambient *= 1.0 - 0.45 * smoothstep(0.2, 4.0, gDepth);
    vec3 rgb = base * (ambient + uLightColor * ndl * sun);
#else
    vec3 rgb;
    if (uSpecOn != 0) {
        // Metals keep part of their colour as diffuse light so they read at a glance, and show the
        // sky and ground around them tinted by that colour, with a highlight of their own colour.
        vec3 v = normalize(uCameraPos - vWorld);
        vec3 h = normalize(l + v);
        float shininess = exp2(1.0 + 10.0 * uGloss);
        float norm = (shininess + 8.0) / 25.0;
        float vh = max(dot(v, h), 0.0);
        vec3 f0 = uSpecColor;
        vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);
        vec3 shine = fresnel * norm * pow(max(dot(n, h), 0.0), shininess) * ndl;
        vec3 r = reflect(-v, n);
        float nv = max(dot(n, v), 0.0);
        vec3 env = mix(uGroundAmbient, uSkyAmbient * 1.4, smoothstep(-0.3, 0.5, r.y));
        vec3 tint = mix(vec3(1.0), base, uMetallic);
        float edge = pow(1.0 - nv, 4.0);
        vec3 reflection = env * tint * (0.12 + 0.55 * uMetallic + 0.3 * edge) * (0.3 + 0.7 * uGloss);
        vec3 diffuse = base * (1.0 - 0.6 * uMetallic);
        rgb = diffuse * (ambient + uLightColor * ndl * sun) + shine * uLightColor * sun + reflection;
    } else {
        rgb = base * (ambient + uLightColor * ndl * sun);
    }
#endif
#endif
    outColor = vec4(ToSrgb(rgb), alpha);
}
)";

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// For colours the shader uses directly in its lighting sums. Surface and layer colours must not go
// through here, as the shader makes those linear itself after multiplying in the textures.
void UniformLinear(GLint loc, Color c) {
    glUniform3f(loc, Linear(c.r), Linear(c.g), Linear(c.b));
}

}  // namespace

bool SurfaceShader::Init(bool gles) {
    // One program per mode: a fragment runs only its own mode's code (software GL runs every branch).
    const char* names[kVariants] = {"surface lit", "surface unlit", "surface splat", "surface splat 8"};
    for (int v = 0; v < kVariants; ++v) {
        // The defines choose the code that is compiled in: VARIANT 1 leaves out lighting, 2 and up
        // blend layers. Build puts the #version line in front, which has to come before them.
        const std::string define = "#define VARIANT " + std::to_string(v) + "\n#define SPLAT_LAYERS " +
                                   (v == kSplat8 ? "8" : "4") + "\n";
        ShaderProgram& p = programs_[v];
        // Programs built before a failure remain until Release or the next Init.
        if (!p.Build(names[v], define + kVertex, define + kFragment, gles)) return false;
        Locations& l = loc_[v];
        // A uniform that a variant does not use may have been optimised away and gives -1. GL
        // ignores writes to -1, so the setters need not check which variant is active.
        l.viewProj = p.Uniform("uViewProj");
        l.model = p.Uniform("uModel");
        l.normalMat = p.Uniform("uNormalMat");
        l.color = p.Uniform("uColor");
        l.vertexColors = p.Uniform("uVertexColors");
        l.hasMain = p.Uniform("uHasMain");
        l.cameraPos = p.Uniform("uCameraPos");
        l.lightDir = p.Uniform("uLightDir");
        l.lightColor = p.Uniform("uLightColor");
        l.skyAmbient = p.Uniform("uSkyAmbient");
        l.groundAmbient = p.Uniform("uGroundAmbient");
        l.shadowOn = p.Uniform("uShadowOn");
        l.receive = p.Uniform("uReceive");
        l.worldToShadow = p.Uniform("uWorldToShadow");
        l.shadowStep = p.Uniform("uShadowStep");
        l.shadowOffset = p.Uniform("uShadowOffset");
        l.specOn = p.Uniform("uSpecOn");
        l.metallic = p.Uniform("uMetallic");
        l.gloss = p.Uniform("uGloss");
        l.specColor = p.Uniform("uSpecColor");
        l.layerCount = p.Uniform("uLayerCount");
        l.layerHasTex = p.Uniform("uLayerHasTex");
        l.terrainOn = p.Uniform("uTerrainOn");
        l.strata = p.Uniform("uStrata");
        l.terrainOrigin = p.Uniform("uTerrainOrigin");
        l.terrainSize = p.Uniform("uTerrainSize");
        l.terrainRes = p.Uniform("uTerrainRes");
        // The glUniform1i calls below write to the program in use, so it has to be bound first.
        p.Use();
        glUniform1i(p.Uniform("uMain"), 0);
        // Samplers start on unit 0. Left there, the shadow sampler would share a unit with uMain,
        // and GL refuses to draw when two sampler types point at one unit. The assignments belong
        // to the program, so once is enough.
        glUniform1i(p.Uniform("uShadowMap"), kShadowUnit);
        glUniform1i(p.Uniform("uTerrainHeight"), kTerrainHeightUnit);
        glUniform1i(p.Uniform("uTerrainCtrl0"), kTerrainControl0Unit);
        glUniform1i(p.Uniform("uTerrainCtrl1"), kTerrainControl1Unit);
        for (int i = 0; i < kSplatLayers; ++i) {
            const std::string idx = std::to_string(i);
            l.layerColor[i] = p.Uniform(("uLayerColor[" + idx + "]").c_str());
            l.layerTiling[i] = p.Uniform(("uLayerTiling[" + idx + "]").c_str());
            // Layer i reads unit 1 + i, matching the GL_TEXTURE1 + i that SetLayer binds; unit 0
            // is left to the main texture.
            glUniform1i(p.Uniform(("uLayer" + idx).c_str()), 1 + i);
        }
        glUniform1i(l.receive, 1);
    }
    // The loop ends with the last program bound, so both current_ and the GL binding are put back
    // to the first.
    current_ = 0;
    programs_[0].Use();
    return true;
}

// Also cleans up after an Init that stopped partway, since releasing a program that was never
// built does nothing.
void SurfaceShader::Release() {
    for (ShaderProgram& p : programs_)
        p.Release();
}

// Needed after another pass has bound its own program, as the shadow pass does. SetMode does not
// rebind when the mode is unchanged, so without this or SetFrame its uniforms would go to the
// wrong program.
void SurfaceShader::Use() const {
    programs_[current_].Use();
}

// Writes to every program, so a change of mode in the middle of a frame finds the camera and light
// already set.
void SurfaceShader::SetFrame(const Matrix4x4& viewProjection, Vector3 cameraPosition, const Lighting& light,
                             const ShadowFrame& shadow) const {
    // ShadowPass returns texture 0 when it has no map, so the light's own flag is not enough.
    shadowsOn_ = light.shadows && shadow.texture != 0;
    // The shaders take dot products with this as cosines, which needs unit length.
    const Vector3 d = light.direction.normalized();
    for (int v = 0; v < kVariants; ++v) {
        const Locations& l = loc_[v];
        programs_[v].Use();
        glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, viewProjection.data());
        glUniform3f(l.cameraPos, cameraPosition.x, cameraPosition.y, cameraPosition.z);
        glUniform3f(l.lightDir, d.x, d.y, d.z);
        UniformLinear(l.lightColor, light.color);
        UniformLinear(l.skyAmbient, light.ambient);
        UniformLinear(l.groundAmbient, light.groundAmbient);
        glUniform1i(l.shadowOn, shadowsOn_ ? 1 : 0);
        glUniformMatrix4fv(l.worldToShadow, 1, GL_FALSE, shadow.worldToShadow.data());
        // In texture coordinates, not world units: the distance between neighbours in the shader's
        // 3 x 3 grid of taps.
        glUniform1f(l.shadowStep, shadow.filterStep);
        // With the shader's factor of 0.6 to 2.0 this moves the lookup by 0.9 to 3 texels. For a
        // texel of 0.04 units the offset is 0.06, used as 0.036 to 0.12.
        glUniform1f(l.shadowOffset, shadowsOn_ ? shadow.texelWorld * 1.5f : 0.0f);
        // This and the next two lines return per-object switches to their defaults, so a setting
        // from the last frame does not carry over. Strata needs no reset, as the shader reads it
        // only when the terrain is on.
        glUniform1i(l.receive, 1);
        glUniform1i(l.specOn, 0);
        glUniform1i(l.terrainOn, 0);
    }
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadow.texture : 0);
    glActiveTexture(GL_TEXTURE0);
    // The loop left the last program bound; the one current_ names has to be in use again.
    programs_[current_].Use();
}

// Call after SetMode and SetLayerCount, as a program chosen later would still hold its own older
// matrix.
void SurfaceShader::SetModel(const Matrix4x4& model) const {
    glUniformMatrix4fv(L().model, 1, GL_FALSE, model.data());
    // Normals go through the inverse transpose, so non-uniform scale keeps them perpendicular.
    const Matrix4x4 n = model.inverse().transpose();
    // The upper 3 x 3 part, column by column as GL expects; translation is left out because
    // normals are directions. With a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0),
    // still at right angles to the stretched edge (2, -1, 0). The shaders normalise it afterwards.
    const float m3[9] = {n.at(0, 0), n.at(1, 0), n.at(2, 0), n.at(0, 1), n.at(1, 1),
                         n.at(2, 1), n.at(0, 2), n.at(1, 2), n.at(2, 2)};
    glUniformMatrix3fv(L().normalMat, 1, GL_FALSE, m3);
}

void SurfaceShader::SetMode(SurfaceMode mode, Color color, bool vertexColors) const {
    // An out-of-range mode falls to the nearest program instead of indexing past the arrays.
    const int v = std::clamp(static_cast<int>(mode), 0, kVariants - 1);
    if (v != current_) {
        current_ = v;
        programs_[v].Use();
    }
    // Kept so SetLayerCount can give the same colour to the eight-layer program if it switches.
    modeColor_ = color;
    // Sent as sRGB, because the shader multiplies it with the texture or layer sum before making
    // the result linear.
    glUniform4f(L().color, color.r, color.g, color.b, color.a);
    glUniform1i(L().vertexColors, vertexColors ? 1 : 0);
}

// Turns the highlight on if the material sets at least one of the three properties; a null
// material turns it off. Only the lit program has code for it.
void SurfaceShader::SetSpecular(const Material* m) const {
    const bool on = m && (m->HasFloat(Material::kMetallic) || m->HasFloat(Material::kGlossiness) ||
                          m->HasColor(Material::kSpecColor));
    glUniform1i(L().specOn, on ? 1 : 0);
    // The values from an earlier material stay in the program, but the shader does not read them
    // while uSpecOn is 0.
    if (!on) return;
    const float metallic = std::clamp(m->GetFloat(Material::kMetallic), 0.0f, 1.0f);
    // The shader raises 2 to 1 + 10 x gloss for the highlight's exponent: 0 gives a broad 2, 0.5
    // gives 64 and 1 a tight 2048.
    const float gloss = std::clamp(m->GetFloat(Material::kGlossiness), 0.0f, 1.0f);
    glUniform1f(L().metallic, metallic);
    glUniform1f(L().gloss, gloss);
    // Without a highlight colour: a dielectric's faint grey, a metal's own colour.
    Color shine = m->HasColor(Material::kSpecColor) ? m->GetColor(Material::kSpecColor) : Color::white();
    if (!m->HasColor(Material::kSpecColor)) {
        const Color c = m->color();
        const float k = 0.2f;  // about 4% reflectance once linear
        // Blends from grey to the material's colour by metallic: a channel of 0.8 at metallic 0.5
        // gives 0.2 + 0.6 x 0.5 = 0.5.
        shine = Color(k + (c.r - k) * metallic, k + (c.g - k) * metallic, k + (c.b - k) * metallic, 1);
    }
    UniformLinear(L().specColor, shine);
}

// Holds for the program in use until changed or until the next SetFrame, which turns receiving
// back on.
void SurfaceShader::SetReceiveShadows(bool on) const {
    glUniform1i(L().receive, on ? 1 : 0);
}

// Texture 0 is a valid choice: uHasMain becomes 0 and the surface shows its plain colour.
void SurfaceShader::SetMainTexture(GLuint texture) const {
    glUniform1i(L().hasMain, texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

// Call after SetLayerCount, which may change the program these values belong to. An index outside
// the layer range is ignored.
void SurfaceShader::SetLayer(int i, Color color, Vector2 tiling, GLuint texture) const {
    if (i < 0 || i >= kSplatLayers) return;
    glUniform4f(L().layerColor[i], color.r, color.g, color.b, color.a);
    glUniform2f(L().layerTiling[i], tiling.x, tiling.y);
    glActiveTexture(GL_TEXTURE1 + i);
    glBindTexture(GL_TEXTURE_2D, texture);
    // One bit per layer, kept per program because uLayerHasTex is too. Textures on layers 0 and 2
    // give 5; removing the one on layer 0 leaves 4, and that layer shows only its colour.
    int& mask = layerTexMask_[current_];
    mask = texture ? (mask | (1 << i)) : (mask & ~(1 << i));
    glUniform1i(L().layerHasTex, mask);
    glActiveTexture(GL_TEXTURE0);
}

// Chooses the splat program by layer count: 4 keeps the four-layer build, 5 takes the eight-layer
// one. With 0 layers the shader uses white as the first layer.
void SurfaceShader::SetLayerCount(int n) const {
    n = std::clamp(n, 0, kSplatLayers);
    // More than four layers take the eight-layer splat program (with the mode's colour).
    if (current_ >= static_cast<int>(SurfaceMode::Splat)) {
        const int want = n > 4 ? kSplat8 : static_cast<int>(SurfaceMode::Splat);
        if (want != current_) {
            current_ = want;
            programs_[want].Use();
            // The new program has its own uniforms, so the colour is sent again. The matrix and
            // layers are not carried over and have to be set after this call.
            glUniform4f(L().color, modeColor_.r, modeColor_.g, modeColor_.b, modeColor_.a);
            // Splat meshes carry layer weights in their vertex colours, so these are not used as a
            // tint.
            glUniform1i(L().vertexColors, 0);
        }
    }
    glUniform1i(L().layerCount, n);
}

void SurfaceShader::SetTerrain(const TerrainSurface* t, bool strata) const {
    // The shader divides by size.x and size.z, so both must be above zero; size.y only multiplies.
    // Both control maps are required, even though the four-layer build reads just the first.
    const bool on = t && t->height && t->control0 && t->control1 && t->size.x > 0 && t->size.z > 0;
    glUniform1i(L().terrainOn, on ? 1 : 0);
    // Strata shift weight by depth below the original ground: at 1.8 units, halfway between 1.0
    // and 2.6, half of layer 1's weight has moved to layer 3.
    glUniform1i(L().strata, on && strata ? 1 : 0);
    if (!on) return;
    glUniform3f(L().terrainOrigin, t->origin.x, t->origin.y, t->origin.z);
    glUniform3f(L().terrainSize, t->size.x, t->size.y, t->size.z);
    // The shader maps the terrain's edges to the centres of the outer texels: at resolution 5,
    // positions 0 and 1 read at 0.1 and 0.9. The minimum of 2 avoids a divide by zero and keeps
    // the two edges on different texels.
    glUniform2f(L().terrainRes, static_cast<float>(std::max(t->heightResolution, 2)),
                static_cast<float>(std::max(t->controlResolution, 2)));
    glActiveTexture(GL_TEXTURE0 + kTerrainHeightUnit);
    glBindTexture(GL_TEXTURE_2D, t->height);
    glActiveTexture(GL_TEXTURE0 + kTerrainControl0Unit);
    glBindTexture(GL_TEXTURE_2D, t->control0);
    glActiveTexture(GL_TEXTURE0 + kTerrainControl1Unit);
    glBindTexture(GL_TEXTURE_2D, t->control1);
    // Leaves unit 0 active, as the other setters do, so a later plain glBindTexture does not
    // replace a terrain map.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace af::sdl
