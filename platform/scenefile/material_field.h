#pragma once
// Materials in scene files: an asset path ("Ants/Ant Gold"; each user gets its own copy) or a
// material written out: {"name", "kind": "Standard"/"Unlit"/"Splat", "color", "texture",
// "vertexColors", "transparent", "colors": {"_Name": colour}, "floats": {...}, "textures": {...}}.
#include <functional>
#include <memory>

#include "platform/render/material.h"
#include "platform/scenefile/read_context.h"
#include "platform/scenefile/values.h"

namespace af::scenefile {

// Makes one new material per call (null function: the value had errors, reported to `ctx`).
using MaterialMaker = std::function<std::shared_ptr<Material>()>;
MaterialMaker ReadMaterial(const Json& j, ReadContext& ctx);

}  // namespace af::scenefile
