/*
 * Renders glyphs on demand with SDL_ttf and packs them into one RGBA texture. Get looks a glyph up
 * by code point, size and weight; on a miss it renders, crops and copies it into the CPU buffer
 * pixels_ and widens the range of dirty rows. Upload later sends just those rows to the texture,
 * so it has to run after the Get calls and before drawing with them. When no room is left, Clear
 * empties the atlas and raises generation_, which makes earlier texture coordinates stale. Init,
 * Upload and Release need the GL context to be current.
 */
#include "platform/sdl/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"

namespace af::sdl {
namespace {

constexpr int kPadding = 1;  // empty texels between glyphs so linear filtering does not bleed

// Bit 0 is the weight, the next bits the size, and the code point starts at bit 16. Sizes are
// clamped to 256, so the low part is at most 513 and cannot reach the code point. Bold 'A' (65) at
// size 32 gives 65 * 65536 + 64 + 1 = 4259905.
uint64_t GlyphKey(uint32_t cp, int size, bool bold) {
    return (static_cast<uint64_t>(cp) << 16) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u);
}

int ClampSize(int px) {
    return std::clamp(px, 4, 256);
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    Release();
}

bool GlyphAtlas::Init(const std::string& regularPath, const std::string& boldPath) {
    // Allows Init to be called again without leaking the previous fonts, texture and buffer.
    Release();
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            log::Get("render")->error("text: SDL_ttf does not start: {}", TTF_GetError());
            return false;
        }
        // Set only when this object started SDL_ttf, so Release does not shut down a library that
        // was already running.
        ttfInitialised_ = true;
    }
    regular_ = TTF_OpenFont(regularPath.c_str(), 32);
    bold_ = TTF_OpenFont(boldPath.c_str(), 32);
    if (!regular_) {
        log::Get("render")->error("text: font '{}' not found ({})", regularPath, TTF_GetError());
        Release();
        return false;
    }
    if (!bold_)
        log::Get("render")->warn("text: bold font '{}' not found, bold runs use the regular face", boldPath);
    // Must equal the size passed to TTF_OpenFont above, because FontFor skips resizing when the
    // recorded size matches.
    regularSize_ = boldSize_ = 32;
    pixels_ = new uint8_t[static_cast<size_t>(kSize) * kSize * 4];
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Allocates storage without contents; Clear marks all rows dirty, so the first Upload fills
    // it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minification filter expects mipmaps, and with none here the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
    return true;
}

void GlyphAtlas::Release() {
    // Fonts are closed before TTF_Quit, which they depend on. Pointers and the texture name are
    // reset, so calling this twice is harmless.
    if (regular_) TTF_CloseFont(regular_);
    if (bold_) TTF_CloseFont(bold_);
    regular_ = bold_ = nullptr;
    if (ttfInitialised_) {
        TTF_Quit();
        ttfInitialised_ = false;
    }
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    delete[] pixels_;
    pixels_ = nullptr;
    glyphs_.clear();
    metrics_.clear();
}

// Needs the buffer allocated by Init. Destroys the cached glyphs, so references returned earlier
// by Get become invalid. Font metrics stay, as they do not depend on the texture.
void GlyphAtlas::Clear() {
    std::memset(pixels_, 0, static_cast<size_t>(kSize) * kSize * 4);
    // Texel (0,0) is opaque white so a glyph-less quad could sample it; ink starts after the padding.
    for (int i = 0; i < 4; ++i)
        pixels_[i] = 255;
    glyphs_.clear();
    // The first shelf starts at x = 2 with height 2, which keeps glyphs off the white texel and
    // its neighbour.
    shelfX_ = 2;
    shelfY_ = 0;
    shelfHeight_ = 2;
    dirty_ = true;
    dirtyTop_ = 0;
    dirtyBottom_ = kSize;
    ++generation_;
}

// Both faces are resized in place, so the returned font has the requested size only until the next
// call for the same face. Callers make sure regular_ is not null; without a bold face, bold
// requests share the regular one and its recorded size.
TTF_Font* GlyphAtlas::FontFor(int px, bool bold) {
    TTF_Font* f = bold && bold_ ? bold_ : regular_;
    int& current = f == bold_ ? boldSize_ : regularSize_;
    if (current != px) {
        TTF_SetFontSize(f, px);
        current = px;
    }
    return f;
}

FontMetrics GlyphAtlas::Metrics(int pixelSize, bool bold) {
    const int px = ClampSize(pixelSize);
    // Uses the clamped size, so requests for 1 and 4 pixels share one entry.
    const uint32_t key = static_cast<uint32_t>(px) << 1 | (bold ? 1u : 0u);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    FontMetrics m;
    if (regular_) {
        TTF_Font* f = FontFor(px, bold);
        m.ascent = TTF_FontAscent(f);
        m.height = TTF_FontHeight(f);
        m.lineSkip = TTF_FontLineSkip(f);
    }
    metrics_.emplace(key, m);
    return m;
}

int GlyphAtlas::Kerning(uint32_t left, uint32_t right, int pixelSize, bool bold) {
    if (!regular_) return 0;
    return TTF_GetFontKerningSizeGlyphs32(FontFor(ClampSize(pixelSize), bold), left, right);
}

// Shelf packing: glyphs go left to right, and a full row starts a new shelf below the tallest
// glyph of the last one. After Clear, a 10x12 glyph lands at (2, 0), moves shelfX_ to 13 and makes
// the shelf 13 high. Returns false when the glyph does not fit in the remaining height or exceeds
// the atlas.
bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
    if (w + kPadding > kSize || h + kPadding > kSize) return false;
    if (shelfX_ + w + kPadding > kSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

// The reference points into glyphs_ or to a shared empty glyph, and is valid until the next Clear
// or Release; a later Get can trigger that Clear, so copy what must last.
const Glyph& GlyphAtlas::Get(uint32_t codePoint, int pixelSize, bool bold) {
    static const Glyph kNone;
    if (!regular_) return kNone;
    const int px = ClampSize(pixelSize);
    const uint64_t key = GlyphKey(codePoint, px, bold);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    TTF_Font* font = FontFor(px, bold);
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    // The loops below read 32-bit pixels with alpha in the top byte, so other formats are
    // converted first.
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    if (s) {
        SDL_LockSurface(s);
        // Crop to the ink: the surface is a whole line cell with the pen at min(0, minx).
        int left = s->w, right = -1, top = s->h, bottom = -1;
        // The box starts inverted (left at the width, right at -1), so right >= left holds only if
        // some pixel has ink.
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                if ((row[x] >> 24) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        int ax = 0, ay = 0;
        if (right >= left && Pack(right - left + 1, bottom - top + 1, ax, ay)) {
            g.width = right - left + 1;
            g.height = bottom - top + 1;
            // Turns the crop position into an offset from the pen. With minx = -2 and ink in
            // column 0 it is -2; with minx = 3 and ink in column 3 it is 0 + 3 = 3.
            g.offsetX = std::min(minx, 0) + left;
            g.offsetY = top;
            for (int y = 0; y < g.height; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                    (top + y) * s->pitch);
                uint8_t* dst = pixels_ + (static_cast<size_t>(ay + y) * kSize + ax) * 4;
                for (int x = 0; x < g.width; ++x) {
                    // Colour is constant white and coverage sits in alpha alone, so filtering at
                    // an edge does not darken the colour.
                    dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
                    dst[x * 4 + 3] = static_cast<uint8_t>(row[left + x] >> 24);
                }
            }
            g.u0 = static_cast<float>(ax) / kSize;
            g.v0 = static_cast<float>(ay) / kSize;
            g.u1 = static_cast<float>(ax + g.width) / kSize;
            g.v1 = static_cast<float>(ay + g.height) / kSize;
            dirty_ = true;
            // The bottom row is exclusive: a 12-row glyph at y = 13 marks rows 13 to 25.
            dirtyTop_ = std::min(dirtyTop_, ay);
            dirtyBottom_ = std::max(dirtyBottom_, ay + g.height);
        } else if (right >= left) {
            // Full: start again. Layouts see the new generation and ask again next frame.
            SDL_UnlockSurface(s);
            SDL_FreeSurface(s);
            log::Get("render")->info("text: glyph atlas full, cleared");
            Clear();
            return kNone;
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    // Glyphs without ink, such as a space, are stored too, with just their advance, so they are
    // not rendered again.
    return glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::Upload() {
    // Cheap to call each frame, as it returns at once when nothing changed.
    if (!dirty_ || !texture_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const int top = std::clamp(dirtyTop_, 0, kSize);
    const int bottom = std::clamp(dirtyBottom_, top, kSize);
    // Sends full-width rows, so the source rows lie next to each other in pixels_ and no row
    // length has to be set.
    if (bottom > top)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, kSize, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels_ + static_cast<size_t>(top) * kSize * 4);
    dirty_ = false;
    // An inverted range means empty; the next glyph's min and max then set both ends.
    dirtyTop_ = kSize;
    dirtyBottom_ = 0;
}

}  // namespace af::sdl
