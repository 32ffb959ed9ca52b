#pragma once
// Building a checked document into the world.
//
// Order: every object is made first (parents before children, siblings in file order), under
// inactive roots, with its transform, tag and layer; then every component is added and its fields
// set; then the roots take their active flags, so Awake and OnEnable run once everything of the file
// is in place and every field is set. Objects that are instances of a prefab are built by the
// prefab's builder under their parent (a root instance under a hidden inactive holder, moved out at
// the end), then take the file's name, pose and flags where the file gives them.
#include <vector>

#include "platform/scenefile/scene_document.h"

namespace af {
class Transform;
}

namespace af::scenefile {

// The file's root objects in file order (a prefab: its one root). `parent` is where the roots go
// (null: roots of the scene being built, or of the active scene).
std::vector<SceneObject*> BuildDocument(World& world, const SceneDocument& doc, Transform* parent);

}  // namespace af::scenefile
