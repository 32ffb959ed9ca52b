#pragma once
// The game's dig as tests and benchmarks make it: the Sphere brush digging with intensity 4 and
// radius 0.7, painting texture 1, no cone, not upside down, no detail cut, intensity as a rate. A test
// that needs another radius or intensity passes it; anything else spells the call out.
//
//   aftest::GameDig(chunk, {16, 9.8f, 16});        // chunk-local point, straight through the kernel
//   ASSERT_TRUE(aftest::GameDig(system, {40, 9.8f, 40}));  // world point, through the terrain system
#include "burrow/kernels/modification_parameters.h"
#include "burrow/kernels/voxel_chunk.h"
#include "burrow/system/burrow_system.h"
#include "platform/math/vector.h"

namespace aftest {

inline constexpr float kGameDigIntensity = 4.0f;
inline constexpr float kGameDigRadius = 0.7f;

inline void GameDig(burrow::VoxelChunk& chunk, af::Vector3 localPoint, float radius = kGameDigRadius,
                    float intensity = kGameDigIntensity, int texture = 1) {
    chunk.DoOperation(burrow::BrushType::Sphere, burrow::ActionType::Dig, intensity, localPoint, radius, 0,
                      false, texture, false, false);
}

inline bool GameDig(burrow::BurrowSystem& system, af::Vector3 worldPoint, float radius = kGameDigRadius,
                    float intensity = kGameDigIntensity) {
    return system.Modify(burrow::BrushType::Sphere, burrow::ActionType::Dig, intensity, worldPoint, radius, 0,
                         false, 1, false, false);
}

}  // namespace aftest
