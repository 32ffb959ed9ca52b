#pragma once
// Layout of MeasurePanel, registered under "UI/Panel/MeasurePanel": a card over the lower part of the
// screen with the piece's figures, the unlock progress ("Progress": the next object's picture, the
// bar "Bar" with its fill and percentage) and "NextButton".
namespace af {

class World;

void RegisterMeasurePanels(World& world);

}  // namespace af
