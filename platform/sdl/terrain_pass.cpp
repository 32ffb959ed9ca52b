/*
 * Keeps a GPU copy of each terrain in use (a mesh cut into tiles, a height texture and two
 * splat-weight textures) and draws it with the splat shader. Prepare compares revision numbers,
 * rebuilds only what changed and frees entries that have gone unused; Draw and SurfaceOf merely
 * look entries up, so Prepare has to run first. The vertex, index and texel arrays are scratch
 * storage shared by all terrains, valid only while one of them is being built. The default ground
 * layers, used when a terrain brings none of its own, also come from here.
 */
#include "platform/sdl/terrain_pass.h"

#include <algorithm>
#include <iterator>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/sdl/ground_textures.h"
#include "platform/terrain/terrain.h"

namespace af::sdl {

namespace {

// The average each default layer shows (its colour times its texture's mean), and its texture.
struct DefaultLayer {
    Color look;
    const char* texture;
    float tiling;  // repeats per 4 world units
};
// The position in this table is the splat layer number, so reordering it changes which weight
// shows which ground.
const DefaultLayer kDefaultLayers[] = {
    {{0.486f, 0.702f, 0.259f}, GroundTextureName(GroundKind::Grass), 0.5f},  // grass #7CB342
    {{0.640f, 0.520f, 0.460f}, GroundTextureName(GroundKind::Soil), 0.8f},   // soil, #A1887F warmed
    {{0.553f, 0.553f, 0.553f}, GroundTextureName(GroundKind::Stone), 0.7f},  // stone #8D8D8D
    {{0.427f, 0.298f, 0.255f}, GroundTextureName(GroundKind::Earth), 0.8f},  // deep earth #6D4C41
};

}  // namespace

// An index outside the table, negative ones included, gives white.
Color DefaultLayerLook(int i) {
    return i >= 0 && i < static_cast<int>(std::size(kDefaultLayers)) ? kDefaultLayers[i].look
                                                                     : Color::white();
}

const std::vector<SplatLayer>& DefaultTerrainLayers() {
    // Built once and returned by reference; UsesDefaultLayers relies on the address of this one
    // list.
    static const std::vector<SplatLayer> kLayers = [] {
        std::vector<SplatLayer> v;
        for (const DefaultLayer& l : kDefaultLayers) {
            // The shader multiplies colour by texture, so dividing by the texture's mean makes the
            // average come out as the wanted look. If the mean were 0.8, a green of 0.702 would be
            // stored as 0.8775. Results above 1 are held at 1, and a layer with an empty texture
            // name keeps its look unchanged.
            const float k = *l.texture ? 1.0f / kGroundTextureMean : 1.0f;
            const Color c(std::min(l.look.r * k, 1.0f), std::min(l.look.g * k, 1.0f),
                          std::min(l.look.b * k, 1.0f));
            v.push_back(SplatLayer{c, l.texture, {l.tiling, l.tiling}});
        }
        return v;
    }();
    return kLayers;
}

// Binds at most kSplatLayers layers, ignoring any beyond that, and returns how many were bound. An
// empty list means the defaults.
int BindSplatLayers(const std::vector<SplatLayer>& layers, const SurfaceShader& shader,
                    TextureCache& textures) {
    const std::vector<SplatLayer>& use = layers.empty() ? DefaultTerrainLayers() : layers;
    const int n = std::min<int>(static_cast<int>(use.size()), kSplatLayers);
    shader.SetLayerCount(n);
    // Goes through all the slots, not just the first n, so that no texture or colour from an
    // earlier draw stays behind in an unused one.
    for (int i = 0; i < kSplatLayers; ++i) {
        if (i < n)
            shader.SetLayer(i, use[i].color, use[i].tiling, textures.Get(use[i].texture).id);
        else
            shader.SetLayer(i, Color::white(), {1, 1}, 0);
    }
    return n;
}

// Compares by address, not by content: a copy of the default list counts as custom layers.
bool UsesDefaultLayers(const std::vector<SplatLayer>& layers) {
    return layers.empty() || &layers == &DefaultTerrainLayers();
}

namespace {

// Cells along one side of a culling tile. A full tile holds 32 x 32 x 6 = 6144 indices.
constexpr int kTileCells = 32;

// Returns the new texture still bound and without storage. The filters use no mipmaps because only
// level 0 is ever uploaded, and clamping keeps samples at the border from blending with the
// opposite edge.
GLuint MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Rounds to nearest after clamping: 0.5 becomes 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Whether a box (terrain-local, placed at `origin`) is at least partly inside the view.
bool InView(const Matrix4x4& viewProj, Vector3 origin, Vector3 lo, Vector3 hi) {
    // Counts, for each of the six clip planes, the corners lying beyond it. The box is rejected
    // only if all eight are beyond the same plane, so a box near a corner of the view may be kept
    // needlessly, but a visible one is not dropped. Comparing against w without dividing by it
    // also handles corners behind the camera.
    int outside[6] = {};
    // The bits of i choose low or high per axis: i = 5 takes high x, low y, high z.
    for (int i = 0; i < 8; ++i) {
        const float x = origin.x + (i & 1 ? hi.x : lo.x), y = origin.y + (i & 2 ? hi.y : lo.y),
                    z = origin.z + (i & 4 ? hi.z : lo.z);
        float c[4];
        for (int r = 0; r < 4; ++r)
            c[r] = viewProj.at(r, 0) * x + viewProj.at(r, 1) * y + viewProj.at(r, 2) * z + viewProj.at(r, 3);
        outside[0] += c[0] < -c[3];
        outside[1] += c[0] > c[3];
        outside[2] += c[1] < -c[3];
        outside[3] += c[1] > c[3];
        outside[4] += c[2] < -c[3];
        outside[5] += c[2] > c[3];
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

}  // namespace

// Needs the GL context to be current. The texture names are zeroed so that a later upload creates
// new textures instead of using deleted ones.
void TerrainPass::FreeEntry(Entry& e) {
    GpuMeshCache::Free(e.gpu);
    for (GLuint* t : {&e.surface.height, &e.surface.control0, &e.surface.control1})
        if (*t) {
            glDeleteTextures(1, t);
            *t = 0;
        }
}

void TerrainPass::Release() {
    for (auto& [t, e] : entries_)
        FreeEntry(e);
    entries_.clear();
}

// The pointer leads into the stored entry, so it must not be kept past a Prepare or Release that
// may erase it. Null means there is no terrain, or none that Prepare has built yet.
const TerrainSurface* TerrainPass::SurfaceOf(const Terrain* terrain) const {
    if (!terrain) return nullptr;
    auto it = entries_.find(terrain);
    if (it == entries_.end() || !it->second.surface.height) return nullptr;
    return &it->second.surface;
}

// Joins the world boxes of the terrains this camera can show and returns false, leaving `out`
// alone, when there are none. Each box spans the terrain's full height range, not the heights
// actually used.
bool TerrainPass::Bounds(World& world, const Camera& camera, ::af::Bounds& out) const {
    bool any = false;
    for (const Terrain* t : Terrain::Registry().items()) {
        if (!EnabledRegistry<Terrain>::IsListedIn(*t, world)) continue;
        if (!t->isActiveAndEnabled() || !t->terrainData) continue;
        if (!camera.cullingMask.Contains(t->sceneObject().layer())) continue;
        const ::af::Bounds b =
            ::af::Bounds::FromMinMax(t->GetPosition(), t->GetPosition() + t->terrainData->size());
        // The first box replaces `out` instead of extending it, since whatever the caller left
        // there must not count.
        if (any)
            out.Encapsulate(b);
        else
            out = b;
        any = true;
    }
    return any;
}

void TerrainPass::UploadHeights(const TerrainData& data, Entry& e) {
    const int res = data.heightmapResolution();
    // Heights are stored as a share of the terrain's height: 150 in a terrain 600 high becomes
    // 0.25. A terrain with no height stores zeros instead of dividing by zero.
    const float inv = data.size().y > 0 ? 1.0f / data.size().y : 0.0f;
    heightTexels_.resize(static_cast<size_t>(res) * res);
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x)
            heightTexels_[static_cast<size_t>(z) * res + x] = data.GetHeight(x, z) * inv;
    if (!e.surface.height) e.surface.height = MakeTexture();
    glBindTexture(GL_TEXTURE_2D, e.surface.height);
    // Rows are tightly packed. Under an alignment of 8 left by other code, a row of 513 floats
    // (2052 bytes) would be read as 2056 and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R16F, res, res, 0, GL_RED, GL_FLOAT, heightTexels_.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    e.surface.heightResolution = res;
}

// Expects control0_ and control1_ to hold res x res x 4 bytes each. The textures are specified
// anew each time, so the resolution may differ from the last upload.
void TerrainPass::UploadControl(Entry& e, int res) {
    if (!e.surface.control0) e.surface.control0 = MakeTexture();
    if (!e.surface.control1) e.surface.control1 = MakeTexture();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, e.surface.control0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, res, res, 0, GL_RGBA, GL_UNSIGNED_BYTE, control0_.data());
    glBindTexture(GL_TEXTURE_2D, e.surface.control1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, res, res, 0, GL_RGBA, GL_UNSIGNED_BYTE, control1_.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    e.surface.controlResolution = res;
}

// Refills the entry's CPU mesh and its textures; the caller still has to upload the mesh. Without
// `geometry`, the positions, normals and tile boxes from the last full build stay in the entry,
// and only the weights and indices are redone. In that case positions_ may hold another terrain's
// data and must not be read.
void TerrainPass::Rebuild(const TerrainData& data, Entry& e, bool geometry) {
    const int res = data.heightmapResolution();
    const int n = res * res;
    const Vector3 scale = data.heightmapScale();
    // Maps a sample index to 0..1: with 513 samples the step is 1/512, so the last sample lands
    // exactly on 1.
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
        UploadHeights(data, e);
        // Tile boxes: the cells' corners and the lowest and highest sample under them.
        e.tilesPerSide = (res - 1 + kTileCells - 1) / kTileCells;
        // The tile count is rounded up: 100 samples make 99 cells and so 4 tiles per side, the
        // last one narrower. The index ranges start out empty here and are filled in by
        // BuildIndices.
        e.tiles.assign(static_cast<size_t>(e.tilesPerSide) * e.tilesPerSide, Tile{});
        for (int tz = 0; tz < e.tilesPerSide; ++tz)
            for (int tx = 0; tx < e.tilesPerSide; ++tx) {
                Tile& tile = e.tiles[static_cast<size_t>(tz) * e.tilesPerSide + tx];
                const int x0 = tx * kTileCells, z0 = tz * kTileCells;
                const int x1 = std::min(x0 + kTileCells, res - 1), z1 = std::min(z0 + kTileCells, res - 1);
                float lo = positions_[static_cast<size_t>(z0) * res + x0].y, hi = lo;
                // The upper bounds are included because the triangles of the last cell reach those
                // samples. Neighbouring tiles therefore share their border samples.
                for (int z = z0; z <= z1; ++z)
                    for (int x = x0; x <= x1; ++x) {
                        const float y = positions_[static_cast<size_t>(z) * res + x].y;
                        lo = std::min(lo, y);
                        hi = std::max(hi, y);
                    }
                tile.min = {x0 * scale.x, lo, z0 * scale.z};
                tile.max = {x1 * scale.x, hi, z1 * scale.z};
            }
    }
    // Splat weights under each sample, bilinear like the voxel mesher's terrain weights.
    weights0_.assign(n, Color(1, 0, 0, 0));
    // Both weight arrays get n entries even when there is no splat map, because n of each are
    // handed to the mesh below.
    weights1_.assign(n, Vector4());
    const int ar = data.alphamapResolution();
    const int layers = std::min(data.alphamapLayers(), 8);
    // Blending reads a sample and its next neighbour on both axes, so at least 2 x 2 samples are
    // needed.
    if (ar >= 2 && layers > 0) {
        const AlphamapBlock a = data.GetAlphamaps(0, 0, ar, ar);
        // The splat map as two textures, one texel per sample (layers 0-3 and 4-7).
        control0_.assign(static_cast<size_t>(ar) * ar * 4, 0);
        control1_.assign(static_cast<size_t>(ar) * ar * 4, 0);
        for (int iy = 0; iy < ar; ++iy)
            for (int ix = 0; ix < ar; ++ix)
                for (int l = 0; l < layers; ++l) {
                    auto& dst = l < 4 ? control0_ : control1_;
                    // Layer 6, for instance, goes to control1_, channel 2.
                    dst[(static_cast<size_t>(iy) * ar + ix) * 4 + (l & 3)] = Byte(a.at(iy, ix, l));
                }
        UploadControl(e, ar);
        for (int z = 0; z < res; ++z)
            for (int x = 0; x < res; ++x) {
                // Converts a height sample to splat-map coordinates, as the two maps may differ in
                // resolution. With res = 5 and ar = 3, x = 3 gives 1.5: halfway between splat
                // samples 1 and 2.
                const float px = x * inv * (ar - 1), py = z * inv * (ar - 1);
                // Stopping at ar - 2 keeps ix + 1 inside the map. On the far edge of a map with ar
                // = 3, px = 2 gives ix = 1 and fx = 1, which takes the last sample in full.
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
    } else {
        // No splat map: the first layer everywhere, as the vertex weights say.
        control0_.assign(4, 0);
        // A single texel with layer 0 at full weight; clamping stretches it over the whole
        // terrain.
        control0_[0] = 255;
        control1_.assign(4, 0);
        UploadControl(e, 1);
    }
    e.mesh.SetColors(weights0_.data(), n);
    e.mesh.SetUVs(1, weights1_.data(), n);
    BuildIndices(data, e);
    // Records what this build was made from; Prepare compares these values to decide what to redo.
    e.resolution = res;
    e.size = data.size();
    e.heightsRevision = data.heightsRevision();
    e.alphamapRevision = data.alphamapRevision();
    e.holesRevision = data.holesRevision();
}

// Also runs on its own when only the holes change, so it relies on the tile layout left by the
// last geometry build and changes nothing but each tile's index range and the triangle list.
void TerrainPass::BuildIndices(const TerrainData& data, Entry& e) {
    // Two triangles per cell that is surface; hole cells are left open. Tile by tile, so that each
    // tile is one range of the index buffer.
    const int res = data.heightmapResolution();
    indices_.clear();
    const int holesRes = data.holesResolution();
    for (int tz = 0; tz < e.tilesPerSide; ++tz)
        for (int tx = 0; tx < e.tilesPerSide; ++tx) {
            Tile& tile = e.tiles[static_cast<size_t>(tz) * e.tilesPerSide + tx];
            tile.first = static_cast<int>(indices_.size());
            const int x0 = tx * kTileCells, z0 = tz * kTileCells;
            const int x1 = std::min(x0 + kTileCells, res - 1), z1 = std::min(z0 + kTileCells, res - 1);
            for (int z = z0; z < z1; ++z)
                for (int x = x0; x < x1; ++x) {
                    // Cells beyond the hole map count as solid, and the range test keeps IsHole
                    // from being asked about them.
                    if (x < holesRes && z < holesRes && data.IsHole(x, z)) continue;
                    const int i = z * res + x;
                    // Both triangles share the diagonal from i to i + res + 1 and the same
                    // winding. With res = 5, cell x = 1, z = 2 has i = 11 and gives 11, 16, 17 and
                    // 11, 17, 12.
                    indices_.insert(indices_.end(), {i, i + res, i + res + 1, i, i + res + 1, i + 1});
                }
            tile.count = static_cast<int>(indices_.size()) - tile.first;
        }
    e.mesh.SetTriangles(indices_.data(), static_cast<int>(indices_.size()));
    e.holesRevision = data.holesRevision();
}

// Brings each enabled terrain of this world up to date by the cheapest sufficient route: full
// rebuild, weights only, or indices only. `frame` has to grow from call to call, because it dates
// the entries for the clean-up at the end.
void TerrainPass::Prepare(World& world, GpuMeshCache& meshes, int64_t frame) {
    for (const Terrain* t : Terrain::Registry().items()) {
        if (!EnabledRegistry<Terrain>::IsListedIn(*t, world)) continue;
        if (!t->isActiveAndEnabled() || !t->terrainData) continue;
        const TerrainData& data = *t->terrainData;
        // Fewer than two samples per side make no cell to draw.
        if (data.heightmapResolution() < 2) continue;
        Entry& e = entries_[t];
        // Revision numbers only mean something within one TerrainData, so a swapped object forces
        // a full build even if its numbers match. A new entry holds no data yet and takes the same
        // route. The entry's reference is weak and does not keep the data alive.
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
        // Refreshed on each call, because a terrain can move without any revision changing; the
        // mesh itself stays in local coordinates.
        e.surface.origin = t->GetPosition();
        e.surface.size = data.size();
        e.lastUsedFrame = frame;
    }
    // Terrains that were destroyed or left the scene give their buffers back.
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The delay lets a terrain that is switched off briefly return without a rebuild. One last
        // used in frame 100 is freed in frame 221 at the earliest.
        if (it->second.lastUsedFrame != frame && frame - it->second.lastUsedFrame > 120) {
            FreeEntry(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws only what Prepare has built. The camera's matrix is used here just to cull tiles; the
// shader gets its own through SetFrame, and the two must agree or visible tiles go missing.
void TerrainPass::Draw(World& world, const Camera& camera, const SurfaceShader& shader,
                       TextureCache& textures) {
    // Counts the visible tiles of all terrains in this call, not the draw calls, which may be
    // fewer.
    drawnTiles_ = 0;
    const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (const Terrain* t : Terrain::Registry().items()) {
        if (!EnabledRegistry<Terrain>::IsListedIn(*t, world)) continue;
        if (!t->isActiveAndEnabled() || !t->terrainData) continue;
        if (!camera.cullingMask.Contains(t->sceneObject().layer())) continue;
        auto it = entries_.find(t);
        // An entry without indices has nothing to draw, as when every cell is a hole.
        if (it == entries_.end() || it->second.gpu.indexCount == 0) continue;
        const Entry& e = it->second;
        // The terrain's own splat material (the one its dug voxel meshes share), else the defaults.
        const Material* m = t->materialTemplate.get();
        const std::vector<SplatLayer>& layers = m ? m->splatLayers() : DefaultTerrainLayers();
        const Vector3 origin = t->GetPosition();
        shader.SetMode(SurfaceMode::Splat, m ? m->color() : Color::white(), false);
        // Comes before the model, shadow and terrain settings because the layer count may switch
        // to another program, and those values have to land in the program that draws.
        BindSplatLayers(layers, shader, textures);
        shader.SetModel(Matrix4x4::Translate(origin));
        shader.SetReceiveShadows(true);
        // The deeper earth colours belong to the default layers, so a material with its own layers
        // turns them off.
        shader.SetTerrain(&e.surface, UsesDefaultLayers(layers));
        SetDefaultAttributes(e.gpu);
        glBindVertexArray(e.gpu.vao);
        // Neighbouring tiles in view go out as one draw.
        int runFirst = 0, runCount = 0;
        // Tiles follow each other in the index buffer, so a visible tile that starts where the run
        // ends just lengthens it: first 0, count 6144 plus a tile at 6144 is one draw of 12288. A
        // tile with no triangles does not break a run, since the next one still starts at the same
        // index.
        for (const Tile& tile : e.tiles) {
            const bool show = tile.count > 0 && InView(viewProj, origin, tile.min, tile.max);
            if (show && runCount > 0 && runFirst + runCount == tile.first) {
                runCount += tile.count;
            } else if (show) {
                // A gap ends the run, so it is drawn before a new one starts. GL wants the start
                // in bytes: index 6144 is offset 24576.
                if (runCount > 0)
                    glDrawElements(GL_TRIANGLES, runCount, GL_UNSIGNED_INT,
                                   reinterpret_cast<void*>(static_cast<uintptr_t>(runFirst) * sizeof(int)));
                runFirst = tile.first;
                runCount = tile.count;
            }
            drawnTiles_ += show ? 1 : 0;
        }
        // The last run has no later tile to trigger its draw. The count is still 0 if no tile was
        // in view.
        if (runCount > 0)
            glDrawElements(GL_TRIANGLES, runCount, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(runFirst) * sizeof(int)));
    }
    // Unbound so that later buffer bindings do not alter this terrain's vertex array.
    glBindVertexArray(0);
}

}  // namespace af::sdl
