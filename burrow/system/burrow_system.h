#pragma once
// The digging engine of one terrain. Sits on a scene object that is a direct child of a height-field
// terrain and owns that terrain's chunks: turns one modification request (dig a sphere of radius r at
// this world point) into the chunks to touch, their voxel operations and mesh rebuilds, and the hole
// updates of the terrain cutter.
//
//   auto& system = world.CreateObject("Burrow", &terrain.transform()).AddComponent<BurrowSystem>();
//   system.PreInit(/*enablePersistence=*/false);   // binds to the terrain and the scene's settings
//   system.Init(LoadType::Minimal_and_LoadVoxels);  // scales, cutter, stored chunks
//   system.Modify(BrushType::Sphere, ActionType::Dig, 4, point, 0.7f, 0, false, 1, false, false);
//
// A modification goes: area (GetAreaToModify) -> work (the synchronous Modify, or the stepwise
// ModifyAsync routine with a 4 ms budget per frame; chunks gather in builtChunks and their new meshes
// wait in each chunk) -> ApplyModify (meshes and colliders swapped in, holes published). Nothing shows
// before ApplyModify. One modification per terrain at a time (the runtime service guarantees it).
//
// Scene layout: terrain -> this object -> "Chunk_x_y_z" -> "VoxelChunk" and "ChunkLODGroup_x_y_z" ->
// one "ChunkObject_x_y_z" per level. Chunks are created on demand and never removed in play.
// Main thread only; the voxel and mesh loops inside run on the worker threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "burrow/core/chunk_grid.h"
#include "burrow/core/load_type.h"
#include "burrow/core/vector3i.h"
#include "burrow/cutters/terrain_cutter.h"
#include "burrow/generation/height_feeder.h"
#include "burrow/kernels/chunk_host.h"
#include "burrow/kernels/modification_parameters.h"
#include "burrow/meshing/terrain_material_type.h"
#include "burrow/persistence/persistence_paths.h"
#include "burrow/system/burrow_master_component.h"
#include "burrow/system/mesh_spares.h"
#include "burrow/system/modification_area.h"
#include "burrow/system/stopwatch.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/math/geometry.h"
#include "platform/navigation/nav_mesh_build.h"
#include "platform/render/material.h"
#include "platform/terrain/terrain.h"

namespace burrow {

class Chunk;
class TerrainCutter;
class VoxelChunkComponent;

// Figures of the last modification, for the developer overlay, the dig sandbox and the benchmarks.
struct ModificationStats {
    int chunksTouched = 0;
    int chunksCreated = 0;
    int triangles[3] = {0, 0, 0};  // per level, summed over the touched chunks
    double voxelMilliseconds = 0;  // voxel jobs, hole votes included
    double meshMilliseconds = 0;   // mesh builds of every level
    int steps = 0;                 // frames the work was spread over (1 for the synchronous form)
};

class BurrowSystem final : public af::Behaviour, public ChunkHost, public CutterSource {
public:
    static constexpr int BurrowVersion = 10024;
    static constexpr const char* VoxelFileExtension = "vox3";
    static constexpr const char* VoxelFileExtensionLegacyV1 = "vox";
    static constexpr const char* VoxelFileExtensionLegacyV2 = "vox2";
    static constexpr const char* VoxelMetadataFileExtension = "vom";
    static constexpr const char* VersionFileExtension = "ver";
    static constexpr int UndoStackSize = 15;
    // More than this many whole milliseconds of work end a step of ModifyAsync.
    static constexpr int64_t AsyncBudgetMilliseconds = 4;

    // --- fields ---
    std::unordered_map<Vector3i, af::Ref<Chunk>, Vector3iComparer, Vector3iComparer> chunks;
    std::unique_ptr<IHeightFeeder> heightFeeder;
    std::set<Vector3i, Vector3iLexicographicLess>
        chunksToPersist;  // positions of chunks changed since the last save
    std::unordered_map<const af::Component*, int> colliderStates;  // kept for scene data; nothing reads it
    std::vector<std::pair<Vector3i, af::Ref<Chunk>>> builtChunks;  // touched by the modification in progress
    bool disablePersistence = true;
    af::Bounds bounds;  // terrain-relative union of all chunk boxes
    bool needRecordUndo = false;
    Stopwatch stopwatch;
    // What the stopwatch says for the asynchronous budget: 0 while budgets are fixed (jobs.h).
    double BudgetElapsed() const;
    af::Ref<BurrowMasterComponent> master;
    std::string guid;  // this terrain's data folder name (scene data)
    int64_t version = 1;
    std::string basePathData;
    af::Ref<TerrainCutter> cutter;
    af::Ref<af::Terrain> Terrain;
    std::vector<std::shared_ptr<af::Material>> Materials;
    TerrainMaterialType materialType = TerrainMaterialType::Standard;
    std::vector<std::string> terrainTextures;
    std::vector<Vector3i> chunksInStreamingAssets;  // chunks shipped with the game (scene data)
    bool ShowDebug = false;
    bool kernelActionNeedsApply = false;
    int DefaultNavMeshArea = 0;

    ModificationStats lastModification;
    uint64_t modificationsApplied = 0;  // ApplyModify calls so far
    // Called at the end of every ApplyModify (developer overlay, sandboxes, benchmarks); may be empty.
    std::function<void(BurrowSystem&)> onModificationApplied;

    // --- properties ---
    const std::string& Guid() const { return guid; }
    // The spare meshes every chunk level of this terrain builds into.
    const std::shared_ptr<MeshSpares>& MeshSparesOfChunks() const { return meshSpares_; }
    af::Vector3 HeightmapScale() const { return grid_.heightmapScale; }
    af::Vector3 HoleMapScale() const { return grid_.holeMapScale; }
    af::Vector3 CutMargin() const { return grid_.CutMargin(); }
    TerrainCutter* GetCutter() const { return cutter.get(); }
    IHeightFeeder* GetHeightFeeder() const { return heightFeeder.get(); }
    const af::Bounds& Bounds() const { return bounds; }
    int64_t Version() const { return version; }
    int64_t PreviousVersion() const { return version - 1; }
    int TerrainChunkWidth() const { return grid_.TerrainChunkWidth(); }
    int TerrainChunkHeight() const { return grid_.TerrainChunkHeight(); }
    TerrainMaterialType MaterialType() const { return materialType; }
    void SetMaterialType(TerrainMaterialType t) { materialType = t; }
    const std::vector<std::string>& TerrainTextures() const { return terrainTextures; }
    // The settings, or null before PreInit found them.
    const BurrowMaster* MasterSettings() const override { return master.get(); }
    float ScreenRelativeTransitionHeightLod0() const;
    float ScreenRelativeTransitionHeightLod1() const;
    int ColliderLodIndex() const;
    bool CreateLODs() const;
    int Layer() const;
    std::string Tag() const;
    bool EnableOcclusionCulling() const;
    int SizeOfMesh() const { return grid_.SizeOfMesh(); }
    int SizeVox() const { return grid_.SizeVox(); }
    int ResolutionMult() const { return grid_.ResolutionMult(); }
    bool IsInitialized() const;
    std::shared_ptr<af::TerrainData> TerrainDataPtr() const override;

    // Save sub-folder (one save per profile). Only a relative path that stays inside the save folder is
    // taken; anything else is refused with a logged error and the folder stays as it was.
    const std::string& PersistenceSubPath() const { return folders_.persistenceSubPath; }
    bool SetPersistenceSubPath(const std::string& subPath);
    BurrowFolders Folders() const;

    // --- set-up ---
    void Awake() override;
    void PreInit(bool enablePersistence);
    void Init(LoadType loadType);
    void Reload(LoadType loadType);
    void LoadChunks(LoadType loadType);
    void LoadChunkFromFile(LoadType loadType, Vector3i chunkPosition);

    // --- chunks ---
    bool GetChunk(Vector3i chunkPosition, Chunk*& chunk) const;
    // True when the chunk already existed; otherwise it is created (loaded from its file or generated).
    bool GetOrCreateChunk(Vector3i chunkPosition, Chunk*& chunk);
    af::Vector3 ToWorldPosition(Vector3i chunkPosition) const;
    Vector3i ToChunkPosition(af::Vector3 worldPosition) const;
    af::Bounds GetChunkBounds() const { return grid_.GetChunkBounds(); }
    bool IsChunkBelongingToMe(Vector3i chunkPosition) const {
        return grid_.IsChunkBelongingToMe(chunkPosition);
    }
    // The system that owns `chunkPosition`, following the terrain's neighbour links; null when none.
    BurrowSystem* GetNeighborSystemAt(Vector3i chunkPosition) const;
    static BurrowSystem* GetBurrowSystemOf(const af::Terrain* terrain);

    // --- modification ---
    ModificationArea GetAreaToModify(ActionType action, float intensity, af::Vector3 operationWorldPosition,
                                     float radius);
    bool Modify(BrushType brush, ActionType action, float intensity, af::Vector3 operationWorldPosition,
                float radius, float coneHeight, bool upsideDown, int textureIndex, bool cutDetails,
                bool isTargetIntensity);
    // The voxel work of `area`, spread over frames (a step ends once more than 4 ms were spent, after at
    // least one chunk). Run it to completion on the frame loop, then call ApplyModify.
    af::Routine ModifyAsync(BrushType brush, ActionType action, float intensity,
                            af::Vector3 operationWorldPosition, float radius, float coneHeight,
                            bool upsideDown, int textureIndex, bool cutDetails, bool isTargetIntensity,
                            ModificationArea area);
    void ApplyModify();
    void RemoveTreesInSphere(af::Vector3 center, float radius);
    // Appends one navigation source per chunk that shows a mesh (table order).
    void AddNavMeshSources(std::vector<af::NavMeshBuildSource>& sources) const;
    // `bounds` in world space.
    af::Bounds WorldBounds() const;
    void ComputeBounds();
    void ExpandBounds(af::Vector3 min, af::Vector3 max);

    // --- persistence ---
    void EnsureChunkWillBePersisted(VoxelChunkComponent& voxelChunk);
    // Writes every changed chunk and the hole map into the save folder. False when the disk refused a
    // chunk: the chunks not yet written stay pending and the hole map is not saved.
    bool PersistAtRuntime();
    void DeleteDataPersistedAtRuntime();

    // --- authoring-side operations: nothing to do in the game ---
    void Clear() {}
    void CreateDirs() {}
    void OnPreprocessBuild(bool /*includeVoxelData*/) {}
    void PersistAndRecordUndo(bool /*force*/, bool /*removeUselessChunks*/) {}
    void DoUndo() {}
    bool CanUndo() const { return false; }

    // --- ChunkHost ---
    const ChunkGrid& Grid() const override { return grid_; }
    const IHeightFeeder* HeightFeeder() const override { return heightFeeder.get(); }
    const af::TerrainData* TerrainData() const override;
    ITerrainCutter* Cutter() override;
    void EnsureChunkWillBePersisted(VoxelChunk& chunk) override;
    VoxelChunk* GetLoadedVoxelChunk(Vector3i chunkPosition) override;
    ChunkHost* GetNeighborAt(Vector3i chunkPosition) override { return GetNeighborSystemAt(chunkPosition); }

private:
    struct Request {
        BrushType brush;
        ActionType action;
        float intensity;
        float radius;
        float coneHeight;
        bool upsideDown;
        int textureIndex;
        bool cutDetails;
        bool isTargetIntensity;
    };
    // Clamps the range, restarts the stopwatch and the figures.
    ModificationArea BeginModification(ModificationArea area);
    // One chunk of the routine; false when the chunk was already done in this modification.
    bool ModifyChunkAt(Vector3i chunkPosition, const Request& request, af::Vector3 operationTerrainPosition);
    void EndModification(ActionType action);
    void LoadChunk(bool rebuildMeshes, bool syncVoxelsWithTerrain, Chunk& chunk);
    void SyncTerrainPosition();
    void RegisterChunkBounds(const Chunk& chunk);

    ChunkGrid grid_;
    BurrowFolders folders_;
    std::shared_ptr<MeshSpares> meshSpares_ = std::make_shared<MeshSpares>();
    bool tablesCreated_ = false;
};

}  // namespace burrow
