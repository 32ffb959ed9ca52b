#pragma once
// Per-chunk box (chunk-local units) around the voxels an operation altered; kept in the chunk's
// metadata file. Virgin until the first point is added.
#include <algorithm>

#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace burrow {

struct ChunkTriggerBounds {
    af::Vector3 maxMax;        // upper clamp for points
    bool initialized = false;  // false until the first point
    af::Vector3 min;
    af::Vector3 max;

    static constexpr af::Vector3 MinMin{0, 0, 0};  // lower clamp for points

    ChunkTriggerBounds() = default;
    ChunkTriggerBounds(af::Vector3 heightmapScale, int sizeOfMesh)
        : maxMax(af::Vector3(heightmapScale.x, 1.0f, heightmapScale.z) * static_cast<float>(sizeOfMesh)) {}
    ChunkTriggerBounds(bool virgin, af::Vector3 min_, af::Vector3 max_, af::Vector3 heightmapScale,
                       int sizeOfMesh)
        : maxMax(heightmapScale * static_cast<float>(sizeOfMesh)),
          initialized(!virgin),
          min(min_),
          max(max_) {}

    bool IsVirgin() const { return !initialized; }
    af::Vector3 Min() const { return min; }
    af::Vector3 Max() const { return max; }

    void ExtendIfNeeded(af::Vector3 p) {
        p = {std::clamp(p.x, MinMin.x, maxMax.x), std::clamp(p.y, MinMin.y, maxMax.y),
             std::clamp(p.z, MinMin.z, maxMax.z)};
        if (!initialized) {
            initialized = true;
            min = p;
            max = p + af::Vector3(1, 1, 1);
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }

    af::Bounds ToBounds() const { return af::Bounds::FromMinMax(min, max); }
};

}  // namespace burrow
