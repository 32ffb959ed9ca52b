#pragma once
// The smelting panel layout, registered under "UI/Panel/SmeltPanel", and its shelf button
// "UI/Items/SmeltObjectItem". The shelf view is "SelectPanel" (the count label "ObjectCount", the
// buttons under "SmeltObjectBase", each named after its object); the gauge view is
// "SmeltGaugePanel" with the needle "Pointer". The gauge only shows: a press on it reaches the scene,
// where holding melts.
namespace af {

class World;

void RegisterSmeltPanels(World& world);

}  // namespace af
