#pragma once
// The game's save folder for one test: a folder of its own (ctest runs the cases side by side, and
// other checkouts on the machine run the same tests), with the advertisement stand-in and the
// framework's run state reset around it and the reference screen the panels are laid out for.
//
//   std::optional<aftest::GameDataFolder> saves;  // SetUp: saves.emplace("workshop-pour");
//   o.dataDir = saves->path();                    // TearDown: saves.reset();
#include <string>

#include "framework/run/framework_state.h"
#include "platform/files/files.h"
#include "platform/render/camera.h"
#include "platform/sdk/sdk_policy.h"
#include "temp_folder.h"

namespace aftest {

class GameDataFolder {
public:
    explicit GameDataFolder(const std::string& tag) : folder_(tag) {
        af::sdk::ResetPolicy();
        af::ResetFrameworkState();
        af::files::SetDataDir(folder_.path());
        af::Camera::SetScreenSize(1080, 1920);
    }
    ~GameDataFolder() {
        af::ResetFrameworkState();
        af::files::SetDataDir("");
    }
    GameDataFolder(const GameDataFolder&) = delete;
    GameDataFolder& operator=(const GameDataFolder&) = delete;

    const std::string& path() const { return folder_.path(); }

private:
    TempFolder folder_;
};

}  // namespace aftest
