#pragma once
// The pour's panel layout, registered under "UI/Panel/PouringPanel": the metal bar ("Slider") under
// the money, the hint to hold a finger on the scene ("HideImage", which lets presses through to the
// scene) and the Next button ("NextButton"), so a player script finds them by name.
namespace af {

class World;

void RegisterPouringPanels(World& world);

}  // namespace af
