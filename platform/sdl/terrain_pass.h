#pragma once
// Height-field terrains drawn as one mesh each: a vertex per heightmap sample with its splat weights
// (layers 0-7, packed as the voxel mesher packs them) and no triangles over hole cells, so the voxel
// mesh shows where the terrain was cut away. The triangles are kept in square tiles of 32 x 32
// cells, and only the tiles in a camera's view are drawn. Each terrain also keeps its heights and
// splat weights as textures (TerrainSurface), which the meshes dug into it read so that they wear
// the ground's own look at the original ground level. A terrain's mesh is rebuilt when its data object, its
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

// The layers used when a terrain names none of its own: 0 grass, 1 soil, 2 stone, 3 deep earth,
// textured with the ground textures made at start-up (ground_textures.h). Dug soil turns into deep
// earth and stone further down.
const std::vector<SplatLayer>& DefaultTerrainLayers();
// The colour default layer i shows on average (its colour times its texture's mean), as sRGB.
Color DefaultLayerLook(int i);

class TerrainPass {
public:
    ~TerrainPass() { Release(); }
    // Brings every terrain's mesh and surface maps up to date; once per frame, before any camera.
    void Prepare(World& world, GpuMeshCache& meshes, int64_t frame);
    // Draws the tiles of the prepared terrains that the camera sees.
    void Draw(World& world, const Camera& camera, const SurfaceShader& shader, TextureCache& textures);
    void Release();
    size_t terrainCount() const { return entries_.size(); }
    // Tiles drawn by the last Draw (over all terrains).
    int drawnTiles() const { return drawnTiles_; }

    // The height and splat maps of a prepared terrain, for the meshes dug into it (null: not drawn).
    const TerrainSurface* SurfaceOf(const Terrain* terrain) const;
    // The box around the terrains the camera sees; false when there are none.
    bool Bounds(World& world, const Camera& camera, ::af::Bounds& out) const;

private:
    // A square of cells drawn as one range of the index buffer, skipped when out of view.
    struct Tile {
        Vector3 min, max;  // terrain-local box
        int first = 0;     // first index
        int count = 0;     // indices (0: all holes)
    };
    struct Entry {
        std::weak_ptr<TerrainData> data;
        int resolution = 0;
        Vector3 size;
        uint64_t heightsRevision = ~0ull;
        uint64_t alphamapRevision = ~0ull;
        uint64_t holesRevision = ~0ull;
        Mesh mesh;
        GpuMesh gpu;
        TerrainSurface surface;
        std::vector<Tile> tiles;
        int tilesPerSide = 0;
        int64_t lastUsedFrame = 0;
    };
    void Rebuild(const TerrainData& data, Entry& e, bool geometry);
    void BuildIndices(const TerrainData& data, Entry& e);
    void UploadHeights(const TerrainData& data, Entry& e);
    void UploadControl(Entry& e, int resolution);
    static void FreeEntry(Entry& e);

    std::unordered_map<const Terrain*, Entry> entries_;
    std::vector<Vector3> positions_, normals_;
    std::vector<Color> weights0_;
    std::vector<Vector4> weights1_;
    std::vector<Vector2> uvs_;
    std::vector<int> indices_;
    std::vector<float> heightTexels_;
    std::vector<uint8_t> control0_, control1_;
    int drawnTiles_ = 0;
};

// Whether `layers` are the default ones (they are what the deeper earth colours are made for).
bool UsesDefaultLayers(const std::vector<SplatLayer>& layers);

// Binds a splat material's layers (or the defaults) on the shader; returns the layer count.
int BindSplatLayers(const std::vector<SplatLayer>& layers, const SurfaceShader& shader,
                    TextureCache& textures);

}  // namespace af::sdl
