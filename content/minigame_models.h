#pragma once
// The mini-games' models as scene-file generators, built with the model kit:
//   "minigame_ant_body"  head, thorax and abdomen of an ant in one mesh (its legs are separate parts
//                        so the rig can swing them); "color", "gloss" lightens the highlight side
//   "minigame_ant_leg"   one bent leg, a thin tapered tube
//   "minigame_bomb"      a round bomb with its fuse cap
//   "minigame_kernel"    a food piece: a rounded kernel ("color", "size")
//   "rounded_box"        a box with rounded edges ("size", "radius", "color")
//   "cylinder"           a cylinder or cone standing on its base ("height", "radius", "radiusTop", "color")
// and the crowd's material "Materials/Crowd Ant" (glossy black).
#include "platform/core/world.h"

namespace af {

void RegisterMinigameModels(World& world);

}  // namespace af
