#include "platform/sdl/terrain_pass.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/terrain/terrain.h"

namespace af::sdl {

const std::vector<SplatLayer>& DefaultTerrainLayers() {
    static const std::vector<SplatLayer> kLayers = [] {
        const Color colors[] = {{0.42f, 0.55f, 0.25f}, {0.50f, 0.36f, 0.22f}, {0.52f, 0.50f, 0.47f},
                                {0.80f, 0.72f, 0.52f}, {0.33f, 0.24f, 0.16f}, {0.62f, 0.30f, 0.18f},
                                {0.30f, 0.32f, 0.30f}, {0.90f, 0.90f, 0.88f}};
        std::vector<SplatLayer> v;
        for (const Color& c : colors)
            v.push_back(SplatLayer{c, "", {1, 1}});
        return v;
    }();
    return kLayers;
}

int BindSplatLayers(const std::vector<SplatLayer>& layers, const SurfaceShader& shader,
                    TextureCache& textures) {
    const std::vector<SplatLayer>& use = layers.empty() ? DefaultTerrainLayers() : layers;
    const int n = std::min<int>(static_cast<int>(use.size()), kSplatLayers);
    for (int i = 0; i < kSplatLayers; ++i) {
        if (i < n)
            shader.SetLayer(i, use[i].color, use[i].tiling, textures.Get(use[i].texture).id);
        else
            shader.SetLayer(i, Color::white(), {1, 1}, 0);
    }
    shader.SetLayerCount(n);
    return n;
}

void TerrainPass::Release() {
    for (auto& [t, e] : entries_)
        GpuMeshCache::Free(e.gpu);
    entries_.clear();
}

void TerrainPass::Rebuild(const TerrainData& data, Entry& e, bool geometry) {
    const int res = data.heightmapResolution();
    const int n = res * res;
    const Vector3 scale = data.heightmapScale();
    const float inv = res > 1 ? 1.0f / (res - 1) : 0.0f;
    if (geometry) {
        positions_.resize(n);
        normals_.resize(n);
        uvs_.resize(n);
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x) {
                const int i = z * res + x;
                positions_[i] = {x * scale.x, data.GetHeight(x, z), z * scale.z};
                uvs_[i] = {x * inv, z * inv};
                normals_[i] = data.GetInterpolatedNormal(x * inv, z * inv);
            }
        e.mesh.SetVertices(positions_.data(), n);
        e.mesh.SetNormals(normals_.data(), n);
        e.mesh.SetUVs(0, uvs_.data(), n);
    }
    // Splat weights under each sample, bilinear like the voxel mesher's terrain weights.
    weights0_.assign(n, Color(1, 0, 0, 0));
    weights1_.assign(n, Vector4());
    const int ar = data.alphamapResolution();
    const int layers = std::min(data.alphamapLayers(), 8);
    if (ar >= 2 && layers > 0) {
        const AlphamapBlock a = data.GetAlphamaps(0, 0, ar, ar);
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x) {
                const float px = x * inv * (ar - 1), py = z * inv * (ar - 1);
                const int ix = std::clamp(static_cast<int>(px), 0, ar - 2);
                const int iy = std::clamp(static_cast<int>(py), 0, ar - 2);
                const float fx = px - ix, fy = py - iy;
                float w[8] = {};
                for (int l = 0; l < layers; ++l)
                    w[l] = (1 - fy) * ((1 - fx) * a.at(iy, ix, l) + fx * a.at(iy, ix + 1, l)) +
                           fy * ((1 - fx) * a.at(iy + 1, ix, l) + fx * a.at(iy + 1, ix + 1, l));
                weights0_[z * res + x] = Color(w[0], w[1], w[2], w[3]);
                weights1_[z * res + x] = Vector4(w[4], w[5], w[6], w[7]);
            }
    }
    e.mesh.SetColors(weights0_.data(), n);
    e.mesh.SetUVs(1, weights1_.data(), n);
    BuildIndices(data, e);
    e.resolution = res;
    e.size = data.size();
    e.heightsRevision = data.heightsRevision();
    e.alphamapRevision = data.alphamapRevision();
    e.holesRevision = data.holesRevision();
}

void TerrainPass::BuildIndices(const TerrainData& data, Entry& e) {
    // Two triangles per cell that is surface; hole cells are left open.
    const int res = data.heightmapResolution();
    indices_.clear();
    const int holesRes = data.holesResolution();
    for (int z = 0; z + 1 < res; ++z)
        for (int x = 0; x + 1 < res; ++x) {
            if (x < holesRes && z < holesRes && data.IsHole(x, z)) continue;
            const int i = z * res + x;
            indices_.insert(indices_.end(), {i, i + res, i + res + 1, i, i + res + 1, i + 1});
        }
    e.mesh.SetTriangles(indices_.data(), static_cast<int>(indices_.size()));
    e.holesRevision = data.holesRevision();
}

void TerrainPass::Draw(World& world, const Camera& camera, const SurfaceShader& shader,
                       TextureCache& textures, GpuMeshCache& meshes, int64_t frame) {
    for (Terrain* t : world.FindObjectsOfType<Terrain>()) {
        if (!t->isActiveAndEnabled() || !t->terrainData) continue;
        if (!camera.cullingMask.Contains(t->sceneObject().layer())) continue;
        const TerrainData& data = *t->terrainData;
        if (data.heightmapResolution() < 2) continue;
        Entry& e = entries_[t];
        const bool newData = e.data.lock() != t->terrainData;
        const bool geometry = newData || e.resolution != data.heightmapResolution() ||
                              !(e.size == data.size()) || e.heightsRevision != data.heightsRevision();
        if (geometry || e.alphamapRevision != data.alphamapRevision()) {
            e.data = t->terrainData;
            Rebuild(data, e, geometry);
            meshes.Upload(e.mesh, e.gpu);
        } else if (e.holesRevision != data.holesRevision()) {
            // Digging only opens cells: the vertices stay, the triangle list changes.
            BuildIndices(data, e);
            GpuMeshCache::UploadIndices(e.mesh, e.gpu);
        }
        e.lastUsedFrame = frame;
        if (e.gpu.indexCount == 0) continue;
        // The terrain's own splat material (the one its dug voxel meshes share), else the defaults.
        const Material* m = t->materialTemplate.get();
        shader.SetModel(Matrix4x4::Translate(t->GetPosition()));
        shader.SetMode(SurfaceMode::Splat, m ? m->color() : Color::white(), false);
        shader.SetSpecular(nullptr);
        shader.SetReceiveShadows(true);
        shader.SetTerrain(nullptr, false);
        BindSplatLayers(m ? m->splatLayers() : std::vector<SplatLayer>{}, shader, textures);
        SetDefaultAttributes(e.gpu);
        glBindVertexArray(e.gpu.vao);
        glDrawElements(GL_TRIANGLES, e.gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    // Terrains that were destroyed or left the scene give their buffers back.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsedFrame != frame && frame - it->second.lastUsedFrame > 120) {
            GpuMeshCache::Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace af::sdl
