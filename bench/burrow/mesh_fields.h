#pragma once
// The fields the mesher benchmarks and the flying-edges peer both contour, on the kernel benchmarks'
// terrain (flat ground at 10, chunk (0, 0, 0), 34 voxels a side):
//
//   Dig     the game's dig: Sphere, Dig, intensity 4, radius 0.7, centre 0.2 below the surface
//   Wavy    y - (16 + 4 sin(x / 3) cos(z / 4)) over the whole chunk, untouched terrain voxels
//   Gyroid  sin x cos y + sin y cos z + sin z cos x at 0.4 per voxel, every voxel altered
//
// On Wavy and Gyroid every crossed cell is meshed whether or not the altered-only rule is on; on Dig
// only with it off. That is the equal-work comparison: both sides make the same surface.
#include <cmath>

#include "burrow/meshing/chunk_mesher.h"
#include "flat_terrain_host.h"
#include "game_dig.h"

namespace burrow::bench {

enum class MeshField { Dig = 0, Wavy = 1, Gyroid = 2 };

inline const char* MeshFieldName(MeshField f) {
    switch (f) {
        case MeshField::Dig:
            return "dig";
        case MeshField::Wavy:
            return "wavy";
        case MeshField::Gyroid:
            return "gyroid";
    }
    return "?";
}

constexpr af::Vector3 kBenchDigPoint{16.0f, 9.8f, 16.0f};  // flat ground at 10

struct MeshFieldChunk {
    aftest::FlatTerrainHost system{10.0f, 513, 512.0f};
    VoxelChunk& chunk = system.Chunk({0, 0, 0});

    // The game's dig of `radius` (the Dig field is radius 0.7).
    explicit MeshFieldChunk(float radius) { aftest::GameDig(chunk, kBenchDigPoint, radius); }

    explicit MeshFieldChunk(MeshField field) {
        if (field == MeshField::Dig) {
            aftest::GameDig(chunk, kBenchDigPoint);
            return;
        }
        const int n = system.grid.SizeVox();
        Voxel altered;
        altered.SetAlteration(Voxel::FarBelowSurface);
        altered.SetFirstTextureIndex(1);
        altered.SetSecondTextureIndex(2);
        altered.SetTextureLerp(20);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (int z = 0; z < n; ++z) {
                    Voxel& v = chunk.voxelArray[size_t(x * n * n + y * n + z)];
                    const float fx = float(x), fy = float(y), fz = float(z);
                    if (field == MeshField::Wavy) {
                        v = Voxel(fy - (16.0f + 4.0f * std::sin(fx / 3.0f) * std::cos(fz / 4.0f)));
                    } else {
                        const float a = 0.4f * fx, b = 0.4f * fy, c = 0.4f * fz;
                        v = altered;
                        v.Value =
                            std::sin(a) * std::cos(b) + std::sin(b) * std::cos(c) + std::sin(c) * std::cos(a);
                    }
                }
    }

    ChunkMeshSource Source() const { return system.MeshSource(chunk); }
};

}  // namespace burrow::bench
