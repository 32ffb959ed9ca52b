#pragma once
// Layouts of the panels for customers with a wish and special visitors: "UI/Panel/AntDemandPanel"
// and "UI/Panel/SpecialNpcPanel". Buttons by name:
//   demand, the wish:        "YesButton", "NoButton" (its caption "NoButtonText")
//   demand, nothing fits:    "GetAntButton" (conjure a piece, advertisement), "SendAwayButton"
//   demand, the display:     "SelectUpButton" (previous), "SelectDownButton" (next),
//                            "SelectAntArtButton" (give it)
//   special visitor:         "AcceptOrderButton" (advertisement), "DeclineButton"
namespace af {

class World;

void RegisterDemandPanels(World& world);

}  // namespace af
