/*
 * Keeps the staging storage in two function-local statics, one behind the DirectMeshAccess
 * accessors and one behind those of ListPool. The first call into either group allocates that
 * whole group, and later calls hand back the same storage. Nothing here records how much of an
 * array is filled, so callers carry the counts themselves.
 */
#include "burrow/meshing/direct_mesh_access.h"

#include <memory>

namespace burrow {
namespace {

// make_unique value-initialises the entries, so the integer arrays start at zero. After that an
// array holds whatever was last written to it.
struct DirectArrays {
    std::unique_ptr<af::Vector3[]> vertices = std::make_unique<af::Vector3[]>(DirectMeshAccess::Size);
    std::unique_ptr<af::Vector3[]> normals = std::make_unique<af::Vector3[]>(DirectMeshAccess::Size);
    std::unique_ptr<int[]> triangles = std::make_unique<int[]>(DirectMeshAccess::Size);
    std::unique_ptr<af::Vector4[]> colors = std::make_unique<af::Vector4[]>(DirectMeshAccess::Size);
    std::unique_ptr<af::Vector2[]> uv0 = std::make_unique<af::Vector2[]>(DirectMeshAccess::Size);
    std::unique_ptr<uint32_t[]> infos = std::make_unique<uint32_t[]>(DirectMeshAccess::Size);
};

DirectArrays& Direct() {
    static DirectArrays arrays;
    return arrays;
}

struct PoolLists {
    std::unique_ptr<af::Vector4[]> vector4Array = std::make_unique<af::Vector4[]>(ListPool::Capacity);
    std::vector<af::Vector4> vector4List;
    std::vector<af::Vector2> vector2List1;
    std::vector<af::Vector2> vector2List2;
    PoolLists() {
        // reserve changes only the capacity: the lists start with size 0 and need a resize before
        // they are indexed. Up to 65536 entries that resize does not reallocate.
        vector4List.reserve(ListPool::Capacity);
        vector2List1.reserve(ListPool::Capacity);
        vector2List2.reserve(ListPool::Capacity);
    }
};

PoolLists& Lists() {
    static PoolLists lists;
    return lists;
}

}  // namespace

af::Vector3* DirectMeshAccess::VertexArray() {
    return Direct().vertices.get();
}
af::Vector3* DirectMeshAccess::NormalArray() {
    return Direct().normals.get();
}
int* DirectMeshAccess::TriangleArray() {
    return Direct().triangles.get();
}
af::Vector4* DirectMeshAccess::ColorArray() {
    return Direct().colors.get();
}
af::Vector2* DirectMeshAccess::Uv0Array() {
    return Direct().uv0.get();
}
uint32_t* DirectMeshAccess::InfoArray() {
    return Direct().infos.get();
}

af::Vector4* ListPool::Vector4Array() {
    return Lists().vector4Array.get();
}
std::vector<af::Vector4>& ListPool::Vector4List() {
    return Lists().vector4List;
}
std::vector<af::Vector2>& ListPool::Vector2List1() {
    return Lists().vector2List1;
}
std::vector<af::Vector2>& ListPool::Vector2List2() {
    return Lists().vector2List2;
}

}  // namespace burrow
