/*
 * Stores a terrain's maps as flat row-major arrays: heights from 0 to 1, holes, layer weights and
 * detail counts. Block access is cut to the map, so callers may pass rectangles that hang over its
 * edge. A height or size change only widens a stale rectangle and bumps a revision; the next
 * interpolated normal read recomputes that part of the cache. The refresh lock orders readers
 * among themselves, but setters do not take it, so edits must not run alongside reads.
 */
#include "platform/terrain/terrain_data.h"

#include <algorithm>
#include <cmath>

namespace af {
namespace {

// The heightmap cell holding normalised (u, v), clamped to [0, 1]: its lower corner sample and the
// fractions across it (the last row and column fall in the cell before them).
struct Cell {
    int ix, iz;
    float fx, fz;
};
// NaN fails every comparison, so std::clamp would pass it through to the float-to-int cast below
// (undefined behaviour); it is taken as 0.
float Clamp01(float t) {
    return t >= 0.0f ? std::min(t, 1.0f) : 0.0f;
}

Cell SampleCell(int resolution, float u, float v) {
    const float last = static_cast<float>(resolution - 1);
    const float px = Clamp01(u) * last;
    const float pz = Clamp01(v) * last;
    // With 33 samples, u = 0.5 gives px = 16, so cell 16 with fraction 0; u = 1 gives px = 32,
    // held to cell 31 with fraction 1. That keeps ix + 1 a valid sample, provided the resolution
    // is at least 2.
    const int ix = std::min(static_cast<int>(px), resolution - 2);
    const int iz = std::min(static_cast<int>(pz), resolution - 2);
    return {ix, iz, px - static_cast<float>(ix), pz - static_cast<float>(iz)};
}

}  // namespace

TerrainData::TerrainData() {
    SetHeightmapResolution(33);
    SetAlphamapResolution(16, 1);
    SetDetailResolution(16, 0);
}

// A mutex and an atomic cannot be copied, so the stamp is copied by value and the new cache has
// its own mutex.
TerrainData::NormalCache::NormalCache(const NormalCache& o)
    : normals(o.normals), x0(o.x0), z0(o.z0), x1(o.x1), z1(o.z1), stamp(o.stamp.load()) {}

TerrainData::NormalCache& TerrainData::NormalCache::operator=(const NormalCache& o) {
    if (this == &o) return *this;
    normals = o.normals;
    x0 = o.x0, z0 = o.z0, x1 = o.x1, z1 = o.z1;
    stamp.store(o.stamp.load());
    return *this;
}

void TerrainData::SetHeightmapResolution(int resolution) {
    // Two samples a side make the smallest map with a cell, and keep the divisions by resolution -
    // 1 away from zero.
    heightmapResolution_ = std::max(2, resolution);
    heights_.assign(size_t(heightmapResolution_) * size_t(heightmapResolution_), 0.0f);
    normalCache_.normals.assign(heights_.size(), Vector3{0, 1, 0});
    ++heightsRevision_;
    MarkHeightsChanged(0, 0, heightmapResolution_ - 1, heightmapResolution_ - 1);
    const int holes = holesResolution();
    // Resizing discards the old holes as well as the heights; 1 means surface, 0 a hole.
    holes_.assign(size_t(holes) * size_t(holes), 1);
    holesSyncPending_ = false;
    ++holesRevision_;
}

void TerrainData::SetSize(Vector3 size) {
    if (size.x == size_.x && size.y == size_.y && size.z == size_.z) return;
    size_ = size;
    // Stored heights are normalised, so a new size leaves them alone but changes the slopes they
    // stand for; the whole normal cache goes stale.
    MarkHeightsChanged(0, 0, heightmapResolution_ - 1, heightmapResolution_ - 1);
}

void TerrainData::MarkHeightsChanged(int x0, int z0, int x1, int z1) {
    NormalCache& c = normalCache_;
    // x1 below x0 marks an empty rectangle. Otherwise the two are joined into one bounding box:
    // edits at (3, 4) and (10, 2) leave x 3 to 10 and z 2 to 4 stale, which may cover unchanged
    // samples but misses no changed one.
    if (c.x1 < c.x0) {
        c.x0 = x0, c.z0 = z0, c.x1 = x1, c.z1 = z1;
    } else {
        c.x0 = std::min(c.x0, x0), c.z0 = std::min(c.z0, z0);
        c.x1 = std::max(c.x1, x1), c.z1 = std::max(c.z1, z1);
    }
    ++normalsRevision_;
}

Vector3 TerrainData::heightmapScale() const {
    // 33 samples have 32 gaps, so a size of 64 puts them 2 units apart.
    const float steps = static_cast<float>(heightmapResolution_ - 1);
    return {size_.x / steps, size_.y, size_.z / steps};
}

float TerrainData::GetNormalizedHeight(int x, int z) const {
    const int last = heightmapResolution_ - 1;
    // Reads off the map return the nearest edge sample, while SetHeight ignores such indices.
    x = std::clamp(x, 0, last);
    z = std::clamp(z, 0, last);
    return heights_[size_t(z) * size_t(heightmapResolution_) + size_t(x)];
}

float TerrainData::GetHeight(int x, int z) const {
    return GetNormalizedHeight(x, z) * size_.y;
}

void TerrainData::SetHeight(int x, int z, float normalized) {
    if (x < 0 || z < 0 || x >= heightmapResolution_ || z >= heightmapResolution_) return;
    heights_[size_t(z) * size_t(heightmapResolution_) + size_t(x)] = std::clamp(normalized, 0.0f, 1.0f);
    ++heightsRevision_;
    MarkHeightsChanged(x, z, x, z);
}

void TerrainData::SetHeights(int xBase, int zBase, const Grid2D<float>& normalized) {
    const Clip k =
        ClipRect(xBase, zBase, normalized.cols, normalized.rows, heightmapResolution_, heightmapResolution_);
    // A block wholly off the map leaves the revisions untouched, so nothing is rebuilt for it.
    if (k.rows == 0 || k.cols == 0) return;
    // k is in map coordinates, so the base is subtracted to find the source cell: with xBase = -2,
    // map column 0 takes block column 2.
    for (int r = 0; r < k.rows; ++r)
        for (int c = 0; c < k.cols; ++c)
            heights_[size_t(k.y0 + r) * size_t(heightmapResolution_) + size_t(k.x0 + c)] =
                std::clamp(normalized.at(k.y0 + r - zBase, k.x0 + c - xBase), 0.0f, 1.0f);
    ++heightsRevision_;
    MarkHeightsChanged(k.x0, k.y0, k.x0 + k.cols - 1, k.y0 + k.rows - 1);
}

Grid2D<float> TerrainData::GetHeights(int xBase, int zBase, int width, int height) const {
    const Clip k = ClipRect(xBase, zBase, width, height, heightmapResolution_, heightmapResolution_);
    // The result shrinks to the part on the map: xBase = -2 with width 5 gives 3 columns, the
    // first being map column 0.
    Grid2D<float> out(k.rows, k.cols);
    for (int r = 0; r < k.rows; ++r)
        for (int c = 0; c < k.cols; ++c)
            out.at(r, c) = GetNormalizedHeight(k.x0 + c, k.y0 + r);
    return out;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    const auto [ix, iz, fx, fz] = SampleCell(heightmapResolution_, u, v);
    const float h00 = GetHeight(ix, iz), h10 = GetHeight(ix + 1, iz);
    const float h01 = GetHeight(ix, iz + 1), h11 = GetHeight(ix + 1, iz + 1);
    // Blend along x on both rows of the cell, then between the rows along z.
    const float a = h00 + (h10 - h00) * fx;
    const float b = h01 + (h11 - h01) * fx;
    return a + (b - a) * fz;
}

// Central differences (one-sided at the edges) in world units.
Vector3 TerrainData::SampleNormal(int x, int z) const {
    const Vector3 s = heightmapScale();
    const int last = heightmapResolution_ - 1;
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, last);
    const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, last);
    // Divide by the distance really spanned: two steps inside the map, one at an edge.
    const float dx = (GetHeight(x1, z) - GetHeight(x0, z)) / (static_cast<float>(x1 - x0) * s.x);
    const float dz = (GetHeight(x, z1) - GetHeight(x, z0)) / (static_cast<float>(z1 - z0) * s.z);
    if (dx == 0.0f && dz == 0.0f) return {0, 1, 0};
    // A surface rising by dx and dz per unit has the normal (-dx, 1, -dz); a slope of 1 along x
    // gives about (-0.71, 0.71, 0).
    const Vector3 n{-dx, 1.0f, -dz};
    return n / n.magnitude();
}

// Reads the cache as it stands, so RefreshNormals must run first and the indices must be on the
// map.
const Vector3& TerrainData::CachedNormal(int x, int z) const {
    return normalCache_.normals[size_t(z) * size_t(heightmapResolution_) + size_t(x)];
}

// A sample's normal reads its neighbours' heights, so the samples next to a changed one are
// recomputed with it.
void TerrainData::RefreshNormals() const {
    NormalCache& c = normalCache_;
    // Fast path without the lock; the acquire pairs with the release below, so a matching stamp
    // also makes the finished normals visible.
    if (c.stamp.load(std::memory_order_acquire) == normalsRevision_) return;
    std::lock_guard<std::mutex> lock(c.mutex);
    // Another reader may have done the refresh while this one waited for the lock.
    if (c.stamp.load(std::memory_order_relaxed) == normalsRevision_) return;
    if (c.x0 <= c.x1 && c.z0 <= c.z1) {
        const int last = heightmapResolution_ - 1;
        // The clamp to the last sample also trims a stale rectangle left over from a larger
        // heightmap.
        const int x0 = std::max(c.x0 - 1, 0), x1 = std::min(c.x1 + 1, last);
        const int z0 = std::max(c.z0 - 1, 0), z1 = std::min(c.z1 + 1, last);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                c.normals[size_t(z) * size_t(heightmapResolution_) + size_t(x)] = SampleNormal(x, z);
    }
    // Back to the empty rectangle, so the next edit starts a new one instead of widening this one.
    c.x0 = c.z0 = 0;
    c.x1 = c.z1 = -1;
    // Stored last: an earlier stamp would let readers on the fast path use half-written normals.
    c.stamp.store(normalsRevision_, std::memory_order_release);
}

Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    const auto [ix, iz, fx, fz] = SampleCell(heightmapResolution_, u, v);
    RefreshNormals();
    const Vector3 n00 = CachedNormal(ix, iz), n10 = CachedNormal(ix + 1, iz);
    const Vector3 n01 = CachedNormal(ix, iz + 1), n11 = CachedNormal(ix + 1, iz + 1);
    const Vector3 a = n00 + (n10 - n00) * fx;
    const Vector3 b = n01 + (n11 - n01) * fx;
    const Vector3 n = a + (b - a) * fz;
    if (n.x == 0.0f && n.z == 0.0f && n.y > 0.0f) return {0, 1, 0};
    // A blend of unit vectors is usually shorter than 1, so it is scaled back; a zero length falls
    // back to straight up.
    const float m = n.magnitude();
    return m > 0.0f ? n / m : Vector3{0, 1, 0};
}

void TerrainData::SetAlphamapResolution(int resolution, int layers) {
    alphamapResolution_ = std::max(1, resolution);
    alphamapLayers_ = std::max(0, layers);
    alphamaps_.assign(size_t(alphamapResolution_) * size_t(alphamapResolution_) * size_t(alphamapLayers_),
                      0.0f);
    if (alphamapLayers_ > 0)
        for (size_t i = 0; i < alphamaps_.size(); i += size_t(alphamapLayers_))
            alphamaps_[i] = 1.0f;
    ++alphamapRevision_;
}

AlphamapBlock TerrainData::GetAlphamaps(int x, int y, int width, int height) const {
    const Clip k = ClipRect(x, y, width, height, alphamapResolution_, alphamapResolution_);
    AlphamapBlock out(k.rows, k.cols, alphamapLayers_);
    for (int r = 0; r < k.rows; ++r)
        for (int c = 0; c < k.cols; ++c)
            for (int l = 0; l < alphamapLayers_; ++l)
                out.at(r, c, l) =
                    alphamaps_[(size_t(k.y0 + r) * size_t(alphamapResolution_) + size_t(k.x0 + c)) *
                                   size_t(alphamapLayers_) +
                               size_t(l)];
    return out;
}

void TerrainData::SetAlphamaps(int x, int y, const AlphamapBlock& block) {
    // Extra layers in the block are dropped; map layers the block lacks keep their weights. Values
    // are stored as given, without rescaling their sum to 1.
    const int layers = std::min(block.layers, alphamapLayers_);
    for (int r = 0; r < block.rows; ++r) {
        for (int c = 0; c < block.cols; ++c) {
            const int row = y + r, col = x + c;
            if (row < 0 || col < 0 || row >= alphamapResolution_ || col >= alphamapResolution_) continue;
            for (int l = 0; l < layers; ++l)
                alphamaps_[(size_t(row) * size_t(alphamapResolution_) + size_t(col)) *
                               size_t(alphamapLayers_) +
                           size_t(l)] = block.at(r, c, l);
        }
    }
    ++alphamapRevision_;
}

Grid2D<bool> TerrainData::GetHoles(int x, int y, int width, int height) const {
    const int n = holesResolution();
    const Clip k = ClipRect(x, y, width, height, n, n);
    Grid2D<bool> out(k.rows, k.cols, true);
    for (int r = 0; r < k.rows; ++r)
        for (int c = 0; c < k.cols; ++c)
            out.at(r, c) = holes_[size_t(k.y0 + r) * size_t(n) + size_t(k.x0 + c)] != 0;
    return out;
}

bool TerrainData::IsHole(int x, int y) const {
    const int n = holesResolution();
    // Outside the map there is no hole.
    if (x < 0 || y < 0 || x >= n || y >= n) return false;
    return holes_[size_t(y) * size_t(n) + size_t(x)] == 0;
}

void TerrainData::SetHolesDelayLOD(int x, int y, const Grid2D<bool>& surface) {
    const int n = holesResolution();
    for (int r = 0; r < surface.rows; ++r) {
        for (int c = 0; c < surface.cols; ++c) {
            const int row = y + r, col = x + c;
            if (row < 0 || col < 0 || row >= n || col >= n) continue;
            holes_[size_t(row) * size_t(n) + size_t(col)] = surface.at(r, c) ? 1 : 0;
        }
    }
    // The cells change at once but holesRevision_ does not, so several edits can share one
    // SyncHoles call.
    holesSyncPending_ = true;
}

void TerrainData::SetHoles(int x, int y, const Grid2D<bool>& surface) {
    SetHolesDelayLOD(x, y, surface);
    SyncHoles();
}

void TerrainData::SyncHoles() {
    holesSyncPending_ = false;
    ++holesRevision_;
}

void TerrainData::SetDetailResolution(int resolution, int layers) {
    detailResolution_ = std::max(1, resolution);
    // Changing the resolution or layer count clears the counts already painted.
    detailLayers_.assign(size_t(std::max(0, layers)),
                         std::vector<int>(size_t(detailResolution_) * size_t(detailResolution_), 0));
}

Grid2D<int> TerrainData::GetDetailLayer(int x, int y, int width, int height, int layer) const {
    if (layer < 0 || layer >= detailLayerCount()) return {};
    const Clip k = ClipRect(x, y, width, height, detailResolution_, detailResolution_);
    Grid2D<int> out(k.rows, k.cols);
    const std::vector<int>& src = detailLayers_[size_t(layer)];
    for (int r = 0; r < k.rows; ++r)
        for (int c = 0; c < k.cols; ++c)
            out.at(r, c) = src[size_t(k.y0 + r) * size_t(detailResolution_) + size_t(k.x0 + c)];
    return out;
}

void TerrainData::SetDetailLayer(int x, int y, int layer, const Grid2D<int>& counts) {
    if (layer < 0 || layer >= detailLayerCount()) return;
    std::vector<int>& dst = detailLayers_[size_t(layer)];
    for (int r = 0; r < counts.rows; ++r) {
        for (int c = 0; c < counts.cols; ++c) {
            const int row = y + r, col = x + c;
            if (row < 0 || col < 0 || row >= detailResolution_ || col >= detailResolution_) continue;
            // Negative counts are stored as 0.
            dst[size_t(row) * size_t(detailResolution_) + size_t(col)] = std::max(0, counts.at(r, c));
        }
    }
}

TerrainData::Clip TerrainData::ClipRect(int x, int y, int width, int height, int mapWidth, int mapHeight) {
    const int x0 = std::clamp(x, 0, mapWidth), y0 = std::clamp(y, 0, mapHeight);
    // Summed in 64 bits, so a huge width cannot overflow. On a map 33 wide, x = -2 with width 5
    // gives 0 to 3, three columns; x = 40 gives 33 to 33, none.
    const long long x1 =
        std::clamp(static_cast<long long>(x) + std::max(0, width), 0LL, static_cast<long long>(mapWidth));
    const long long y1 =
        std::clamp(static_cast<long long>(y) + std::max(0, height), 0LL, static_cast<long long>(mapHeight));
    return {x0, y0, static_cast<int>(std::max(0LL, x1 - x0)), static_cast<int>(std::max(0LL, y1 - y0))};
}

}  // namespace af
