#pragma once
// The scene-wide digging service: game code digs through this, never through a terrain system.
//
//   auto& runtime = world.CreateObject("BurrowRuntime").AddComponent<burrow::BurrowMasterRuntime>();
//   // every frame the finger is held on the dig site:
//   runtime.ModifyAsyncBuffured(point, BrushType::Sphere, ActionType::Dig, 1, 4, 0.7f, false, false, 0,
//                               false, false);
//
// It prepares every terrain system of the scene when it starts (stored voxels loaded, meshes as
// stored), fans each request out to all of them and lets at most one asynchronous modification run at
// a time: queued requests start one per frame, at the end of the frame they were queued in (LateUpdate),
// once the previous one has finished. All terrains are computed one after another, possibly over several
// frames, and their results are shown together in one frame.
//
// States: idle, or running (IsRunningAsync) from the first step of an asynchronous modification to its
// last. While running, Modify and PersistAll are refused (logged); requests keep queueing up to
// BufferSize. A modification stopped before its end (the object deactivated) shows the chunks it had
// computed and leaves the service idle. Main thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "burrow/kernels/modification_parameters.h"
#include "burrow/system/burrow_system.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/terrain/terrain.h"

namespace burrow {

class BurrowMasterRuntime final : public af::Behaviour {
public:
    std::vector<af::Ref<BurrowSystem>> burrowSystems;

    bool IsRunningAsync() const { return isRunningAsync; }
    int BufferSize() const { return bufferSize; }
    // Stores at least 1.
    void SetBufferSize(int size) { bufferSize = size < 1 ? 1 : size; }
    bool EnablePersistence() const { return enablePersistence_; }
    void SetEnablePersistence(bool on) { enablePersistence_ = on; }
    // Requests waiting to start, oldest first.
    const std::vector<ModificationParameters>& Buffer() const { return buffer; }

    // Modifies every terrain at once, in this frame.
    void Modify(af::Vector3 position, BrushType brush, ActionType action, int textureIndex, float opacity,
                float size, bool removeDetails, bool removeTreesInSphere, float stalagmiteHeight,
                bool stalagmiteUpsideDown, bool opacityIsTarget);
    // A routine doing the same over frames; nothing happens until it is run on the frame loop.
    af::Routine ModifyAsync(af::Vector3 position, BrushType brush, ActionType action, int textureIndex,
                            float opacity, float size, bool removeDetails, bool removeTreesInSphere,
                            float stalagmiteHeight, bool stalagmiteUpsideDown, bool opacityIsTarget);
    // Queues the request; false (and dropped, silently) when BufferSize requests are already waiting.
    bool ModifyAsyncBuffured(af::Vector3 position, BrushType brush, ActionType action, int textureIndex,
                             float opacity, float size, bool removeDetails, bool removeTreesInSphere,
                             float stalagmiteHeight, bool stalagmiteUpsideDown, bool opacityIsTarget);

    // Writes every terrain's changed chunks and hole map (refused while a modification runs). False
    // when refused or when a terrain could not be saved.
    bool PersistAll();
    void DeleteAllPersistedData();
    // Save sub-folder of every terrain system in the scene (one save per profile). A value that would
    // leave the save folder is refused with a logged error and nothing changes.
    bool SetPersistenceDataPathPrefix(const std::string& pathPrefix);
    // Makes a terrain created in play diggable, like the first one set up in the scene.
    void SetupRuntimeTerrain(af::Terrain& terrain);
    void RefreshTerrainList();

    // Prepares the scene's terrain systems (also done by Start; systems already prepared are skipped).
    void PrepareTerrains();

    // Starts the oldest waiting request when idle (once per frame).
    void DrainBuffer();

    void Start() override;
    void LateUpdate() override;

    // The preset terrains are prepared with: stored voxels loaded, meshes and terrain left as stored.
    static constexpr LoadType RuntimeLoadType = LoadType::Minimal_and_LoadVoxels;

private:
    af::Routine RunModification(ModificationParameters p);
    // A running modification was stopped before its end: applies the chunks it had computed and
    // leaves the running state.
    void AbandonModification();

    bool isRunningAsync = false;
    std::vector<af::Ref<BurrowSystem>> firstPassSystems_;  // the list a running modification works on
    std::vector<ModificationParameters> buffer;            // FIFO, oldest first; capacity kept
    int bufferSize = 1;
    bool enablePersistence_ = false;
    bool prepared_ = false;
};

}  // namespace burrow
