#pragma once
// A voxel seen as one 8-byte word, for hot loops that copy, fill or scan whole rows: compilers
// vectorise word loops where they split the two-field struct into 4-byte accesses. The type may
// alias Voxel (GCC/Clang attribute), so reading and writing voxels through it is well defined.
#include <bit>
#include <cstdint>

#include "burrow/core/voxel.h"

namespace burrow {

typedef uint64_t __attribute__((may_alias)) VoxelWord;
static_assert(sizeof(VoxelWord) == sizeof(Voxel));

// The word of Voxel(value): the float's bits and properties 0.
inline VoxelWord FreshVoxelWord(float value) {
    const uint64_t bits = std::bit_cast<uint32_t>(value);
    return std::endian::native == std::endian::little ? bits : bits << 32;
}

// Whether any voxel whose word is OR-ed into `acc` has an alteration code of 2 or more
// (properties bits 29-31).
inline bool AnyAlteredFarOrNear(uint64_t acc) {
    const uint32_t props = std::endian::native == std::endian::little ? static_cast<uint32_t>(acc >> 32)
                                                                      : static_cast<uint32_t>(acc);
    return (props >> 29) != 0;
}

inline const VoxelWord* AsWords(const Voxel* v) {
    return reinterpret_cast<const VoxelWord*>(v);
}
inline VoxelWord* AsWords(Voxel* v) {
    return reinterpret_cast<VoxelWord*>(v);
}

}  // namespace burrow
