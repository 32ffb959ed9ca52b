#pragma once
// The brush job: Dig, Add, Paint and Reset with the Sphere, HalfSphere, RoundedCube and Stalagmite
// brushes, over every voxel of one chunk.
//
// Per voxel (x, y, z) at p = (x * HeightmapScale.x, y, z * HeightmapScale.z), chunk-local world units,
// with terrain value tv = (y + ChunkAltitude) - Heights[column]:
//   1. brush distances: dist >= 0 inside the brush, flat > 0 inside its horizontal margin zone;
//   2. the action's formula;
//   3. re-classification of the alteration code (alteration_rules.h);
//   4. near-surface voxels vote for the hole cells around their column (not for Reset, which votes
//      for the columns it restores).
//
// Execute(index) is the plain per-voxel form, voting with atomic adds. Run() gives bit-identical
// voxels and votes faster: it walks x slabs on the workers, does the full formula only in columns the
// brush can reach, only re-classifies elsewhere, counts votes per column and adds them once.
#include <cstdint>
#include <span>

#include "burrow/core/vector2i.h"
#include "burrow/core/voxel.h"
#include "burrow/kernels/modification_parameters.h"
#include "platform/math/vector.h"

namespace burrow {

struct BrushDistances {
    float dist;  // >= 0 inside the brush
    float flat;  // > 0 inside the horizontal margin zone
};

// Scratch the fast path needs per chunk, kept between calls so that a dig allocates nothing.
struct ModificationScratch {
    std::span<int> columnVotes;     // SizeVox^2
    std::span<int> specialZ;        // SizeVox^2: per slab, the columns that need more than re-classification
    std::span<uint8_t> columnKind;  // SizeVox^2
};

struct VoxelModificationJob {
    int SizeVox = 0;
    int SizeVox2 = 0;
    int SizeOfMesh = 0;
    BrushType Brush = BrushType::Sphere;
    ActionType Action = ActionType::Dig;
    af::Vector3 HeightmapScale{1, 1, 1};
    af::Vector3 Center;  // operation position relative to the chunk origin, world units
    float ConeHeight = 0.0f;
    bool UpsideDown = false;
    float Radius = 0.0f;
    float RadiusWithMargin = 0.0f;  // Radius + the largest CutMargin component
    float Intensity = 0.0f;
    bool IsTargetIntensity = false;
    int ChunkAltitude = 0;
    uint32_t TextureIndex = 0;
    Vector2i CutSize{1, 1};                  // hole-map cells per voxel column along x and z
    std::span<const float> Heights;          // SizeVox^2, column order
    std::span<const float> VerticalNormals;  // SizeVox^2
    std::span<Voxel> Voxels;                 // SizeVox^3, read and written in place
    std::span<int> Holes;                    // SizeOfMesh^2 votes, cellX + cellZ * SizeOfMesh
    double coneAngle = 0.0;
    float upsideDownSign = 1.0f;

    void PostConstruct();

    // The straightforward per-voxel form (any thread; votes are atomic).
    void Execute(int index) const;
    // All voxels on the worker threads, then the votes. Same voxels and votes as Execute over every index.
    void Run(const ModificationScratch& scratch) const;

    BrushDistances Distances(af::Vector3 p) const;

    template <BrushType B>
    BrushDistances DistancesOf(af::Vector3 p) const;
    template <BrushType B>
    float FlatOf(float px, float pz) const;
    template <BrushType B, ActionType A>
    bool ModifyVoxel(int x, int y, int z, Voxel& v) const;

    template <BrushType B, ActionType A>
    void ExecuteTyped(int index) const;
    template <BrushType B, ActionType A>
    void RunTyped(const ModificationScratch& scratch) const;
    template <BrushType B, ActionType A>
    void RunSlab(int x, const ModificationScratch& scratch, bool fast) const;
    bool FastPathAllowed() const;

    template <ActionType A>
    void ApplyDigAdd(Voxel& v, float dist, float flat, float tv) const;
    void ApplyPaint(Voxel& v, float dist) const;
    bool ApplyResetBrush(Voxel& v, int x, int z, float tv, af::Vector3 p) const;
};

}  // namespace burrow
