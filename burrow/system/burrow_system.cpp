/*
 * Keeps the dug volume of one terrain as a table of voxel chunks keyed by chunk position, and
 * carries it through set-up, digging, saving and deletion. PreInit finds the terrain and settings,
 * Init builds the grid, and Reload fills the table from child objects, the save folder and the
 * streaming list. A dig picks a box of chunks in GetAreaToModify, computes them one by one into
 * builtChunks, and shows them in ApplyModify. Chunks reported through EnsureChunkWillBePersisted
 * wait in chunksToPersist until PersistAtRuntime handles them.
 */
#include "burrow/system/burrow_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "burrow/core/chunk_names.h"
#include "burrow/cutters/terrain_cutter.h"
#include "burrow/meshing/direct_mesh_access.h"
#include "burrow/meshing/native_collections_pool.h"
#include "burrow/system/chunk.h"
#include "burrow/system/voxel_chunk_component.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/jobs/jobs.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"

namespace burrow {
namespace {

auto Log() {
    return af::log::Get("burrow");
}

// The mesher's pools are made on first use (a few MiB, zero-filled) and the worker threads on the
// first split job; made while the scene loads, the first dig of the player does not pay for them.
void WarmUpMesher(int sizeVox) {
    NativeCollectionsPool& pool = NativeCollectionsPool::Instance();
    pool.GetMCOut();
    pool.GetMCEdgeTable();
    pool.GetMCTriTable();
    pool.GetMCCorners();
    // The most batches a build splits into: two per worker, no thinner than the mesher's minimum.
    pool.GetMCSlabPlan();
    // With 4 threads this asks for 8 batches, unless kMaxMaskedSizeVox / 8 is smaller. The scratch
    // depends on sizeVox, so the grid must exist before the warm-up.
    pool.GetMCSlabScratch(std::min(2 * af::jobs::ThreadCount(), MarchingCubesJob::kMaxMaskedSizeVox / 8),
                          sizeVox);
    DirectMeshAccess::VertexArray();
    ListPool::Vector4Array();
    // The worker threads too: otherwise the first dig split over them starts them, a frame late.
    af::jobs::WarmUp();
}

// Integer division truncating toward zero, then one lower for negative values (so -2 is chunk -1).
int ToChunkCoordinate(int b, int sizeOfMesh) {
    // With a size of 16, 35 gives chunk 2, -2 gives 0 - 1 = -1 and -20 gives -1 - 1 = -2. Plain
    // division would put -2 in chunk 0, together with the positive side.
    return b / sizeOfMesh - (b < 0 ? 1 : 0);
}

}  // namespace

// --- properties ---

float BurrowSystem::ScreenRelativeTransitionHeightLod0() const {
    // The settings getters fall back to fixed defaults while no settings component is bound, so
    // they can be called before PreInit.
    return master ? master->ScreenRelativeTransitionHeightLod0() : 0.1f;
}
float BurrowSystem::ScreenRelativeTransitionHeightLod1() const {
    return master ? master->ScreenRelativeTransitionHeightLod1() : 0.05f;
}
int BurrowSystem::ColliderLodIndex() const {
    return master ? master->ColliderLodIndex() : 0;
}
bool BurrowSystem::CreateLODs() const {
    return master ? master->CreateLODs() : true;
}
int BurrowSystem::Layer() const {
    return master ? master->Layer() : 0;
}
std::string BurrowSystem::Tag() const {
    return master ? master->ChunksTag() : std::string("Untagged");
}
bool BurrowSystem::EnableOcclusionCulling() const {
    return master ? master->EnableOcclusionCulling() : false;
}

// Becomes true inside Reload, before the chunks are loaded, so it does not mean that loading is
// finished. It turns false again if the terrain, settings or cutter goes away.
bool BurrowSystem::IsInitialized() const {
    return Terrain && master && tablesCreated_ && cutter && heightFeeder;
}

// Shares ownership of the data, whereas TerrainData() below lends a plain pointer that must not be
// kept beyond the terrain's own reference.
std::shared_ptr<af::TerrainData> BurrowSystem::TerrainDataPtr() const {
    return Terrain ? Terrain->terrainData : nullptr;
}

const af::TerrainData* BurrowSystem::TerrainData() const {
    return Terrain ? Terrain->terrainData.get() : nullptr;
}

ITerrainCutter* BurrowSystem::Cutter() {
    return cutter.get();
}

// A refused path changes nothing. An accepted one only redirects later file access: nothing is
// moved or read again here, so set it before Init if the saved chunks should come from it.
bool BurrowSystem::SetPersistenceSubPath(const std::string& subPath) {
    std::string why;
    if (!IsSafeSubPath(subPath, &why)) {
        Log()->error("Refused persistence sub-path '{}': {}; the save folder stays '{}'", subPath, why,
                     Folders().PersistentRuntimePathData());
        return false;
    }
    folders_.persistenceSubPath = subPath;
    return true;
}

BurrowFolders BurrowSystem::Folders() const {
    // Built afresh on each call, so a change of guid takes effect at the next load or save.
    return {guid, folders_.persistenceSubPath};
}

// --- set-up ---

void BurrowSystem::Awake() {
    colliderStates.clear();
}

// Must run before Init. On failure it only logs and leaves Terrain or master null, which Init and
// Reload check before they touch anything.
void BurrowSystem::PreInit(bool enablePersistence) {
    disablePersistence = !enablePersistence;
    af::Transform* parent = transform().parent();
    Terrain = parent ? parent->sceneObject().GetComponent<af::Terrain>() : nullptr;
    if (!Terrain) {
        Log()->error("BurrowSystem component can only be added as a child of a terrain.");
        return;
    }
    master = world().FindObjectOfType<BurrowMasterComponent>();
    if (!master) {
        Log()->error("A BurrowMaster is required in the scene.");
        return;
    }
}

void BurrowSystem::SyncTerrainPosition() {
    // The grid holds a copy of the terrain's position, so it has to be refreshed before grid_ is
    // used for positions after the terrain has moved.
    if (Terrain) grid_.terrainPosition = Terrain->GetPosition();
}

void BurrowSystem::Init(LoadType loadType) {
    if (!Terrain || !master || !Terrain->terrainData) {
        Log()->error("Cannot initialise the terrain system of '{}': it has no terrain or no settings",
                     sceneObject().name());
        return;
    }
    const af::TerrainData& data = *Terrain->terrainData;
    // The grid comes first: the warm-up takes its voxel size and Reload relies on it for chunk
    // sizes and limits.
    grid_ = ChunkGrid::Create(*master, Terrain->GetPosition(), data.heightmapScale(),
                              data.heightmapResolution(), data.size(), data.holesResolution());
    WarmUpMesher(grid_.SizeVox());
    Reload(loadType);
}

// Can be called again after Init to rebuild the table. It forgets chunks still waiting to be
// saved, so call PersistAtRuntime first if their changes matter.
void BurrowSystem::Reload(LoadType loadType) {
    if (!Terrain || !master) return;
    sceneObject().SetLayer(master->Layer());
    // Chunk positions are worked out from the terrain's position alone, so rotation and scale are
    // reset on the terrain, and this object is put exactly at its origin.
    Terrain->transform().SetRotation(af::Quaternion::identity());
    Terrain->transform().SetLocalScale({1, 1, 1});
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalRotation(af::Quaternion::identity());
    transform().SetLocalScale({1, 1, 1});
    SyncTerrainPosition();

    if (cutter && !TerrainCutter::IsGoodVersion(cutter.get())) {
        world().Destroy(*cutter);
        cutter = nullptr;
    }
    if (!cutter) cutter = sceneObject().GetComponent<TerrainCutter>();
    // Created only when neither the stored reference nor this object supplies a cutter, so an
    // existing one is reused across reloads.
    if (!cutter) cutter = TerrainCutter::Create(Terrain.get(), *this, *this);
    cutter->Refresh();
    if (std::string why; !Folders().IsSafe(&why))
        Log()->error("Terrain '{}' is not read from or saved to files: {}", sceneObject().name(), why);
    const std::string holeFile = Folders().GetTransparencyMapRuntimePath();
    // A link is handed to LoadFrom even when Exists reports nothing behind it.
    if (!holeFile.empty() && (af::files::Exists(holeFile) || af::files::IsSymbolicLink(holeFile)))
        cutter->LoadFrom(holeFile);
    cutter->Apply(true);

    chunks.clear();
    chunks.reserve(100);
    builtChunks.clear();
    heightFeeder = std::make_unique<TerrainHeightFeeder>(Terrain->terrainData, master->ResolutionMult());
    chunksToPersist.clear();
    // LoadChunks refuses to run until this is set, so the table and the height feeder have to be
    // ready by this point.
    tablesCreated_ = true;

    // Walks a copy of the child list, so destroying chunk objects cannot disturb the loop.
    for (af::Transform* child : std::vector<af::Transform*>(transform().children())) {
        Chunk* chunk = child->sceneObject().GetComponent<Chunk>();
        if (!chunk) continue;
        // A mismatch is only logged; the chunk is still destroyed or registered like the others
        // below.
        if (chunk->burrow.get() != this)
            Log()->error("Chunk is badly defined. Missing/wrong cutter and/or burrow reference.");
        if (loadType.RebuildMeshes()) {
            // Gone at the end of the frame; hidden and out of the table from now on.
            child->sceneObject().SetActive(false);
            world().Destroy(child->sceneObject());
        } else {
            // Without a mesh rebuild the existing objects stay in use, and LoadChunkFromFile later
            // skips their positions.
            chunks[chunk->chunkPosition] = chunk;
        }
    }
    LoadChunks(loadType);
    // Loading has already grown the box chunk by chunk; this replaces it with one fitted to the
    // chunks now in the table.
    ComputeBounds();
}

void BurrowSystem::LoadChunk(bool rebuildMeshes, bool syncVoxelsWithTerrain, Chunk& chunk) {
    // LoadVoxels must stay on the left of the ||. With the operands swapped, a forced rebuild
    // would short-circuit and mesh the chunk without loading its voxels.
    if (chunk.LoadVoxels(syncVoxelsWithTerrain) || rebuildMeshes) chunk.RebuildMeshes();
}

void BurrowSystem::LoadChunks(LoadType loadType) {
    if (!tablesCreated_) {
        Log()->error("Chunks dico should not be null in loading");
        return;
    }
    if (loadType.LoadVoxels()) {
        // Works on a copy of the references, so the loop does not depend on the table staying
        // unchanged while chunks load.
        std::vector<af::Ref<Chunk>> registered;
        for (auto& [position, chunk] : chunks)
            registered.push_back(chunk);
        for (auto& chunk : registered)
            if (chunk) LoadChunk(loadType.RebuildMeshes(), loadType.SyncVoxelsWithTerrain(), *chunk);
    }

    // Sorted by name so that loading does not depend on the directory's order.
    const std::string saveFolder = Folders().PersistentRuntimePathData();
    std::vector<std::string> names;
    // The error_code overloads report a missing or unreadable folder without throwing; the list of
    // names then simply stays empty.
    std::error_code ec;
    if (!saveFolder.empty() && std::filesystem::is_directory(saveFolder, ec)) {
        // Anything but a folder is offered to the chunk loader, which refuses what is not a plain file
        // (a FIFO, a device, a link) with a log line instead of it being skipped unnoticed.
        for (const auto& entry : std::filesystem::directory_iterator(saveFolder, ec))
            if (!entry.is_directory(ec) && entry.path().extension() == std::string(".") + VoxelFileExtension)
                names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // Only the position is taken from the name. The chunk created for it finds its own data in
        // LoadVoxels.
        if (std::optional<Vector3i> position = GetPositionFromName(name))
            LoadChunkFromFile(loadType, *position);
        else
            Log()->warn("Ignored voxel file '{}' in the save folder: its name holds no chunk position", name);
    }

    if (!chunksInStreamingAssets.empty()) {
        Log()->info("Burrow will now load {} chunks from StreamingAssets folder",
                    chunksInStreamingAssets.size());
        // Runs after the save folder on purpose: LoadChunkFromFile skips positions already in the
        // table, so a chunk saved at run time wins over the one delivered with the application.
        for (Vector3i position : chunksInStreamingAssets)
            LoadChunkFromFile(loadType, position);
    }
}

void BurrowSystem::LoadChunkFromFile(LoadType loadType, Vector3i cp) {
    // TerrainChunkWidth() and TerrainChunkHeight() are themselves valid indices: with a width of
    // 8, x = 8 is accepted and x = 9 is dropped. The y coordinate has no limit, as digging may go
    // to any depth.
    if (cp.x < 0 || cp.z < 0 || cp.x > TerrainChunkWidth() || cp.z > TerrainChunkHeight()) return;
    if (chunks.count(cp)) return;
    Chunk* chunk = nullptr;
    GetOrCreateChunk(cp, chunk);
    // A chunk just created has no mesh yet, so the rebuild is forced whatever the load type says.
    if (chunk) LoadChunk(true, loadType.SyncVoxelsWithTerrain(), *chunk);
}

// --- chunks ---

bool BurrowSystem::GetChunk(Vector3i chunkPosition, Chunk*& chunk) const {
    // An entry whose chunk has been destroyed counts as absent, so GetOrCreateChunk replaces it.
    auto it = chunks.find(chunkPosition);
    chunk = it == chunks.end() ? nullptr : it->second.get();
    return chunk != nullptr;
}

void BurrowSystem::RegisterChunkBounds(const Chunk& chunk) {
    const af::Vector3 size = grid_.GetChunkBounds().size();
    ExpandBounds(chunk.worldPosition, chunk.worldPosition + size);
}

// Returns true if the chunk already existed and false if it was made now; `chunk` is set in both
// cases. A new chunk is entered in the table and widens the bounds, which the navigation update
// reads.
bool BurrowSystem::GetOrCreateChunk(Vector3i chunkPosition, Chunk*& chunk) {
    if (GetChunk(chunkPosition, chunk)) return true;
    chunk = &Chunk::CreateChunk(chunkPosition, *this, Terrain.get(), Materials, Layer(), Tag());
    chunks[chunkPosition] = chunk;
    RegisterChunkBounds(*chunk);
    ++lastModification.chunksCreated;
    return false;
}

af::Vector3 BurrowSystem::ToWorldPosition(Vector3i chunkPosition) const {
    // Uses a copy of the grid with the terrain's current position, since this const method cannot
    // refresh grid_ itself. The result is right even if the terrain moved after the last
    // SyncTerrainPosition.
    ChunkGrid g = grid_;
    if (Terrain) g.terrainPosition = Terrain->GetPosition();
    return g.ToWorldPosition(chunkPosition);
}

Vector3i BurrowSystem::ToChunkPosition(af::Vector3 worldPosition) const {
    ChunkGrid g = grid_;
    if (Terrain) g.terrainPosition = Terrain->GetPosition();
    return g.ToChunkPosition(worldPosition);
}

BurrowSystem* BurrowSystem::GetBurrowSystemOf(const af::Terrain* terrain) {
    if (!terrain) return nullptr;
    // Mirrors PreInit, which expects the system on a child of the terrain.
    return terrain->sceneObject().GetComponentInChildren<BurrowSystem>();
}

// Maps a chunk position outside this terrain to the system of the adjoining terrain, ignoring y.
// Positions from 0 up to and including the width and height belong to this system. The result is
// null when there is no neighbour or it has no system.
BurrowSystem* BurrowSystem::GetNeighborSystemAt(Vector3i cp) const {
    if (!Terrain) return nullptr;
    const int width = TerrainChunkWidth(), height = TerrainChunkHeight();
    const af::Terrain* t = Terrain.get();
    // Terrains link only to their side neighbours, so a diagonal one takes two hops. For x < 0 and
    // z > height that is left then top, or top then left if there is no left neighbour. The second
    // route is not tried when the first neighbour exists but leads nowhere.
    auto corner = [](const af::Ref<af::Terrain>& first, af::Ref<af::Terrain> af::Terrain::*second,
                     const af::Ref<af::Terrain>& other,
                     af::Ref<af::Terrain> af::Terrain::*otherSecond) -> const af::Terrain* {
        if (first) return ((*first).*second).get();
        if (other) return ((*other).*otherSecond).get();
        return nullptr;
    };
    const af::Terrain* owner = nullptr;
    if (cp.x < 0) {
        if (cp.z < 0)
            owner = corner(t->leftNeighbor, &af::Terrain::bottomNeighbor, t->bottomNeighbor,
                           &af::Terrain::leftNeighbor);
        else if (cp.z <= height)
            owner = t->leftNeighbor.get();
        else
            owner = corner(t->leftNeighbor, &af::Terrain::topNeighbor, t->topNeighbor,
                           &af::Terrain::leftNeighbor);
    } else if (cp.x <= width) {
        if (cp.z < 0)
            owner = t->bottomNeighbor.get();
        else if (cp.z <= height)
            return const_cast<BurrowSystem*>(this);
        else
            owner = t->topNeighbor.get();
    } else {
        if (cp.z < 0)
            owner = corner(t->rightNeighbor, &af::Terrain::bottomNeighbor, t->bottomNeighbor,
                           &af::Terrain::rightNeighbor);
        else if (cp.z <= height)
            owner = t->rightNeighbor.get();
        else
            owner = corner(t->rightNeighbor, &af::Terrain::topNeighbor, t->topNeighbor,
                           &af::Terrain::rightNeighbor);
    }
    return GetBurrowSystemOf(owner);
}

// Never creates a chunk: an absent position gives null. LazyLoad comes first so that the store is
// not read before its voxels had a chance to load. The pointer is borrowed from the chunk's
// component.
VoxelChunk* BurrowSystem::GetLoadedVoxelChunk(Vector3i chunkPosition) {
    Chunk* chunk = nullptr;
    if (!GetChunk(chunkPosition, chunk)) return nullptr;
    chunk->LazyLoad();
    VoxelChunkComponent* store = chunk->VoxelChunk();
    return store ? &store->store : nullptr;
}

// --- modification ---

ModificationArea BurrowSystem::GetAreaToModify(ActionType action, float intensity,
                                               af::Vector3 operationWorldPosition, float radius) {
    // Only painting may use a negative intensity. The returned default area means no modification,
    // which Modify and ModifyAsync test first.
    if (action != ActionType::Paint && intensity < 0) {
        Log()->warn("Opacity can only be negative when action type is 'Paint'");
        return {};
    }
    if (!Terrain || !heightFeeder) return {};
    SyncTerrainPosition();
    const af::Vector3 p = operationWorldPosition - grid_.terrainPosition;
    const af::Vector3 hs = grid_.heightmapScale;
    const af::Vector3 margin = grid_.CutMargin();
    // The point and size come from outside (input, scene data): NaN or a far-off point would make the
    // casts below undefined and the height scan below endless.
    const float farOff = 1e6f;
    // Written as a negated "all below the limit" because each comparison with NaN is false, so a
    // NaN coordinate or radius ends up here too.
    if (!(std::abs(p.x) < farOff && std::abs(p.y) < farOff && std::abs(p.z) < farOff &&
          std::abs(radius) < farOff)) {
        Log()->warn("A modification at ({}, {}, {}) with size {} is ignored: it is nowhere near the terrain",
                    operationWorldPosition.x, operationWorldPosition.y, operationWorldPosition.z, radius);
        return {};
    }
    const int cx = af::Mathf::SaturateToInt(p.x / hs.x);
    const int cz = af::Mathf::SaturateToInt(p.z / hs.z);
    const int cy = af::Mathf::SaturateToInt(p.y);
    // Heights beyond the map repeat its edge, so a brush wider than the terrain scans no further.
    const int reach = grid_.heightmapResolution * std::max(1, grid_.resolutionMult) + 1;
    // The sideways reach in height samples. With a margin of 1, a radius of 4 and samples 0.5
    // apart, it is (1 + 4) / 0.5 = 10, plus 1 for rounding. Dividing by the smaller spacing keeps
    // the square wide enough on both axes.
    const int m =
        std::min(af::Mathf::SaturateToInt((std::max(margin.x, margin.z) + radius) / std::min(hs.x, hs.z)),
                 reach) +
        1;
    // The vertical reach is in world units, not samples. Its cap of 1 << 20, together with the
    // limit on p.y above, keeps cy - t and cy + t far from integer overflow.
    const int t = std::min(af::Mathf::SaturateToInt(margin.y + radius), 1 << 20) + 1;

    // The extremes start reversed, so the first height scanned replaces both.
    float hmin = std::numeric_limits<float>::max(), hmax = -std::numeric_limits<float>::max();
    for (int x = cx - m; x <= cx + m; ++x) {
        for (int z = cz - m; z <= cz + m; ++z) {
            const float h = heightFeeder->GetHeight(x, z);
            hmin = std::min(hmin, h);
            hmax = std::max(hmax, h);
        }
    }
    const int s = SizeOfMesh();
    // The box covers the brush and also the terrain surface around it. With cy = 10, t = 6 and
    // heights from 20 to 25, y runs from 10 - 6 = 4 to 25 + 1 = 26, so the chunks between brush
    // and surface are included.
    const Vector3i lo(cx - m, std::min(cy - t, af::Mathf::SaturateToInt(hmin) - 1), cz - m);
    const Vector3i hi(cx + m, std::max(cy + t, af::Mathf::SaturateToInt(hmax) + 1), cz + m);
    const Vector3i cmin(ToChunkCoordinate(lo.x, s), ToChunkCoordinate(lo.y, s), ToChunkCoordinate(lo.z, s));
    const Vector3i cmax(ToChunkCoordinate(hi.x, s), ToChunkCoordinate(hi.y, s), ToChunkCoordinate(hi.z, s));
    // Only an area wholly off the terrain is dropped. One that overlaps the edge is returned
    // unclamped, and BeginModification cuts it to size.
    if (cmax.x < 0 || cmax.z < 0 || cmin.x > TerrainChunkWidth() || cmin.z > TerrainChunkHeight()) return {};
    return {true, cmin, cmax, p};
}

double BurrowSystem::BudgetElapsed() const {
    // With fixed time budgets the elapsed time reads as 0, so how a dig is split into steps does
    // not depend on the speed of the machine.
    return af::jobs::FixedTimeBudgets() ? 0.0 : static_cast<double>(stopwatch.ElapsedMilliseconds());
}

ModificationArea BurrowSystem::BeginModification(ModificationArea area) {
    // A stepwise modification stopped part-way left its chunks computed but not shown: they are shown
    // now, or this modification would skip them as already done.
    if (!builtChunks.empty()) ApplyModify();
    needRecordUndo = true;
    // Clamps x and z to this terrain's chunks and leaves y alone. The counters are reset only
    // after leftovers were applied, so the callback in ApplyModify still sees the counts of the
    // earlier modification.
    area.Min.x = std::max(area.Min.x, 0);
    area.Min.z = std::max(area.Min.z, 0);
    area.Max.x = std::min(area.Max.x, TerrainChunkWidth());
    area.Max.z = std::min(area.Max.z, TerrainChunkHeight());
    lastModification = {};
    stopwatch.Restart();
    return area;
}

bool BurrowSystem::ModifyChunkAt(Vector3i cp, const Request& r, af::Vector3 operationTerrainPosition) {
    // Each chunk is computed at most once per modification; a second visit returns false and
    // changes nothing. That is why builtChunks must be empty when a modification begins.
    for (auto& [position, chunk] : builtChunks)
        if (position == cp) return false;
    Chunk* chunk = nullptr;
    GetOrCreateChunk(cp, chunk);
    builtChunks.emplace_back(cp, chunk);
    chunk->Modify(r.brush, r.action, r.intensity, operationTerrainPosition, r.radius, r.coneHeight,
                  r.upsideDown, r.textureIndex, r.cutDetails, r.isTargetIntensity);
    ++lastModification.chunksTouched;
    return true;
}

void BurrowSystem::EndModification(ActionType action) {
    // Only noted here; ApplyModify acts on it once the chunks are shown.
    if (IsKernelAction(action)) kernelActionNeedsApply = true;
    stopwatch.Stop();
}

// Does the whole dig within the call, including showing it. Returns false, with nothing changed,
// when the area is empty or the input was refused.
bool BurrowSystem::Modify(BrushType brush, ActionType action, float intensity,
                          af::Vector3 operationWorldPosition, float radius, float coneHeight, bool upsideDown,
                          int textureIndex, bool cutDetails, bool isTargetIntensity) {
    ModificationArea area = GetAreaToModify(action, intensity, operationWorldPosition, radius);
    if (!area.NeedsModification) return false;
    area = BeginModification(area);
    const Request r{brush,      action,       intensity,  radius,           coneHeight,
                    upsideDown, textureIndex, cutDetails, isTargetIntensity};
    lastModification.steps = 1;
    for (int x = area.Min.x; x <= area.Max.x; ++x)
        for (int z = area.Min.z; z <= area.Max.z; ++z)
            for (int y = area.Min.y; y <= area.Max.y; ++y)
                ModifyChunkAt({x, y, z}, r, area.OperationTerrainPosition);
    EndModification(action);
    ApplyModify();
    return true;
}

// Computes the chunks over several frames but does not show them: call ApplyModify once the
// routine has finished. The area must come from GetAreaToModify, as the position used is the one
// stored in it, not the unnamed parameter.
af::Routine BurrowSystem::ModifyAsync(BrushType brush, ActionType action, float intensity,
                                      af::Vector3 /*operationWorldPosition*/, float radius, float coneHeight,
                                      bool upsideDown, int textureIndex, bool cutDetails,
                                      bool isTargetIntensity, ModificationArea area) {
    // The routine may outlive this system (scene unloaded mid-dig): checked after every wait.
    const af::Ref<BurrowSystem> self(this);
    if (!area.NeedsModification) co_return;
    area = BeginModification(area);
    const Request r{brush,      action,       intensity,  radius,           coneHeight,
                    upsideDown, textureIndex, cutDetails, isTargetIntensity};
    lastModification.steps = 1;
    for (int x = area.Min.x; x <= area.Max.x; ++x) {
        for (int z = area.Min.z; z <= area.Max.z; ++z) {
            for (int y = area.Min.y; y <= area.Max.y; ++y) {
                if (!ModifyChunkAt({x, y, z}, r, area.OperationTerrainPosition)) continue;
                // Checked after each chunk, so a step can overrun by the cost of one chunk but is
                // sure to make progress. The clock is stopped during the wait, so each step gets
                // the full budget.
                if (BudgetElapsed() > AsyncBudgetMilliseconds) {
                    stopwatch.Stop();
                    co_await af::NextFrame{};
                    if (!self) co_return;
                    ++lastModification.steps;
                    stopwatch.Restart();
                }
            }
        }
    }
    EndModification(action);
    // A long last step gets a frame of its own before the results are shown.
    if (BudgetElapsed() > 1) {
        co_await af::NextFrame{};
        if (!self) co_return;
        ++lastModification.steps;
    }
}

// Shows what was computed, then updates the cutter, and runs the callback last, when builtChunks
// is already empty. Chunks destroyed in the meantime are skipped.
void BurrowSystem::ApplyModify() {
    for (auto& [position, chunk] : builtChunks) {
        if (!chunk) continue;
        chunk->ApplyModify();
        if (kernelActionNeedsApply) chunk->PrepareKernelOperation();
    }
    builtChunks.clear();
    if (cutter) cutter->Apply(true);
    ++modificationsApplied;
    if (onModificationApplied) onModificationApplied(*this);
}

// Takes `center` relative to the terrain. Tree positions are fractions of its size, so 0.25 on a
// terrain 1000 wide lies at 250. Trees are scaled to zero rather than removed, which keeps the
// count and the indices valid during the loop.
void BurrowSystem::RemoveTreesInSphere(af::Vector3 center, float radius) {
    if (!Terrain || !Terrain->terrainData) return;
    af::TerrainData& data = *Terrain->terrainData;
    const af::Vector3 size = data.size();
    for (int i = 0; i < data.treeInstanceCount(); ++i) {
        af::TreeInstance tree = data.GetTreeInstance(i);
        const af::Vector3 p{tree.position.x * size.x, tree.position.y * size.y, tree.position.z * size.z};
        if ((p - center).magnitude() < radius) {
            tree.widthScale = 0;
            tree.heightScale = 0;
            data.SetTreeInstance(i, tree);
        }
    }
}

void BurrowSystem::AddNavMeshSources(std::vector<af::NavMeshBuildSource>& sources) const {
    for (const auto& [position, chunk] : chunks) {
        if (!chunk) continue;
        af::NavMeshBuildSource source = chunk->NavMeshBuildSource();
        // Chunks without a mesh to offer are left out, so the list may gain fewer entries than the
        // table has.
        if (source.sourceObject) sources.push_back(std::move(source));
    }
}

af::Bounds BurrowSystem::WorldBounds() const {
    af::Bounds b = bounds;
    // The stored box is relative to the terrain. Shifting the centre moves it into world space
    // without changing its size, and it follows a terrain that has moved.
    if (Terrain) b.center += Terrain->GetPosition();
    return b;
}

void BurrowSystem::ExpandBounds(af::Vector3 min, af::Vector3 max) {
    const af::Vector3 lo = bounds.min(), hi = bounds.max();
    bounds = af::Bounds::FromMinMax({std::min(min.x, lo.x), std::min(min.y, lo.y), std::min(min.z, lo.z)},
                                    {std::max(max.x, hi.x), std::max(max.y, hi.y), std::max(max.z, hi.z)});
}

// The first live chunk replaces the old box instead of widening it, so space covered by chunks now
// gone is released. With no live chunk the box stays as it was.
void BurrowSystem::ComputeBounds() {
    const af::Vector3 size = grid_.GetChunkBounds().size();
    bool first = true;
    for (auto& [position, chunk] : chunks) {
        if (!chunk) continue;
        if (first) {
            bounds = af::Bounds::FromMinMax(chunk->worldPosition, chunk->worldPosition + size);
            first = false;
        } else {
            ExpandBounds(chunk->worldPosition, chunk->worldPosition + size);
        }
    }
}

// --- persistence ---

void BurrowSystem::EnsureChunkWillBePersisted(VoxelChunk& chunk) {
    // Positions are stored rather than pointers, so a chunk destroyed before the save is simply
    // not found then.
    if (!disablePersistence) chunksToPersist.insert(chunk.chunkPosition);
}

void BurrowSystem::EnsureChunkWillBePersisted(VoxelChunkComponent& voxelChunk) {
    EnsureChunkWillBePersisted(voxelChunk.store);
}

bool BurrowSystem::PersistAtRuntime() {
    const BurrowFolders folders = Folders();
    const std::string folder = folders.PersistentRuntimePathData();
    std::string error;
    if (!folders.IsSafe(&error)) {
        Log()->error("Cannot save the dug terrain: {}", error);
        return false;
    }
    // Nothing under the save folder may be a link that leads a write out of it.
    if (!af::files::StaysInside(af::files::DataDir(), folder, &error) ||
        !af::files::CreateDirectories(folder, &error)) {
        Log()->error("Cannot save the dug terrain: {}", error);
        return false;
    }
    // A position is erased only once it is dealt with. After a failure the failed chunk and those
    // behind it stay listed, so the next call resumes there. Positions whose chunk or voxels are
    // gone are dropped.
    for (auto it = chunksToPersist.begin(); it != chunksToPersist.end();) {
        Chunk* chunk = nullptr;
        if (GetChunk(*it, chunk) && chunk->VoxelChunk()) {
            if (chunk->VoxelChunk()->Persist(&error) == PersistResult::Failed) {
                Log()->error("Cannot save chunk {}: {}", it->ToString(), error);
                return false;
            }
        }
        it = chunksToPersist.erase(it);
    }
    // The hole map is written last, and also when no chunk was waiting; its result becomes the
    // result of the save.
    if (cutter) return cutter->SaveTo(folders.GetTransparencyMapRuntimePath());
    return true;
}

// Deletes files only: the chunks in memory and the list of those waiting to be saved are
// untouched, so a later save can create the folder again.
void BurrowSystem::DeleteDataPersistedAtRuntime() {
    const std::string folder = Folders().PersistentRuntimePathData();
    std::string why;
    if (!Folders().IsSafe(&why)) {
        Log()->error("Nothing deleted: {}", why);
        return;
    }
    std::error_code ec;
    // exists() follows links and reports false for one whose target is missing. The extra test
    // lets such a link go on to the check below instead of passing for an absent folder.
    if (!std::filesystem::exists(folder, ec) && !af::files::IsSymbolicLink(folder)) return;
    // A link on the way would make the deletion reach outside the save folder.
    if (!af::files::StaysInside(af::files::DataDir(), folder, &why)) {
        Log()->error("Cannot delete the saved terrain in '{}': {}", folder, why);
        return;
    }
    if (guid.empty()) {
        // Without an identifier the folder is the shared "BurrowData" folder of every terrain (and of
        // other profiles' sub-folders): only this system's own kinds of files go.
        const std::string voxels = std::string(".") + VoxelFileExtension;
        const std::string meta = std::string(".") + VoxelMetadataFileExtension;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const auto& path = entry.path();
            // Sub-folders are passed over, which keeps the data of other profiles and terrains.
            if (!entry.is_regular_file(ec)) continue;
            if (path.extension() == voxels || path.extension() == meta ||
                path.filename() == TransparencyMapFileName)
                std::filesystem::remove(path, ec);
        }
        return;
    }
    std::filesystem::remove_all(folder, ec);
    if (ec) Log()->error("Cannot delete the saved terrain in '{}': {}", folder, ec.message());
}

}  // namespace burrow
