/*
 * Stores a material's named colours, floats and textures in small lists, plus its ordered splat
 * layers. Setters go through Put and getters through Find, both linear searches by exact name.
 * Each successful write to a property or layer raises the revision, which readers compare to
 * notice changes.
 */
#include "platform/render/material.h"

#include "platform/log/log.h"

namespace af {

Material::Material(std::string n, MaterialKind k) : name(std::move(n)), kind(k) {}

template <class T>
const T* Material::Find(const Props<T>& p, std::string_view n) {
    for (auto& [key, value] : p)
        if (key == n) return &value;
    return nullptr;
}

template <class T>
void Material::Put(Props<T>& p, std::string_view n, T v) {
    // Raised even when the new value equals the old one, so setting a property every frame makes
    // the material look changed every frame.
    ++revision_;
    for (auto& [key, value] : p)
        if (key == n) {
            value = std::move(v);
            return;
        }
    p.emplace_back(std::string(n), std::move(v));
}

void Material::SetColor(std::string_view n, Color c) {
    Put(colors_, n, c);
}
Color Material::GetColor(std::string_view n) const {
    const Color* c = Find(colors_, n);
    return c ? *c : Color::white();
}
bool Material::HasColor(std::string_view n) const {
    return Find(colors_, n) != nullptr;
}

void Material::SetFloat(std::string_view n, float v) {
    Put(floats_, n, v);
}
float Material::GetFloat(std::string_view n) const {
    const float* f = Find(floats_, n);
    return f ? *f : 0.0f;
}
bool Material::HasFloat(std::string_view n) const {
    return Find(floats_, n) != nullptr;
}

void Material::SetTexture(std::string_view n, std::string texture) {
    Put(textures_, n, std::move(texture));
}
const std::string& Material::GetTexture(std::string_view n) const {
    // Static because the getter returns a reference, which must outlive the call when the name was
    // not set. A reference to a stored texture can dangle once another texture name is added.
    static const std::string kNone;
    const std::string* t = Find(textures_, n);
    return t ? *t : kNone;
}
bool Material::HasTexture(std::string_view n) const {
    return Find(textures_, n) != nullptr;
}

bool Material::AddSplatLayer(SplatLayer layer) {
    if (static_cast<int>(splatLayers_.size()) >= kMaxSplatLayers) {
        log::Get("render")->error("material '{}': at most {} splat layers", name, kMaxSplatLayers);
        return false;
    }
    splatLayers_.push_back(std::move(layer));
    ++revision_;
    return true;
}

bool Material::SetSplatLayer(int index, SplatLayer layer) {
    if (index < 0 || index >= kMaxSplatLayers) {
        log::Get("render")->error("material '{}': splat layer {} out of 0..{}", name, index,
                                  kMaxSplatLayers - 1);
        return false;
    }
    // Setting past the end fills the gap with default layers: index 3 on a material with one layer
    // creates 1 and 2 as white, untextured layers.
    if (index >= static_cast<int>(splatLayers_.size())) splatLayers_.resize(index + 1);
    splatLayers_[index] = std::move(layer);
    ++revision_;
    return true;
}

void Material::ClearSplatLayers() {
    splatLayers_.clear();
    ++revision_;
}

}  // namespace af
