#pragma once
// One lattice sample of the digging field: 8 bytes, stored as-is in voxel files and job buffers.
//
//   Value       signed vertical distance to the surface: < 0 solid ground, >= 0 air, 0 = the surface
//   properties  packed bits (bit 0 least significant):
//     0-4   FirstTextureIndex    0-31  terrain layer shown at lerp 0
//     5-9   SecondTextureIndex   0-31  terrain layer shown at lerp 1
//     10-15 TextureLerp          0-63  blend between the two (Normalized = /63)
//     16-18 WetnessWeight        0-7   extra shading channels (Normalized = /7)
//     19-21 PuddlesWeight        0-7
//     22-24 StreamsWeight        0-7
//     25-27 LavaWeight           0-7
//     28-31 Alteration           0-15  one of the codes below (0-5 used)
//
// Integer setters mask to the field width and leave every other bit alone. Normalised setters clamp
// to [0, 1] (NaN reads as 0), scale by 63 or 7 and truncate toward zero, so 0.999 stores 62.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace burrow {

struct Voxel {
    float Value = 0.0f;
    uint32_t properties = 0;

    // Alteration codes.
    static constexpr uint32_t Unaltered = 0;         // never touched; follows the terrain
    static constexpr uint32_t OnSurface = 1;         // untouched, but its column is cut out of the terrain
    static constexpr uint32_t NearBelowSurface = 2;  // changed near the terrain surface, more air than it
    static constexpr uint32_t NearAboveSurface = 3;  // changed near the surface, at least as solid
    static constexpr uint32_t FarBelowSurface = 4;   // changed far from the surface, more air
    static constexpr uint32_t FarAboveSurface = 5;   // changed far from the surface, at least as solid

    constexpr Voxel() = default;
    constexpr explicit Voxel(float value) : Value(value), properties(0) {}
    constexpr Voxel(float value, uint32_t props) : Value(value), properties(props) {}

    constexpr bool IsInside() const { return Value < 0.0f; }

    // --- raw fields ---
    constexpr uint32_t FirstTextureIndex() const { return properties & 0x1Fu; }
    constexpr uint32_t SecondTextureIndex() const { return (properties >> 5) & 0x1Fu; }
    constexpr uint32_t TextureLerp() const { return (properties >> 10) & 0x3Fu; }
    constexpr uint32_t WetnessWeight() const { return (properties >> 16) & 0x7u; }
    constexpr uint32_t PuddlesWeight() const { return (properties >> 19) & 0x7u; }
    constexpr uint32_t StreamsWeight() const { return (properties >> 22) & 0x7u; }
    constexpr uint32_t LavaWeight() const { return (properties >> 25) & 0x7u; }
    constexpr uint32_t Alteration() const { return properties >> 28; }

    constexpr void SetFirstTextureIndex(uint32_t v) { SetBits(0, 0x1Fu, v); }
    constexpr void SetSecondTextureIndex(uint32_t v) { SetBits(5, 0x1Fu, v); }
    constexpr void SetTextureLerp(uint32_t v) { SetBits(10, 0x3Fu, v); }
    constexpr void SetWetnessWeight(uint32_t v) { SetBits(16, 0x7u, v); }
    constexpr void SetPuddlesWeight(uint32_t v) { SetBits(19, 0x7u, v); }
    constexpr void SetStreamsWeight(uint32_t v) { SetBits(22, 0x7u, v); }
    constexpr void SetLavaWeight(uint32_t v) { SetBits(25, 0x7u, v); }
    constexpr void SetAlteration(uint32_t v) { properties = (properties & 0x0FFFFFFFu) | (v << 28); }

    // --- normalised fields ---
    constexpr float NormalizedTextureLerp() const { return static_cast<float>(TextureLerp()) / 63.0f; }
    constexpr float NormalizedWetnessWeight() const { return static_cast<float>(WetnessWeight()) / 7.0f; }
    constexpr float NormalizedPuddlesWeight() const { return static_cast<float>(PuddlesWeight()) / 7.0f; }
    constexpr float NormalizedStreamsWeight() const { return static_cast<float>(StreamsWeight()) / 7.0f; }
    constexpr float NormalizedLavaWeight() const { return static_cast<float>(LavaWeight()) / 7.0f; }

    constexpr void SetNormalizedTextureLerp(float v) { SetTextureLerp(Quantize(v, 63.0f)); }
    constexpr void SetNormalizedWetnessWeight(float v) { SetWetnessWeight(Quantize(v, 7.0f)); }
    constexpr void SetNormalizedPuddlesWeight(float v) { SetPuddlesWeight(Quantize(v, 7.0f)); }
    constexpr void SetNormalizedStreamsWeight(float v) { SetStreamsWeight(Quantize(v, 7.0f)); }
    constexpr void SetNormalizedLavaWeight(float v) { SetLavaWeight(Quantize(v, 7.0f)); }

    // --- alteration tests ---
    constexpr bool IsAlteredNearBelowSurface() const { return Alteration() == NearBelowSurface; }
    constexpr bool IsAlteredNearAboveSurface() const { return Alteration() == NearAboveSurface; }
    constexpr bool IsAlteredFarOrNearSurface() const { return Alteration() >= NearBelowSurface; }
    constexpr bool IsAlteredFarSurface() const { return Alteration() >= FarBelowSurface; }

    // Moves the blend toward `textureIndex` by `intensity`. A texture that is neither of the two
    // replaces the less visible one and shows with weight `intensity`.
    constexpr void AddTexture(uint32_t textureIndex, float intensity) {
        const float a = NormalizedTextureLerp();
        if (textureIndex == FirstTextureIndex()) {
            SetNormalizedTextureLerp(a - intensity);
        } else if (textureIndex == SecondTextureIndex()) {
            SetNormalizedTextureLerp(a + intensity);
        } else {
            ReplaceLessVisible(textureIndex, intensity, a);
        }
    }

    // Makes `textureIndex` show with weight `intensity` (a target, not an increment).
    constexpr void SetTexture(uint32_t textureIndex, float intensity) {
        if (textureIndex == FirstTextureIndex()) {
            SetNormalizedTextureLerp(1.0f - intensity);
        } else if (textureIndex == SecondTextureIndex()) {
            SetNormalizedTextureLerp(intensity);
        } else {
            ReplaceLessVisible(textureIndex, intensity, NormalizedTextureLerp());
        }
    }

    constexpr bool operator==(const Voxel& o) const = default;

private:
    constexpr void SetBits(int shift, uint32_t mask, uint32_t v) {
        properties = (properties & ~(mask << shift)) | ((v & mask) << shift);
    }
    // Clamp to [0, 1] (NaN to 0), scale, truncate toward zero.
    static constexpr uint32_t Quantize(float v, float scale) {
        const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        return static_cast<uint32_t>(c * scale);
    }
    constexpr void ReplaceLessVisible(uint32_t textureIndex, float intensity, float a) {
        if (a >= 0.5f) {
            SetFirstTextureIndex(textureIndex);
            SetNormalizedTextureLerp(1.0f - intensity);
        } else {
            SetSecondTextureIndex(textureIndex);
            SetNormalizedTextureLerp(intensity);
        }
    }
};

static_assert(sizeof(Voxel) == 8, "voxels are stored and copied as 8-byte records");
static_assert(offsetof(Voxel, Value) == 0 && offsetof(Voxel, properties) == 4, "file layout");
static_assert(std::is_trivially_copyable_v<Voxel> && std::is_standard_layout_v<Voxel>);

}  // namespace burrow
