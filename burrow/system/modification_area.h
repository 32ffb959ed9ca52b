#pragma once
// The chunks one modification touches on one terrain. The zero value (NeedsModification false) means
// the terrain is not touched.
#include "burrow/core/vector3i.h"
#include "platform/math/vector.h"

namespace burrow {

struct ModificationArea {
    bool NeedsModification = false;
    Vector3i Min;  // inclusive chunk-position range
    Vector3i Max;
    af::Vector3 OperationTerrainPosition;  // the operation point relative to the terrain
};

}  // namespace burrow
