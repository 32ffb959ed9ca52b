#pragma once
// The rinsing panel's layout, registered under "UI/Panel/RinsePanel". Buttons a player script finds
// by name: "RinseNextButton" (the cast is clean), and on the broken-piece notice "WeldAntButton"
// (rewarded advertisement) and "BadNextButton" (carry on with the broken piece).
namespace af {

class World;

void RegisterRinsePanels(World& world);

}  // namespace af
