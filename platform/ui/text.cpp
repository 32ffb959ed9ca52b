/*
 * Turns a label's text and style fields into runs for drawing, or into plain text, going through
 * the rich-text parser only when richText is on.
 */
#include "platform/ui/text.h"

namespace af {

std::vector<TextRun> Text::Runs() const {
    TextStyle base;
    base.color = color;
    base.size = static_cast<float>(fontSize);
    base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    std::vector<TextRun> runs;
    if (!richText) {
        // An empty text gives no runs, just as the parser does for empty markup.
        if (!text_.empty()) runs.push_back({text_, base});
    } else {
        runs = ParseRichText(text_, base);
    }
    // Every run, tag colours included, fades with the canvas groups.
    const float groupAlpha = EffectiveGroupState(sceneObject()).alpha;
    for (auto& r : runs)
        r.style.color.a *= groupAlpha;
    return runs;
}

std::string Text::PlainText() const {
    return richText ? StripRichText(text_) : text_;
}

}  // namespace af
