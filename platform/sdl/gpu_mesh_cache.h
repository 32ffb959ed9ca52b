#pragma once
// GPU copies of af::Mesh data, uploaded when a mesh is first drawn and again when its revision
// changes. Entries hold a weak handle to the mesh, so a destroyed mesh frees its buffers at the next
// Collect() and a new mesh at a reused address is never mistaken for the old one.
//
// Attribute locations (shared by every 3D shader):
//   0 position (3 floats)  1 normal (3)  2 colour (4)  3 texture channel 0 (4)  4 texture channel 1 (4)
// Missing channels are left disabled and read the constant the draw sets (normal up, colour white).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/mesh/mesh.h"
#include "platform/sdl/gl.h"

namespace af::sdl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool hasNormals = false, hasColors = false, hasUv0 = false, hasUv1 = false;
    size_t vboBytes = 0, iboBytes = 0;
    uint64_t revision = ~0ull;
    int64_t lastUsedFrame = 0;
    std::weak_ptr<const Mesh> source;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The uploaded copy of `mesh` (re-uploaded if it changed); null for a mesh without triangles.
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh, int64_t frame);
    // Uploads a mesh the caller owns into `gpu` (terrain tiles). Reuses the buffers when they fit.
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    // Re-sends only the triangle indices of a mesh uploaded before (same vertices).
    static void UploadIndices(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);
    // Frees entries whose mesh is gone or that were not drawn for `unusedFrames` frames.
    void Collect(int64_t frame, int64_t unusedFrames = 600);
    void Release();
    size_t size() const { return meshes_.size(); }

private:
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::vector<float> staging_;  // interleaving scratch, reused
};

// Sets the constant inputs of absent channels before a draw.
void SetDefaultAttributes(const GpuMesh& gpu);

}  // namespace af::sdl
