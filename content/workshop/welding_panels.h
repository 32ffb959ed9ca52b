#pragma once
// The welding panel's layout, registered under "UI/Panel/WeldingPanel"; its Next is the button
// "WeldingNextButton".
namespace af {

class World;

void RegisterWeldingPanels(World& world);

}  // namespace af
