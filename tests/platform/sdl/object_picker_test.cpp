// The developer overlay's pick: widgets over 3D, and the nearest 3D object along the camera's ray,
// whether it is a mesh without a collider or a collider without a mesh.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scenefile/model_registry.h"
#include "platform/sdl/object_picker.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"

namespace af {
namespace {

SceneObject& MeshBox(World& world, const char* name, Vector3 at, Transform* parent = nullptr) {
    SceneObject& go = world.CreateObject(name, parent);
    go.transform().SetPosition(at);
    go.AddComponent<MeshFilter>().SetSharedMesh(scenefile::MakeBoxMesh({1, 1, 1}, Color::white()));
    go.AddComponent<MeshRenderer>();
    return go;
}

TEST(ObjectPicker, NamesTheNearestObjectUnderThePointAndWidgetsComeFirst) {
    World world;
    Camera::SetScreenSize(1080, 1920);
    SceneObject& cam = world.CreateObject("Main Camera");
    cam.SetTag(std::string(Camera::kMainCameraTag));
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    const Vector2 centre{540, 960};

    SceneObject& shelf = world.CreateObject("Shelf");
    MeshBox(world, "Far Box", {0, 0, 5}, &shelf.transform());
    MeshBox(world, "Near Box", {0, 0, 0}, &shelf.transform());
    MeshBox(world, "Side Box", {3, 0, 0});
    SceneObject* picked = sdl::ObjectUnderPoint(world, centre);
    ASSERT_TRUE(picked);
    EXPECT_EQ(sdl::ObjectPath(*picked), "Shelf/Near Box");
    // Beside the boxes there is nothing (the side box is off to the right of this point).
    EXPECT_EQ(sdl::ObjectUnderPoint(world, {100, 960}), nullptr);

    // A trigger volume in front, with no mesh, is found through physics.
    SceneObject& door = world.CreateObject("Door Trigger");
    door.transform().SetPosition({0, 0, -4});
    door.AddComponent<BoxCollider>().SetSize({2, 2, 0.2f});
    picked = sdl::ObjectUnderPoint(world, centre);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->name(), "Door Trigger");

    // A widget that takes the pointer is what the player touches.
    world.System<UISystem>();
    Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas");
    UI::CreateImage(world, "Button", canvas.transform(), {0, 0}, {300, 300});
    picked = sdl::ObjectUnderPoint(world, centre);
    ASSERT_TRUE(picked);
    EXPECT_EQ(sdl::ObjectPath(*picked), "UI_Canvas/Button");
}

}  // namespace
}  // namespace af
