#pragma once
// A mini-game scene as the game runs it, headless: the game set up in its own data folder, the scene
// loaded straight (no loading screen), scripted pointer input and the panels' visibility.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/game_content.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_base.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"

namespace aftest {
using namespace af;

class MinigameScene {
public:
    MinigameScene(const std::string& scene, uint64_t seed) : world(seed) {
        static int serial = 0;
        data_ = std::filesystem::temp_directory_path() /
                ("af-minigame-scene-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(data_);
        GameOptions options;
        options.dataDir = data_.string();
        options.noSdk = true;
        options.headless = true;
        options.registerContent = RegisterGameContent;
        EXPECT_TRUE(SetUpGame(world, options));
        world.RunFrames(5);
        EXPECT_TRUE(world.scenes().LoadScene(scene)) << scene;
        script = &ScriptedInput::Attach(world);
    }
    ~MinigameScene() {
        ResetFrameworkState();
        files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    MinigameScene(const MinigameScene&) = delete;
    MinigameScene& operator=(const MinigameScene&) = delete;

    static bool Shown(PanelName name) {
        UIBase* panel = Singleton<UIManager>::Instance().Find(name);
        return panel && panel->sceneObject().activeInHierarchy();
    }
    // Where the main camera draws a world point, in screen pixels.
    static Vector2 ScreenOf(Vector3 p) {
        Vector3 s = Camera::main()->WorldToScreenPoint(p);
        return {s.x, s.y};
    }

    World world;
    ScriptedInput* script = nullptr;

private:
    std::filesystem::path data_;
};

}  // namespace aftest
