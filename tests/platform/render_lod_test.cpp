/*
 * Checks which detail level or mesh is drawn at a given height on screen, and how renderers and
 * materials keep their own state. The distance tests turn a wanted screen height into a camera
 * distance for a 2-unit cube at a 60 degree field of view, place the camera there and ask for the
 * choice. The remaining tests cover material copies, world bounds, material properties and the
 * limit on splat layers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"

namespace af {
namespace {

// Builds a mesh with a cube's eight corners but just two triangles, one on each z face. That is
// enough here, because the tests look at bounds and at which mesh object is used, not at a
// picture. RecalculateBounds must follow the vertices it measures.
std::shared_ptr<Mesh> Cube(float size) {
    auto m = std::make_shared<Mesh>();
    float h = size * 0.5f;
    Vector3 v[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                    {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    int t[6] = {0, 1, 2, 4, 5, 6};
    m->SetVertices(v, 8);
    m->SetTriangles(t, 6);
    m->RecalculateBounds();
    return m;
}

// Makes a new mesh per call, so no two objects share one through this helper.
MeshRenderer& AddShown(SceneObject& go, float size) {
    go.AddComponent<MeshFilter>().SetSharedMesh(Cube(size));
    return go.AddComponent<MeshRenderer>();
}

class RenderLod : public ::testing::Test {
protected:
    // Sets up three 2-unit cubes as children of the group, all at the origin, with thresholds 0.6,
    // 0.3 and 0.1. RecalculateBounds comes last, once the levels hold the cubes that it has to
    // fit.
    RenderLod() {
        auto& camGo = world.CreateObject("Cam");
        cam = &camGo.AddComponent<Camera>();
        cam->SetFieldOfView(60);
        auto& g = world.CreateObject("Group");
        group = &g.AddComponent<LODGroup>();
        for (int i = 0; i < 3; ++i)
            levels[i] =
                &AddShown(world.CreateObject(std::string(1, static_cast<char>('0' + i)), &g.transform()), 2);
        group->SetLODs({{0.6f, {levels[0]}}, {0.3f, {levels[1]}}, {0.1f, {levels[2]}}});
        group->RecalculateBounds();
    }
    // Camera distance at which the group (size 2) is exactly `h` of the screen high.
    static float DistanceFor(float h) { return 2.0f / (2.0f * h * std::tan(30.0f * Mathf::Deg2Rad)); }
    // An unrotated camera looks along +z, so stepping back along -z keeps the group at the origin
    // in the centre of the view. For half the screen height the distance is 2 / (2 * 0.5 * 0.577),
    // about 3.46.
    void PlaceCamera(float distance) { cam->transform().SetPosition({0, 0, -distance}); }

    World world;
    Camera* cam = nullptr;
    LODGroup* group = nullptr;
    MeshRenderer* levels[3] = {};
};

TEST_F(RenderLod, BoundsFitTheRenderers) {
    EXPECT_NEAR(group->size, 2, 1e-5f);
    EXPECT_NEAR(group->localReferencePoint.magnitude(), 0, 1e-5f);
    // Scaled group: the local size stays, the screen height grows with the scale.
    PlaceCamera(10);
    float h = group->GetScreenRelativeHeight(*cam);
    // At distance 10 the height is 2 / (20 * 0.577), about 0.17, and at scale 3 about 0.52. The
    // stored size stays at 2 because the scale is applied when the height is worked out; storing
    // the scaled size would count it twice.
    group->transform().SetLocalScale({3, 3, 3});
    group->RecalculateBounds();
    EXPECT_NEAR(group->size, 2, 1e-4f);
    EXPECT_NEAR(group->GetScreenRelativeHeight(*cam), 3 * h, 1e-4f);
}

TEST_F(RenderLod, LevelFollowsThresholds) {
    struct Case {
        float height;  // screen-relative height the camera is placed at
        int level;
    };
    // The heights sit 0.01 to either side of each threshold, which avoids depending on rounding at
    // the exact edge. Level -1 means that the group is too small to be drawn.
    const Case cases[] = {{0.9f, 0}, {0.61f, 0}, {0.59f, 1}, {0.31f, 1}, {0.29f, 2}, {0.11f, 2}, {0.09f, -1}};
    for (const Case& c : cases) {
        PlaceCamera(DistanceFor(c.height));
        EXPECT_NEAR(group->GetScreenRelativeHeight(*cam), c.height, 1e-4f);
        EXPECT_EQ(group->SelectLevel(*cam), c.level) << "height " << c.height;
        // One renderer at most is shown; at level -1 the comparison is false for all three.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(group->ShowsRenderer(*levels[i], *cam), i == c.level) << c.height << " level " << i;
    }
}

TEST_F(RenderLod, NarrowerFieldOfViewKeepsFinerLevel) {
    PlaceCamera(DistanceFor(0.45f));
    EXPECT_EQ(group->SelectLevel(*cam), 1);
    // The height grows by tan(30) / tan(15), about 2.15, so 0.45 becomes about 0.97 and passes the
    // 0.6 threshold without the camera moving.
    cam->SetFieldOfView(30);  // the group now fills more than twice as much of the screen
    EXPECT_EQ(group->SelectLevel(*cam), 0);
}

TEST_F(RenderLod, LastThresholdZeroNeverCulls) {
    group->SetLODs({{0.6f, {levels[0]}}, {0.3f, {levels[1]}}, {0.0f, {levels[2]}}});
    // The height here is about 0.000017, tiny but still above zero, so the last level holds.
    PlaceCamera(1e5f);
    EXPECT_EQ(group->SelectLevel(*cam), 2);
}

TEST_F(RenderLod, ForcedLevelAndOutsiders) {
    PlaceCamera(DistanceFor(0.9f));
    // By height alone level 0 would be chosen, so a result of 2 can come only from the forcing.
    // Passing -1 returns to choosing by height.
    group->ForceLOD(2);
    EXPECT_EQ(group->SelectLevel(*cam), 2);
    group->ForceLOD(-1);
    EXPECT_EQ(group->SelectLevel(*cam), 0);
    auto& outsider = AddShown(world.CreateObject("Other"), 1);
    // A renderer that is in none of the levels is not the group's to hide.
    EXPECT_TRUE(group->ShowsRenderer(outsider, *cam));
    // A disabled group does not hide anything.
    group->SetEnabled(false);
    // At this distance the enabled group picks level 0 and would hide the level 2 renderer.
    EXPECT_TRUE(group->ShowsRenderer(*levels[2], *cam));
}

TEST_F(RenderLod, RisingThresholdIsLowered) {
    // Captured messages stay readable after StopCapture, which is why the last check can come
    // after it.
    log::StartCapture();
    group->SetLODs({{0.6f, {levels[0]}}, {0.3f, {levels[1]}}, {0.3f, {levels[2]}}});
    EXPECT_TRUE(log::Captured().empty()) << "falling or equal thresholds are kept as given";
    // 0.5 after 0.3 would leave level 1 no range of heights, so it is cut to 0.3, the threshold of
    // the level before.
    group->SetLODs({{0.3f, {levels[0]}}, {0.5f, {levels[1]}}});
    log::StopCapture();
    EXPECT_FLOAT_EQ(group->GetLODs()[0].screenRelativeTransitionHeight, 0.3f);
    EXPECT_FLOAT_EQ(group->GetLODs()[1].screenRelativeTransitionHeight, 0.3f);
    EXPECT_TRUE(log::CapturedContains("level 1 threshold 0.5 is above level 0's; lowered"));
}

TEST(RenderRenderer, MaterialCopyIsPerRenderer) {
    World world;
    auto shared = std::make_shared<Material>("Ant Gold");
    shared->SetColor(Color::yellow());
    auto& a = AddShown(world.CreateObject("A"), 1);
    auto& b = AddShown(world.CreateObject("B"), 1);
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Asking for material() gives this renderer a copy of its own, while sharedMaterial() on the
    // other one still leads to the original. Afterwards a's sharedMaterial() returns the copy,
    // with the name carried over.
    a.material().SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::yellow());
    EXPECT_EQ(b.sharedMaterial()->color(), Color::yellow());
    EXPECT_EQ(a.sharedMaterial()->color(), Color::red());
    EXPECT_EQ(a.sharedMaterial()->name, "Ant Gold");
    // The copy is made once.
    Material* first = &a.material();
    // A new copy per call would leave earlier pointers and references addressing a material no
    // longer in use.
    EXPECT_EQ(&a.material(), first);
}

TEST(RenderRenderer, BoundsFollowTheTransform) {
    World world;
    auto& go = world.CreateObject("A");
    auto& r = AddShown(go, 2);
    go.transform().SetPosition({5, 0, 0});
    go.transform().SetEulerAngles({0, 45, 0});
    go.transform().SetLocalScale({2, 1, 1});
    // World bounds stay aligned to the axes, so a turned box gets larger bounds, about 4.24 here
    // in x and z.
    Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 5, 1e-5f);
    // A 4 x 2 x 2 box turned 45 degrees about y spans (4 + 2) / sqrt(2) in x and z.
    EXPECT_NEAR(b.size().x, 6 / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.size().z, 6 / std::sqrt(2.0f), 1e-4f);
    // Turning about y leaves the height alone.
    EXPECT_NEAR(b.size().y, 2, 1e-5f);
    go.GetComponent<MeshFilter>()->SetSharedMesh(nullptr);
    EXPECT_FALSE(r.hasContent());
}

TEST(RenderMaterial, PropertiesAndSplatLayers) {
    Material m("Terrain", MaterialKind::Splat);
    // An unset colour reads as white, so HasColor is needed to tell that apart from a colour set
    // to white.
    EXPECT_EQ(m.GetColor("_WaterDeepColor"), Color::white());
    EXPECT_FALSE(m.HasColor("_WaterDeepColor"));
    // The revision has to grow when properties change, so that a holder of an older number can
    // notice.
    uint64_t rev = m.revision();
    m.SetColor("_WaterDeepColor", Color::blue());
    m.SetFloat("_Glossiness", 0.25f);
    m.SetMainTexture("Else/sand");
    EXPECT_GT(m.revision(), rev);
    EXPECT_EQ(m.GetColor("_WaterDeepColor"), Color::blue());
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m.mainTexture(), "Else/sand");
    EXPECT_EQ(m.GetTexture("_BumpMap"), "");
    log::StartCapture();
    for (int i = 0; i < Material::kMaxSplatLayers; ++i)
        EXPECT_TRUE(m.AddSplatLayer({Color::gray(), std::string(1, static_cast<char>('a' + i))}));
    // The eight slots are full: a ninth layer is refused, and index 8, one past the last, can't be
    // set either. Neither call may disturb the layers already there.
    EXPECT_FALSE(m.AddSplatLayer({}));
    EXPECT_FALSE(m.SetSplatLayer(8, {}));
    log::StopCapture();
    EXPECT_EQ(m.splatLayers().size(), 8u);
    EXPECT_EQ(m.splatLayers()[7].texture, "h");
}

}  // namespace
}  // namespace af

namespace aftest {

using namespace af;

// A filter's stand-in is drawn exactly while its renderer is shorter on screen than the threshold;
// without one the mesh is drawn at every distance, and the bias moves the switch like a group's.
TEST(DrawnMesh, TheStandInTakesOverBelowItsScreenHeight) {
    World world;
    auto& camGo = world.CreateObject("Cam");
    Camera& cam = camGo.AddComponent<Camera>();
    cam.SetFieldOfView(60);
    auto& go = world.CreateObject("Piece");
    MeshFilter& filter = go.AddComponent<MeshFilter>();
    filter.SetSharedMesh(Cube(2));
    const MeshRenderer& renderer = go.AddComponent<MeshRenderer>();
    // Same shape as the filter's mesh but a separate object, so comparing pointers shows which one
    // was picked.
    const auto coarse = Cube(2);
    // Distance at which the 2-unit cube is `h` of the view's height.
    auto distanceFor = [](float h) { return 2.0f / (2.0f * h * std::tan(30.0f * Mathf::Deg2Rad)); };
    struct Case {
        float screenHeight, bias;
        bool withStandIn, coarseDrawn;
    } cases[] = {
        {0.5f, 1, true, false}, {0.31f, 1, true, false},  {0.29f, 1, true, true},
        {0.05f, 1, true, true}, {0.05f, 1, false, false}, {0.2f, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.screenHeight << " bias " << c.bias);
        filter.SetCoarseMesh(c.withStandIn ? coarse : nullptr, 0.3f);
        LODGroup::bias = c.bias;
        cam.transform().SetPosition({0, 0, -distanceFor(c.screenHeight)});
        EXPECT_EQ(DrawnMesh(filter, renderer, cam).get(),
                  c.coarseDrawn ? coarse.get() : filter.sharedMesh().get());
    }
    // The bias is static and would otherwise change the level choice in tests that run later.
    LODGroup::bias = 1;
}

}  // namespace aftest
