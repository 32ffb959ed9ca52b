#pragma once
// Height-field terrain data, engine-agnostic: heights, splat maps, hole map, detail layers and tree
// instances. Nothing here draws; a renderer watches the revision counters to know what to upload.
//
//   af::TerrainData data;
//   data.SetHeightmapResolution(513);            // samples per side (holes: 512 cells per side)
//   data.SetSize({512, 40, 512});                // world width, height range, length
//   data.SetHeight(x, z, 0.25f);                 // normalised 0..1 (times size.y = world units)
//   float h = data.GetHeight(x, z);              // world units; indices clamp to the edge
//   af::Vector3 n = data.GetInterpolatedNormal(u, v);  // u, v normalised 0..1
//
// Grids are row-major with the row along z and the column along x: a sample (x, z) is at z * width + x.
// Rectangle reads clip to the map, so a read reaching past the edge returns fewer rows or columns.
// Writes are main thread only. Reads may run on several threads at once while nothing writes (the
// digging engine samples it once per chunk load, and its meshing jobs read normals).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace af {

// A rows x cols grid of T, row-major (bools are stored one byte each).
template <class T>
struct Grid2D {
    using Storage = std::conditional_t<std::is_same_v<T, bool>, uint8_t, T>;
    int rows = 0;
    int cols = 0;
    std::vector<Storage> data;

    Grid2D() = default;
    Grid2D(int rows_, int cols_, T fill = T())
        : rows(rows_), cols(cols_), data(size_t(rows_) * size_t(cols_), static_cast<Storage>(fill)) {}
    Storage& at(int row, int col) { return data[size_t(row) * size_t(cols) + size_t(col)]; }
    const Storage& at(int row, int col) const { return data[size_t(row) * size_t(cols) + size_t(col)]; }
};

// A block of splat weights: rows (z) x cols (x) x layers, weight of `layer` at data[(row * cols + col) *
// layers + layer].
struct AlphamapBlock {
    int rows = 0;
    int cols = 0;
    int layers = 0;
    std::vector<float> data;

    AlphamapBlock() = default;
    AlphamapBlock(int rows_, int cols_, int layers_)
        : rows(rows_),
          cols(cols_),
          layers(layers_),
          data(size_t(rows_) * size_t(cols_) * size_t(layers_), 0.0f) {}
    float& at(int row, int col, int layer) {
        return data[(size_t(row) * size_t(cols) + size_t(col)) * size_t(layers) + size_t(layer)];
    }
    float at(int row, int col, int layer) const {
        return data[(size_t(row) * size_t(cols) + size_t(col)) * size_t(layers) + size_t(layer)];
    }
};

struct TreeInstance {
    Vector3 position;  // normalised 0..1 over the terrain size
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    float rotation = 0.0f;  // radians about y
    Color32 color{255, 255, 255, 255};
    Color32 lightmapColor{255, 255, 255, 255};
    int prototypeIndex = 0;
};

class TerrainData {
public:
    TerrainData();

    // --- heightmap ---
    // Samples per side (at least 2). Resets heights to 0 and the hole map to all surface.
    void SetHeightmapResolution(int resolution);
    int heightmapResolution() const { return heightmapResolution_; }
    // Changing the size changes the slopes: the cached normals are recomputed on the next read.
    void SetSize(Vector3 size);
    Vector3 size() const { return size_; }
    // World size of one heightmap step: (size.x / (res - 1), size.y, size.z / (res - 1)).
    Vector3 heightmapScale() const;

    // Height in world units of sample (x, z); indices past the edge clamp to the last sample.
    float GetHeight(int x, int z) const;
    // Normalised height 0..1 of a sample, clamped like GetHeight.
    float GetNormalizedHeight(int x, int z) const;
    void SetHeight(int x, int z, float normalized);
    // Writes a block of normalised heights (rows along z) with its corner at (xBase, zBase); clips.
    void SetHeights(int xBase, int zBase, const Grid2D<float>& normalized);
    Grid2D<float> GetHeights(int xBase, int zBase, int width, int height) const;
    // Bilinear height in world units at normalised (u along x, v along z), clamped to [0, 1].
    float GetInterpolatedHeight(float u, float v) const;
    // Unit surface normal at normalised (u, v): bilinear blend of per-sample normals, normalised.
    // Flat ground gives exactly (0, 1, 0). The per-sample normals are cached; the first read after
    // heights changed recomputes the ones around the changed samples.
    Vector3 GetInterpolatedNormal(float u, float v) const;
    // Bumps on every height write (and when the resolution resets the heights), so a renderer or
    // collider knows when to re-read them.
    uint64_t heightsRevision() const { return heightsRevision_; }

    // --- splat maps ---
    // Samples per side and layer count; resets every weight (layer 0 gets 1, the others 0).
    void SetAlphamapResolution(int resolution, int layers);
    int alphamapResolution() const { return alphamapResolution_; }
    int alphamapWidth() const { return alphamapResolution_; }
    int alphamapHeight() const { return alphamapResolution_; }
    int alphamapLayers() const { return alphamapLayers_; }
    // Rectangle starting at column x, row y, clipped to the map.
    AlphamapBlock GetAlphamaps(int x, int y, int width, int height) const;
    void SetAlphamaps(int x, int y, const AlphamapBlock& block);
    uint64_t alphamapRevision() const { return alphamapRevision_; }

    // --- hole map: true = surface, false = hole ---
    int holesResolution() const { return heightmapResolution_ - 1; }
    Grid2D<bool> GetHoles(int x, int y, int width, int height) const;
    bool IsHole(int x, int y) const;
    // Writes at once; the level-of-detail data and hole texture count as rebuilt.
    void SetHoles(int x, int y, const Grid2D<bool>& surface);
    // Writes without rebuilding level-of-detail data; call SyncHoles() once after a batch of these.
    void SetHolesDelayLOD(int x, int y, const Grid2D<bool>& surface);
    void SyncHoles();
    bool holesSyncPending() const { return holesSyncPending_; }
    // Bumps whenever the published hole map (what a renderer shows) changes.
    uint64_t holesRevision() const { return holesRevision_; }

    // --- detail layers (grass and the like): per cell an instance count ---
    void SetDetailResolution(int resolution, int layers);
    int detailResolution() const { return detailResolution_; }
    int detailWidth() const { return detailResolution_; }
    int detailHeight() const { return detailResolution_; }
    int detailLayerCount() const { return static_cast<int>(detailLayers_.size()); }
    Grid2D<int> GetDetailLayer(int x, int y, int width, int height, int layer) const;
    void SetDetailLayer(int x, int y, int layer, const Grid2D<int>& counts);

    // --- trees ---
    const std::vector<TreeInstance>& treeInstances() const { return trees_; }
    void SetTreeInstances(std::vector<TreeInstance> trees) { trees_ = std::move(trees); }
    int treeInstanceCount() const { return static_cast<int>(trees_.size()); }
    TreeInstance GetTreeInstance(int index) const { return trees_.at(size_t(index)); }
    void SetTreeInstance(int index, const TreeInstance& tree) { trees_.at(size_t(index)) = tree; }

private:
    struct Clip {
        int x0, y0, cols, rows;
    };
    static Clip ClipRect(int x, int y, int width, int height, int mapWidth, int mapHeight);
    // Per-sample normals, valid outside the dirty rectangle once `stamp` equals the data's
    // normalsRevision_. Readers on several threads refresh it under the mutex; copies start with the
    // copied state and a fresh mutex.
    struct NormalCache {
        std::vector<Vector3> normals;          // z * res + x
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // dirty samples, inclusive (empty when x1 < x0)
        std::atomic<uint64_t> stamp{~0ull};
        std::mutex mutex;
        NormalCache() = default;
        NormalCache(const NormalCache& o);
        NormalCache& operator=(const NormalCache& o);
    };
    Vector3 SampleNormal(int x, int z) const;
    const Vector3& CachedNormal(int x, int z) const;
    void RefreshNormals() const;
    // The normals around samples x0..x1, z0..z1 (inclusive) need recomputing.
    void MarkHeightsChanged(int x0, int z0, int x1, int z1);

    int heightmapResolution_ = 0;
    Vector3 size_{1, 1, 1};
    std::vector<float> heights_;  // normalised, z * res + x
    uint64_t heightsRevision_ = 0;
    uint64_t normalsRevision_ = 0;  // heights or size changed
    mutable NormalCache normalCache_;

    int alphamapResolution_ = 0;
    int alphamapLayers_ = 0;
    std::vector<float> alphamaps_;  // (row * res + col) * layers + layer
    uint64_t alphamapRevision_ = 0;

    std::vector<uint8_t> holes_;  // 1 = surface, row * holesResolution + col
    bool holesSyncPending_ = false;
    uint64_t holesRevision_ = 0;

    int detailResolution_ = 0;
    std::vector<std::vector<int>> detailLayers_;

    std::vector<TreeInstance> trees_;
};

}  // namespace af
