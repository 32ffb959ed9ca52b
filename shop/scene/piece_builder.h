#pragma once
// Building the model of a piece from its record: the ant model (asset Ants/<dig-site name>) with its
// metals, on a stand (asset Ants/"Ant Base N"), grouped under an object "Ant" (child 0 the model,
// child 1 the stand) and scaled to 0.25.
//
// Metals: framework/pieces/ant_metals.h. A Bad piece has its broken part (the first child of the
// model's child 1) hidden.
#include <string>
#include <vector>

#include "data/show_ant_data.h"
#include "framework/pieces/ant_metals.h"

namespace af {

class SceneObject;
class Transform;
class World;

inline constexpr float kStandingPieceScale = 0.25f;

// A new standing piece; null (and a log line) when the ant model is missing.
Transform* MakeStandingPiece(World& world, const ShowAntData& piece, const std::string& baseName);
// Swaps the stand of a standing piece for the stand asset `baseName`, the model back on its socket.
void ReplaceStand(World& world, Transform& piece, const std::string& baseName);

}  // namespace af
