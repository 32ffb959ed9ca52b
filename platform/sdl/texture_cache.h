#pragma once
// Textures by asset name (what materials and images carry), loaded on first use and kept for the run.
//
// A name resolves, in order, to a texture registered in code (RegisterRgba, e.g. generated at
// start-up), then to a file under each search folder: "<folder>/<name>", then with ".png", ".jpg" and
// ".svg" appended (vector pictures are drawn at their own pixel size, svg_raster.h). Images are flipped on
// load so texture coordinate (0, 0) is the image's bottom-left, the convention meshes and sprites use. A name
// that resolves to nothing logs once and draws as white.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/gl.h"

namespace af::sdl {

struct TextureInfo {
    GLuint id = 0;
    int width = 0, height = 0;
};

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void AddSearchFolder(std::string folder) { folders_.push_back(std::move(folder)); }
    // Rows bottom to top, RGBA8. Replaces an earlier texture of the same name.
    void RegisterRgba(const std::string& name, int width, int height, const uint8_t* rgba);
    // The texture for a name; id 0 when the name is empty or resolves to nothing.
    const TextureInfo& Get(const std::string& name);
    // Draws every SVG file below `<search folder>/<subfolder>` now (named by its path relative to the
    // search folder, without ".svg"), so no picture is drawn in the middle of play when a panel first
    // shows it. Returns how many were loaded.
    int PreloadVectorPictures(const std::string& subfolder);
    void Release();

private:
    TextureInfo Upload(int width, int height, const uint8_t* rgba, bool clamp = false);

    std::vector<std::string> folders_;
    std::unordered_map<std::string, TextureInfo> textures_;  // id 0: looked for and not found
};

}  // namespace af::sdl
