/*
 * Keeps one process-wide table of layer names, filled with defaults on first use, and turns names
 * into indices and bit masks.
 */
#include "platform/core/layers.h"

#include <array>

namespace af::Layers {
namespace {
std::array<std::string, Count>& Table() {
    static std::array<std::string, Count> t = [] {
        std::array<std::string, Count> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return t;
}
}  // namespace

int NameToLayer(std::string_view name) {
    auto& t = Table();
    // Unnamed slots are skipped, so an empty name yields -1; of duplicates, the lowest index wins.
    for (int i = 0; i < Count; ++i)
        if (!t[i].empty() && t[i] == name) return i;
    return -1;
}

const std::string& LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < Count ? Table()[layer] : empty;
}

void SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Table()[layer] = std::move(name);
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. With the default names, {"Water", "UI"} gives 0x30.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

}  // namespace af::Layers
