#pragma once
// The shop's stand-in assets, registered under the paths the shop loads (each only when nothing is
// registered there yet, so the model kit's pieces win whatever the order):
//   Roles/NPC                 the customer figure: nine looks (children 0..8, named "N" or "W" for
//                             the voice), a hand "AntArtHandPosition", a navigation agent, an animator
//   Ants/<dig-site name>      ant models (child 1 the cast, child1/child0 the chambers)
//   Ants/Ant Base 0..4        stands, child 0 the socket
//   Ants/Ant <metal>          metal materials
//   Else/InputPriceObject     the counter keypad: keys "0".."9", "no", "yes" on layer "InputPrice",
//                             labels "ShowPrice/Npc", "ShowPrice/Est", "ShowPrice/Input"
//   Sprite/...                the interface sprites the shop names
#include <memory>

namespace af {

class World;
class AnimatorController;

inline constexpr int kInputPriceLayer = 9;
inline constexpr const char* kInputPriceLayerName = "InputPrice";

void RegisterShopAssets(World& world);

// The customers' shared animator: bools "IsIdle", "Walk", "Carry"; triggers "Talking", "No".
std::shared_ptr<AnimatorController> CustomerAnimator();

}  // namespace af
