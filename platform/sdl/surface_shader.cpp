#include "platform/sdl/surface_shader.h"

#include <string>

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
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vCtrl1;
void main() {
    vNormal = uNormalMat * aNormal;
    vColor = aColor;
    vUv = aUv0.xy;
    vCtrl1 = aUv1;
    gl_Position = uViewProj * (uModel * vec4(aPos, 1.0));
}
)";

// Eight layer samplers spelled out: GLSL ES 3.00 only indexes sampler arrays with constants.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vCtrl1;
uniform int uMode;
uniform vec4 uColor;
uniform int uVertexColors;
uniform int uHasMain;
uniform sampler2D uMain;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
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
layout(location = 0) out vec4 outColor;

vec4 Layer(int i, sampler2D tex) {
    vec4 c = uLayerColor[i];
    if (((uLayerHasTex >> i) & 1) != 0) c *= texture(tex, vUv * uLayerTiling[i]);
    return c;
}

vec4 Splat() {
    float w[8];
    w[0] = vColor.x; w[1] = vColor.y; w[2] = vColor.z; w[3] = vColor.w;
    w[4] = vCtrl1.x; w[5] = vCtrl1.y; w[6] = vCtrl1.z; w[7] = vCtrl1.w;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    if (uLayerCount > 0) { sum += w[0] * Layer(0, uLayer0); total += w[0]; }
    if (uLayerCount > 1) { sum += w[1] * Layer(1, uLayer1); total += w[1]; }
    if (uLayerCount > 2) { sum += w[2] * Layer(2, uLayer2); total += w[2]; }
    if (uLayerCount > 3) { sum += w[3] * Layer(3, uLayer3); total += w[3]; }
    if (uLayerCount > 4) { sum += w[4] * Layer(4, uLayer4); total += w[4]; }
    if (uLayerCount > 5) { sum += w[5] * Layer(5, uLayer5); total += w[5]; }
    if (uLayerCount > 6) { sum += w[6] * Layer(6, uLayer6); total += w[6]; }
    if (uLayerCount > 7) { sum += w[7] * Layer(7, uLayer7); total += w[7]; }
    // Weights that do not add up to one (or are all zero) fall back towards the first layer.
    if (total < 0.999) sum += (1.0 - max(total, 0.0)) * (uLayerCount > 0 ? Layer(0, uLayer0) : vec4(1.0));
    return vec4(sum.rgb, 1.0) * uColor;
}

void main() {
    vec4 base;
    if (uMode == 2) {
        base = Splat();
    } else {
        base = uColor;
        if (uHasMain != 0) base *= texture(uMain, vUv);
        if (uVertexColors != 0) base *= vColor;
    }
    vec3 rgb = base.rgb;
    if (uMode != 1) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDir), 0.0);
        rgb = base.rgb * (uAmbient + uLightColor * diffuse);
    }
    outColor = vec4(rgb, base.a);
}
)";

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
    lightDir_ = program_.Uniform("uLightDir");
    lightColor_ = program_.Uniform("uLightColor");
    ambient_ = program_.Uniform("uAmbient");
    layerCount_ = program_.Uniform("uLayerCount");
    layerHasTex_ = program_.Uniform("uLayerHasTex");
    program_.Use();
    glUniform1i(program_.Uniform("uMain"), 0);
    for (int i = 0; i < kSplatLayers; ++i) {
        const std::string idx = std::to_string(i);
        layerColor_[i] = program_.Uniform(("uLayerColor[" + idx + "]").c_str());
        layerTiling_[i] = program_.Uniform(("uLayerTiling[" + idx + "]").c_str());
        glUniform1i(program_.Uniform(("uLayer" + idx).c_str()), 1 + i);
    }
    return true;
}

void SurfaceShader::SetFrame(const Matrix4x4& viewProjection, const Lighting& light) const {
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProjection.data());
    const Vector3 d = light.direction.normalized();
    glUniform3f(lightDir_, d.x, d.y, d.z);
    glUniform3f(lightColor_, light.color.r, light.color.g, light.color.b);
    glUniform3f(ambient_, light.ambient.r, light.ambient.g, light.ambient.b);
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

}  // namespace af::sdl
