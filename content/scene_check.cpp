#include "content/scene_check.h"

#include "content/game_content.h"
#include "framework/run/framework_state.h"
#include "framework/scenes/framework_scenes.h"
#include "platform/assets/asset_registry.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/scenefile/scene_files.h"
#include "platform/ui/ui_system.h"

namespace af {

void SetUpSceneCheckWorld(World& world) {
    world.System<AssetRegistry>();
    world.System<UISystem>();
    world.System<AudioSystem>();
    RegisterFrameworkAssets(world);
    RegisterFrameworkScenes(world);
    RegisterGameContent(world);
}

std::vector<scenefile::SceneFileError> CheckSceneFiles(World& world, const std::vector<std::string>& paths) {
    std::vector<scenefile::SceneFileError> errors;
    std::vector<std::pair<std::string, std::string>> texts;
    SceneFiles& files = world.System<SceneFiles>();
    for (const std::string& path : paths) {
        std::string text, error;
        // Named on the command line, so a link is followed; a FIFO or an endless file is still refused.
        if (!files::ReadFile(path, text, &error, {.followLink = true})) {
            errors.push_back({path, "", "cannot be read: " + error});
            continue;
        }
        // Registered first, so a scene may name a prefab from another file being checked. A file that
        // does not say what it is shows its error in the check below.
        files.Add(world, path, text);
        texts.emplace_back(path, std::move(text));
    }
    for (auto& [path, text] : texts)
        for (auto& e : files.Check(world, path, text))
            errors.push_back(std::move(e));
    return errors;
}

int RunSceneCheck(const std::vector<std::string>& paths, std::FILE* out, std::FILE* summary) {
    std::vector<scenefile::SceneFileError> errors;
    {
        World world;
        SetUpSceneCheckWorld(world);
        errors = CheckSceneFiles(world, paths);
    }
    ResetFrameworkState();
    for (auto& e : errors)
        std::fprintf(out, "%s\n", e.Text().c_str());
    std::fprintf(summary, "antfoundry: checked %zu scene file%s: %s\n", paths.size(),
                 paths.size() == 1 ? "" : "s",
                 errors.empty()
                     ? "no errors"
                     : (std::to_string(errors.size()) + " error" + (errors.size() == 1 ? "" : "s")).c_str());
    return errors.empty() ? 0 : 1;
}

}  // namespace af
