/*
 * Keeps one GL texture per asset name, filled from pixels given in code, from a preload of vector
 * pictures, or from disk when a name is first asked for. All three routes end in Upload and share
 * one map, so whichever stores a name first also answers later lookups, until it is registered
 * anew or released. Failed lookups are stored too, which spares the disk. Calls that create or
 * delete textures need a current GL context, including destruction while textures remain.
 */
#include "platform/sdl/texture_cache.h"

#include <chrono>
#include <filesystem>

#include "platform/log/log.h"
#include "platform/sdl/svg_raster.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>

namespace af::sdl {

TextureCache::~TextureCache() {
    Release();
}

// The search folders stay, so files load again on demand, but textures registered from code must
// be registered again. References returned by Get are invalid afterwards.
void TextureCache::Release() {
    for (auto& [name, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
    textures_.clear();
}

// GL copies the pixels, so the caller may free them on return. The texture stays bound on the
// active unit and the unpack alignment stays 1.
TextureInfo TextureCache::Upload(int width, int height, const uint8_t* rgba, bool clamp) {
    TextureInfo t;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Must follow the level 0 upload; the minifying filter below samples the whole mipmap chain.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

void TextureCache::RegisterRgba(const std::string& name, int width, int height, const uint8_t* rgba) {
    auto it = textures_.find(name);
    if (it != textures_.end() && it->second.id) glDeleteTextures(1, &it->second.id);
    if (width <= 0 || height <= 0 || !rgba) {
        log::Get("render")->error("texture '{}': empty image refused", name);
        return;
    }
    // Also overwrites a remembered miss. An existing entry is assigned in place, so references
    // from Get stay valid and see the new id.
    textures_[name] = Upload(width, height, rgba);
}

int TextureCache::PreloadVectorPictures(const std::string& subfolder) {
    const auto start = std::chrono::steady_clock::now();
    int loaded = 0;
    for (const std::string& folder : folders_) {
        const std::filesystem::path root(folder);
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(root / subfolder, ec), end;
        // A missing subfolder or a walking error ends this folder only; the next search folder is
        // still tried.
        for (; !ec && it != end; it.increment(ec)) {
            const std::filesystem::path& file = it->path();
            if (file.extension() != ".svg" || !it->is_regular_file(ec)) continue;
            // Below a root "assets", "assets/ui/gold.svg" becomes "ui/gold", the name Get would be
            // asked for.
            std::filesystem::path rel = file.lexically_relative(root);
            rel.replace_extension();
            const std::string name = rel.generic_string();
            // The first folder holding a name wins, as in Get.
            if (textures_.count(name)) continue;
            RgbaImage img;
            if (!RasterizeSvgFile(file.string(), 1.0f, img)) continue;
            textures_[name] = Upload(img.width, img.height, img.pixels.data(), true);
            ++loaded;
        }
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (loaded) log::Get("render")->info("{} interface pictures drawn in {:.0f} ms", loaded, ms);
    return loaded;
}

const TextureInfo& TextureCache::Get(const std::string& name) {
    static const TextureInfo kNone;
    if (name.empty()) return kNone;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;

    TextureInfo found;
    // Asset names are relative; anything that climbs out of the search folders is not looked up.
    const std::filesystem::path rel(name);
    bool safe = !rel.is_absolute();
    for (const auto& part : rel)
        if (part == "..") safe = false;
    if (safe) {
        for (const std::string& folder : folders_) {
            // Extensions vary fastest, so an ".svg" in an earlier folder is chosen over a ".png"
            // in a later one. A file that fails to decode does not end the search.
            for (const char* ext : {"", ".png", ".jpg", ".svg"}) {
                const std::string path = folder + "/" + name + ext;
                std::error_code ec;
                if (!std::filesystem::is_regular_file(path, ec)) continue;
                if (std::filesystem::path(path).extension() == ".svg") {
                    RgbaImage img;
                    if (!RasterizeSvgFile(path, 1.0f, img)) continue;
                    // Interface pictures: an edge must not pick up the opposite edge when filtered.
                    found = Upload(img.width, img.height, img.pixels.data(), true);
                    break;
                }
                int w = 0, h = 0, n = 0;
                // This is a global stb_image setting, so it is set before each load.
                stbi_set_flip_vertically_on_load(1);
                // The 4 forces RGBA output, as Upload expects, whatever the file's own channel
                // count, which lands in n.
                stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
                if (!px) continue;
                found = Upload(w, h, px);
                stbi_image_free(px);
                break;
            }
            if (found.id) break;
        }
    }
    if (!found.id) log::Get("render")->warn("texture '{}' not found; drawn plain", name);
    // Misses are stored with id 0, so the warning comes once and the disk is not searched again
    // for that name.
    return textures_.emplace(name, found).first->second;
}

}  // namespace af::sdl
