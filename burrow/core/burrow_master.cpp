/*
 * Builds the authoring-side folder paths by nesting: the scene's folder extends the scenes folder,
 * which extends the path from ParentPath. Folders are looked up but not created.
 */
#include "burrow/core/burrow_master.h"

#include <system_error>

namespace burrow {

std::filesystem::path BurrowMaster::ParentPath(const std::filesystem::path& applicationDataFolder) {
    std::filesystem::path relative = std::filesystem::path("Assets") / ParentFolder;
    if (applicationDataFolder.empty()) return relative;
    std::error_code ec;
    const std::filesystem::path parent = applicationDataFolder.parent_path();
    // The error_code overloads return false on failure instead of throwing, so an unreadable
    // folder also gives the relative path. "/g/Data" gives "/g/Assets/BurrowData" if both folders
    // exist.
    if (std::filesystem::is_directory(applicationDataFolder, ec) && !parent.empty() &&
        std::filesystem::is_directory(parent, ec)) {
        return parent / relative;
    }
    return relative;
}

std::filesystem::path BurrowMaster::ScenesBasePath(const std::filesystem::path& applicationDataFolder) {
    return ParentPath(applicationDataFolder) / ScenesBaseFolder;
}

std::filesystem::path BurrowMaster::SceneDataPath(const std::filesystem::path& applicationDataFolder) const {
    return ScenesBasePath(applicationDataFolder) / sceneDataFolder;
}

}  // namespace burrow
