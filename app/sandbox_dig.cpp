// `antfoundry --sandbox dig`: a 512 x 512 dig site dug along a scripted finger stroke through the
// runtime digging service, one request per frame as the excavation step makes them. Prints, per applied
// dig, the frames from the request to the result, the chunks touched, the triangles per level, the
// voxel and mesh time and the collider rebuild time, then the totals.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>

#include "app/sandbox.h"
#include "app/sandbox_dig.h"
#include "burrow/runtime/burrow_master_runtime.h"
#include "burrow/system/burrow_master_component.h"
#include "burrow/system/burrow_system.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/jobs/jobs.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/terrain/terrain.h"

#if AF_HAVE_SDL
#include "platform/sdl/sdl_loop.h"
#endif

namespace {

// World height of the flat ground; BuildDigSite shapes the terrain to it and StrokePoint starts
// its path just below it.
constexpr float kGround = 10.0f;

// A steady clock does not jump when the system time is set, so the difference of two readings is a
// true duration; a single reading means nothing.
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Builds the site that both forms of the sandbox share: a flat terrain with the BurrowSystem on a
// child object. The child link matters, because RunDigSandboxTo reaches the terrain through the
// system's parent.
burrow::BurrowSystem& BuildDigSite(af::World& world) {
    world.CreateObject("BurrowMaster").AddComponent<burrow::BurrowMasterComponent>();
    af::SceneObject& terrainObject = world.CreateObject("Terrain");
    af::Terrain& terrain = terrainObject.AddComponent<af::Terrain>();
    terrain.terrainData = std::make_shared<af::TerrainData>();
    af::TerrainData& data = *terrain.terrainData;
    // 513 height samples span 512 cells, one more sample than cells along each side; the loops
    // below fill all of them.
    data.SetHeightmapResolution(513);
    data.SetSize({512, 64, 512});
    data.SetAlphamapResolution(512, 4);
    // Heights are given as a share of the terrain's 64-unit height: 10 / 64 = 0.15625. If the size
    // above changes, this divisor must change with it.
    for (int x = 0; x < 513; ++x)
        for (int z = 0; z < 513; ++z)
            data.SetHeight(x, z, kGround / 64.0f);
    auto& system = world.CreateObject("Burrow", &terrain.transform()).AddComponent<burrow::BurrowSystem>();
    system.guid = "dig-sandbox";
    return system;
}

// The finger's path: across the chunk corner at (32, 32), sinking slowly as the finger is held.
af::Vector3 StrokePoint(int frame, int frames) {
    // Runs from 0 on the first frame to 1 on the last; a single frame stays at 0 instead of
    // dividing by zero. The points go from (24, 9.8, 28) through (32, 9.05, 32) at the halfway
    // mark to (40, 8.3, 36).
    const float t = frames > 1 ? static_cast<float>(frame) / static_cast<float>(frames - 1) : 0.0f;
    return {24.0f + 16.0f * t, kGround - 0.2f - 1.5f * t, 28.0f + 8.0f * t};
}

// Holding the pointer digs where it points, one request per frame, as the excavation step does. With
// `scripted` the finger follows the headless stroke instead (for screenshots).
class DigUnderPointer final : public af::Behaviour {
public:
    af::Ref<burrow::BurrowMasterRuntime> runtime;
    int scriptedFrames = 0;  // > 0: follow the stroke over this many frames
    int frame = 0;
    void Update() override {
        if (!runtime) return;
        if (scriptedFrames > 0) {
            // `frame` advances only with a request, and after the last one nothing more is dug.
            // The return below keeps the real pointer out of a scripted run.
            if (frame < scriptedFrames)
                runtime->ModifyAsyncBuffured(StrokePoint(frame++, scriptedFrames), burrow::BrushType::Sphere,
                                             burrow::ActionType::Dig, 1, 4.0f, 0.7f, false, false, 0, false,
                                             false);
            return;
        }
        if (!af::Input::PointerHeld()) return;
        af::Camera* camera = af::Camera::main();
        if (!camera) return;
        af::RaycastHit hit;
        // The ray needs a collider to hit, which is why the window form adds a TerrainCollider; a
        // ray that hits nothing makes no request.
        if (!world().System<af::PhysicsWorld>().Raycast(
                camera->ScreenPointToRay(af::Input::PointerPosition()), hit))
            return;
        runtime->ModifyAsyncBuffured(hit.point, burrow::BrushType::Sphere, burrow::ActionType::Dig, 1, 4.0f,
                                     0.7f, false, false, 0, false, false);
    }
};

}  // namespace

int RunDigSandboxWindowed(af::World& world, int frames) {
    return RunDigSandboxTo(world, frames, "");
}

// Window form: adds to the shared site a collider, a material, a camera and a behaviour that makes
// the requests from inside the frame loop. A build without SDL returns 2.
int RunDigSandboxTo(af::World& world, int frames, const std::string& screenshot) {
#if AF_HAVE_SDL
    burrow::BurrowSystem& system = BuildDigSite(world);
    system.transform().parent()->sceneObject().AddComponent<af::TerrainCollider>();
    system.Materials = {std::make_shared<af::Material>("Dug earth", af::MaterialKind::Splat)};
    auto& runtime = world.CreateObject("BurrowRuntime").AddComponent<burrow::BurrowMasterRuntime>();
    auto& pointerDig = world.CreateObject("DigUnderPointer").AddComponent<DigUnderPointer>();
    pointerDig.runtime = &runtime;
    // A run of 120 frames digs on the first 118 and leaves two without new requests before the
    // picture; very short runs still get one dig.
    if (!screenshot.empty()) pointerDig.scriptedFrames = std::max(1, frames - 2);

    af::SceneObject& cameraObject = world.CreateObject("Main Camera");
    // DigUnderPointer takes its ray from Camera::main(), hence the tag.
    cameraObject.SetTag(std::string(af::Camera::kMainCameraTag));
    cameraObject.transform().SetPosition({30, 24, 20});
    cameraObject.transform().SetEulerAngles({60, 0, 0});
    af::Camera& camera = cameraObject.AddComponent<af::Camera>();
    camera.clearFlags = af::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.55f, 0.72f, 0.86f, 1};
    camera.SetFieldOfView(50);

    std::printf("dig sandbox: hold the pointer on the ground to dig\n");
    af::SdlRunOptions run;
    run.frames = frames;
    run.screenshot = screenshot;
    run.window.msaa = af::gSandboxWindow.msaa;
    const int rc = af::RunWindowed(world, run);
    if (rc == 1) std::fprintf(stderr, "dig sandbox: no window could be opened\n");
    return rc;
#else
    (void)world;
    (void)frames;
    (void)screenshot;
    std::fprintf(stderr, "dig sandbox: this build has no window backend\n");
    return 2;
#endif
}

// Headless form: one request and one world step per frame, with the results arriving through
// onModificationApplied. Returns 1 if no dig was applied.
int RunDigSandbox(af::World& world, int frames) {
    auto& physics = world.System<af::PhysicsWorld>();
    burrow::BurrowSystem& system = BuildDigSite(world);
    auto& runtime = world.CreateObject("BurrowRuntime").AddComponent<burrow::BurrowMasterRuntime>();
    runtime.PrepareTerrains();
    std::printf("dig sandbox: 512 x 512 terrain, 32-cell chunks, %d worker threads, %d frames\n",
                af::jobs::ThreadCount(), frames);
    std::printf("%4s %6s %6s %7s %7s %7s %8s %8s %10s\n", "dig", "frames", "chunks", "tris0", "tris1",
                "tris2", "voxelms", "meshms", "colliderms");

    // Frames of accepted requests still waiting for a result, oldest first. The printed wait holds
    // as long as results arrive in request order.
    std::deque<int> requestFrames;
    int frame = 0, digs = 0, accepted = 0, appliedThisFrame = 0, worstFrames = 0, busiestIndex = 0;
    double totalVoxel = 0, totalMesh = 0, totalCollider = 0, worstCollider = 0, busiestFrame = 0;
    system.onModificationApplied = [&](burrow::BurrowSystem& s) {
        // The new collision meshes would be built at the next physics step; measured here on their own.
        const double c0 = NowMs();
        physics.SyncTransforms();
        const double colliderMs = NowMs() - c0;
        // A dig asked for in frame 5 and applied in frame 7 has waited 2 frames; one applied in
        // its own frame gives 0.
        const int waited = requestFrames.empty() ? 0 : frame - requestFrames.front();
        if (!requestFrames.empty()) requestFrames.pop_front();
        const burrow::ModificationStats& m = s.lastModification;
        std::printf("%4d %6d %6d %7d %7d %7d %8.3f %8.3f %10.3f\n", ++digs, waited, m.chunksTouched,
                    m.triangles[0], m.triangles[1], m.triangles[2], m.voxelMilliseconds, m.meshMilliseconds,
                    colliderMs);
        totalVoxel += m.voxelMilliseconds;
        totalMesh += m.meshMilliseconds;
        totalCollider += colliderMs;
        worstCollider = std::max(worstCollider, colliderMs);
        worstFrames = std::max(worstFrames, waited);
        ++appliedThisFrame;
    };
    int mostPerFrame = 0;
    // `frame` is declared outside the loop, because the callback reads it to work out the wait.
    for (frame = 0; frame < frames; ++frame) {
        if (runtime.ModifyAsyncBuffured(StrokePoint(frame, frames), burrow::BrushType::Sphere,
                                        burrow::ActionType::Dig, 1, 4.0f, 0.7f, false, false, 0, false,
                                        false)) {
            ++accepted;
            requestFrames.push_back(frame);
        }
        // Zeroed before the step, so that the callback's count covers this step alone; the highest
        // count ends up in mostPerFrame.
        appliedThisFrame = 0;
        const double start = NowMs();
        world.Step(0.02f);
        const double frameMs = NowMs() - start;
        mostPerFrame = std::max(mostPerFrame, appliedThisFrame);
        if (frameMs > busiestFrame) {
            busiestFrame = frameMs;
            busiestIndex = frame;
        }
    }
    // The callback refers to locals of this function, while the system stays in the caller's
    // world, so it must be removed before the return.
    system.onModificationApplied = nullptr;
    // Also guards the averages below, which divide by `digs`; a run of 0 frames ends here.
    if (digs == 0) {
        std::printf("no dig was applied\n");
        return 1;
    }
    std::printf("requests accepted %d, digs applied %d (at most %d in one frame), chunks %zu\n", accepted,
                digs, mostPerFrame, system.chunks.size());
    std::printf(
        "per dig: voxel %.3f ms, mesh %.3f ms, collider %.3f ms (worst %.3f); at most %d frame(s) from "
        "request to result; busiest frame %.3f ms (frame %d, collider rebuild included)\n",
        totalVoxel / digs, totalMesh / digs, totalCollider / digs, worstCollider, worstFrames, busiestFrame,
        busiestIndex);
    return 0;
}
