/*
 * Runs four physics scenarios in the World it is given and prints what happens in each. The parts
 * share that world and run in order: the floor and ball built in part 1 are used again in part 4,
 * while the trigger and camera parts are set up away from them. The outcome of each part goes
 * through Check, which prints a verdict and returns it to be folded into one flag. That flag picks
 * the closing message and the return value, 0 for success and 1 for failure.
 */
#include "platform/physics/physics_sandbox.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"

namespace af {
namespace {

// Keeps each event as "enter" or "exit" plus the other object's tag, in order of arrival, so that
// a test can compare the whole sequence.
class TriggerReporter : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override { Say("enter", other); }
    void OnTriggerExit(Collider& other) override { Say("exit", other); }
    std::vector<std::string> heard;

private:
    void Say(const char* what, Collider& other) {
        std::printf("  frame %lld: %s (%s) %s %s (%s)\n", static_cast<long long>(world().time().frameCount()),
                    name().c_str(), sceneObject().tag().c_str(), what, other.sceneObject().name().c_str(),
                    other.sceneObject().tag().c_str());
        // Stores the tag and not the name, so an object tagged "Ant" entering gives "enter Ant",
        // the exact text part 2 compares with.
        heard.push_back(std::string(what) + " " + other.sceneObject().tag());
    }
};

// A square floor of side `size` at y = 0; with `hole`, a ring around a hole of half the side.
std::shared_ptr<Mesh> Floor(float size, bool hole) {
    auto m = std::make_shared<Mesh>();
    // For size 10, h is 5 and q is 2.5, so the floor spans -5 to 5 and the hole -2.5 to 2.5 on
    // both axes.
    float h = size * 0.5f, q = size * 0.25f;
    std::vector<Vector3> v;
    std::vector<int> t;
    auto quad = [&](float x0, float z0, float x1, float z1) {
        // Index of this quad's first corner, taken before the insert so that its triangles refer
        // to its own four vertices.
        int b = static_cast<int>(v.size());
        v.insert(v.end(), {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
        // Both triangles are wound so that the cross product of their edges points up (+y);
        // swapping two indices would turn that face over.
        t.insert(t.end(), {b, b + 2, b + 1, b, b + 3, b + 2});
    };
    if (hole) {
        // Two full-width strips along z, then two short pieces that fill the sides between them.
        // The four quads meet at their edges without overlapping, giving 16 vertices and 24
        // indices.
        quad(-h, -h, h, -q);
        quad(-h, q, h, h);
        quad(-h, -q, -q, q);
        quad(q, -q, h, q);
    } else {
        quad(-h, -h, h, h);
    }
    m->SetVertices(v.data(), static_cast<int>(v.size()));
    m->SetTriangles(t.data(), static_cast<int>(t.size()));
    m->RecalculateBounds();
    return m;
}

bool Check(bool ok, const char* what) {
    std::printf("  %s: %s\n", ok ? "ok" : "FAILED", what);
    return ok;
}

}  // namespace

int RunPhysicsSandbox(World& world, int /*frames*/) {
    auto& physics = world.System<PhysicsWorld>();
    bool all = true;

    std::printf("1. a ball of radius 0.5 dropped from 3 m onto a floor\n");
    auto& floor = world.CreateObject("Floor");
    auto& ground = floor.AddComponent<MeshCollider>();
    // The reference to this collider is kept because part 4 swaps its mesh.
    ground.SetSharedMesh(Floor(10, false));
    auto& ballGo = world.CreateObject("Ball");
    ballGo.transform().SetPosition({0, 3, 0});
    ballGo.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& ball = ballGo.AddComponent<Rigidbody>();
    world.RunFor(4.0f);
    float rest = ball.transform().position().y;
    std::printf("  rests at y = %.3f, speed %.4f\n", rest, ball.velocity().magnitude());
    // The centre of a ball of radius 0.5 resting on y = 0 is at 0.5; the check leaves 0.03 either
    // way for contact tolerance.
    all &= Check(rest > 0.47f && rest < 0.53f, "the ball rests on the floor");

    std::printf("2. a kinematic mover tagged \"Ant\" crosses a trigger tagged \"EndTrigger\"\n");
    auto& gateGo = world.CreateObject("Gate");
    gateGo.SetTag("EndTrigger");
    gateGo.transform().SetPosition({20, 0, 0});
    gateGo.AddComponent<BoxCollider>().SetIsTrigger(true);
    auto& gate = gateGo.AddComponent<TriggerReporter>();
    auto& antGo = world.CreateObject("Ant");
    antGo.SetTag("Ant");
    antGo.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    antGo.AddComponent<Rigidbody>().SetIsKinematic(true);
    antGo.AddComponent<TriggerReporter>();
    for (int f = 0; f <= 40; ++f) {
        // Moves from x = 18 to x = 22 in 41 steps of 0.1, passing the gate's centre at 20 when f
        // is 20. The transform is set before the step so that the step sees the new place.
        antGo.transform().SetPosition({18 + 0.1f * f, 0, 0});
        world.Step(0.02f);
    }
    // Comparing the full list also catches a repeated enter or exit, not just a lost one.
    all &=
        Check(gate.heard == std::vector<std::string>{"enter Ant", "exit Ant"}, "enter then exit, with tags");

    std::printf("3. a camera ray through the screen point of a box on layer 8\n");
    Layers::SetLayerName(8, "Ground");
    auto& camGo = world.CreateObject("Main Camera");
    camGo.SetTag("MainCamera");
    camGo.transform().SetPosition({-20, 6, -10});
    auto& cam = camGo.AddComponent<Camera>();
    auto& targetGo = world.CreateObject("Target");
    targetGo.SetLayer(8);
    targetGo.transform().SetPosition({-18, 0.5f, 0});
    targetGo.AddComponent<BoxCollider>();
    camGo.transform().LookAt(targetGo.transform().position());
    // The aim point is 0.2 off the box centre in x and y, so the ray does not simply run through
    // the middle of the view. LookAt has to come first, because the projection depends on the
    // camera's pose.
    Vector3 screen = cam.WorldToScreenPoint(targetGo.transform().position() + Vector3(0.2f, 0.2f, 0));
    // The point was projected with cam but the ray comes from Camera::main(), so the check holds
    // only if both are the same camera.
    Ray ray = Camera::main()->ScreenPointToRay(screen);
    std::printf("  screen point (%.0f, %.0f) of %d x %d\n", screen.x, screen.y, Camera::screenWidth(),
                Camera::screenHeight());
    RaycastHit hit;
    bool got = physics.Raycast(ray, hit, Mathf::Infinity, LayerMask::Of({"Ground"}));
    std::printf("  mask \"Ground\": %s\n", got ? hit.sceneObject().name().c_str() : "nothing");
    all &= Check(got && hit.sceneObject().name() == "Target", "the ray hits the box");
    // The inverted mask selects every layer but 8, including layer 2, which the default query mask
    // leaves out.
    got = physics.Raycast(ray, hit, Mathf::Infinity, LayerMask{~LayerMask::Of({"Ground"}).value});
    std::printf("  every layer but \"Ground\": %s\n", got ? hit.sceneObject().name().c_str() : "nothing");
    all &= Check(!got, "masked out, the ray misses");

    std::printf("4. the floor mesh is replaced by one with a hole under the ball\n");
    ground.SetSharedMesh(Floor(10, true));
    world.RunFor(1.0f);
    float y = ball.transform().position().y;
    std::printf("  after 1 s the ball is at y = %.2f\n", y);
    // The ball was resting at about 0.5, over the centre of the hole, so it can get below -2 only
    // by leaving its support and passing the floor plane.
    all &= Check(y < -2, "the ball fell through the hole");

    std::printf(all ? "physics sandbox: all good\n" : "physics sandbox: something went wrong\n");
    return all ? 0 : 1;
}

}  // namespace af
