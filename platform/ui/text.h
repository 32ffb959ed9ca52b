#pragma once
// A text label. Its text may hold rich-text tags (platform/ui/rich_text.h) when richText is on; Runs()
// gives the renderer the styled pieces, with the label's own colour, size and style as the base.
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace af {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text final : public Graphic {
public:
    Text() { color = Color::black(); }

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    int fontSize = 14;
    std::string font;  // font asset name; "" = the default font
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    // A drop shadow under the glyphs, so numbers read over any background (alpha 0: none). The offset
    // is in canvas units; the shadow takes each glyph's own alpha times shadowColor's.
    Color shadowColor = Color::clear();
    Vector2 shadowOffset{3, -5};

    std::vector<TextRun> Runs() const;
    // The text as a player reads it (tags removed when richText is on).
    std::string PlainText() const;

private:
    std::string text_;
};

}  // namespace af
