#pragma once
// Spare chunk meshes of one terrain, shared by all its chunks, one list per level step (1, 2, 4).
// A mesh a build replaced comes here once nothing else holds it, and the next build of that level in
// any chunk refills it. A stroke that moves on into new chunks so keeps reusing the storage of the
// meshes it left behind instead of growing new meshes from nothing, and idle chunks hold no spares.
// Main thread only.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/mesh/mesh.h"

namespace burrow {

class MeshSpares {
public:
    // Enough for every chunk one modification can touch at a time (a dig at a chunk corner: eight).
    static constexpr size_t kMaxPerLevel = 8;

    // A spare of level step `lod` that nothing else holds any more, or a new mesh.
    std::shared_ptr<af::Mesh> Take(int lod);
    // Keeps `mesh` for a later build of the same level step (a full list drops one).
    void Give(int lod, std::shared_ptr<af::Mesh> mesh);

    size_t Count(int lod) const;

private:
    static constexpr int kLevels = 3;
    static int Slot(int lod);
    std::array<std::vector<std::shared_ptr<af::Mesh>>, kLevels> spares_;
};

}  // namespace burrow
