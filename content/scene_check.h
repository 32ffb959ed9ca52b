#pragma once
// The designer's lint for scene and prefab files (antfoundry --check-scene FILE...): each file is
// read the way the game loads it, in a world set up as the game sets one up (its components, models,
// clips and assets registered), and every error is printed as "<file>: <JSON path>: <problem>".
#include <cstdio>
#include <string>
#include <vector>

#include "platform/scenefile/scene_file_error.h"

namespace af {

class World;

// Registers what the game registers before a scene loads: the framework's and content's scenes,
// assets, clips, component types and model generators.
void SetUpSceneCheckWorld(World& world);

// Every error of the files (their prefabs are known to each other, as shipped files are). A file
// that cannot be read is an error of its own.
std::vector<scenefile::SceneFileError> CheckSceneFiles(World& world, const std::vector<std::string>& paths);

// Prints every error to `out`, a summary to `summary`; 0 when all files are clean, 1 otherwise.
int RunSceneCheck(const std::vector<std::string>& paths, std::FILE* out = stdout,
                  std::FILE* summary = stderr);

}  // namespace af
