#include "burrow/generation/voxel_generation_job.h"

#include "burrow/core/voxel_index.h"
#include "burrow/core/voxel_word.h"
#include "platform/jobs/jobs.h"

namespace burrow {
namespace {

// The terrain value of layer y over a column of height h. The integer sum comes first, as everywhere
// the terrain value is computed, so every path gives the same float.
inline float TerrainValue(int chunkAltitude, int y, float h) {
    return static_cast<float>(chunkAltitude + y) - h;
}

// One slab of constant x, from plain locals so that the stores cannot alias the job's fields.
void GenerateSlab(Voxel* slab, const float* heights, int sizeVox, int chunkAltitude) {
    VoxelWord* words = AsWords(slab);
    for (int y = 0; y < sizeVox; ++y) {
        VoxelWord* row = words + y * sizeVox;
        const float layer = static_cast<float>(chunkAltitude + y);
        for (int z = 0; z < sizeVox; ++z)
            row[z] = FreshVoxelWord(layer - heights[z]);
    }
}

// About 0.2 ns a voxel (BM_GenerateVoxels: 7 us a chunk): a chunk stays on the caller.
double EstimatedMicroseconds(int sizeVox) {
    return 0.0002 * double(sizeVox) * double(sizeVox) * double(sizeVox);
}

}  // namespace

void VoxelGenerationJob::Execute(int index) const {
    const Vector3i p = VoxelCoordinates(index, SizeVox);
    Voxels[size_t(index)] = Voxel(TerrainValue(ChunkAltitude, p.y, Heights[size_t(p.x * SizeVox + p.z)]));
}

void VoxelGenerationJob::Run() const {
    const int sv = SizeVox, altitude = ChunkAltitude;
    const size_t sv2 = size_t(SizeVox2);
    Voxel* voxels = Voxels.data();
    const float* heights = Heights.data();
    af::jobs::ParallelFor(sv, 1, EstimatedMicroseconds(sv), [=](int x) {
        GenerateSlab(voxels + size_t(x) * sv2, heights + x * sv, sv, altitude);
    });
}

void VoxelRefreshJob::Execute(int index) const {
    Voxel& v = Voxels[size_t(index)];
    if (v.Alteration() >= Voxel::NearBelowSurface) return;
    const Vector3i p = VoxelCoordinates(index, SizeVox);
    v.Value = TerrainValue(ChunkAltitude, p.y, Heights[size_t(p.x * SizeVox + p.z)]);
}

void VoxelRefreshJob::Run() const {
    af::jobs::ParallelFor(SizeVox, 1, EstimatedMicroseconds(SizeVox), [this](int x) {
        const float* heights = Heights.data() + x * SizeVox;
        Voxel* slab = Voxels.data() + size_t(x) * size_t(SizeVox2);
        for (int y = 0; y < SizeVox; ++y) {
            Voxel* row = slab + y * SizeVox;
            const float layer = static_cast<float>(ChunkAltitude + y);
            for (int z = 0; z < SizeVox; ++z)
                if (row[z].Alteration() < Voxel::NearBelowSurface) row[z].Value = layer - heights[z];
        }
    });
}

bool GenerateVoxels(std::span<const float> heightArray, int sizeVox, int chunkAltitude,
                    std::vector<Voxel>& voxelArray) {
    const size_t sv2 = size_t(sizeVox) * size_t(sizeVox);
    if (sizeVox <= 0 || heightArray.size() != sv2) return false;
    if (voxelArray.size() != sv2 * size_t(sizeVox)) voxelArray.assign(sv2 * size_t(sizeVox), Voxel());
    VoxelGenerationJob job{chunkAltitude, sizeVox, static_cast<int>(sv2), heightArray, voxelArray};
    job.Run();
    return true;
}

bool RefreshVoxels(std::span<const float> heightArray, int sizeVox, int chunkAltitude,
                   std::vector<Voxel>& voxelArray) {
    const size_t sv2 = size_t(sizeVox) * size_t(sizeVox);
    if (sizeVox <= 0 || heightArray.size() != sv2 || voxelArray.size() != sv2 * size_t(sizeVox)) return false;
    VoxelRefreshJob job{chunkAltitude, sizeVox, static_cast<int>(sv2), heightArray, voxelArray};
    job.Run();
    return true;
}

}  // namespace burrow
