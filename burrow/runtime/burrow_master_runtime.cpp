/*
 * Passes each dig request to the scene's terrain systems, either at once through Modify or over
 * several frames through ModifyAsync. Queued requests wait in `buffer` until LateUpdate starts the
 * oldest, and isRunningAsync keeps a second modification from starting in between. An asynchronous
 * run has two passes: the first computes system by system and may wait, the second applies the
 * results without waiting. Terrain systems are held as references that can turn null, so the loops
 * test each one before use.
 */
#include "burrow/runtime/burrow_master_runtime.h"

#include "burrow/persistence/persistence_paths.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace burrow {
namespace {

auto Log() {
    return af::log::Get("burrow");
}

constexpr const char* kBusy = "Cannot Modify as asynchronous modification is already in progress";
constexpr const char* kSmoothSphereOnly = "Smooth action only supports Sphere brush";

}  // namespace

void BurrowMasterRuntime::Start() {
    PrepareTerrains();
}

void BurrowMasterRuntime::LateUpdate() {
    DrainBuffer();
}

// Rebuilds the list from the scene, so entries put into burrowSystems by hand are lost.
void BurrowMasterRuntime::RefreshTerrainList() {
    burrowSystems.clear();
    for (BurrowSystem* system : world().FindObjectsOfType<BurrowSystem>())
        burrowSystems.emplace_back(system);
}

void BurrowMasterRuntime::PrepareTerrains() {
    // Set even if the scene has no terrain system, so Modify and ModifyAsync do not search again
    // on each call. A system added later joins through RefreshTerrainList or another
    // PrepareTerrains.
    prepared_ = true;
    RefreshTerrainList();
    for (auto& system : burrowSystems) {
        // Makes repeated calls harmless. It also means that a change of enablePersistence_ reaches
        // only systems that are not initialized yet, as PreInit is what receives the flag.
        if (!system || system->IsInitialized()) continue;
        system->PreInit(enablePersistence_);
        system->Init(RuntimeLoadType);
    }
}

void BurrowMasterRuntime::Modify(af::Vector3 position, BrushType brush, ActionType action, int textureIndex,
                                 float opacity, float size, bool removeDetails, bool removeTreesInSphere,
                                 float stalagmiteHeight, bool stalagmiteUpsideDown, bool opacityIsTarget) {
    // Game code may dig before Start has run, so preparation is done on demand.
    if (!prepared_) PrepareTerrains();
    if (isRunningAsync) {
        Log()->error(kBusy);
        return;
    }
    if (brush != BrushType::Sphere && action == ActionType::Smooth) {
        Log()->error(kSmoothSphereOnly);
        return;
    }
    // Loops over a copy, so a change to burrowSystems during a system's Modify cannot invalidate
    // the iteration.
    for (auto& system : std::vector<af::Ref<BurrowSystem>>(burrowSystems)) {
        if (!system) continue;
        const bool touched =
            system->Modify(brush, action, opacity, position, size, stalagmiteHeight, stalagmiteUpsideDown,
                           textureIndex, removeDetails, opacityIsTarget);
        // Trees are removed only on terrains the brush reached.
        if (touched && removeTreesInSphere) system->RemoveTreesInSphere(position, size);
    }
}

af::Routine BurrowMasterRuntime::ModifyAsync(af::Vector3 position, BrushType brush, ActionType action,
                                             int textureIndex, float opacity, float size, bool removeDetails,
                                             bool removeTreesInSphere, float stalagmiteHeight,
                                             bool stalagmiteUpsideDown, bool opacityIsTarget) {
    // Checked after every wait: the service may be destroyed with its scene while a dig runs.
    const af::Ref<BurrowMasterRuntime> self(this);
    if (!prepared_) PrepareTerrains();
    if (isRunningAsync) {
        Log()->error(kBusy);
        co_return;
    }
    if (action == ActionType::Smooth && brush != BrushType::Sphere) {
        Log()->error(kSmoothSphereOnly);
        co_return;
    }
    // Set only after the refusals above, and before the guard exists: a refused call that owned a
    // guard would clear the flag of the modification still running.
    isRunningAsync = true;
    // Stopped part-way (its object deactivated, or the routine stopped by whoever runs it), the chunks
    // already dug would keep changed voxels under their old meshes, and the service would stay busy
    // for good: what was computed is shown and the service is idle again.
    struct StopGuard {
        // Turns null when the service is destroyed, in which case the destructor has nothing left
        // to reset.
        af::Ref<BurrowMasterRuntime> runtime;
        bool finished = false;
        // Runs also when the suspended routine is destroyed without being resumed, a case that
        // code after the co_await would miss.
        ~StopGuard() {
            if (!finished && runtime) runtime->AbandonModification();
        }
    } guard{self};
    // The first pass works on the list as it was when the modification started; its storage is reused.
    firstPassSystems_ = burrowSystems;
    for (size_t i = 0; i < firstPassSystems_.size(); ++i) {
        // A local copy of the reference, not a reference into the vector, so it stays valid across
        // the wait below.
        const af::Ref<BurrowSystem> system = firstPassSystems_[i];
        if (!system) continue;
        const ModificationArea area = system->GetAreaToModify(action, opacity, position, size);
        // Terrains the brush does not reach are skipped without a wait.
        if (!area.NeedsModification) continue;
        co_await system->ModifyAsync(brush, action, opacity, position, size, stalagmiteHeight,
                                     stalagmiteUpsideDown, textureIndex, removeDetails, opacityIsTarget,
                                     area);
        // The service is gone, so no member may be touched from here on, including the loop's own
        // vector.
        if (!self) co_return;
    }
    // No co_await in this loop, so the new meshes of neighbouring terrains appear in the same
    // frame and no seam shows between them. It reads the current burrowSystems, not the first-pass
    // copy, and asks for the area again because the earlier result was not kept.
    for (size_t i = 0; i < burrowSystems.size(); ++i) {
        const af::Ref<BurrowSystem> system = burrowSystems[i];
        if (!system) continue;
        if (!system->GetAreaToModify(action, opacity, position, size).NeedsModification) continue;
        system->ApplyModify();
        if (removeTreesInSphere) system->RemoveTreesInSphere(position, size);
    }
    // Must be set before the routine ends, or the guard would call AbandonModification after a
    // normal finish.
    guard.finished = true;
    isRunningAsync = false;
}

void BurrowMasterRuntime::AbandonModification() {
    isRunningAsync = false;
    // Only systems with chunks waiting in builtChunks are applied; those the first pass had not
    // reached are left alone. Trees are not removed on this path.
    for (auto& system : firstPassSystems_)
        if (system && !system->builtChunks.empty()) system->ApplyModify();
}

bool BurrowMasterRuntime::ModifyAsyncBuffured(af::Vector3 position, BrushType brush, ActionType action,
                                              int textureIndex, float opacity, float size, bool removeDetails,
                                              bool removeTreesInSphere, float stalagmiteHeight,
                                              bool stalagmiteUpsideDown, bool opacityIsTarget) {
    // With the initial bufferSize of 1, a second request before the next LateUpdate returns false.
    // A request leaves the queue when it starts, so one can run while another waits.
    if (static_cast<int>(buffer.size()) >= bufferSize) return false;
    if (buffer.capacity() < static_cast<size_t>(bufferSize)) buffer.reserve(static_cast<size_t>(bufferSize));
    ModificationParameters p;
    p.Position = position;
    p.Brush = brush;
    p.Action = action;
    p.TextureIndex = textureIndex;
    p.Opacity = opacity;
    p.Size = size;
    p.RemoveDetails = removeDetails;
    p.RemoveTreesInSphere = removeTreesInSphere;
    p.StalagmiteHeight = stalagmiteHeight;
    p.StalagmiteUpsideDown = stalagmiteUpsideDown;
    p.OpacityIsTarget = opacityIsTarget;
    buffer.push_back(p);
    return true;
}

// Not a coroutine itself: it unpacks the request and hands back the routine of ModifyAsync, whose
// parameters are taken by value and so outlive `p`.
af::Routine BurrowMasterRuntime::RunModification(ModificationParameters p) {
    return ModifyAsync(p.Position, p.Brush, p.Action, p.TextureIndex, p.Opacity, p.Size, p.RemoveDetails,
                       p.RemoveTreesInSphere, p.StalagmiteHeight, p.StalagmiteUpsideDown, p.OpacityIsTarget);
}

void BurrowMasterRuntime::DrainBuffer() {
    if (isRunningAsync || buffer.empty()) return;
    // Copied before the erase, which would shift the next request into the place a reference
    // points to.
    const ModificationParameters p = buffer.front();
    buffer.erase(buffer.begin());
    StartRoutine(RunModification(p));
}

bool BurrowMasterRuntime::PersistAll() {
    if (isRunningAsync) {
        Log()->error("Cannot Persist as asynchronous modification is already in progress");
        return false;
    }
    bool ok = true;
    // A failed system does not end the loop, so the remaining terrains are still saved and the
    // result reports the failure.
    for (auto& system : burrowSystems)
        if (system && !system->PersistAtRuntime()) ok = false;
    return ok;
}

void BurrowMasterRuntime::DeleteAllPersistedData() {
    for (auto& system : burrowSystems)
        if (system) system->DeleteDataPersistedAtRuntime();
}

bool BurrowMasterRuntime::SetPersistenceDataPathPrefix(const std::string& pathPrefix) {
    std::string why;
    // Checked once before the loop, so either every system gets the new sub-path or none does. An
    // empty prefix passes and removes the sub-folder.
    if (!IsSafeSubPath(pathPrefix, &why)) {
        Log()->error("Refused persistence path prefix '{}': {}; the save folders stay as they were",
                     pathPrefix, why);
        return false;
    }
    // Searches the scene instead of using burrowSystems, so it also works before the list has been
    // filled.
    for (BurrowSystem* system : world().FindObjectsOfType<BurrowSystem>())
        system->SetPersistenceSubPath(pathPrefix);
    return true;
}

void BurrowMasterRuntime::SetupRuntimeTerrain(af::Terrain& terrain) {
    // Looked up before the new system is created, since a later search could return the new one,
    // which has no materials yet.
    BurrowSystem* templateSystem = world().FindObjectOfType<BurrowSystem>();
    if (!templateSystem) {
        Log()->error(
            "SetupRuntimeTerrain needs at least one terrain to be already setup with Burrow. You must have "
            "at "
            "least one terrain with Burrow on it to be able to setup other terrains at runtime");
        return;
    }
    af::SceneObject& go = world().CreateObject("Burrow", &terrain.transform());
    // An identity local transform makes the new object coincide with its parent terrain.
    go.transform().SetLocalPosition({0, 0, 0});
    go.transform().SetLocalRotation(af::Quaternion::identity());
    go.transform().SetLocalScale({1, 1, 1});
    BurrowSystem& system = go.AddComponent<BurrowSystem>();
    // A terrain made in play is always saved, whatever EnablePersistence says.
    system.PreInit(true);
    // The template's materials and textures are assigned between PreInit and Init, so they are in
    // place when Init runs.
    system.Materials = templateSystem->Materials;
    system.terrainTextures = templateSystem->terrainTextures;
    system.Init(RuntimeLoadType);
    // Adds the new system to burrowSystems, without which later digs and saves would pass it by.
    RefreshTerrainList();
}

}  // namespace burrow
