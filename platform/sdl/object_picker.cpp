#include "platform/sdl/object_picker.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/world.h"
#include "platform/math/geometry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace af::sdl {
namespace {

// Nearest hit of a ray (origin o, direction d, any length) with the triangle abc, as a multiple of d;
// negative when there is none in front.
float RayTriangle(Vector3 o, Vector3 d, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = Vector3::Cross(d, e2);
    const float det = Vector3::Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return -1;
    const float inv = 1.0f / det;
    const Vector3 s = o - a;
    const float u = Vector3::Dot(s, p) * inv;
    if (u < 0 || u > 1) return -1;
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(d, q) * inv;
    if (v < 0 || u + v > 1) return -1;
    return Vector3::Dot(e2, q) * inv;
}

// Distance along the (normalised) world ray to the renderer's mesh, or infinity.
float MeshDistance(const MeshRenderer& r, const Ray& ray) {
    const Mesh* mesh = r.mesh();
    if (!mesh || mesh->triangleCount() == 0) return std::numeric_limits<float>::infinity();
    // In the mesh's own space the ray's parameter is still the world distance (an affine map keeps
    // the parameter of a point along the mapped ray).
    const Matrix4x4 toLocal = r.transform().worldToLocalMatrix();
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    const Vector3 d = toLocal.MultiplyVector(ray.direction);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        float hit = RayTriangle(o, d, v[t[i]], v[t[i + 1]], v[t[i + 2]]);
        if (hit >= 0 && hit < best) best = hit;
    }
    return best;
}

}  // namespace

SceneObject* ObjectUnderPoint(World& world, Vector2 screen) {
    if (UISystem* ui = world.FindSystem<UISystem>())
        if (Graphic* g = ui->Raycast(screen)) return &g->sceneObject();
    const Camera* camera = Camera::Main(world);
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screen);
    SceneObject* best = nullptr;
    float bestDistance = camera->farClipPlane();
    if (PhysicsWorld* physics = world.FindSystem<PhysicsWorld>()) {
        RaycastHit hit;
        if (physics->Raycast(ray, hit, bestDistance, LayerMask::Everything()) && hit.collider) {
            best = &hit.collider->sceneObject();
            bestDistance = hit.distance;
        }
    }
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled() || !camera->cullingMask.Contains(r->sceneObject().layer())) continue;
        float d = MeshDistance(*r, ray);
        if (d < bestDistance) {
            bestDistance = d;
            best = &r->sceneObject();
        }
    }
    return best;
}

std::string ObjectPath(const SceneObject& object) {
    std::string path = object.name();
    for (Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

}  // namespace af::sdl
