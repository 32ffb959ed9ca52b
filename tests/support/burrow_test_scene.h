#pragma once
// A headless scene for terrain-system tests: a world, the digging settings, flat height-field terrains
// with a terrain system each, and private data and shipped folders that are removed afterwards.
//
//   BurrowTestScene scene;
//   BurrowSystem& system = scene.AddPreparedTerrain({.resolution = 129, .size = 128});
//   aftest::GameDig(system, {40.5f, 10.2f, 1.9f});     // game_dig.h
//   scene.world.Step(0.02f);  // the cutter publishes the holes at the end of the frame
#include <memory>
#include <string>
#include <vector>

#include "burrow/core/load_type.h"
#include "burrow/core/voxel_index.h"
#include "burrow/cutters/terrain_cutter_20193.h"
#include "burrow/system/burrow_master_component.h"
#include "burrow/system/burrow_system.h"
#include "burrow/system/chunk.h"
#include "burrow/system/chunk_lod_group.h"
#include "burrow/system/voxel_chunk_component.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/terrain/terrain.h"
#include "temp_folder.h"
#include "terrain_holes.h"

namespace aftest {
using namespace burrow;

struct TerrainSetup {
    int resolution = 65;  // heightmap samples per side; hole cells per side = resolution - 1
    float size = 64;      // world width and length
    float height = 10;    // flat ground height in world units
    af::Vector3 position{0, 0, 0};
    std::string guid = "terrain-a";
    std::string name = "Terrain";
};

class BurrowTestScene {
public:
    explicit BurrowTestScene(int resolutionMult = 1, bool createLODs = true)
        : data_(std::make_shared<aftest::TempFolder>("data")),
          shipped_(std::make_shared<aftest::TempFolder>("shipped")) {
        SetUp(resolutionMult, createLODs);
    }
    // A later start of the game: a new world over the same data and shipped folders.
    explicit BurrowTestScene(const BurrowTestScene& earlier, int resolutionMult = 1, bool createLODs = true)
        : data_(earlier.data_), shipped_(earlier.shipped_) {
        SetUp(resolutionMult, createLODs);
    }
    ~BurrowTestScene() {
        af::files::SetDataDir("");
        af::files::SetShippedDir("");
    }

    af::Terrain& AddTerrain(const TerrainSetup& setup) {
        af::SceneObject& go = world.CreateObject(setup.name);
        go.transform().SetPosition(setup.position);
        af::Terrain& terrain = go.AddComponent<af::Terrain>();
        terrain.terrainData = std::make_shared<af::TerrainData>();
        terrain.terrainData->SetHeightmapResolution(setup.resolution);
        terrain.terrainData->SetSize({setup.size, 64.0f, setup.size});
        terrain.terrainData->SetAlphamapResolution(setup.resolution - 1, 4);
        for (int x = 0; x < setup.resolution; ++x)
            for (int z = 0; z < setup.resolution; ++z)
                terrain.terrainData->SetHeight(x, z, setup.height / 64.0f);
        return terrain;
    }

    // A terrain system on a new child of `terrain`, not yet prepared.
    BurrowSystem& AddSystem(af::Terrain& terrain, const std::string& guid) {
        BurrowSystem& system =
            world.CreateObject("Burrow", &terrain.transform()).AddComponent<BurrowSystem>();
        system.guid = guid;
        return system;
    }

    BurrowSystem& Prepare(BurrowSystem& system, bool enablePersistence = false,
                          LoadType loadType = LoadType::Minimal_and_LoadVoxels) {
        system.PreInit(enablePersistence);
        system.Init(loadType);
        return system;
    }

    BurrowSystem& AddPreparedTerrain(const TerrainSetup& setup = {}, bool enablePersistence = false) {
        return Prepare(AddSystem(AddTerrain(setup), setup.guid), enablePersistence);
    }

    const std::string& dataDir() const { return data_->path(); }
    const std::string& shippedDir() const { return shipped_->path(); }

    af::World world;
    BurrowMasterComponent* master = nullptr;

private:
    void SetUp(int resolutionMult, bool createLODs) {
        af::files::SetDataDir(data_->path());
        af::files::SetShippedDir(shipped_->path());
        master = &world.CreateObject("BurrowMaster").AddComponent<BurrowMasterComponent>();
        master->SetResolutionMult(resolutionMult);
        master->SetCreateLODs(createLODs);
    }

    std::shared_ptr<aftest::TempFolder> data_;
    std::shared_ptr<aftest::TempFolder> shipped_;
};

inline Chunk* ChunkAt(const BurrowSystem& system, Vector3i cp) {
    Chunk* chunk = nullptr;
    system.GetChunk(cp, chunk);
    return chunk;
}

// Collects log lines for one test.
struct LogCapture {
    LogCapture() { af::log::StartCapture(); }
    ~LogCapture() { af::log::StopCapture(); }
    bool Contains(std::string_view text) const { return af::log::CapturedContains(text); }
};

}  // namespace aftest
