/*
 * Turns mesh data into GL vertex arrays and buffers and keeps one set per mesh address. Get finds
 * or creates the entry and calls Upload when the stored revision differs. Upload interleaves the
 * vertices in staging_, records which channels exist and ends in SendIndices, which stores the new
 * revision. SetDefaultAttributes reads those flags before a draw, and Collect drops entries by the
 * frame number Get stamped. The GL context must be current throughout, for the destructor too.
 */
#include "platform/sdl/gpu_mesh_cache.h"

#include <cstring>

namespace af::sdl {
namespace {

// Floats per vertex in the packed buffer: position, normal, colour, uv0, uv1.
constexpr int kPos = 0, kNormal = 3, kColor = 6, kUv0 = 10, kUv1 = 14, kStride = 18;

// Points the attribute into whichever buffer is bound to GL_ARRAY_BUFFER, so the vbo must be bound
// first. Offset kUv0 = 10 becomes byte 40 of a 72-byte vertex.
void Attribute(GLuint index, int components, int offsetFloats) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, kStride * sizeof(float),
                          reinterpret_cast<void*>(static_cast<uintptr_t>(offsetFloats * sizeof(float))));
}

// With g's vertex array bound: sends the mesh's triangles into its index buffer (growing it when they do
// not fit), unbinds the array and marks g as holding the mesh's revision.
void SendIndices(const Mesh& mesh, GpuMesh& g) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const size_t ibytes = static_cast<size_t>(mesh.indexCount()) * sizeof(int);
    // iboBytes is capacity, not current use: 60 bytes after 36 reallocates, while 36 after 60
    // overwrites the front and leaves the rest unused beyond indexCount.
    if (ibytes > g.iboBytes) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), mesh.triangles().data(),
                     GL_DYNAMIC_DRAW);
        g.iboBytes = ibytes;
    } else if (ibytes) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.triangles().data());
    }
    glBindVertexArray(0);
    g.indexCount = mesh.indexCount();
    g.revision = mesh.revision();
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    Release();
}

void GpuMeshCache::Free(GpuMesh& g) {
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    // Zero names and capacities make a later Upload create new objects and allocate storage again.
    g.vao = g.vbo = g.ibo = 0;
    g.vboBytes = g.iboBytes = 0;
    g.indexCount = 0;
}

void GpuMeshCache::Release() {
    for (auto& [m, g] : meshes_)
        Free(g);
    meshes_.clear();
}

void GpuMeshCache::Upload(const Mesh& mesh, GpuMesh& g) {
    const int n = mesh.vertexCount();
    g.hasNormals = static_cast<int>(mesh.normals().size()) == n;
    g.hasColors = static_cast<int>(mesh.colors().size()) == n;
    g.hasUv0 = mesh.uvDimension(0) > 0;
    g.hasUv1 = mesh.uvDimension(1) > 0;
    // The zero fill pads short channels: a two-component uv leaves its last two floats 0. A slot
    // holds four floats, so a channel must not have more components.
    staging_.assign(static_cast<size_t>(n) * kStride, 0.0f);
    const int d0 = mesh.uvDimension(0), d1 = mesh.uvDimension(1);
    const float* uv0 = mesh.uvData(0);
    const float* uv1 = mesh.uvData(1);
    for (int i = 0; i < n; ++i) {
        float* v = staging_.data() + static_cast<size_t>(i) * kStride;
        const Vector3& p = mesh.vertices()[i];
        v[kPos] = p.x, v[kPos + 1] = p.y, v[kPos + 2] = p.z;
        if (g.hasNormals) {
            const Vector3& nn = mesh.normals()[i];
            v[kNormal] = nn.x, v[kNormal + 1] = nn.y, v[kNormal + 2] = nn.z;
        }
        if (g.hasColors) {
            const Color& c = mesh.colors()[i];
            v[kColor] = c.r, v[kColor + 1] = c.g, v[kColor + 2] = c.b, v[kColor + 3] = c.a;
        }
        if (uv0) std::memcpy(v + kUv0, uv0 + static_cast<size_t>(i) * d0, d0 * sizeof(float));
        if (uv1) std::memcpy(v + kUv1, uv1 + static_cast<size_t>(i) * d1, d1 * sizeof(float));
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const size_t vbytes = staging_.size() * sizeof(float);
    if (vbytes > g.vboBytes) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), staging_.data(), GL_DYNAMIC_DRAW);
        g.vboBytes = vbytes;
    } else if (vbytes) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), staging_.data());
    }
    Attribute(0, 3, kPos);
    // The vertex array remembers enabled attributes. Without this, a mesh that lost its colours
    // would read the zeros from the buffer instead of the constant.
    for (GLuint a = 1; a <= 4; ++a)
        glDisableVertexAttribArray(a);
    if (g.hasNormals) Attribute(1, 3, kNormal);
    if (g.hasColors) Attribute(2, 4, kColor);
    if (g.hasUv0) Attribute(3, 4, kUv0);
    if (g.hasUv1) Attribute(4, 4, kUv1);
    SendIndices(mesh, g);
}

void GpuMeshCache::UploadIndices(const Mesh& mesh, GpuMesh& g) {
    if (!g.vao) return;
    glBindVertexArray(g.vao);
    SendIndices(mesh, g);
}

// The returned pointer stays valid until Collect or Release removes the entry, since map nodes do
// not move.
const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh, int64_t frame) {
    if (!mesh || mesh->indexCount() == 0) return nullptr;
    auto [it, added] = meshes_.try_emplace(mesh.get());
    GpuMesh& g = it->second;
    if (!added && g.source.expired()) {
        // The old mesh at this address died before Collect ran: this is a different mesh.
        Free(g);
        // This also puts revision back to ~0; otherwise a new mesh with the old one's revision
        // number would skip its upload.
        g = GpuMesh{};
    }
    if (g.source.expired()) g.source = mesh;
    if (g.revision != mesh->revision()) Upload(*mesh, g);
    g.lastUsedFrame = frame;
    return &g;
}

void GpuMeshCache::Collect(int64_t frame, int64_t unusedFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With a limit of 600, an entry last used at frame 100 survives frame 700 and goes at 701.
        if (it->second.source.expired() || frame - it->second.lastUsedFrame > unusedFrames) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// These constants are context state, not part of the vertex array, so a draw of another mesh may
// have left different values.
void SetDefaultAttributes(const GpuMesh& g) {
    if (!g.hasNormals) glVertexAttrib3f(1, 0, 1, 0);
    if (!g.hasColors) glVertexAttrib4f(2, 1, 1, 1, 1);
    if (!g.hasUv0) glVertexAttrib4f(3, 0, 0, 0, 0);
    if (!g.hasUv1) glVertexAttrib4f(4, 0, 0, 0, 0);
}

}  // namespace af::sdl
