// Planning an update on the main thread and swapping its tiles in.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log/log.h"
#include "platform/mesh/box_mesh.h"
#include "platform/navigation/internal/data_impl.h"
#include "platform/navigation/internal/terrain_patches.h"

namespace af::nav_detail {
namespace {

// The grid may hold at most 2^10 tiles of up to 2^12 polygons (32-bit polygon references).
constexpr int kTileBits = 10;
constexpr int kPolyBits = 12;
// Detour wants at least 10 bits of each 32-bit reference for its salt: 10 + 12 + 10 = 32, so
// raising either limit means lowering the other.
constexpr int kMaxTiles = 1 << kTileBits;

// Running 64-bit hash that depends on order, since each word is mixed with the state left by those
// before it.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Word(uint64_t w) {
        h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    // Reads 8 bytes at a time through memcpy, which needs no alignment. The rest is padded with
    // zeros and combined with the length, so 3 and 4 zero bytes hash differently.
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, b + i, 8);
            Word(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, b + i, n - i);
        Word(tail ^ n);
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the raw bytes, so T must have no padding, or equal values could give different
        // hashes.
        Bytes(&v, sizeof(v));
    }
};

// Decides whether the mesh is recreated and goes into every tile's hash. A setting that affects
// tiles but is not listed here would not trigger a rebuild by itself.
uint64_t SettingsHash(const NavMeshBuildSettings& s) {
    Hasher h;
    h.Value(s.CellSize());
    h.Value(s.TileVoxels());
    h.Value(s.agentRadius);
    h.Value(s.agentHeight);
    h.Value(s.agentSlope);
    h.Value(s.agentClimb);
    h.Value(s.minRegionArea);
    return h.h;
}

// Terrain sources have become mesh patches before they get here. A mesh source without a mesh is
// hashed by shape, area and transform only.
uint64_t SourceHash(const NavMeshBuildSource& src) {
    Hasher h;
    h.Value(src.shape);
    h.Value(src.area);
    h.Bytes(src.transform.m.data(), sizeof(float) * 16);
    if (src.shape == NavMeshBuildSourceShape::Box) {
        h.Value(src.size);
    } else if (const Mesh* m = src.sourceObject.get()) {
        // Content, not identity: a chunk mesh rebuilt in place must count as changed.
        h.Bytes(m->vertices().data(), m->vertices().size() * sizeof(Vector3));
        h.Bytes(m->triangles().data(), m->triangles().size() * sizeof(int));
    }
    return h.h;
}

// Ignores height and counts touching edges as overlap. mn and mx are xyz triples.
bool XZOverlap(const Bounds& b, const float* mn, const float* mx) {
    Vector3 a = b.min(), c = b.max();
    return a.x <= mx[0] && c.x >= mn[0] && a.z <= mx[2] && c.z >= mn[2];
}

// Keeps tris, areas and triBounds in step, as BuildOne reads them at t * 3, t and t * 6. The
// vertices must already be in g.verts.
void AddTriangle(Geometry& g, int a, int b, int c, unsigned char area) {
    g.tris.insert(g.tris.end(), {a, b, c});
    g.areas.push_back(area);
    const float* p[3] = {&g.verts[a * 3], &g.verts[b * 3], &g.verts[c * 3]};
    float mn[3], mx[3];
    for (int k = 0; k < 3; ++k) {
        mn[k] = std::min({p[0][k], p[1][k], p[2][k]});
        mx[k] = std::max({p[0][k], p[1][k], p[2][k]});
    }
    g.triBounds.insert(g.triBounds.end(), {mn[0], mn[1], mn[2], mx[0], mx[1], mx[2]});
}

// Walkable when facing up within the slope (triangles wound as meshes are, front face outwards).
unsigned char AreaFor(const float* a, const float* b, const float* c, int area, float cosSlope) {
    // Not walkable wins over a walkable surface it lies on (the tile build clears it afterwards).
    if (area == NavMeshAreas::NotWalkable) return kBlockingArea;
    if (area < 0 || area >= NavMeshAreas::Count) return 0;
    float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // Cross product of the two edges. For a = (0,0,0), b = (0,0,1), c = (1,0,0) it is (0,1,0),
    // facing up; its y is 1, which passes a 45 degree limit of about 0.707.
    float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                  e0[0] * e1[1] - e0[1] * e1[0]};
    float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle without area has no direction, and this also avoids dividing by zero.
    if (len <= 1e-12f) return 0;
    return n[1] / len >= cosSlope ? static_cast<unsigned char>(area + 1) : 0;
}

// Vertices are moved to world space and appended after those of earlier sources, so local indices
// are shifted by base. They must all be pushed before tri runs, because AreaFor reads their
// positions.
void AppendSource(Geometry& g, const NavMeshBuildSource& src, float cosSlope) {
    const int base = static_cast<int>(g.verts.size() / 3);
    auto push = [&g, &src](Vector3 local) {
        Vector3 w = src.transform.MultiplyPoint3x4(local);
        g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
    };
    auto tri = [&](int a, int b, int c) {
        int ia = base + a, ib = base + b, ic = base + c;
        AddTriangle(g, ia, ib, ic,
                    AreaFor(&g.verts[ia * 3], &g.verts[ib * 3], &g.verts[ic * 3], src.area, cosSlope));
    };
    if (src.shape == NavMeshBuildSourceShape::Box) {
        Vector3 h = src.size * 0.5f;
        for (int i = 0; i < 8; ++i)
            push(BoxCorner(i, h));
        // Each four-cornered face is split in two. The index order sets the normal AreaFor
        // computes, so swapping it would flip which face counts as up.
        for (auto& f : kBoxFaces) {
            tri(f[0], f[2], f[1]);
            tri(f[0], f[3], f[2]);
        }
        return;
    }
    const Mesh* m = src.sourceObject.get();
    if (!m) return;
    for (const Vector3& v : m->vertices())
        push(v);
    const auto& t = m->triangles();
    const int nv = m->vertexCount();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        int a = t[i], b = t[i + 1], c = t[i + 2];
        // An index out of range could reach another source's vertices or run past the array; a
        // repeated one gives a triangle without area.
        if (a == b || b == c || a == c || a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) continue;
        tri(a, b, c);
    }
}

}  // namespace

// Uses position as the grid origin, so that must be set first. Old tiles and their hashes go
// together. On failure mesh stays null, which makes the next MakePlan ask for a new one.
bool DataImpl::Init(const NavMeshBuildSettings& s) {
    settings = s;
    mesh.reset(dtAllocNavMesh());
    tileHashes.clear();
    ++meshGeneration;
    dtNavMeshParams p;
    std::memset(&p, 0, sizeof(p));
    p.orig[0] = position.x;
    p.orig[1] = position.y;
    p.orig[2] = position.z;
    p.tileWidth = s.TileWorldSize();
    p.tileHeight = s.TileWorldSize();
    p.maxTiles = kMaxTiles;
    p.maxPolys = 1 << kPolyBits;
    if (!mesh || dtStatusFailed(mesh->init(&p))) {
        log::Get("navigation")->error("navigation mesh could not be created");
        mesh.reset();
        return false;
    }
    return true;
}

int DataImpl::TileX(float worldX) const {
    // floor, not a plain cast, keeps cells left of the origin apart: with tiles of 16, x = -1
    // gives tile -1, where truncation would give 0.
    return static_cast<int>(std::floor((worldX - position.x) / settings.TileWorldSize()));
}

int DataImpl::TileY(float worldZ) const {
    return static_cast<int>(std::floor((worldZ - position.z) / settings.TileWorldSize()));
}

// Only reads data; the changes wait for ApplyPlan. The plan holds its own copy of the triangles,
// so the worker never touches the sources.
Plan MakePlan(DataImpl& data, const NavMeshBuildSettings& settings,
              const std::vector<NavMeshBuildSource>& given, const Bounds& bounds) {
    // Terrains are read now, as patches.
    std::vector<NavMeshBuildSource> expanded;
    bool hasTerrain = std::any_of(given.begin(), given.end(),
                                  [](auto& s) { return s.shape == NavMeshBuildSourceShape::Terrain; });
    if (hasTerrain)
        for (const auto& s : given) {
            if (s.shape == NavMeshBuildSourceShape::Terrain)
                ExpandTerrain(s, expanded);
            else
                expanded.push_back(s);
        }
    const std::vector<NavMeshBuildSource>& sources = hasTerrain ? expanded : given;
    Plan plan;
    plan.settings = settings;
    plan.bounds = bounds;
    plan.input.settings = settings;
    plan.reinit = !data.mesh || SettingsHash(settings) != SettingsHash(data.settings);
    // Empty bounds want no tiles, so every tile present is removed.
    const bool empty = bounds.extents.x <= 0 && bounds.extents.z <= 0;

    // Tile range of the bounds.
    std::vector<std::pair<int, int>> wanted;
    if (!empty) {
        const float tw = settings.TileWorldSize();
        const Vector3 mn = bounds.min(), mx = bounds.max();
        // Uses the new tile size, because data.settings may still hold the old one until ApplyPlan
        // runs.
        auto tx = [&](float x) { return static_cast<int>(std::floor((x - data.position.x) / tw)); };
        auto ty = [&](float z) { return static_cast<int>(std::floor((z - data.position.z) / tw)); };
        int x0 = tx(mn.x), x1 = tx(mx.x), y0 = ty(mn.z), y1 = ty(mx.z);
        // Both ends count: x from -1 to 2 and y from 0 to 1 is 4 * 2 = 8 tiles.
        long count = static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1);
        if (count > kMaxTiles) {
            log::Get("navigation")
                ->error("navigation bounds need {} tiles, more than {}; raise the tile size", count,
                        kMaxTiles);
            // ApplyPlan skips an invalid plan, so the present mesh stays in use.
            plan.valid = false;
            return plan;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                wanted.emplace_back(x, y);
    }

    // Per source: world box and hash, once.
    std::vector<Bounds> srcBounds;
    std::vector<uint64_t> srcHash;
    srcBounds.reserve(sources.size());
    for (const auto& s : sources) {
        srcBounds.push_back(s.WorldBounds());
        srcHash.push_back(SourceHash(s));
    }

    const uint64_t settingsHash = SettingsHash(settings);
    const float tw = settings.TileWorldSize();
    // Same margin as borderSize in MakeConfig: radius 0.5 with cells of 0.2 gives (3 + 3) * 0.2 =
    // 1.2. Were it smaller, a change inside the margin would not alter the tile's hash.
    const float border = (std::ceil(settings.agentRadius / settings.CellSize()) + 3) * settings.CellSize();
    // Height limits of the bounds, with room for an agent above the highest floor.
    const float ylo = bounds.min().y - settings.agentHeight, yhi = bounds.max().y + settings.agentHeight;
    std::vector<bool> used(sources.size(), false);
    for (auto [x, y] : wanted) {
        TileJob job;
        job.x = x;
        job.y = y;
        job.bmin[0] = data.position.x + x * tw;
        job.bmin[2] = data.position.z + y * tw;
        job.bmax[0] = job.bmin[0] + tw;
        job.bmax[2] = job.bmin[2] + tw;
        float emin[3] = {job.bmin[0] - border, ylo, job.bmin[2] - border};
        float emax[3] = {job.bmax[0] + border, yhi, job.bmax[2] + border};
        std::vector<size_t> touching;
        float y0 = Mathf::Infinity, y1 = -Mathf::Infinity;
        for (size_t i = 0; i < sources.size(); ++i)
            if (XZOverlap(srcBounds[i], emin, emax)) {
                touching.push_back(i);
                y0 = std::min(y0, srcBounds[i].min().y);
                y1 = std::max(y1, srcBounds[i].max().y);
            }
        // The tile's own height range comes from its own sources, so a change elsewhere (a wall
        // removed far away) leaves its inputs, and so its hash, as they were.
        if (touching.empty()) y0 = y1 = 0;
        // With bounds from -10 to 10, agent height 2 and sources from 0 to 3, the range is -1 to
        // 5.
        job.bmin[1] = std::max(ylo, y0 - 1.0f);
        job.bmax[1] = std::min(yhi, y1 + settings.agentHeight);
        Hasher h;
        h.Value(settingsHash);
        h.Value(job.bmin[1]);
        h.Value(job.bmax[1]);
        // Sources are mixed in list order, so the same sources in another order count as a change.
        for (size_t i : touching)
            h.Value(srcHash[i]);
        job.hash = h.h;
        auto it = data.tileHashes.find({x, y});
        if (!plan.reinit && it != data.tileHashes.end() && it->second == job.hash) continue;
        for (size_t i : touching)
            used[i] = true;
        plan.input.tiles.push_back(job);
    }
    // Tiles that fall outside the new bounds go.
    if (!plan.reinit)
        for (auto& [key, hash] : data.tileHashes)
            if (std::find(wanted.begin(), wanted.end(), key) == wanted.end()) plan.removals.push_back(key);

    auto geometry = std::make_shared<Geometry>();
    // The clamp keeps the cosine above zero, so a vertical wall is never walkable.
    const float cosSlope = std::cos(Mathf::Clamp(settings.agentSlope, 0.0f, 89.9f) * Mathf::Deg2Rad);
    // Each source is copied once, however many tiles it touches, and left out if no tile to build
    // needs it.
    for (size_t i = 0; i < sources.size(); ++i)
        if (used[i]) AppendSource(*geometry, sources[i], cosSlope);
    plan.input.geometry = std::move(geometry);
    return plan;
}

// Leaves results without data to free: each buffer goes to the mesh or is released. A refused plan
// or failed Init returns 0 and leaves version alone; otherwise version rises even when no tile
// changed.
int ApplyPlan(DataImpl& data, Plan& plan, std::vector<TileResult>& results) {
    if (!plan.valid) {
        FreeResults(results);
        return 0;
    }
    if (plan.reinit && !data.Init(plan.settings)) {
        FreeResults(results);
        return 0;
    }
    dtNavMesh& mesh = *data.mesh;
    int changed = 0;
    // Removals come first to free slots in the fixed tile table before new tiles are added.
    for (auto key : plan.removals) {
        if (dtTileRef ref = mesh.getTileRefAt(key.first, key.second, 0))
            mesh.removeTile(ref, nullptr, nullptr);
        data.tileHashes.erase(key);
        ++changed;
    }
    for (TileResult& r : results) {
        // Detour refuses a tile where one already stands, so the old one goes first.
        if (dtTileRef ref = mesh.getTileRefAt(r.x, r.y, 0)) mesh.removeTile(ref, nullptr, nullptr);
        // Stored for tiles without polygons too, so they are not built again until their inputs
        // change.
        data.tileHashes[{r.x, r.y}] = r.hash;
        ++changed;
        if (!r.data) continue;
        auto* header = reinterpret_cast<const dtMeshHeader*>(r.data);
        if (header->polyCount > (1 << kPolyBits)) {
            log::Get("navigation")
                ->error("navigation tile ({}, {}) has {} polygons, more than {}; lower the tile size", r.x,
                        r.y, header->polyCount, 1 << kPolyBits);
            dtFree(r.data);
        } else if (dtStatusFailed(mesh.addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            log::Get("navigation")->error("navigation tile ({}, {}) could not be added", r.x, r.y);
            dtFree(r.data);
        }
        r.data = nullptr;
    }
    results.clear();
    data.sourceBounds = plan.bounds;
    ++data.version;
    return changed;
}

// The worker writes results, so it must end before they are freed; destroying a running
// std::thread would also end the program.
Operation::~Operation() {
    if (worker.joinable()) worker.join();
    FreeResults(results);
}

void Operation::Start() {
    worker = std::thread([this] {
        results = BuildTiles(plan.input);
        // Pairs with the acquire load in Finish, so whoever sees true also sees the finished
        // results. The thread holds this, so the operation must stay at its address.
        built.store(true, std::memory_order_release);
    });
}

bool Operation::Finish(bool wait) {
    if (done) return true;
    if (!wait && !built.load(std::memory_order_acquire)) return false;
    if (worker.joinable()) worker.join();
    changed = ApplyPlan(data->impl(), plan, results);
    // The triangle copy is no longer needed, even if the operation itself lives on.
    plan.input.geometry.reset();
    done = true;
    // done is already set and the list moved out, so a callback may call Finish again or add
    // callbacks without disturbing this loop.
    auto cbs = std::move(callbacks);
    callbacks.clear();
    for (auto& cb : cbs)
        if (cb) cb();
    return true;
}

}  // namespace af::nav_detail
