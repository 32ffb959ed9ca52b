#pragma once
// A headless mini-game world: its own data folder with a fresh save, the framework's panels and the
// mini-games' panels, a portrait screen, scripted pointer input and helpers to press a widget or a
// scene object where it is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/scene_level_manager.h"
#include "framework/run/framework_state.h"
#include "framework/scenes/framework_scenes.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_manager.h"
#include "minigames/minigame_content.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace aftest {
using namespace af;

class MinigameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  ("af_minigame_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                   std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dataDir);
        ResetFrameworkState();
        files::SetDataDir(dataDir.string());
        Camera::SetScreenSize(1080, 1920);
        world = std::make_unique<World>(7);
        world->System<AssetRegistry>();
        world->System<UISystem>();
        world->System<TweenSystem>();
        world->System<InputSystem>();
        script = &ScriptedInput::Attach(*world);
        RegisterFrameworkAssets(*world);
        RegisterMinigameContent(*world);
        ModelManager::Register();
    }
    void TearDown() override {
        world.reset();
        ResetFrameworkState();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    ModelAllData& Data() { return *ModelManager::GetModel<ModelAllData>(); }
    UIManager& Ui() { return Singleton<UIManager>::Instance(); }
    // The panel exists and is on screen (the panel manager keeps the last pop panel listed after
    // it closes, so its own list is not the test).
    bool Shown(PanelName name) {
        UIBase* panel = Ui().Find(name);
        return panel && panel->sceneObject().activeInHierarchy();
    }

    // The screen point where a widget found by path under the interface root is drawn.
    Vector2 WidgetPoint(const std::string& path) {
        SceneObject* go = world->Find(path);
        if (!go) {
            const std::string leaf = path.substr(path.rfind('/') + 1);
            if (SceneObject* byName = world->Find(leaf)) {
                std::string full;
                for (Transform* t = &byName->transform(); t; t = t->parent())
                    full = "/" + t->sceneObject().name() + full;
                ADD_FAILURE() << "found " << leaf << " at " << full;
            }
        }
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {};
        return go->GetComponent<RectTransform>()->ScreenCenter();
    }
    // Presses and releases the widget (two frames), then lets `settle` frames pass.
    void TapWidget(const std::string& path, int settle = 2) {
        script->Tap(WidgetPoint(path)).Wait(settle);
        world->RunFrames(2 + settle);
    }
    // The screen point of a world position through the main camera.
    static Vector2 ScreenOf(Vector3 worldPoint) {
        Vector3 p = Camera::main()->WorldToScreenPoint(worldPoint);
        return {p.x, p.y};
    }

    std::filesystem::path dataDir;
    std::unique_ptr<World> world;
    ScriptedInput* script = nullptr;
};

}  // namespace aftest
