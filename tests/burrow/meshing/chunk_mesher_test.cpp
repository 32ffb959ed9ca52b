// Chunk-level behaviour of the mesher: which cells are meshed, the imitated terrain around a dig,
// level-of-detail cells, dropped degenerate triangles, the vertex channels per material type and
// collider meshes.
#include "burrow/meshing/chunk_mesher.h"

#include <gtest/gtest.h>

#include "burrow/meshing/native_collections_pool.h"
#include "mesh_test_support.h"
#include "platform/log/log.h"
#include "platform/terrain/terrain_data.h"

namespace burrow {
namespace {

using aftest::TestChunk;

TEST(ChunkMesher, UntouchedChunkHasNoMeshAtAnyLevel) {
    TestChunk c;
    c.FlatTerrain(16.5f);
    for (int lod : {1, 2, 4}) {
        af::Mesh mesh;
        EXPECT_FALSE(BuildVisualMesh(c.Source(), lod, mesh)) << "lod " << lod;
        EXPECT_EQ(mesh.vertexCount(), 0);
        EXPECT_EQ(BuildVisualMesh(c.Source(), lod), nullptr);
        // The surface is there; it is only skipped because nothing was altered.
        EXPECT_TRUE(BuildMesh(c.Source(), lod, 0, false, false, mesh)) << "lod " << lod;
    }
}

// A terrain sloping along x, so its normal differs from the flat voxel field's.
af::TerrainData SlopedTerrain() {
    af::TerrainData data;
    data.SetHeightmapResolution(33);
    data.SetSize({512, 100, 512});
    for (int x = 0; x < 33; ++x)
        for (int z = 0; z < 33; ++z)
            data.SetHeight(x, z, 0.2f + 0.01f * x);
    return data;
}

// One dug voxel deep in the ground, with the columns around it cut out of the terrain (OnSurface):
// a closed pocket of eight triangles around the voxel plus the imitated terrain surface over the cut
// columns, which carries the terrain's info code, normal and splat weights.
TEST(ChunkMesher, DugVoxelUnderCutColumns) {
    TestChunk c;
    c.FlatTerrain(16.5f);
    c.chunkWorldPosition = {64, 0, 96};
    c.LinearAlphamaps({513, 513}, {63, 95}, {38, 38}, 6);
    const af::TerrainData terrain = SlopedTerrain();
    c.terrainData = &terrain;
    for (int x = 0; x < c.SizeVox(); ++x)
        for (int z = 0; z < c.SizeVox(); ++z)
            if ((x - 16) * (x - 16) + (z - 16) * (z - 16) <= 9)
                for (int y = 0; y < c.SizeVox(); ++y)
                    c.At(x, y, z).SetAlteration(Voxel::OnSurface);
    Voxel& dug = c.At(16, 10, 16);
    dug.Value = 1;
    dug.SetAlteration(Voxel::FarBelowSurface);
    dug.AddTexture(5, 1);  // shows only layer 5

    af::Mesh mesh;
    ASSERT_TRUE(BuildVisualMesh(c.Source(), 1, mesh));
    int pocketTriangles = 0, surfaceTriangles = 0;
    for (int t = 0; t < mesh.triangleCount(); ++t) {
        const float y = mesh.vertices()[mesh.triangles()[3 * t]].y;
        (y < 12 ? pocketTriangles : surfaceTriangles)++;
    }
    EXPECT_EQ(pocketTriangles, 8);
    EXPECT_GT(surfaceTriangles, 0);

    int pocketVertices = 0, surfaceVertices = 0;
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        const af::Vector3 p = mesh.vertices()[i];
        const af::Vector2 uv = mesh.GetUV2(0, i);
        EXPECT_NEAR(uv.x, (64 + p.x) / 512, 1e-6f);
        EXPECT_NEAR(uv.y, (96 + p.z) / 512, 1e-6f);
        const af::Color col = mesh.colors()[i];
        const af::Vector4 w1 = mesh.GetUV4(1, i);
        if (p.y < 12) {
            ++pocketVertices;
            // Textures of the dug voxel: layer 5 only, the normal from the voxel field.
            EXPECT_EQ(af::Vector4(col.r, col.g, col.b, col.a), af::Vector4(0, 0, 0, 0));
            EXPECT_EQ(w1, af::Vector4(0, 1, 0, 0));
            EXPECT_NEAR(mesh.normals()[i].magnitude(), 1, 1e-5f);
        } else {
            ++surfaceVertices;
            EXPECT_NEAR(p.y, 16.5f, 1e-5f);
            EXPECT_EQ(mesh.normals()[i], terrain.GetInterpolatedNormal(uv.x, uv.y));
            const float px = uv.x * 512, py = uv.y * 512;
            EXPECT_NEAR(col.r, TestChunk::LinearWeight(0, px, py), 1e-5f);
            EXPECT_NEAR(col.a, TestChunk::LinearWeight(3, px, py), 1e-5f);
            EXPECT_NEAR(w1.x, TestChunk::LinearWeight(4, px, py), 1e-5f);
            EXPECT_NEAR(w1.y, TestChunk::LinearWeight(5, px, py), 1e-5f);
            EXPECT_EQ(w1.z, 0.0f);  // only six layers
        }
    }
    EXPECT_EQ(pocketVertices, 24);  // eight cells, three crossed edges each, nothing shared
    EXPECT_GT(surfaceVertices, 0);
    EXPECT_EQ(mesh.bounds.min(), af::Vector3(0, 0, 0));
    EXPECT_EQ(mesh.bounds.max(), af::Vector3(32, 32, 32));

    // The info channel itself: pocket vertices take the dug voxel's code; surface vertices are
    // OnSurface over the cut columns and Unaltered on edges just outside them.
    const ExtractionResult r = Extract(c.Source(), 1, 0, true, true);
    const MarchingCubesJob::Out& out = NativeCollectionsPool::Instance().GetMCOut();
    int onSurface = 0;
    for (int i = 0; i < r.vertexCount; ++i) {
        if (out.outVertices[i].y < 12) {
            EXPECT_EQ(out.outInfos[i], Voxel::FarBelowSurface);
        } else {
            EXPECT_LE(out.outInfos[i], Voxel::OnSurface);
            onSurface += out.outInfos[i] == Voxel::OnSurface;
        }
    }
    EXPECT_GT(onSurface, 0);
}

// At step 2 cells start on even coordinates only, and the last one (at 30) reaches layer 32.
TEST(ChunkMesher, LodTwoCells) {
    TestChunk c;
    c.FlatTerrain(16.5f);
    Voxel& dug = c.At(32, 16, 16);
    dug.Value = 1;
    dug.SetAlteration(Voxel::NearBelowSurface);
    af::Mesh mesh;
    ASSERT_TRUE(BuildVisualMesh(c.Source(), 2, mesh));
    for (const af::Vector3& p : mesh.vertices()) {
        EXPECT_GE(p.x, 30.0f);
        EXPECT_LE(p.x, 32.0f);
    }

    // The same feature one layer in: a cell origin at odd x exists at step 1 but not at step 2.
    TestChunk odd;
    odd.FlatTerrain(16.5f);
    for (int y = 0; y < odd.SizeVox(); ++y)
        odd.At(1, y, 4).SetAlteration(Voxel::OnSurface);
    odd.At(1, 16, 4).Value = 1;
    NativeCollectionsPool& pool = NativeCollectionsPool::Instance();
    for (int lod : {1, 2}) {
        std::atomic<int> vertices{0}, indices{0};
        MarchingCubesJob job;
        job.SizeVox = odd.SizeVox();
        job.SizeVox2 = job.SizeVox * job.SizeVox;
        job.edgeTable = pool.GetMCEdgeTable();
        job.triTable = pool.GetMCTriTable();
        job.corners = pool.GetMCCorners();
        job.voxels = odd.voxels.data();
        job.vertexCounter = &vertices;
        job.triangleCounter = &indices;
        job.FullOutput = 0;
        job.lod = lod;
        job.SetOutput(pool.GetMCOut());
        job.Execute((1 * odd.SizeVox() + 16) * odd.SizeVox() + 4);  // cell origin (1, 16, 4)
        EXPECT_EQ(vertices.load() > 0, lod == 1) << "lod " << lod;
    }
}

// A corner within 1e-5 of the surface pulls all three vertices of its cell onto itself: the
// triangle is dropped, its vertices stay.
TEST(ChunkMesher, DegenerateTriangleDroppedVerticesKept) {
    TestChunk c(1);
    for (Voxel& v : c.voxels)
        v = Voxel(1.0f, 0);
    for (Voxel& v : c.voxels)
        v.SetAlteration(Voxel::NearBelowSurface);
    c.At(0, 0, 0).Value = -1e-6f;
    const ExtractionResult r = Extract(c.Source(), 1, 0, true, true);
    EXPECT_EQ(r.vertexCount, 3);
    EXPECT_EQ(r.indexCount, 0);
    af::Mesh mesh;
    EXPECT_FALSE(BuildVisualMesh(c.Source(), 1, mesh));
}

// Edges 2, 3, 6 and 7 run from a lattice edge's upper end to its lower end. Where that direction
// decides the vertex, a cell keeps its own: with both ends on the surface the vertex sits on the
// cell's first end, and on a tie of the information rule the cell's second end shows its textures.
TEST(ChunkMesher, DownwardEdgesKeepTheirOwnEnds) {
    {
        TestChunk c(1);
        for (Voxel& v : c.voxels)
            v = Voxel(1.0f, Voxel::NearBelowSurface << 28);
        c.At(1, 0, 1).Value = -1e-6f;  // corner 2, inside
        c.At(0, 0, 1).Value = 0.0f;    // corner 3, outside, also on the surface
        const ExtractionResult r = Extract(c.Source(), 1, 0, true, true);
        ASSERT_EQ(r.vertexCount, 3);  // edges 1, 2 and 10, all pulled onto corner 2
        const MarchingCubesJob::Out& out = NativeCollectionsPool::Instance().GetMCOut();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(out.outVertices[i], af::Vector3(1, 0, 1)) << i;
    }
    {
        TestChunk c(1);
        Voxel plain(0.5f);
        plain.SetAlteration(Voxel::NearBelowSurface);
        plain.SetFirstTextureIndex(1);
        plain.SetSecondTextureIndex(1);
        for (Voxel& v : c.voxels)
            v = plain;
        Voxel& corner0 = c.At(0, 0, 0);  // the only inside corner: edges 0, 3 and 8, all ties
        corner0.Value = -0.5f;
        corner0.SetFirstTextureIndex(5);
        corner0.SetSecondTextureIndex(5);
        const ExtractionResult r = Extract(c.Source(), 1, 0, true, true);
        ASSERT_EQ(r.vertexCount, 3);
        const MarchingCubesJob::Out& out = NativeCollectionsPool::Instance().GetMCOut();
        for (int i = 0; i < 3; ++i) {
            // Edge 3 runs from corner 3 to corner 0, so corner 0 is its second end and wins the tie.
            const bool edge3 = out.outVertices[i] == af::Vector3(0, 0, 0.5f);
            EXPECT_EQ(out.outColors[i].y, edge3 ? 0.0f : 1.0f) << out.outVertices[i];
            EXPECT_EQ(out.outUV2s[i].y, edge3 ? 1.0f : 0.0f) << out.outVertices[i];
        }
    }
}

TestChunk DugChunk() {
    TestChunk c;
    c.FlatTerrain(20.5f);
    c.LinearAlphamaps({513, 513}, {0, 0}, {40, 40}, 9);
    c.DigSphere({16, 20.3f, 16}, 4, 4, 2.1f, 6);
    for (Voxel& v : c.voxels)
        if (v.Alteration() >= Voxel::NearBelowSurface) v.SetWetnessWeight(7);
    return c;
}

TEST(ChunkMesher, WeightChannelsPerMaterialType) {
    TestChunk c = DugChunk();
    const MarchingCubesJob::Out& out = NativeCollectionsPool::Instance().GetMCOut();
    // A mesh's vertex i is output vertex i of the build that made it.
    af::Mesh standard;
    ASSERT_TRUE(BuildVisualMesh(c.Source(), 1, standard));
    const int n = standard.vertexCount();
    EXPECT_EQ(standard.uvDimension(0), 2);
    for (int ch = 1; ch < 4; ++ch)
        EXPECT_EQ(standard.uvDimension(ch), 4);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(standard.GetUV4(1, i), out.outUV2s[i]);
        EXPECT_EQ(standard.GetUV4(2, i), out.outUV3s[i]);
        EXPECT_EQ(standard.GetUV4(3, i), out.outUV4s[i]);
    }
    EXPECT_TRUE(standard.tangents().empty());
    EXPECT_EQ(standard.bounds.center, af::Vector3(16, 16, 16));

    c.materialType = TerrainMaterialType::HighDefinitionPipeline;
    af::Mesh hd;
    ASSERT_TRUE(BuildVisualMesh(c.Source(), 1, hd));
    ASSERT_EQ(hd.vertexCount(), n);
    EXPECT_EQ(hd.uvDimension(1), 0);
    EXPECT_EQ(hd.uvDimension(2), 2);
    EXPECT_EQ(hd.uvDimension(3), 2);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(hd.GetUV2(2, i), af::Vector2(out.outUV2s[i].x, out.outUV2s[i].y));
        EXPECT_EQ(hd.GetUV2(3, i), af::Vector2(out.outUV2s[i].z, out.outUV2s[i].w));
    }

    c.materialType = TerrainMaterialType::TangentTerrainShader;
    af::Mesh tangent;
    ASSERT_TRUE(BuildVisualMesh(c.Source(), 1, tangent));
    EXPECT_EQ(static_cast<int>(tangent.tangents().size()), n);

    c.materialType = TerrainMaterialType::PackedSplatShader;
    af::Mesh packed;
    ASSERT_TRUE(BuildVisualMesh(c.Source(), 1, packed));
    int altered = 0;
    for (int i = 0; i < packed.vertexCount(); ++i) {
        EXPECT_EQ(out.outUV2s[i].x, 0.0f);
        EXPECT_EQ(out.outUV4s[i], af::Vector4());
        if (out.outInfos[i] >= Voxel::NearBelowSurface) {
            ++altered;
            // Dug voxels show texture 6 only (layer 6 = vector 1, channel 2) and full wetness.
            EXPECT_EQ(out.outColors[i].y, MarchingCubesJob::EncodeToFloat({0, 0, 1, 0}));
            EXPECT_EQ(out.outColors[i].x, 0.0f);
            EXPECT_EQ(out.outUV3s[i].w, 0.99609375f);
        } else {
            const af::Vector2 uv = out.outUV1s[i];
            const float px = uv.x * 512, py = uv.y * 512;
            const float expected = MarchingCubesJob::EncodeToFloat(
                {TestChunk::LinearWeight(0, px, py), TestChunk::LinearWeight(1, px, py),
                 TestChunk::LinearWeight(2, px, py), TestChunk::LinearWeight(3, px, py)});
            EXPECT_NEAR(out.outColors[i].x, expected, 1.0 / 128);  // top byte = layer 0
            EXPECT_EQ(out.outUV3s[i].w, 0.0f);                     // layers 28-31 of the terrain: none
        }
    }
    EXPECT_GT(altered, 0);
}

TEST(ChunkMesher, ColliderMeshCarriesGeometryOnly) {
    TestChunk c = DugChunk();
    af::Mesh collider;
    ASSERT_TRUE(BuildMesh(c.Source(), 1, 0, true, true, collider));
    EXPECT_GT(collider.triangleCount(), 0);
    EXPECT_EQ(collider.normals().size(), collider.vertices().size());
    EXPECT_TRUE(collider.colors().empty());
    EXPECT_EQ(collider.uvDimension(0), 0);
    af::Bounds tight = collider.bounds;
    collider.RecalculateBounds();
    EXPECT_EQ(tight, collider.bounds);
    EXPECT_LT(tight.size().x, 32.0f);
}

TEST(ChunkMesher, RefusesASourceWithoutVoxels) {
    ChunkMeshSource src;
    af::Mesh mesh;
    af::log::StartCapture();
    EXPECT_FALSE(BuildVisualMesh(src, 1, mesh));
    af::log::StopCapture();
    EXPECT_TRUE(af::log::CapturedContains("Chunk_0_0_0"));
}

// A store whose arrays do not match the chunk size is never read past its end.
TEST(ChunkMesher, RefusesMismatchedArrays) {
    TestChunk c = DugChunk();
    c.chunkPosition = {4, 0, 2};
    ChunkMeshSource src = c.Source();
    src.voxelCount = 1;  // a missing chunk's one-voxel stand-in
    af::Mesh mesh;
    af::log::StartCapture();
    EXPECT_FALSE(BuildVisualMesh(src, 1, mesh));
    af::log::StopCapture();
    EXPECT_TRUE(af::log::CapturedContains("Chunk_4_0_2"));

    // A short splat block: the mesh is built, with zero weights for the imitated terrain.
    src = c.Source();
    src.alphamapCount = c.alphamaps.size() / 2;
    af::log::StartCapture();
    ASSERT_TRUE(BuildVisualMesh(src, 1, mesh));
    af::log::StopCapture();
    EXPECT_TRUE(af::log::CapturedContains("splat block of Chunk_4_0_2"));
    const MarchingCubesJob::Out& out = NativeCollectionsPool::Instance().GetMCOut();
    for (int i = 0; i < mesh.vertexCount(); ++i)
        if (out.outInfos[i] <= Voxel::OnSurface) {
            EXPECT_EQ(out.outColors[i], af::Vector4());
        }
}

// Disposing the pool releases its buffers; the next build creates them again and works as before.
TEST(ChunkMesher, PoolDisposeAndRecreate) {
    TestChunk c = DugChunk();
    af::Mesh before, after;
    ASSERT_TRUE(BuildVisualMesh(c.Source(), 2, before));
    NativeCollectionsPool::Instance().Dispose();
    EXPECT_FALSE(NativeCollectionsPool::Instance().HasMCOut());
    ASSERT_TRUE(BuildVisualMesh(c.Source(), 2, after));
    EXPECT_TRUE(NativeCollectionsPool::Instance().HasMCOut());
    EXPECT_EQ(after.vertexCount(), before.vertexCount());
    EXPECT_EQ(after.triangleCount(), before.triangleCount());
}

}  // namespace
}  // namespace burrow
