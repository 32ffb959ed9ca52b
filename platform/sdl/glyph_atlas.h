#pragma once
// Glyphs rendered once by SDL2_ttf and packed into one texture.
//
// A glyph is keyed by (code point, pixel size, bold). Its bitmap is cropped to the ink and stored as
// white texels with the coverage in alpha, so the quad batch tints it with the run's colour. Glyphs
// are packed in shelves; when the texture is full it is cleared and `generation()` rises, which tells
// cached text layouts to rebuild. Regular and bold are two font files (DejaVu Sans and Sans Bold);
// one font object per file is resized per request (SDL_ttf 2.20 TTF_SetFontSize).
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/sdl/gl.h"

namespace af::sdl {

struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle; v0 is the top row
    int width = 0, height = 0;             // ink bitmap in pixels (0 for blanks)
    int offsetX = 0;                       // ink left relative to the pen
    int offsetY = 0;                       // ink top below the line top
    int advance = 0;
};

struct FontMetrics {
    int ascent = 0;    // baseline below the line top
    int height = 0;    // line top to line bottom
    int lineSkip = 0;  // line to line
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Opens the two font files; false with a log line when either is missing.
    bool Init(const std::string& regularPath, const std::string& boldPath);
    void Release();
    bool valid() const { return regular_ != nullptr; }

    // The glyph, rendering and packing it on first use. Sizes are clamped to 4..256 px.
    const Glyph& Get(uint32_t codePoint, int pixelSize, bool bold);
    FontMetrics Metrics(int pixelSize, bool bold);
    int Kerning(uint32_t left, uint32_t right, int pixelSize, bool bold);

    // Uploads glyphs added since the last call. Call before drawing with texture().
    void Upload();
    GLuint texture() const { return texture_; }
    uint64_t generation() const { return generation_; }
    size_t glyphCount() const { return glyphs_.size(); }

private:
    TTF_Font* FontFor(int pixelSize, bool bold);
    void Clear();
    bool Pack(int w, int h, int& x, int& y);

    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    int regularSize_ = 0, boldSize_ = 0;
    bool ttfInitialised_ = false;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint32_t, FontMetrics> metrics_;
    uint8_t* pixels_ = nullptr;  // kSize * kSize RGBA, the CPU copy
    GLuint texture_ = 0;
    bool dirty_ = false;
    int dirtyTop_ = kSize, dirtyBottom_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    uint64_t generation_ = 1;
};

}  // namespace af::sdl
