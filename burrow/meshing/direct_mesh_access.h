#pragma once
// Process-wide staging arrays a built mesh's data passes through before it is uploaded into an
// af::Mesh. Allocated once on first use and kept for the whole process, so assembling a mesh never
// allocates. Main thread only; one mesh is assembled at a time.
#include <cstdint>
#include <vector>

#include "platform/math/vector.h"

namespace burrow {

struct DirectMeshAccess {
    static constexpr int Size = 65532;  // entries per array, as the mesher's output buffers
    static af::Vector3* VertexArray();
    static af::Vector3* NormalArray();
    static int* TriangleArray();
    static af::Vector4* ColorArray();
    static af::Vector2* Uv0Array();
    static uint32_t* InfoArray();
};

// Reused storage for the weight channels.
struct ListPool {
    static constexpr int Capacity = 65536;
    static af::Vector4* Vector4Array();  // Capacity entries
    // Lists with Capacity reserved; callers resize within it and never shrink the reservation.
    static std::vector<af::Vector4>& Vector4List();
    static std::vector<af::Vector2>& Vector2List1();
    static std::vector<af::Vector2>& Vector2List2();
};

}  // namespace burrow
