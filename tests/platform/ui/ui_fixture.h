#pragma once
// A headless interface: a portrait 1080 x 1920 screen, one canvas, scripted input.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"

namespace af {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override { Camera::SetScreenSize(1080, 1920); }
    void TearDown() override { Camera::SetScreenSize(1080, 1920); }

    World world;
    Canvas& canvas = UI::CreateCanvas(world, "UI_Canvas");
    UISystem& ui = world.System<UISystem>();
    ScriptedInput& script = ScriptedInput::Attach(world);

    // Screen point of an anchored position under the canvas (canvas centre is the origin).
    static Vector2 Screen(Vector2 anchored) { return {540 + anchored.x, 960 + anchored.y}; }
};

}  // namespace af
