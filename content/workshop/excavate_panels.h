#pragma once
// The layout of the excavation step's panel ("UI/Panel/ExcavatePanel").
namespace af {

class World;

void RegisterExcavatePanels(World& world);

}  // namespace af
