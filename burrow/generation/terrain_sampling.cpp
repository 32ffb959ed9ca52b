/*
 * Gathers a chunk's terrain inputs in two independent passes. FeedHeights asks the height feeder
 * about each voxel column, while FeedAlphamaps turns the chunk's terrain-relative footprint into a
 * clamped sample rectangle and has GrabAlphamaps copy its weights into a flat array. Results go to
 * storage the caller passes in, and no state is kept between calls.
 */
#include "burrow/generation/terrain_sampling.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace burrow {

void FeedHeights(const IHeightFeeder& feeder, int sizeVox, Vector3i vp, std::vector<float>& heightArray,
                 std::vector<float>& verticalNormalArray) {
    const size_t n = size_t(sizeVox) * size_t(sizeVox);
    // An array of the right size is reused without clearing, because the loop overwrites every
    // entry.
    if (heightArray.size() != n) heightArray.assign(n, 0.0f);
    if (verticalNormalArray.size() != n) verticalNormalArray.assign(n, 0.0f);
    for (int i = 0; i < sizeVox; ++i) {
        for (int j = 0; j < sizeVox; ++j) {
            heightArray[size_t(i * sizeVox + j)] = feeder.GetHeight(vp.x + i, vp.z + j);
            verticalNormalArray[size_t(i * sizeVox + j)] = feeder.GetVerticalNormal(vp.x + i, vp.z + j);
        }
    }
}

std::vector<float> GrabAlphamaps(const af::TerrainData& terrainData, Vector2i from, Vector2i to,
                                 int& alphamapCount) {
    const int w = std::max(0, to.x - from.x), h = std::max(0, to.y - from.y);
    const int layers = terrainData.alphamapLayers();
    alphamapCount = layers;
    std::vector<float> result(size_t(w) * size_t(h) * size_t(layers), 0.0f);
    // Ask only for the part inside the map; the block starts at the clipped corner.
    const int x0 = std::max(from.x, 0), y0 = std::max(from.y, 0);
    const af::AlphamapBlock block = terrainData.GetAlphamaps(x0, y0, to.x - x0, to.y - y0);
    // Offset of the clipped corner inside the requested rectangle: from.x = -2 gives x0 = 0 and du
    // = 2, so u = 0 and 1 keep their zeros and u = 2 reads block column 0.
    const int du = x0 - from.x, dv = y0 - from.y;
    for (int u = 0; u < w; ++u) {
        const int col = u - du;
        if (col < 0 || col >= block.cols) continue;
        for (int v = 0; v < h; ++v) {
            const int row = v - dv;
            if (row < 0 || row >= block.rows) continue;
            for (int layer = 0; layer < layers; ++layer)
                result[(size_t(u) * size_t(h) + size_t(v)) * size_t(layers) + size_t(layer)] =
                    block.at(row, col, layer);
        }
    }
    return result;
}

void FeedAlphamaps(const af::TerrainData& terrainData, const ChunkGrid& grid, af::Vector3 p,
                   ChunkAlphamaps& out) {
    const int W = terrainData.alphamapWidth(), H = terrainData.alphamapHeight();
    const af::Vector3 size = terrainData.size();
    const float som = static_cast<float>(grid.SizeOfMesh());
    const float ua = p.x / size.x, va = p.z / size.z;
    const float ub = (p.x + grid.heightmapScale.x * som) / size.x;
    const float vb = (p.z + grid.heightmapScale.z * som) / size.z;
    // Bounds the value before it becomes an int; NaN fails the comparison and so takes the 0
    // branch.
    auto clampTo = [](double v, int hi) {
        return v >= 0.0 ? af::Mathf::SaturateToInt(std::min(v, static_cast<double>(hi))) : 0;  // NaN: 0
    };
    // With W = 512, size.x = 1000, p.x = 100 and a chunk 16 units wide, the edges fall at samples
    // 51.2 and 59.4, so from.x = 50 and the exclusive to.x = 63.
    const Vector2i from(clampTo(std::floor(ua * static_cast<float>(W)) - 1.0, W),
                        clampTo(std::floor(va * static_cast<float>(H)) - 1.0, H));
    const Vector2i to(clampTo(std::ceil(ub * static_cast<float>(W)) + 3.0, W),
                      clampTo(std::ceil(vb * static_cast<float>(H)) + 3.0, H));
    int layers = 0;
    out.alphamapArray = GrabAlphamaps(terrainData, from, to, layers);
    out.alphamapArraySize = Vector3i(to.x - from.x, to.y - from.y, layers);
    out.alphamapArrayOrigin = from;
}

}  // namespace burrow
