#include "platform/physics/cooked_collision_mesh.h"

#include "platform/physics/internal/bullet_world.h"

namespace af {

CookedCollisionMesh::CookedCollisionMesh() = default;
CookedCollisionMesh::~CookedCollisionMesh() = default;

void CookedCollisionMesh::Cook(const Mesh& mesh) {
    // The last cook may still be a collider's (it lets go of it, never takes it, meanwhile): cook into
    // the storage before it when nothing holds that any more, else into new storage.
    std::shared_ptr<physics_detail::MeshShapeData> into = std::move(spare_);
    if (!into || into.use_count() > 1) into = std::make_shared<physics_detail::MeshShapeData>();
    spare_ = std::move(data_);
    source_ = &mesh;
    revision_ = mesh.revision();
    if (physics_detail::CopyTriangles(mesh, *into)) {
        data_ = std::move(into);
    } else {
        data_.reset();
        if (!spare_ || spare_.use_count() > 1) spare_ = std::move(into);
    }
}

bool CookedCollisionMesh::Matches(const Mesh& mesh) const {
    return source_ == &mesh && revision_ == mesh.revision();
}

bool CookedCollisionMesh::empty() const {
    return data_ == nullptr;
}

}  // namespace af
