// The slab walk that DoOperation uses must give exactly the voxels and votes of the plain per-index rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "burrow/kernels/voxel_chunk.h"
#include "burrow/kernels/voxel_kernel_modification_job.h"
#include "burrow/kernels/voxel_modification_job.h"
#include "flat_terrain_host.h"
#include "platform/jobs/jobs.h"
#include "platform/random/random.h"

namespace burrow {
namespace {

using aftest::FlatTerrainHost;

// Inputs of one brush case. The fixed cases below fill it by position, so reordering fields would
// silently change what they test.
struct Params {
    BrushType brush;
    ActionType action;
    float intensity;
    af::Vector3 center;
    float radius;
    float coneHeight;
    bool upsideDown;
    uint32_t texture;
    bool target;
};

// Builds a brush job the way both runs need it. The job edits voxels and holes through views of
// the caller's vectors, so both must outlive it and must not be resized while it is in use.
VoxelModificationJob MakeJob(const VoxelChunk& c, const ChunkGrid& g, const Params& p,
                             std::vector<Voxel>& voxels, std::vector<int>& holes) {
    VoxelModificationJob job;
    job.SizeVox = c.sizeVox;
    job.SizeVox2 = c.sizeVox * c.sizeVox;
    job.SizeOfMesh = c.sizeOfMesh;
    job.Brush = p.brush;
    job.Action = p.action;
    job.HeightmapScale = g.heightmapScale;
    job.Center = p.center;
    job.ConeHeight = p.coneHeight;
    job.UpsideDown = p.upsideDown;
    job.Radius = p.radius;
    job.RadiusWithMargin = p.radius + g.MaxCutMargin();
    job.Intensity = p.intensity;
    job.IsTargetIntensity = p.target;
    job.ChunkAltitude = c.voxelPosition.y;
    job.TextureIndex = p.texture;
    job.CutSize = {1, 1};
    job.Heights = c.heightArray;
    job.VerticalNormals = c.verticalNormalArray;
    job.Voxels = voxels;
    // Sized and zeroed before the view is taken, since assign may reallocate. There is one vote
    // per mesh column, 32 x 32 here, which fits the CutSize of one hole cell per column.
    holes.assign(size_t(c.sizeOfMesh * c.sizeOfMesh), 0);
    job.Holes = holes;
    // Comes after the brush fields are set, because it derives values such as the cone angle from
    // them.
    job.PostConstruct();
    return job;
}

// A hilly terrain and a chunk whose voxels carry every alteration code, including unused ones.
void MakeHillyChunk(FlatTerrainHost& sys, af::Random& rng) {
    // The waves keep the ground between 7 and 17 units (12 plus or minus 3 and 2). They are
    // written before the chunk is requested, so that its voxels are generated from the hills.
    for (int x = 0; x < 65; ++x)
        for (int z = 0; z < 65; ++z)
            sys.terrain->SetHeight(x, z,
                                   (12.0f + 3.0f * std::sin(x * 0.3f) + 2.0f * std::cos(z * 0.45f)) / 64.0f);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    for (Voxel& v : c.voxelArray) {
        const float r = rng.Value();
        // About half the voxels stay as generated. Of the rest, those with r up to 0.8 change only
        // their codes and keep their value; the others also have their value shifted by up to 3
        // either way.
        if (r < 0.5f) continue;
        v.SetAlteration(static_cast<uint32_t>(rng.Range(0, 8)));
        v.SetFirstTextureIndex(static_cast<uint32_t>(rng.Range(0, 32)));
        v.SetTextureLerp(static_cast<uint32_t>(rng.Range(0, 64)));
        if (r > 0.8f) v.Value += rng.Range(-3.0f, 3.0f);
    }
}

// Every case takes its draws from one seeded generator, so adding, removing or reordering a draw
// changes all the cases after it.
Params RandomParams(af::Random& rng) {
    Params p;
    p.brush = static_cast<BrushType>(rng.Range(0, 4));
    p.action = static_cast<ActionType>(rng.Range(0, 4));
    p.intensity = rng.Range(-1.0f, 5.0f);
    // The chunk's voxels span 0 to 33 on each axis, so these centres also give brushes that
    // straddle an edge or miss the chunk.
    p.center = {rng.Range(-6.0f, 40.0f), rng.Range(-4.0f, 30.0f), rng.Range(-6.0f, 40.0f)};
    p.radius = rng.Range(0.3f, 6.0f);
    // About one case in five gets a nearly flat cone, the height at which the brush shape test
    // expects a cone angle of 0.
    p.coneHeight = rng.Value() < 0.2f ? 0.05f : rng.Range(0.5f, 10.0f);
    p.upsideDown = rng.Value() < 0.5f;
    p.texture = static_cast<uint32_t>(rng.Range(0, 34));
    p.target = rng.Value() < 0.5f;
    return p;
}

// Compares bits rather than values: identical NaNs count as equal, while 0 and -0 differ. It stops
// at the first mismatch, so a broken run reports one voxel instead of thousands. The size
// assertion leaves only this helper, not the calling test.
void ExpectSame(const std::vector<Voxel>& a, const std::vector<Voxel>& b, const char* what) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::memcmp(&a[i], &b[i], sizeof(Voxel)) != 0) {
            ADD_FAILURE() << what << ": voxel " << i << " differs: " << a[i].Value << "/" << std::hex
                          << a[i].properties << " vs " << b[i].Value << "/" << b[i].properties;
            return;
        }
    }
}

// Runs each case twice from the same starting voxels, once through Run and once through Execute on
// every index, then compares voxels and hole votes.
TEST(BrushJob, SlabWalkMatchesPerIndexRule) {
    af::Random rng(2024);
    FlatTerrainHost sys;
    MakeHillyChunk(sys, rng);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    const size_t sv2 = size_t(c.sizeVox * c.sizeVox);
    std::vector<int> columnVotes(sv2), special(sv2);
    std::vector<uint8_t> kinds(sv2);
    // One entry per voxel column, 34 x 34. The buffers are shared by all cases and not cleared in
    // between, so what one case leaves behind must not influence the next.
    const ModificationScratch scratch{columnVotes, special, kinds};

    std::vector<Params> cases;
    for (int i = 0; i < 120; ++i)
        cases.push_back(RandomParams(rng));
    // The game's own dig, a brush well outside the chunk, odd values the fast walk must leave to the plain
    // rule.
    cases.push_back({BrushType::Sphere, ActionType::Dig, 4.0f, {16, 13.8f, 16}, 0.7f, 0, false, 1, false});
    cases.push_back({BrushType::Sphere, ActionType::Dig, 4.0f, {-30, 10, 70}, 2.0f, 0, false, 1, false});
    cases.push_back({BrushType::Sphere, ActionType::Dig, NAN, {16, 12, 16}, 2.0f, 0, false, 1, false});
    cases.push_back(
        {BrushType::HalfSphere, ActionType::Add, 2.0f, {16, 12, 16}, INFINITY, 0, false, 1, false});
    cases.push_back(
        {BrushType::Stalagmite, ActionType::Dig, 2.0f, {16, 12, 16}, 30.0f, 0.2f, false, 1, false});
    cases.push_back(
        {BrushType::Stalagmite, ActionType::Dig, 2.0f, {16, 12, 16}, 3.0f, 0.05f, false, 1, false});
    cases.push_back({BrushType::RoundedCube, ActionType::Reset, 1.0f, {3, 12, 30}, 4.0f, 0, false, 1, false});

    // Cases 0 to 119 are the random ones and the fixed ones start at 120, so a trace naming case
    // 122 points to the NAN intensity.
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(::testing::Message() << "case " << k << " brush " << int(cases[k].brush) << " action "
                                          << int(cases[k].action));
        std::vector<Voxel> fast = c.voxelArray, plain = c.voxelArray;
        std::vector<int> fastHoles, plainHoles;
        MakeJob(c, sys.grid, cases[k], fast, fastHoles).Run(scratch);
        const VoxelModificationJob ref = MakeJob(c, sys.grid, cases[k], plain, plainHoles);
        // Visits all 34 x 34 x 34 voxels, including those far from the brush, which Execute itself
        // has to leave alone.
        for (int i = 0; i < c.sizeVox * c.sizeVox * c.sizeVox; ++i)
            ref.Execute(i);
        ExpectSame(fast, plain, "voxels");
        EXPECT_EQ(fastHoles, plainHoles);
        c.voxelArray = fast;  // keep the history growing so that later cases see dug voxels
    }
}

// Checks three routes to the same filter result: Run reading through the neighbour views, Run with
// a gathered neighbourhood, and Execute per index. Unlike the brush test, results are not written
// back, so each round filters the same input.
TEST(FilterJob, SlabWalkMatchesPerIndexRule) {
    af::Random rng(77);
    FlatTerrainHost sys;
    MakeHillyChunk(sys, rng);
    VoxelChunk& c = sys.Chunk({0, 0, 0});
    // Gives the +x side real voxels to read; the other neighbours were not created, so the
    // terrain-edge case is covered as well.
    sys.Chunk({1, 0, 0});
    for (ActionType action : {ActionType::Smooth, ActionType::BETA_Sharpen}) {
        // Centres beyond the chunk too: a brush next door reaches into this chunk only at its edge.
        for (int k = 0; k < 10; ++k) {
            VoxelKernelModificationJob job;
            job.SizeVox = c.sizeVox;
            job.SizeOfMesh = c.sizeOfMesh;
            job.SizeVox2 = c.sizeVox * c.sizeVox;
            // 34 - 3 = 31, the neighbour layer that coordinate -1 maps to, as chunks advance by 32
            // voxels.
            job.LowInd = c.sizeVox - 3;
            job.Action = action;
            job.HeightmapScale = sys.grid.heightmapScale;
            job.Center = {rng.Range(-8.0f, 42.0f), rng.Range(5.0f, 20.0f), rng.Range(-8.0f, 42.0f)};
            job.Radius = rng.Range(1.0f, 8.0f);
            job.RadiusWithMargin = job.Radius + sys.grid.MaxCutMargin();
            job.Intensity = rng.Range(0.0f, 1.5f);
            job.ChunkAltitude = c.voxelPosition.y;
            // The filter reads from here and writes to VoxelsOut, so a voxel's result does not
            // depend on which neighbours were processed before it.
            job.Voxels = c.voxelArray;
            job.Heights = c.heightArray;
            job.VerticalNormals = c.verticalNormalArray;
            // Fills the 26 surrounding slots; the centre is skipped because those voxels come from
            // Voxels. The chunk sits at the origin, so each offset is also the chunk position.
            for (int sx = -1; sx <= 1; ++sx)
                for (int sy = -1; sy <= 1; ++sy)
                    for (int sz = -1; sz <= 1; ++sz)
                        if (sx || sy || sz)
                            job.Neighbor(sx, sy, sz) = VoxelChunk::LoadVoxelsView(sys, {sx, sy, sz});
            std::vector<Voxel> fast = c.voxelArray, plain = c.voxelArray, gathered = c.voxelArray;
            std::vector<int> fastHoles(32 * 32), plainHoles(32 * 32), gatheredHoles(32 * 32),
                columnVotes(34 * 34);
            job.VoxelsOut = fast;
            job.Holes = fastHoles;
            job.Run(columnVotes);
            // With the neighbourhood gathered first (what DoKernelOperation does): bit for bit the same.
            std::vector<Voxel> padded(36 * 36 * 36);
            // 36 per axis is the chunk's 34 layers plus one on either side, covering -1 to 34. The
            // test passes the buffer unfilled, so gathering is up to Run.
            job.Padded = padded;
            job.VoxelsOut = gathered;
            job.Holes = gatheredHoles;
            job.Run(columnVotes);
            // Emptied again so that the reference run works without the gathered copy.
            job.Padded = {};
            job.VoxelsOut = plain;
            job.Holes = plainHoles;
            for (int i = 0; i < 34 * 34 * 34; ++i)
                job.Execute(i);
            ExpectSame(fast, plain, "filtered voxels");
            ExpectSame(gathered, plain, "filtered voxels, gathered neighbourhood");
            EXPECT_EQ(fastHoles, plainHoles);
            EXPECT_EQ(gatheredHoles, plainHoles);
        }
    }
}

// A scripted dig sequence over two chunks hashes the same on 1, 2 and 8 worker threads.
uint64_t ScriptedDigHash(int threads) {
    af::jobs::SetThreadCount(threads);
    FlatTerrainHost sys(11.3f);
    VoxelChunk& a = sys.Chunk({0, 0, 0});
    VoxelChunk& b = sys.Chunk({1, 0, 0});
    af::Random rng(5);
    for (int i = 0; i < 12; ++i) {
        // x falls on both sides of the chunk border at 32. Both chunks receive every operation,
        // each with the point in its own coordinates: x = 44 is 12 in the second chunk.
        const af::Vector3 p(rng.Range(20.0f, 44.0f), rng.Range(8.0f, 12.0f), rng.Range(4.0f, 28.0f));
        const BrushType brush = static_cast<BrushType>(i % 4);
        // Rounds 4 and 9 reset, rounds 2, 5, 8 and 11 add, and the others dig.
        const ActionType action =
            i % 5 == 4 ? ActionType::Reset : (i % 3 == 2 ? ActionType::Add : ActionType::Dig);
        for (VoxelChunk* c : {&a, &b})
            c->DoOperation(brush, action, 3.0f, p - c->worldPosition, 2.5f, 4.0f, false, 2, false, false);
        // Rounds 3, 7 and 11 also smooth, which makes each chunk read its neighbour's voxels.
        if (i % 4 == 3)
            for (VoxelChunk* c : {&a, &b})
                c->DoOperation(BrushType::Sphere, ActionType::Smooth, 0.6f, p - c->worldPosition, 3.0f, 0,
                               false, 0, false, false);
        // Drops the pre-smoothing snapshots only once both chunks are done; doing it earlier would
        // let the second chunk read the first one's filtered voxels.
        for (VoxelChunk* c : {&a, &b})
            c->PrepareKernelOperation();
    }
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // Each byte is xored in and then multiplied, so the order of the data matters too.
        // Overflow simply wraps, as it is unsigned.
        for (size_t i = 0; i < n; ++i)
            h = (h ^ bytes[i]) * 1099511628211ull;
    };
    for (VoxelChunk* c : {&a, &b})
        mix(c->voxelArray.data(), c->voxelArray.size() * sizeof(Voxel));
    // Votes are hashed in the order the cutter received them, so the order of cut calls must not
    // vary with the thread count either.
    for (const auto& call : sys.cutter.calls)
        mix(call.holes.data(), call.holes.size() * sizeof(int));
    // Replaces the count set at the top, so that it does not carry over into later tests.
    af::jobs::SetThreadCount(0);
    return h;
}

TEST(Threads, SameResultsWithOneTwoAndEightThreads) {
    // The single-threaded run serves as the reference. Each call builds its own terrain and
    // reseeds its generator, so the thread count is the only difference between runs.
    const uint64_t one = ScriptedDigHash(1);
    EXPECT_EQ(ScriptedDigHash(2), one);
    EXPECT_EQ(ScriptedDigHash(8), one);
}

}  // namespace
}  // namespace burrow
