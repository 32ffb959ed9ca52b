/*
 * Turns styled runs into glyph quads in three steps. Build decodes each run into items with a pen
 * position, cuts the items into lines at newlines and at the box width, then places the lines and
 * emits a quad per visible glyph. Quads come last because alignment needs each line's final width
 * and the block's total height. Item positions are relative to their own line, so a wrap has to
 * shift the items it carries over. The working vectors are members that each Build clears and
 * refills, so one layout serves one text at a time.
 */
#include "platform/sdl/text_layout.h"

#include <algorithm>
#include <cmath>

namespace af::sdl {

// Needs i < s.size(), since the first byte is read unchecked. The lead byte gives the length and
// the top bits, and each continuation byte adds six more: E2 82 AC gives 0x2, then 0x82, then
// 0x20AC.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t c = b(i);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        // A truncated or broken sequence: skip what was read and report a replacement.
        if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, so it is decoded afresh: E2 82 41
            // yields one U+FFFD and then 'A'. At least the lead byte is skipped, so a caller's
            // loop always advances.
            i += k;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// `end` is exclusive. Reads items_ and runs_, so Build must have set both. The tallest ascent and
// the largest skip are taken separately and may come from different items.
void TextLayout::FinishLine(GlyphAtlas& atlas, int first, int end, float width) {
    Line l;
    l.first = first;
    l.count = end - first;
    l.width = width;
    for (int k = first; k < end; ++k) {
        const FontMetrics m = atlas.Metrics(items_[k].px, runs_[items_[k].run].bold);
        l.ascent = std::max(l.ascent, m.ascent);
        l.skip = std::max(l.skip, m.lineSkip);
    }
    lines_.push_back(l);
}

void TextLayout::Build(GlyphAtlas& atlas, const TextRunView* runs, int runCount, const TextBox& box,
                       std::vector<GlyphQuad>& out) {
    out.clear();
    items_.clear();
    lines_.clear();
    runs_ = runs;
    block_ = {};
    // Leaves no quads and a zero block size, because both were reset above.
    if (!atlas.valid()) return;

    // 1. Code points with their pen advance (kerning against the previous glyph of the same face).
    float x = 0;
    int lineStart = 0;
    int lastSpace = -1;  // item index of the last space on the current line
    int emptyLinePx = 0;
    // 0 means no previous glyph; a newline resets it so that kerning does not reach across lines.
    uint32_t prev = 0;
    int prevPx = 0;
    bool prevBold = false;
    for (int r = 0; r < runCount; ++r) {
        const TextRunView& run = runs[r];
        // Rounded to whole pixels and at least 1: size 14 at 1.5 pixels per unit gives 21.
        const int px = std::max(1, static_cast<int>(std::lround(run.size * box.pixelsPerUnit)));
        emptyLinePx = px;
        for (size_t i = 0; i < run.text.size();) {
            const uint32_t cp = NextCodePoint(run.text, i);
            if (cp == '\r') continue;
            if (cp == '\n') {
                if (static_cast<int>(items_.size()) == lineStart) {
                    // An empty line still takes the height of its font.
                    items_.push_back({' ', r, px, 0, 0, true});
                }
                FinishLine(atlas, lineStart, static_cast<int>(items_.size()), x);
                lineStart = static_cast<int>(items_.size());
                lastSpace = -1;
                x = 0;
                prev = 0;
                continue;
            }
            const Glyph& g = atlas.Get(cp, px, run.bold);
            float adv = static_cast<float>(g.advance);
            // Kerning moves the pen before the item is stored, so it shifts this glyph and all
            // that follow on the line.
            if (prev && prevPx == px && prevBold == run.bold) x += atlas.Kerning(prev, cp, px, run.bold);
            const bool space = cp == ' ' || cp == '\t';
            items_.push_back({cp, r, px, x, adv, space});
            x += adv;
            prev = cp;
            prevPx = px;
            prevBold = run.bold;
            if (space) lastSpace = static_cast<int>(items_.size()) - 1;
            // 2. Wrap: break after the last space, or before this glyph if the word fills the line.
            if (box.wrap && x > box.rect.width && !space && static_cast<int>(items_.size()) - lineStart > 1) {
                // With 10-pixel glyphs and a width of 45, "ab cd" overflows at 'd': breakAt is 3,
                // the width drops from 30 to 20 without the space, and 'c' and 'd' move to 0 and
                // 10.
                int breakAt = lastSpace >= lineStart ? lastSpace + 1 : static_cast<int>(items_.size()) - 1;
                float lineWidth = items_[breakAt - 1].x + items_[breakAt - 1].advance;
                // Trailing spaces do not count towards the line's width.
                for (int k = breakAt - 1; k >= lineStart && items_[k].space; --k)
                    lineWidth = items_[k].x;
                FinishLine(atlas, lineStart, breakAt, lineWidth);
                const float shift = items_[breakAt].x;
                for (int k = breakAt; k < static_cast<int>(items_.size()); ++k)
                    items_[k].x -= shift;
                x -= shift;
                lineStart = breakAt;
                lastSpace = -1;
            }
        }
    }
    // Closes the last open line and guarantees at least one line. Text ending in a newline gets no
    // extra line, as lines_ is not empty by then.
    if (static_cast<int>(items_.size()) > lineStart || lines_.empty()) {
        if (static_cast<int>(items_.size()) == lineStart && runCount > 0)
            items_.push_back({' ', runCount - 1, emptyLinePx, 0, 0, true});
        float w = x;
        for (int k = static_cast<int>(items_.size()) - 1; k >= lineStart && items_[k].space; --k)
            w = items_[k].x;
        FinishLine(atlas, lineStart, static_cast<int>(items_.size()), w);
    }

    // 3. Place lines in the box.
    float total = 0;
    float widest = 0;
    for (size_t l = 0; l < lines_.size(); ++l) {
        // Spacing applies between lines but not after the last: two skips of 20 at spacing 1.5
        // make 50.
        total += l + 1 < lines_.size() ? lines_[l].skip * box.lineSpacing : lines_[l].skip;
        widest = std::max(widest, lines_[l].width);
    }
    block_ = {widest, total};
    const Rect& rc = box.rect;
    float top = rc.y + rc.height;
    // Text taller than the box makes the difference negative, so a middle-aligned block overflows
    // equally above and below.
    if (box.vAlign == VAlign::Middle) top -= (rc.height - total) * 0.5f;
    if (box.vAlign == VAlign::Bottom) top -= rc.height - total;
    top = std::round(top);
    for (const Line& line : lines_) {
        float left = rc.x;
        if (box.hAlign == HAlign::Center) left += (rc.width - line.width) * 0.5f;
        if (box.hAlign == HAlign::Right) left += rc.width - line.width;
        left = std::round(left);
        const float baseline = top - line.ascent;
        for (int k = line.first; k < line.first + line.count; ++k) {
            const Item& it = items_[k];
            if (it.space) continue;
            const TextRunView& run = runs[it.run];
            const Glyph& g = atlas.Get(it.cp, it.px, run.bold);
            if (g.width == 0) continue;
            const FontMetrics m = atlas.Metrics(it.px, run.bold);
            // Glyph tops are measured from the line top of its own size; align sizes on the baseline.
            const float gy1 = baseline + m.ascent - g.offsetY;
            const float gx0 = left + it.x + g.offsetX;
            // v1 goes with the bottom edge, as GlyphQuad expects v0 to hold the bottom coordinate.
            out.push_back({gx0, gy1 - g.height, gx0 + g.width, gy1, g.u0, g.v1, g.u1, g.v0, run.color});
        }
        top -= line.skip * box.lineSpacing;
    }
}

}  // namespace af::sdl
