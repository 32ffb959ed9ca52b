#include "burrow/system/mesh_spares.h"

namespace burrow {

int MeshSpares::Slot(int lod) {
    switch (lod) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 4:
            return 2;
        default:
            return -1;
    }
}

size_t MeshSpares::Count(int lod) const {
    const int slot = Slot(lod);
    return slot < 0 ? 0 : spares_[size_t(slot)].size();
}

std::shared_ptr<af::Mesh> MeshSpares::Take(int lod) {
    const int slot = Slot(lod);
    if (slot >= 0) {
        std::vector<std::shared_ptr<af::Mesh>>& list = spares_[size_t(slot)];
        // Newest first: the mesh given back last is the one most likely still warm in the cache.
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].use_count() == 1) {
                std::shared_ptr<af::Mesh> mesh = std::move(list[i]);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return mesh;
            }
        }
    }
    return std::make_shared<af::Mesh>();
}

void MeshSpares::Give(int lod, std::shared_ptr<af::Mesh> mesh) {
    const int slot = Slot(lod);
    if (!mesh || slot < 0) return;
    std::vector<std::shared_ptr<af::Mesh>>& list = spares_[size_t(slot)];
    for (const auto& spare : list)
        if (spare == mesh) return;
    if (list.capacity() < kMaxPerLevel) list.reserve(kMaxPerLevel);
    if (list.size() >= kMaxPerLevel) {
        // Drop a spare that something else still holds (it would not be reused soon), else the oldest.
        size_t drop = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].use_count() > 1) {
                drop = i;
                break;
            }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    list.push_back(std::move(mesh));
}

}  // namespace burrow
