#pragma once
// Layouts of the workshop's panels, registered under "UI/Panel/<name>": SelectAntPanel, and the
// three ant-hill buttons it makes ("UI/SelectAntButton Common", "... Rare", "... Legendary"). Each
// button's press is its child "Button", so a player script finds it by name.
namespace af {

class World;

void RegisterWorkshopPanels(World& world);

}  // namespace af
