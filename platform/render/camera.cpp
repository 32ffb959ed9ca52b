/*
 * Turns points between world, viewport and screen space for a camera and keeps the process-wide
 * list of enabled cameras. OnEnable and OnDisable maintain that list, and the lookups filter it by
 * world and by whether the camera or its object is being destroyed. The conversions meet in
 * viewport space: world points go through the view transform and the lens to 0..1, then pixelRect
 * scales them to pixels, and the way back reverses both steps. Screen size is shared by all
 * cameras, so a resize changes the next result without any per-camera update.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace af {
namespace {

// Enabled cameras of every world, in enabling order (main thread only).
std::vector<Camera*>& Enabled() {
    // Built on the first call, so a camera can register without depending on the initialisation
    // order of other globals.
    static std::vector<Camera*> cameras;
    return cameras;
}

int g_screenWidth = 1080;
int g_screenHeight = 1920;

}  // namespace

Camera* Camera::main() {
    World* w = World::CurrentOrNull();
    return w ? Main(*w) : nullptr;
}

// The tag is compared on each call, so retagging a camera takes effect at the next lookup with no
// re-registration.
Camera* Camera::Main(const World& world) {
    for (Camera* c : Enabled())
        if (&c->world() == &world && c->sceneObject().CompareTag(kMainCameraTag) && !c->destroying() &&
            !c->sceneObject().destroying())
            return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras(const World& world) {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (&c->world() == &world && !c->destroying() && !c->sceneObject().destroying()) out.push_back(c);
    return out;
}

const std::vector<Camera*>& Camera::EnabledCameras() {
    return Enabled();
}

void Camera::SetScreenSize(int w, int h) {
    g_screenWidth = std::max(1, w);
    g_screenHeight = std::max(1, h);
}
int Camera::screenWidth() {
    return g_screenWidth;
}
int Camera::screenHeight() {
    return g_screenHeight;
}

void Camera::OnEnable() {
    auto& list = Enabled();
    // Enabling twice must not list the camera twice; it keeps its first place, which decides which
    // tagged camera Main returns.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = Mathf::Clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float d) {
    near_ = std::max(d, 1e-5f);
}

void Camera::SetFarClipPlane(float d) {
    far_ = std::max(d, 1e-4f);
}

// Clamps the edges rather than the size, so a rect hanging off the screen loses only the part
// outside: x -0.25 with width 0.75 gives edges 0 and 0.5, or 540 of 1080 pixels.
Rect Camera::pixelRect() const {
    Rect r = rect_;
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    float w = static_cast<float>(g_screenWidth), h = static_cast<float>(g_screenHeight);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

// At least 1 even when the rect is empty, unlike pixelRect, whose width can be 0.
int Camera::pixelWidth() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().width)));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().height)));
}

// A full rect on the default screen gives 1080 / 1920 = 0.5625; an empty rect gives 1, so the
// projection never divides by zero here.
float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect p = pixelRect();
    return p.height > 0 && p.width > 0 ? p.width / p.height : 1.0f;
}

// Built with unit scale, so a scaled object does not stretch the view and depth stays in world
// units.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        float h = orthographicSize_, w = h * aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

// With orthographic size 5 and aspect 0.5625 the half width is 2.8125, so a view x of 2.8125 lands
// on viewport x 1. In perspective a negative depth mirrors x and y, so callers must check z before
// using them.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector2 ndc;
    if (orthographic_) {
        float h = orthographicSize_, w = h * aspect();
        ndc = {v.x / w, v.y / h};
    } else {
        float t = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        // Divide by the depth like the projection does; a point in the camera's plane has no image.
        float z = std::fabs(v.z) < 1e-12f ? 1e-12f : v.z;
        ndc = {v.x / (z * t * aspect()), v.y / (z * t)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

// Inverse of WorldToViewportPoint. The z is depth along forward, not distance from the camera; in
// perspective a z of 0 gives the camera's position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f;
    Vector3 local;
    if (orthographic_) {
        float h = orthographicSize_, w = h * aspect();
        local = {nx * w, ny * h, vp.z};
    } else {
        float t = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
        local = {nx * vp.z * t * aspect(), ny * vp.z * t, vp.z};
    }
    const Transform& tr = transform();
    return tr.position() + tr.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    float w = p.width > 0 ? p.width : 1.0f, h = p.height > 0 ? p.height : 1.0f;
    return {(s.x - p.x) / w, (s.y - p.y) / h, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Orthographic rays are parallel, while perspective rays fan out from the camera's position. The
// near distance is kept above 0, which separates the two points that give the perspective
// direction.
Ray Camera::ViewportPointToRay(Vector3 vp) const {
    Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, near_});
    if (orthographic_) return Ray(onNear, transform().forward());
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace af
