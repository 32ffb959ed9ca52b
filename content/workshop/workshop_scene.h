#pragma once
// The workshop's scene file ("ExcavateScene") gets its main script, camera mover and focus pause
// here. A new game starts in it; every finished piece leaves it for the shop.
namespace af {

class World;

inline constexpr const char* kWorkshopScene = "ExcavateScene";
// The name the layout had while its steps were being built; the same scene now.
inline constexpr const char* kWorkshopPreviewScene = kWorkshopScene;

void RegisterWorkshopScene(World& world);

}  // namespace af
