/*
 * Locates the content folder and font files by probing candidates in a fixed order; the first hit
 * wins and an empty string means nothing was found.
 */
#include "platform/sdl/content_paths.h"

#include <SDL.h>

#include <filesystem>

namespace af::sdl {
namespace {

// The error_code overload makes an unreadable or missing path count as false instead of throwing.
bool IsDir(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p, ec);
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::string FindContentDir(const std::string& preferred) {
    // An explicit choice is accepted without a fonts subfolder, unlike the searched places below.
    if (!preferred.empty() && IsDir(preferred)) return preferred;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir = std::filesystem::path(base).lexically_normal();
        SDL_free(base);
        if (!dir.has_filename()) dir = dir.parent_path();  // "/x/bin/" names "/x/bin"
        // From "/x/build/bin" this tries "/x/build/bin", "/x/build", "/x" and "/". The root is its
        // own parent, which ends the loop early for shallow paths.
        for (int up = 0; up < 4; ++up) {
            if (IsDir(dir / "content" / "fonts")) return (dir / "content").string();
            if (dir.parent_path() == dir) break;
            dir = dir.parent_path();
        }
    }
    if (IsDir("content/fonts")) return "content";
    return "";
}

std::string FindFont(const std::string& contentDir, const std::string& file) {
    if (!contentDir.empty() && IsFile(std::filesystem::path(contentDir) / "fonts" / file))
        return (std::filesystem::path(contentDir) / "fonts" / file).string();
    const std::filesystem::path system = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file;
    if (IsFile(system)) return system.string();
    return "";
}

}  // namespace af::sdl
