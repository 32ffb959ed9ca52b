#pragma once
// A camera: where the view is taken from (its object's transform) and how the picture maps to the
// screen. Headless: the window backend draws through it, game code uses it to turn touches into rays
// and world points into screen points.
//
//   Camera& cam = world.CreateObject("Main Camera").AddComponent<Camera>();   // tag it "MainCamera"
//   Ray r = Camera::main()->ScreenPointToRay(touchPixels);
//
// Conventions: the camera looks along its transform's forward (+z); view space is left-handed with +z
// ahead. Screen points are pixels with the origin at the bottom-left of the screen; viewport points are
// 0..1 over the camera's rect, also from the bottom-left; the z of both is the depth in world units
// along the camera's forward axis (negative: behind the camera). The screen size is process-wide
// (default 1080 x 1920, a portrait phone); the window backend sets it on start-up and on resize.
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix.h"

namespace af {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Behaviour {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // The first enabled camera tagged "MainCamera" (in enabling order) of the current world, or null.
    static Camera* main();
    static Camera* Main(const World& world);
    // Every enabled camera of the world, in enabling order.
    static std::vector<Camera*> AllCameras(const World& world);
    // The enabled cameras of every world, in enabling order, without a copy (for per-frame walks;
    // check the camera's world and destroying() as AllCameras does).
    static const std::vector<Camera*>& EnabledCameras();

    static void SetScreenSize(int widthPixels, int heightPixels);
    static int screenWidth();
    static int screenHeight();

    // Vertical field of view in degrees, kept within 0.01..179.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    // Half the vertical size of the view in world units (orthographic only).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s > 1e-5f ? s : 1e-5f; }

    // Normalised part of the screen the camera draws into (default the whole screen).
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height: from the pixel rect unless set explicitly.
    float aspect() const;
    void SetAspect(float a) { aspectOverride_ = a > 0 ? a : 0; }
    void ResetAspect() { aspectOverride_ = 0; }

    // Drawing order: lower depth draws first.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    LayerMask cullingMask = LayerMask::Everything();

    // World to view (no scale) and view to clip (OpenGL-style clip space, depth -1..1 from near to far).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // A ray from the near plane through the point (z ignored), pointing away from the camera.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen, 0)); }

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    Rect rect_{0, 0, 1, 1};
    float aspectOverride_ = 0;
    float depth_ = 0;
};

}  // namespace af
