/*
 * Checks how a camera converts between world, viewport and screen points, casts rays, works out
 * its aspect and is chosen as the main one. Expected values come from simple geometry or from
 * converting a point there and back. The screen size is shared by the cameras, not held by one of
 * them, so the fixture puts it back after each test; the expected pixels rely on 1080 x 1920
 * unless a test sets its own size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace af {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class RenderCamera : public ::testing::Test {
protected:
    // Without this, the 800 x 400 or 1920 x 1080 set by some tests would carry over into the next
    // one.
    void TearDown() override { Camera::SetScreenSize(1080, 1920); }
    Camera& MakeCamera(Vector3 pos, Vector3 euler, std::string tag = "MainCamera") {
        auto& go = world.CreateObject("Cam");
        go.SetTag(tag);
        go.transform().SetPosition(pos);
        go.transform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }
    World world;
};

TEST_F(RenderCamera, RayThroughScreenCentreIsTheForwardAxis) {
    Camera& cam = MakeCamera({1, 2, 3}, {20, 35, 0});
    // Half of 1080 x 1920.
    Ray r = cam.ScreenPointToRay(Vector2(540, 960));
    ExpectNear(r.direction, cam.transform().forward());
    // The ray starts on the near plane.
    ExpectNear(r.origin, cam.transform().position() + cam.transform().forward() * cam.nearClipPlane());
}

TEST_F(RenderCamera, ViewCornerMapsToViewportCorner) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam.SetFieldOfView(60);
    // The field of view is vertical, so half of 60 degrees gives the half height: 10 * 0.577 =
    // 5.77. The half width is that times the aspect 0.5625, about 3.25.
    float d = 10, t = std::tan(30.0f * Mathf::Deg2Rad), aspect = 1080.0f / 1920.0f;
    EXPECT_NEAR(cam.aspect(), aspect, 1e-6f);
    Vector3 corner{d * t * aspect, d * t, d};
    ExpectNear(cam.WorldToViewportPoint(corner), {1, 1, d});
    ExpectNear(cam.WorldToScreenPoint(corner), {1080, 1920, d}, 2e-3f);
    ExpectNear(cam.WorldToScreenPoint({-d * t * aspect, -d * t, d}), {0, 0, d}, 2e-3f);
}

TEST_F(RenderCamera, ViewportAndWorldPointsRoundTrip) {
    Camera& cam = MakeCamera({-3, 5, 2}, {40, -70, 10});
    const Vector3 points[] = {{0, 0, 0}, {4, -1, 7}, {-10, 3, 25}, {2, 5, 2.5f}};
    for (Vector3 p : points) {
        // The z of a viewport or screen point holds the depth along the view axis, which is what
        // lets the way back find the same world point.
        Vector3 v = cam.WorldToViewportPoint(p);
        ExpectNear(cam.ViewportToWorldPoint(v), p, 2e-3f);
        Vector3 s = cam.WorldToScreenPoint(p);
        ExpectNear(cam.ScreenToWorldPoint(s), p, 2e-3f);
    }
    // A point behind the camera has a negative depth.
    Vector3 behind = cam.transform().position() - cam.transform().forward() * 4;
    EXPECT_NEAR(cam.WorldToViewportPoint(behind).z, -4, 1e-4f);
}

TEST_F(RenderCamera, ScreenRayPassesThroughTheWorldPointItCameFrom) {
    Camera& cam = MakeCamera({0, 8, -6}, {50, 0, 0});
    Vector3 target{2.5f, 0, 1};
    Ray r = cam.ScreenPointToRay(cam.WorldToScreenPoint(target));
    // Measured from the ray's own origin, which lies on the near plane and not at the camera's
    // position.
    Vector3 toTarget = (target - r.origin).normalized();
    ExpectNear(r.direction, toTarget, 1e-3f);
}

TEST_F(RenderCamera, OrthographicMapsLinearly) {
    Camera& cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(4);
    Camera::SetScreenSize(800, 400);
    // The size is half the view's height, so 4 up and, at aspect 800 / 400 = 2, 8 to the right is
    // the corner. The depth is 0 - (-10) = 10.
    ExpectNear(cam.WorldToViewportPoint({8, 4, 0}), {1, 1, 10});
    Ray r = cam.ViewportPointToRay({0, 0, 0});
    ExpectNear(r.direction, {0, 0, 1});
    // Orthographic rays are parallel, so the corner shifts the origin and leaves the direction
    // alone.
    ExpectNear(r.origin, {-8, -4, -10 + cam.nearClipPlane()});
}

TEST_F(RenderCamera, AspectFollowsScreenAndRect) {
    Camera& cam = MakeCamera({}, {});
    Camera::SetScreenSize(1920, 1080);
    EXPECT_NEAR(cam.aspect(), 1920.0f / 1080.0f, 1e-6f);
    // The rect takes the left half of the screen: 1920 * 0.5 = 960 pixels wide.
    cam.SetRect({0, 0, 0.5f, 1});
    EXPECT_EQ(cam.pixelWidth(), 960);
    EXPECT_NEAR(cam.aspect(), 960.0f / 1080.0f, 1e-6f);
    // A screen point in the right half of the screen is right of this camera's viewport.
    EXPECT_NEAR(cam.ScreenToViewportPoint({1440, 540, 0}).x, 1.5f, 1e-6f);
    // A set aspect overrides the computed one until ResetAspect, which goes back to the rect's
    // shape.
    cam.SetAspect(2);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    cam.ResetAspect();
    EXPECT_NEAR(cam.aspect(), 960.0f / 1080.0f, 1e-6f);
}

TEST_F(RenderCamera, MainIsTheFirstEnabledTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& other = MakeCamera({}, {}, "Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& a = MakeCamera({}, {});
    Camera& b = MakeCamera({}, {});
    EXPECT_EQ(Camera::main(), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &b);
    // Deactivating the object counts like disabling the camera, both here and in the AllCameras
    // count below.
    b.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &a);
    EXPECT_EQ(Camera::AllCameras(world).size(), 2u);  // `other` and `a`
    world.Destroy(a.sceneObject());
    // No frame runs after Destroy, so the camera must drop out at once.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(world).front(), &other);
}

TEST_F(RenderCamera, FieldOfViewIsKeptInRange) {
    Camera& cam = MakeCamera({}, {});
    // A zero angle has a zero tangent, which would break the projection's division; both
    // out-of-range values must end strictly between 0 and 180.
    cam.SetFieldOfView(0);
    EXPECT_GT(cam.fieldOfView(), 0);
    cam.SetFieldOfView(400);
    EXPECT_LT(cam.fieldOfView(), 180);
}

}  // namespace
}  // namespace af
