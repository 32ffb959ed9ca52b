#pragma once
// The widget layer over the 3D view: every visible image and label of the world's interface system,
// in its draw order. Images are flat colours or sprites, cut by their fill; labels are rich-text runs
// laid out with the glyph atlas. Sliced images (and straight fills of sliceable sprites) keep their
// sprite's corners at their pixel size. A label's layout is kept between frames and rebuilt only when its
// text, size, style, colour, alignment, box or the atlas changed, so unchanged text costs no
// allocation. Widgets follow their transforms (a scale tween on a panel scales what it holds).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/glyph_atlas.h"
#include "platform/sdl/quad_batch.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/texture_cache.h"

namespace af {
class World;
class Image;
class Text;
struct UIDrawItem;
}  // namespace af

namespace af::sdl {

// The pressed look of a button's face: its colour darkened like a held key.
inline constexpr float kPressedTint = 0.78f;

class UiPass {
public:
    void Draw(World& world, QuadBatch& batch, GlyphAtlas& atlas, TextureCache& textures, int64_t frame);
    int drawnGraphics() const { return drawn_; }
    size_t cachedTexts() const { return texts_.size(); }
    // Layouts rebuilt in the last Draw (0 when every label was unchanged).
    int rebuiltTexts() const { return rebuilt_; }

private:
    struct CachedText {
        uint64_t instance = 0;
        std::string text;
        int fontSize = 0;
        int fontStyle = 0;
        int alignment = 0;
        bool richText = true;
        Color color;
        float groupAlpha = 1;
        Vector2 box;
        float pixelsPerUnit = 0;
        uint64_t atlasGeneration = 0;
        std::vector<GlyphQuad> quads;  // in the box's own pixels, origin bottom-left
        int64_t lastFrame = 0;
    };
    void DrawImage(Image& image, const UIDrawItem& item, QuadBatch& batch, TextureCache& textures);
    // A sprite with slice borders, drawn as nine cells (cut by a straight fill); false when the
    // image is not drawn that way.
    bool DrawSliced(Image& image, const UIDrawItem& item, Color color, QuadBatch& batch, GLuint tex);
    void DrawText(Text& text, const UIDrawItem& item, QuadBatch& batch, GlyphAtlas& atlas, int64_t frame);

    std::unordered_map<const Text*, CachedText> texts_;
    std::vector<Vector2> fill_;
    std::vector<TextRunView> runViews_;
    TextLayout layout_;
    int drawn_ = 0;
    int rebuilt_ = 0;
};

}  // namespace af::sdl
