#pragma once
// The ground's detail textures, made in code at start-up: grass, soil, deep earth and stone. Each is
// a square RGBA8 image that tiles seamlessly (its noise repeats with the image) and is meant to be
// multiplied by a layer colour: its texels lie around kGroundTextureMean, so colour / mean is the
// layer colour to pick for a wanted average. The same seed gives the same image on every run.
//
//   std::vector<uint8_t> px = MakeGroundTexture(GroundKind::Soil, 256);
//   textures.RegisterRgba(GroundTextureName(GroundKind::Soil), 256, 256, px.data());
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/geometry.h"

namespace af::sdl {

enum class GroundKind { Grass, Soil, Earth, Stone };
inline constexpr GroundKind kGroundKinds[] = {GroundKind::Grass, GroundKind::Soil, GroundKind::Earth,
                                              GroundKind::Stone};
inline constexpr float kGroundTextureMean = 0.8f;

// "ground/grass", "ground/soil", "ground/earth", "ground/stone".
const char* GroundTextureName(GroundKind kind);
// `size` x `size` texels (a power of two, at least 16), rows bottom to top.
std::vector<uint8_t> MakeGroundTexture(GroundKind kind, int size);
// The average texel of an image made by MakeGroundTexture (alpha 1).
Color AverageTexel(const std::vector<uint8_t>& rgba);

}  // namespace af::sdl
