#pragma once
// Triangle mesh data: positions, normals, colours, up to four texture channels of 2 or 4 floats,
// 32-bit triangle indices, bounds and optional tangents. Data only: renderers, colliders and
// navigation builders read it; nothing here draws.
//
//   af::Mesh mesh;
//   mesh.SetVertices(positions, n);        // copies n entries, reusing the mesh's capacity
//   mesh.SetNormals(normals, n);
//   mesh.SetUVs(0, uvs, n);                // channel 0..3, Vector2 or Vector4 per vertex
//   mesh.SetTriangles(indices, 3 * t);
//   mesh.bounds = ...; or mesh.RecalculateBounds();
//
// A mesh refilled with no more data than it held before does not allocate: every setter copies into
// the existing storage. Clear() empties the mesh and keeps the storage. Channels other than positions
// may be empty; a non-empty channel has one entry per vertex. Each change bumps revision() so a
// holder can tell when to upload again. Not thread-safe: one writer at a time.
#include <cstdint>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace af {

class Mesh {
public:
    static constexpr int kMaxUVChannels = 4;

    // Empties every channel and the indices; storage is kept for the next fill.
    void Clear();

    // Positions in the mesh's local space. Sets the vertex count.
    void SetVertices(const Vector3* data, int count);
    void SetNormals(const Vector3* data, int count);
    void SetColors(const Color* data, int count);
    // Colours from four-float vectors (x, y, z, w) = (r, g, b, a).
    void SetColors(const Vector4* data, int count);
    // Texture channel 0..3 with two or four floats per vertex; other channels are refused (logged).
    void SetUVs(int channel, const Vector2* data, int count);
    void SetUVs(int channel, const Vector4* data, int count);
    // Three indices per triangle; the count must be a multiple of 3 and every index below the vertex
    // count, or the call is refused (logged) and the indices stay as they were.
    bool SetTriangles(const int* indices, int count);
    // Tangents (xyz direction, w = handedness +1/-1).
    void SetTangents(const Vector4* data, int count);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int indexCount() const { return static_cast<int>(triangles_.size()); }
    int triangleCount() const { return indexCount() / 3; }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    const std::vector<Vector4>& tangents() const { return tangents_; }
    // Floats per vertex in a texture channel: 0 (empty), 2 or 4.
    int uvDimension(int channel) const;
    // The channel's floats, uvDimension(channel) per vertex (nullptr for an empty channel).
    const float* uvData(int channel) const;
    // One vertex's texture coordinate; missing components read 0.
    Vector2 GetUV2(int channel, int vertex) const;
    Vector4 GetUV4(int channel, int vertex) const;

    // Tight box around the vertices (an empty mesh gets the zero box).
    void RecalculateBounds();
    // Per-vertex tangents from positions, normals and texture channel 0 (needs both; otherwise the
    // tangents are cleared). Scratch storage is kept inside the mesh and reused.
    void RecalculateTangents();

    uint64_t revision() const { return revision_; }

    Bounds bounds;

private:
    struct UVChannel {
        int dimension = 0;
        std::vector<float> data;
    };
    bool ValidChannel(int channel) const;
    void Touch() { ++revision_; }

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Color> colors_;
    std::vector<int> triangles_;
    std::vector<Vector4> tangents_;
    UVChannel uvs_[kMaxUVChannels];
    std::vector<Vector3> tangentScratch_;  // tan1 | tan2 accumulators, 2 per vertex
    uint64_t revision_ = 0;
};

}  // namespace af
