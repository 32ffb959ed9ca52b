#pragma once
// The metals of a cast: how a piece's list of metals colours its ant model. Shared by the workshop
// (the cast in the ground) and the shop (the pieces on their stands), so both show the same piece.
//
// The model's child 1 takes the material "Ant " + the first metal; the first child of each child i
// of that child's first child takes "Ant " + metal i + 1 (the last metal when the list runs out); the
// model's own renderer keeps its material. An empty list leaves the model's own (aluminium) look.
#include <string_view>
#include <vector>

#include "data/enums.h"
#include "data/smelt_object_data.h"

namespace af {

class SceneObject;

// "Aluminum", "Copper", "Iron", "Gold"; "" for a value no metal has.
std::string_view MetalName(AntArtColor color);
// The metals of the piece being made: the melted objects' metals in the order they were picked;
// plain aluminium when nothing was melted (the first day has no smelting).
std::vector<AntArtColor> PieceMetals(const std::vector<SmeltObjectData>& smelted);
// The metal materials on an ant model, as above. A missing material is logged and that part keeps
// its own look.
void ApplyMetals(SceneObject& model, const std::vector<AntArtColor>& metals);

}  // namespace af
