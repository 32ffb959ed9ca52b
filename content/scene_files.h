#pragma once
// The game's scene and prefab files (content/scenes/, compiled in) and their registration.
#include <string>
#include <vector>

namespace af {

class World;

struct ShippedSceneFile {
    const char* path;  // below content/scenes/, e.g. "ShopScene.json"
    const char* text;
};

// Every shipped file, sorted by path.
const std::vector<ShippedSceneFile>& ShippedSceneFiles();

// Registers every shipped file with the world's SceneFiles: scenes by their scene name, prefabs by
// their asset path. A file that does not say what it is gets a log line and is left out.
void RegisterShippedSceneFiles(World& world);

}  // namespace af
