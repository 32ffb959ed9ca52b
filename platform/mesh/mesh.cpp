/*
 * Stores mesh attributes in separate arrays and derives bounds and tangents from them. Setters
 * replace a whole array, and a null pointer or a count of zero or less empties it. Vertices must
 * be set before triangles, since indices are checked against the current vertex count. Bounds and
 * tangents do not follow later edits; call the Recalculate methods again once their inputs have
 * changed.
 */
#include "platform/mesh/mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace af {
namespace {

// Room for `count` entries. A mesh rebuilt again and again (a chunk being dug) grows a little with each
// build; growing by half again keeps those refills from reallocating on every build.
template <class T>
void Reserve(std::vector<T>& into, size_t count) {
    // With capacity 100, a request for 101 reserves 150, while a request for 400 reserves exactly
    // 400.
    if (count > into.capacity()) into.reserve(std::max(count, into.capacity() + into.capacity() / 2));
}

// `data` must not point into `into`, because Reserve may move the storage before the copy.
template <class T>
void CopyInto(std::vector<T>& into, const T* data, int count) {
    if (count <= 0 || data == nullptr) {
        into.clear();
        return;
    }
    Reserve(into, static_cast<size_t>(count));
    into.assign(data, data + count);  // reuses capacity when it suffices
}

}  // namespace

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    triangles_.clear();
    tangents_.clear();
    for (UVChannel& ch : uvs_) {
        ch.dimension = 0;
        ch.data.clear();
    }
    bounds = Bounds();
    Touch();
}

// Leaves bounds and triangles as they were. If the vertex count shrinks, set the triangles again,
// as their indices were checked against the old count.
void Mesh::SetVertices(const Vector3* data, int count) {
    CopyInto(vertices_, data, count);
    Touch();
}

void Mesh::SetNormals(const Vector3* data, int count) {
    CopyInto(normals_, data, count);
    Touch();
}

void Mesh::SetColors(const Color* data, int count) {
    CopyInto(colors_, data, count);
    Touch();
}

void Mesh::SetColors(const Vector4* data, int count) {
    if (count <= 0 || data == nullptr) {
        colors_.clear();
    } else {
        Reserve(colors_, static_cast<size_t>(count));
        colors_.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            colors_[i] = Color(data[i].x, data[i].y, data[i].z, data[i].w);
    }
    Touch();
}

// The setters report a bad channel through this; the read accessors quietly return 0, null or a
// zero vector instead.
bool Mesh::ValidChannel(int channel) const {
    if (channel >= 0 && channel < kMaxUVChannels) return true;
    log::Get("mesh")->error("texture channel {} does not exist (0..{})", channel, kMaxUVChannels - 1);
    return false;
}

void Mesh::SetUVs(int channel, const Vector2* data, int count) {
    if (!ValidChannel(channel)) return;
    UVChannel& ch = uvs_[channel];
    if (count <= 0 || data == nullptr) {
        ch.dimension = 0;
        ch.data.clear();
    } else {
        // The dimension tells readers the stride of the flat float array: with 2, vertex 3 sits at
        // floats 6 and 7.
        ch.dimension = 2;
        Reserve(ch.data, static_cast<size_t>(count) * 2);
        ch.data.resize(static_cast<size_t>(count) * 2);
        for (int i = 0; i < count; ++i) {
            ch.data[2 * i] = data[i].x;
            ch.data[2 * i + 1] = data[i].y;
        }
    }
    Touch();
}

void Mesh::SetUVs(int channel, const Vector4* data, int count) {
    if (!ValidChannel(channel)) return;
    UVChannel& ch = uvs_[channel];
    if (count <= 0 || data == nullptr) {
        ch.dimension = 0;
        ch.data.clear();
    } else {
        ch.dimension = 4;
        // Copies the input as one run of floats, which relies on Vector4 being just x, y, z, w
        // with no padding.
        const float* f = &data[0].x;
        Reserve(ch.data, static_cast<size_t>(count) * 4);
        ch.data.assign(f, f + static_cast<size_t>(count) * 4);
    }
    Touch();
}

bool Mesh::SetTriangles(const int* indices, int count) {
    // Empty input is a valid way to remove the triangles, so it reports success.
    if (count <= 0 || indices == nullptr) {
        triangles_.clear();
        Touch();
        return true;
    }
    if (count % 3 != 0) {
        log::Get("mesh")->error("triangle index count {} is not a multiple of 3; indices not set", count);
        return false;
    }
    const int n = vertexCount();
    // The whole list is checked before anything is copied, so a rejected call leaves the previous
    // triangles in place. With 4 vertices, index 4 is refused.
    for (int i = 0; i < count; ++i) {
        if (indices[i] < 0 || indices[i] >= n) {
            log::Get("mesh")->error("triangle index {} at {} is outside the {} vertices; indices not set",
                                    indices[i], i, n);
            return false;
        }
    }
    CopyInto(triangles_, indices, count);
    Touch();
    return true;
}

void Mesh::SetTangents(const Vector4* data, int count) {
    CopyInto(tangents_, data, count);
    Touch();
}

int Mesh::uvDimension(int channel) const {
    if (channel < 0 || channel >= kMaxUVChannels) return 0;
    return uvs_[channel].dimension;
}

// Points into the channel's own storage, so it must be fetched again after the channel is set or
// cleared.
const float* Mesh::uvData(int channel) const {
    if (channel < 0 || channel >= kMaxUVChannels || uvs_[channel].dimension == 0) return nullptr;
    return uvs_[channel].data.data();
}

Vector2 Mesh::GetUV2(int channel, int vertex) const {
    Vector4 v = GetUV4(channel, vertex);
    return {v.x, v.y};
}

Vector4 Mesh::GetUV4(int channel, int vertex) const {
    const int dim = uvDimension(channel);
    // Nothing forces a channel to hold an entry for every vertex, so a vertex past its end reads
    // as zero.
    if (dim == 0 || vertex < 0 || static_cast<size_t>(vertex) * dim >= uvs_[channel].data.size()) return {};
    const float* f = uvs_[channel].data.data() + static_cast<size_t>(vertex) * dim;
    return dim == 2 ? Vector4(f[0], f[1], 0, 0) : Vector4(f[0], f[1], f[2], f[3]);
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds = Bounds();
        return;
    }
    // Seeded from the first vertex rather than from zero, which would pull the origin into the
    // box. Vertices no triangle uses count as well.
    Vector3 mn = vertices_[0], mx = vertices_[0];
    for (const Vector3& v : vertices_) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds = Bounds::FromMinMax(mn, mx);
}

// Per-triangle tangent and bitangent from the texture derivatives, accumulated per vertex, then
// Gram-Schmidt against the normal; w carries the handedness of the texture frame.
void Mesh::RecalculateTangents() {
    const int n = vertexCount();
    // Needs one normal per vertex and texture channel 0; without them old tangents are dropped
    // rather than left stale.
    if (n == 0 || static_cast<int>(normals_.size()) != n || uvDimension(0) == 0) {
        tangents_.clear();
        Touch();
        return;
    }
    // One buffer holds both sums, tangents in the first n entries and bitangents in the next n.
    // assign also zeroes what the previous run left.
    tangentScratch_.assign(static_cast<size_t>(n) * 2, Vector3{});
    Vector3* tan1 = tangentScratch_.data();
    Vector3* tan2 = tan1 + n;
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const int i0 = triangles_[t], i1 = triangles_[t + 1], i2 = triangles_[t + 2];
        const Vector3 e1 = vertices_[i1] - vertices_[i0];
        const Vector3 e2 = vertices_[i2] - vertices_[i0];
        const Vector2 w0 = GetUV2(0, i0), w1 = GetUV2(0, i1), w2 = GetUV2(0, i2);
        const float s1 = w1.x - w0.x, s2 = w2.x - w0.x;
        const float t1 = w1.y - w0.y, t2 = w2.y - w0.y;
        // Twice the signed area of the triangle in texture space. With edges (1, 0, 0) and (0, 1,
        // 0) and UVs (0, 0), (1, 0), (0, 1) it is 1, giving sdir (1, 0, 0) and tdir (0, 1, 0).
        const float det = s1 * t2 - s2 * t1;
        if (std::fabs(det) < 1e-20f) continue;  // no texture gradient across this triangle
        const float r = 1.0f / det;
        const Vector3 sdir = (e1 * t2 - e2 * t1) * r;
        const Vector3 tdir = (e2 * s1 - e1 * s2) * r;
        for (int i : {i0, i1, i2}) {
            // Plain sums are enough, because later only the direction of tan1 and the side tan2
            // lies on matter.
            tan1[i] += sdir;
            tan2[i] += tdir;
        }
    }
    tangents_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Vector3 nrm = normals_[i];
        // Removes the part along the normal, which is exact only for unit normals.
        Vector3 t = (tan1[i] - nrm * Vector3::Dot(nrm, tan1[i])).normalized();
        if (t.sqrMagnitude() == 0.0f) {
            // No usable texture frame: any direction perpendicular to the normal.
            Vector3 axis = std::fabs(nrm.x) < 0.9f ? Vector3::right() : Vector3::up();
            // The axis switches once the normal leans close to x, since a cross product of nearly
            // parallel vectors is almost zero.
            t = Vector3::Cross(nrm, axis).normalized();
        }
        // Continuing the example with normal (0, 0, 1), the cross product is (0, 1, 0) and w is 1;
        // with u mirrored, t becomes (-1, 0, 0) and w is -1.
        const float w = Vector3::Dot(Vector3::Cross(nrm, t), tan2[i]) < 0.0f ? -1.0f : 1.0f;
        tangents_[i] = Vector4(t, w);
    }
    Touch();
}

}  // namespace af
