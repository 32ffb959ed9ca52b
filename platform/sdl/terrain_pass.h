#pragma once
// Height-field terrains drawn as one mesh each: a vertex per heightmap sample with its splat weights
// (layers 0-7, packed as the voxel mesher packs them) and no triangles over hole cells, so the voxel
// mesh shows where the terrain was cut away. A terrain's mesh is rebuilt when its data object, its
// resolution, size or heights, its splat maps or its published hole map change. It is drawn with the
// terrain's materialTemplate (splat layers and tint), or the default layers without one.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/matrix.h"
#include "platform/mesh/mesh.h"
#include "platform/render/material.h"
#include "platform/sdl/gpu_mesh_cache.h"
#include "platform/sdl/surface_shader.h"
#include "platform/sdl/texture_cache.h"

namespace af {
class Terrain;
class TerrainData;
class World;
class Camera;
}  // namespace af

namespace af::sdl {

// Layer colours used when a terrain names no layers of its own: grass, earth, rock, sand ...
const std::vector<SplatLayer>& DefaultTerrainLayers();

class TerrainPass {
public:
    ~TerrainPass() { Release(); }
    void Draw(World& world, const Camera& camera, const SurfaceShader& shader, TextureCache& textures,
              GpuMeshCache& meshes, int64_t frame);
    void Release();
    size_t terrainCount() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<TerrainData> data;
        int resolution = 0;
        Vector3 size;
        uint64_t heightsRevision = ~0ull;
        uint64_t alphamapRevision = ~0ull;
        uint64_t holesRevision = ~0ull;
        Mesh mesh;
        GpuMesh gpu;
        int64_t lastUsedFrame = 0;
    };
    void Rebuild(const TerrainData& data, Entry& e, bool geometry);
    void BuildIndices(const TerrainData& data, Entry& e);

    std::unordered_map<const Terrain*, Entry> entries_;
    std::vector<Vector3> positions_, normals_;
    std::vector<Color> weights0_;
    std::vector<Vector4> weights1_;
    std::vector<Vector2> uvs_;
    std::vector<int> indices_;
};

// Binds a splat material's layers (or the defaults) on the shader; returns the layer count.
int BindSplatLayers(const std::vector<SplatLayer>& layers, const SurfaceShader& shader,
                    TextureCache& textures);

}  // namespace af::sdl
