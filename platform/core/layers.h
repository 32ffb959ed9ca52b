#pragma once
// The 32 named layers (a project-wide table, like tags) and layer masks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace af {

namespace Layers {
inline constexpr int Count = 32;
// -1 when no layer has that name.
int NameToLayer(std::string_view name);
const std::string& LayerToName(int layer);
// Scenes name their layers at start-up; layers 0..5 carry the usual defaults ("Default", "UI" ...).
void SetLayerName(int layer, std::string name);
uint32_t GetMask(std::initializer_list<std::string_view> names);
}  // namespace Layers

// A set of layers: bit i is layer i.
struct LayerMask {
    uint32_t value = 0xffffffffu;
    static LayerMask Everything() { return {0xffffffffu}; }
    static LayerMask Nothing() { return {0}; }
    static LayerMask Of(std::initializer_list<std::string_view> names) { return {Layers::GetMask(names)}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

inline constexpr std::string_view kUntagged = "Untagged";

}  // namespace af
