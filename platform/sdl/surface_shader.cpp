#include "platform/sdl/surface_shader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/material.h"

namespace af::sdl {
namespace {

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
uniform int uMode;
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

// The layers are blended on their sRGB values (as they are painted) and the sum is made linear.
vec3 Splat(vec3 n) {
    vec3 a = abs(n);
    gPlanar = 0.25 * (a.y >= 0.7 ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy));
    float w[8];
    w[0] = vColor.x; w[1] = vColor.y; w[2] = vColor.z; w[3] = vColor.w;
    w[4] = vCtrl1.x; w[5] = vCtrl1.y; w[6] = vCtrl1.z; w[7] = vCtrl1.w;
    gDepth = 0.0;
    if (uTerrainOn != 0) {
        vec2 t = (vWorld.xz - uTerrainOrigin.xz) / uTerrainSize.xz;
        vec2 th = (t * (uTerrainRes.x - 1.0) + 0.5) / uTerrainRes.x;
        vec2 tc = (t * (uTerrainRes.y - 1.0) + 0.5) / uTerrainRes.y;
        float ground = uTerrainOrigin.y + texture(uTerrainHeight, th).r * uTerrainSize.y;
        gDepth = max(ground - vWorld.y, 0.0);
        // At the original ground level the dug mesh wears the terrain's own layers.
        float dug = smoothstep(0.06, 0.45, gDepth);
        vec4 c0 = texture(uTerrainCtrl0, tc);
        vec4 c1 = texture(uTerrainCtrl1, tc);
        w[0] = mix(c0.x, w[0], dug); w[1] = mix(c0.y, w[1], dug);
        w[2] = mix(c0.z, w[2], dug); w[3] = mix(c0.w, w[3], dug);
        w[4] = mix(c1.x, w[4], dug); w[5] = mix(c1.y, w[5], dug);
        w[6] = mix(c1.z, w[6], dug); w[7] = mix(c1.w, w[7], dug);
        if (uStrata != 0) {
            // Default layers: soil (1) turns into deeper earth (4), and that into stone (2).
            float deeper = smoothstep(1.0, 2.6, gDepth) * w[1];
            w[1] -= deeper; w[4] += deeper;
            float stone = smoothstep(4.0, 6.5, gDepth) * w[4];
            w[4] -= stone; w[2] += stone;
        }
    }
    vec3 sum = vec3(0.0);
    float total = 0.0;
    if (uLayerCount > 0 && w[0] > 0.002) { sum += w[0] * Layer(0, uLayer0); total += w[0]; }
    if (uLayerCount > 1 && w[1] > 0.002) { sum += w[1] * Layer(1, uLayer1); total += w[1]; }
    if (uLayerCount > 2 && w[2] > 0.002) { sum += w[2] * Layer(2, uLayer2); total += w[2]; }
    if (uLayerCount > 3 && w[3] > 0.002) { sum += w[3] * Layer(3, uLayer3); total += w[3]; }
    if (uLayerCount > 4 && w[4] > 0.002) { sum += w[4] * Layer(4, uLayer4); total += w[4]; }
    if (uLayerCount > 5 && w[5] > 0.002) { sum += w[5] * Layer(5, uLayer5); total += w[5]; }
    if (uLayerCount > 6 && w[6] > 0.002) { sum += w[6] * Layer(6, uLayer6); total += w[6]; }
    if (uLayerCount > 7 && w[7] > 0.002) { sum += w[7] * Layer(7, uLayer7); total += w[7]; }
    // Weights that do not add up to one (or are all zero) fall back towards the first layer.
    if (total < 0.999) sum += (1.0 - max(total, 0.0)) * (uLayerCount > 0 ? Layer(0, uLayer0) : vec3(1.0));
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
    vec3 base;
    float alpha = 1.0;
    if (uMode == 2) {
        base = Splat(n);
    } else {
        vec4 c = uColor;
        if (uHasMain != 0) c *= texture(uMain, vUv);
        if (uVertexColors != 0) c *= vColor;
        base = ToLinear(c.rgb);
        alpha = c.a;
    }
    vec3 rgb = base;
    if (uMode != 1) {
        vec3 l = -uLightDir;
        float ndl = max(dot(n, l), 0.0);
        float sun = ndl > 0.0 ? Shadow() : 0.0;
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        // Dug earth gets darker the deeper it lies: the trench reads as a hole in the ground.
        ambient *= 1.0 - 0.45 * smoothstep(0.2, 4.0, gDepth);
        if (uSpecOn != 0) {
            vec3 v = normalize(uCameraPos - vWorld);
            vec3 h = normalize(l + v);
            float shininess = exp2(1.0 + 10.0 * uGloss);
            float norm = (shininess + 8.0) / 25.0;
            float vh = max(dot(v, h), 0.0);
            vec3 f0 = uSpecColor;
            vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);
            vec3 spec = fresnel * norm * pow(max(dot(n, h), 0.0), shininess) * ndl;
            // The sky seen in the surface: bluer upwards, the ground's colour downwards.
            vec3 r = reflect(-v, n);
            float nv = max(dot(n, v), 0.0);
            vec3 env = mix(uGroundAmbient, uSkyAmbient * 1.3, smoothstep(-0.3, 0.5, r.y));
            vec3 envF = f0 + (1.0 - f0) * pow(1.0 - nv, 5.0) * uGloss;
            vec3 diffuse = base * (1.0 - uMetallic);
            rgb = diffuse * (ambient + uLightColor * ndl * sun) + spec * uLightColor * sun +
                  env * envF * (0.15 + 0.35 * uGloss) * (0.35 + 0.65 * uMetallic);
            rgb += base * uMetallic * ambient * 0.35;
        } else {
            rgb = base * (ambient + uLightColor * ndl * sun);
        }
    }
    outColor = vec4(ToSrgb(rgb), alpha);
}
)";

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

void UniformLinear(GLint loc, Color c) {
    glUniform3f(loc, Linear(c.r), Linear(c.g), Linear(c.b));
}

}  // namespace

bool SurfaceShader::Init(bool gles) {
    if (!program_.Build("surface", kVertex, kFragment, gles)) return false;
    viewProj_ = program_.Uniform("uViewProj");
    model_ = program_.Uniform("uModel");
    normalMat_ = program_.Uniform("uNormalMat");
    mode_ = program_.Uniform("uMode");
    color_ = program_.Uniform("uColor");
    vertexColors_ = program_.Uniform("uVertexColors");
    hasMain_ = program_.Uniform("uHasMain");
    cameraPos_ = program_.Uniform("uCameraPos");
    lightDir_ = program_.Uniform("uLightDir");
    lightColor_ = program_.Uniform("uLightColor");
    skyAmbient_ = program_.Uniform("uSkyAmbient");
    groundAmbient_ = program_.Uniform("uGroundAmbient");
    shadowOn_ = program_.Uniform("uShadowOn");
    receive_ = program_.Uniform("uReceive");
    worldToShadow_ = program_.Uniform("uWorldToShadow");
    shadowStep_ = program_.Uniform("uShadowStep");
    shadowOffset_ = program_.Uniform("uShadowOffset");
    specOn_ = program_.Uniform("uSpecOn");
    metallic_ = program_.Uniform("uMetallic");
    gloss_ = program_.Uniform("uGloss");
    specColor_ = program_.Uniform("uSpecColor");
    layerCount_ = program_.Uniform("uLayerCount");
    layerHasTex_ = program_.Uniform("uLayerHasTex");
    terrainOn_ = program_.Uniform("uTerrainOn");
    strata_ = program_.Uniform("uStrata");
    terrainOrigin_ = program_.Uniform("uTerrainOrigin");
    terrainSize_ = program_.Uniform("uTerrainSize");
    terrainRes_ = program_.Uniform("uTerrainRes");
    program_.Use();
    glUniform1i(program_.Uniform("uMain"), 0);
    glUniform1i(program_.Uniform("uShadowMap"), kShadowUnit);
    glUniform1i(program_.Uniform("uTerrainHeight"), kTerrainHeightUnit);
    glUniform1i(program_.Uniform("uTerrainCtrl0"), kTerrainControl0Unit);
    glUniform1i(program_.Uniform("uTerrainCtrl1"), kTerrainControl1Unit);
    for (int i = 0; i < kSplatLayers; ++i) {
        const std::string idx = std::to_string(i);
        layerColor_[i] = program_.Uniform(("uLayerColor[" + idx + "]").c_str());
        layerTiling_[i] = program_.Uniform(("uLayerTiling[" + idx + "]").c_str());
        glUniform1i(program_.Uniform(("uLayer" + idx).c_str()), 1 + i);
    }
    glUniform1i(receive_, 1);
    return true;
}

void SurfaceShader::SetFrame(const Matrix4x4& viewProjection, Vector3 cameraPosition, const Lighting& light,
                             const ShadowFrame& shadow) const {
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProjection.data());
    glUniform3f(cameraPos_, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    const Vector3 d = light.direction.normalized();
    glUniform3f(lightDir_, d.x, d.y, d.z);
    UniformLinear(lightColor_, light.color);
    UniformLinear(skyAmbient_, light.ambient);
    UniformLinear(groundAmbient_, light.groundAmbient);
    shadowsOn_ = light.shadows && shadow.texture != 0;
    glUniform1i(shadowOn_, shadowsOn_ ? 1 : 0);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowsOn_ ? shadow.texture : 0);
    glActiveTexture(GL_TEXTURE0);
    glUniformMatrix4fv(worldToShadow_, 1, GL_FALSE, shadow.worldToShadow.data());
    glUniform1f(shadowStep_, shadow.filterStep);
    glUniform1f(shadowOffset_, shadowsOn_ ? shadow.texelWorld * 1.5f : 0.0f);
    glUniform1i(receive_, 1);
    glUniform1i(specOn_, 0);
    glUniform1i(terrainOn_, 0);
}

void SurfaceShader::SetModel(const Matrix4x4& model) const {
    glUniformMatrix4fv(model_, 1, GL_FALSE, model.data());
    // Normals go through the inverse transpose, so non-uniform scale keeps them perpendicular.
    const Matrix4x4 n = model.inverse().transpose();
    const float m3[9] = {n.at(0, 0), n.at(1, 0), n.at(2, 0), n.at(0, 1), n.at(1, 1),
                         n.at(2, 1), n.at(0, 2), n.at(1, 2), n.at(2, 2)};
    glUniformMatrix3fv(normalMat_, 1, GL_FALSE, m3);
}

void SurfaceShader::SetMode(SurfaceMode mode, Color color, bool vertexColors) const {
    glUniform1i(mode_, static_cast<int>(mode));
    glUniform4f(color_, color.r, color.g, color.b, color.a);
    glUniform1i(vertexColors_, vertexColors ? 1 : 0);
}

void SurfaceShader::SetSpecular(const Material* m) const {
    const bool on = m && (m->HasFloat(Material::kMetallic) || m->HasFloat(Material::kGlossiness) ||
                          m->HasColor(Material::kSpecColor));
    glUniform1i(specOn_, on ? 1 : 0);
    if (!on) return;
    const float metallic = std::clamp(m->GetFloat(Material::kMetallic), 0.0f, 1.0f);
    const float gloss = std::clamp(m->GetFloat(Material::kGlossiness), 0.0f, 1.0f);
    glUniform1f(metallic_, metallic);
    glUniform1f(gloss_, gloss);
    // Without a highlight colour: a dielectric's faint grey, a metal's own colour.
    Color spec = m->HasColor(Material::kSpecColor) ? m->GetColor(Material::kSpecColor) : Color::white();
    if (!m->HasColor(Material::kSpecColor)) {
        const Color c = m->color();
        const float k = 0.2f;  // about 4% reflectance once linear
        spec = Color(k + (c.r - k) * metallic, k + (c.g - k) * metallic, k + (c.b - k) * metallic, 1);
    }
    UniformLinear(specColor_, spec);
}

void SurfaceShader::SetReceiveShadows(bool on) const {
    glUniform1i(receive_, on ? 1 : 0);
}

void SurfaceShader::SetMainTexture(GLuint texture) const {
    glUniform1i(hasMain_, texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void SurfaceShader::SetLayer(int i, Color color, Vector2 tiling, GLuint texture) const {
    if (i < 0 || i >= kSplatLayers) return;
    glUniform4f(layerColor_[i], color.r, color.g, color.b, color.a);
    glUniform2f(layerTiling_[i], tiling.x, tiling.y);
    glActiveTexture(GL_TEXTURE1 + i);
    glBindTexture(GL_TEXTURE_2D, texture);
    layerTexMask_ = texture ? (layerTexMask_ | (1 << i)) : (layerTexMask_ & ~(1 << i));
    glUniform1i(layerHasTex_, layerTexMask_);
    glActiveTexture(GL_TEXTURE0);
}

void SurfaceShader::SetLayerCount(int n) const {
    glUniform1i(layerCount_, n < 0 ? 0 : (n > kSplatLayers ? kSplatLayers : n));
}

void SurfaceShader::SetTerrain(const TerrainSurface* t, bool strata) const {
    const bool on = t && t->height && t->control0 && t->control1 && t->size.x > 0 && t->size.z > 0;
    glUniform1i(terrainOn_, on ? 1 : 0);
    glUniform1i(strata_, on && strata ? 1 : 0);
    if (!on) return;
    glUniform3f(terrainOrigin_, t->origin.x, t->origin.y, t->origin.z);
    glUniform3f(terrainSize_, t->size.x, t->size.y, t->size.z);
    glUniform2f(terrainRes_, static_cast<float>(std::max(t->heightResolution, 2)),
                static_cast<float>(std::max(t->controlResolution, 2)));
    glActiveTexture(GL_TEXTURE0 + kTerrainHeightUnit);
    glBindTexture(GL_TEXTURE_2D, t->height);
    glActiveTexture(GL_TEXTURE0 + kTerrainControl0Unit);
    glBindTexture(GL_TEXTURE_2D, t->control0);
    glActiveTexture(GL_TEXTURE0 + kTerrainControl1Unit);
    glBindTexture(GL_TEXTURE_2D, t->control1);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace af::sdl
