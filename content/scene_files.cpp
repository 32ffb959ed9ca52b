/*
 * Hands each compiled-in file's path and text to the world's SceneFiles, one Add per list entry.
 */
#include "content/scene_files.h"

#include "platform/core/world.h"
#include "platform/scenefile/scene_files.h"

namespace af {

void RegisterShippedSceneFiles(World& world) {
    SceneFiles& files = world.System<SceneFiles>();
    for (const ShippedSceneFile& f : ShippedSceneFiles())
        files.Add(world, f.path, f.text);
}

}  // namespace af
