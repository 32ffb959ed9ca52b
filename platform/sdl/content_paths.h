#pragma once
// Finding the shipped content folder (fonts, textures) from wherever the executable runs.
#include <string>

namespace af::sdl {

// `preferred` when it names a folder; else "content" beside the executable or up to three folders
// above it (build trees), else "content" in the working folder. Empty when none exists.
std::string FindContentDir(const std::string& preferred);
// A font file: "<content>/fonts/<file>", else the system DejaVu folder. Empty when neither exists.
std::string FindFont(const std::string& contentDir, const std::string& file);

}  // namespace af::sdl
