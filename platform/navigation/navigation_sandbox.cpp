/*
 * Builds a small world, walks one agent through it twice and reduces the outcome to an exit code.
 * Shown supplies the meshes, Walk steps the world until the agent arrives, and each Check prints
 * its verdict and feeds one shared flag. The steps depend on their order: the surface is built
 * before the agent is added, and the second half compares its path with the length measured around
 * the wall in the first.
 */
#include "platform/navigation/navigation_sandbox.h"

#include <cstdio>
#include <memory>

#include "platform/core/world.h"
#include "platform/mesh/box_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/render/mesh_renderer.h"

namespace af {
namespace {

// The surface collects render meshes by default, so an object needs both the filter with its mesh
// and an enabled renderer to become part of the build.
SceneObject& Shown(World& w, const char* name, std::shared_ptr<Mesh> mesh, Vector3 pos) {
    auto& go = w.CreateObject(name);
    go.transform().SetPosition(pos);
    go.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
    go.AddComponent<MeshRenderer>();
    return go;
}

bool Check(bool ok, const char* what) {
    std::printf("  %s: %s\n", ok ? "ok" : "FAILED", what);
    return ok;
}

// Walks until arrival; returns the seconds taken (negative when it never arrived).
float Walk(World& world, NavMeshAgent& agent, Vector3 to) {
    agent.SetDestination(to);
    // At most 3000 steps of 0.02 s, so 60 simulated seconds. The count starts at 1 because arrival
    // is tested after a step.
    for (int f = 1; f <= 3000; ++f) {
        world.Step(0.02f);
        if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance()) return f * 0.02f;
    }
    return -1;
}

}  // namespace

int RunNavigationSandbox(World& world, int /*frames*/) {
    auto& nav = world.System<NavigationWorld>();
    // Swaps arrive in the frame after the request, so the printout is the same on every run.
    nav.SetWaitForBuilds(true);
    bool all = true;
    const Vector3 A{-6, 0, 0}, B{6, 0, 0};

    std::printf("1. a 40 x 40 floor with a wall from z = -7 to 7 between A (-6, 0, 0) and B (6, 0, 0)\n");
    Shown(world, "Floor", BoxMesh({40, 0.2f, 40}), {0, -0.1f, 0});
    auto& wall = Shown(world, "Wall", BoxMesh({1, 2, 14}), {0, 1, 0});
    auto& surface = world.CreateObject("Surface").AddComponent<NavMeshSurface>();
    surface.BuildNavMesh();
    std::printf("  built %d tiles, %d polygons\n", surface.navMeshData()->tileCount(),
                surface.navMeshData()->polygonCount());
    NavMeshPath path;
    nav.CalculatePath(A, B, path);
    float around = path.Length();
    std::printf("  path A -> B: %.2f m over %zu corners\n", around, path.corners.size());

    auto& antGo = world.CreateObject("Ant");
    antGo.transform().SetPosition(A);
    auto& agent = antGo.AddComponent<NavMeshAgent>();
    agent.SetSpeed(3.5f);
    agent.SetStoppingDistance(0.5f);
    float seconds = Walk(world, agent, B);
    Vector3 at = antGo.transform().position();
    // The average uses the path length less 0.5 because the agent stops that far short of B.
    std::printf("  the agent (speed 3.5) arrived after %.2f s at (%.2f, %.2f, %.2f): %.2f m/s on average\n",
                seconds, at.x, at.y, at.z, (around - 0.5f) / seconds);
    all &= Check(seconds > 0 && Vector3::Distance(at, B) < 0.6f, "it arrived within the stopping distance");

    std::printf("2. the wall's geometry is removed and the surface rebuilds on a worker\n");
    agent.Warp(A);
    // Turning the renderer off is enough to leave the wall out of the next collection; the object
    // itself stays.
    wall.GetComponent<MeshRenderer>()->SetEnabled(false);
    auto op = surface.UpdateNavMesh();
    op.OnCompleted([] { std::printf("  rebuild finished: new tiles in use\n"); });
    std::printf("  requested; done yet: %s\n", op.isDone() ? "yes" : "no");
    world.Step(0.02f);
    std::printf("  next frame; done: %s, %d tiles rebuilt\n", op.isDone() ? "yes" : "no", op.changedTiles());
    nav.CalculatePath(A, B, path);
    float straight = path.Length();
    std::printf("  path A -> B now: %.2f m over %zu corners\n", straight, path.corners.size());
    // Going round the wall's end at z = 7 takes at least 2 * sqrt(5.5^2 + 7^2) + 1 = 18.8 m
    // against 12 m straight across, so a gain of more than 5 m shows that the way is open.
    all &= Check(op.isDone() && straight < around - 5, "the new path is shorter");
    seconds = Walk(world, agent, B);
    std::printf("  the agent walked it in %.2f s\n", seconds);
    all &= Check(seconds > 0, "the agent arrived again");

    std::printf(all ? "navigation sandbox: all good\n" : "navigation sandbox: something went wrong\n");
    return all ? 0 : 1;
}

}  // namespace af
