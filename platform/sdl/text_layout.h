#pragma once
// Lays styled text runs out into glyph quads, in screen pixels.
//
// Runs carry their colour, size (canvas units; multiplied by the view's pixels per canvas unit) and
// weight; "\n" breaks a line; with wrapping on, lines break at spaces (or inside a word longer than
// the box). Lines stack downward from the box top by the largest line skip on the line; the block
// is aligned in the box horizontally and vertically. Output is plain quads the batch draws with the
// glyph atlas.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/sdl/glyph_atlas.h"

namespace af::sdl {

struct TextRunView {
    std::string_view text;
    Color color = Color::black();
    float size = 14;  // canvas units
    bool bold = false;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextBox {
    Rect rect;  // screen pixels, origin bottom-left
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;
    float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit
};

struct GlyphQuad {
    float x0, y0, x1, y1;  // screen pixels, y0 bottom
    float u0, v0, u1, v1;  // v0 at the bottom edge
    Color color;
};

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i);

class TextLayout {
public:
    // Replaces `out` with the quads of the runs in the box. The output keeps its capacity.
    void Build(GlyphAtlas& atlas, const TextRunView* runs, int runCount, const TextBox& box,
               std::vector<GlyphQuad>& out);
    // Size of the laid-out block in pixels (after Build).
    Vector2 blockSize() const { return block_; }

private:
    struct Item {
        uint32_t cp;
        int run;
        int px;
        float x;  // pen position on the line
        float advance;
        bool space;
    };
    struct Line {
        int first = 0, count = 0;
        float width = 0;
        int ascent = 0, skip = 0;
    };
    void FinishLine(GlyphAtlas& atlas, int first, int end, float width);

    std::vector<Item> items_;
    std::vector<Line> lines_;
    Vector2 block_;
    const TextRunView* runs_ = nullptr;
};

}  // namespace af::sdl
