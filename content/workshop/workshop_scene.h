#pragma once
// The workshop's scene file ("ExcavateScenePreview") gets its main script and camera mover here.
// The stand-in stays the played "ExcavateScene" until the steps reach the shop; then this layout
// takes that name and the stand-in goes.
namespace af {

class World;

inline constexpr const char* kWorkshopPreviewScene = "ExcavateScenePreview";

void RegisterWorkshopScene(World& world);

}  // namespace af
