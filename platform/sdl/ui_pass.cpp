/*
 * Turns the UI system's draw list into textured triangles, in list order, so later items are
 * submitted after earlier ones. Images are built anew each frame, either as a nine-part grid that
 * keeps its borders or as a fill shape. Text is costlier, so its glyph quads are cached per label
 * in box pixels and laid out again only when something they depend on changes. Both kinds are
 * mapped to the screen through the item's corners, which lets elements move, scale and rotate
 * without touching a cached layout.
 */
#include "platform/sdl/ui_pass.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/sdl/image_fill.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace af::sdl {
namespace {

// The fill method counts only for images of type Filled; others show whole whatever it holds.
FillKind KindOf(const Image& image) {
    if (image.type != Image::Type::Filled) return FillKind::Whole;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            return FillKind::Horizontal;
        case Image::FillMethod::Vertical:
            return FillKind::Vertical;
        case Image::FillMethod::Radial90:
            return FillKind::Radial90;
        case Image::FillMethod::Radial180:
            return FillKind::Radial180;
        case Image::FillMethod::Radial360:
            return FillKind::Radial360;
    }
    return FillKind::Whole;
}

// Relies on anchors being numbered in rows of three, in the order of HAlign and VAlign: 5 gives 5
// % 3 = 2, Right, and 5 / 3 = 1, Middle.
void Align(TextAnchor a, TextBox& box) {
    const int i = static_cast<int>(a);
    box.hAlign = static_cast<HAlign>(i % 3);
    box.vAlign = static_cast<VAlign>(i / 3);
}

// A held button darkens its face (the graphic on the button, or the face it names below it).
// Walks the components in place (HandlerFor's lookup would allocate every frame).
bool PressedFace(Graphic& g) {
    // The nearest enabled Selectable on the graphic or its ancestors decides alone; disabled ones
    // are passed over. Only its target graphic darkens, so another image on the same button keeps
    // its colour.
    for (Transform* t = &g.transform(); t; t = t->parent())
        for (const auto& c : t->sceneObject().components())
            if (const auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->enabled())
                return s->pressed() && s->IsInteractable() && s->targetGraphic() == &g;
    return false;
}

// The part [lo, hi] of the unit square a horizontal or vertical fill shows; false for other fills
// (a sliced image with a radial fill is drawn unsliced).
bool FillSpan(const Image& image, Vector2& lo, Vector2& hi) {
    // Origin 1 fills from the far side: a horizontal fill of 0.3 shows 0.7 to 1, while other
    // origins show 0 to 0.3.
    lo = {0, 0};
    hi = {1, 1};
    if (image.type != Image::Type::Filled) return true;
    const float f = image.fillAmount();
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        if (image.fillOrigin == 1)
            lo.x = 1 - f;
        else
            hi.x = f;
        return true;
    }
    if (image.fillMethod == Image::FillMethod::Vertical) {
        if (image.fillOrigin == 1)
            lo.y = 1 - f;
        else
            hi.y = f;
        return true;
    }
    return false;
}

}  // namespace

// drawn_ counts the images and texts handed on, including those that turn out invisible; rebuilt_
// counts text layouts made this frame. Graphics of other kinds are ignored.
void UiPass::Draw(World& world, QuadBatch& batch, GlyphAtlas& atlas, TextureCache& textures, int64_t frame) {
    drawn_ = 0;
    rebuilt_ = 0;
    UISystem* ui = world.FindSystem<UISystem>();
    if (!ui) return;
    for (const UIDrawItem& item : ui->DrawList()) {
        if (!item.graphic) continue;
        if (auto* image = dynamic_cast<Image*>(item.graphic)) {
            DrawImage(*image, item, batch, textures);
            ++drawn_;
        } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            DrawText(*text, item, batch, atlas, frame);
            ++drawn_;
        }
    }
    // Labels that were not drawn for a while give their layouts back.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // lastFrame is refreshed only when a label gets past the early exits in DrawText, so
        // empty, hidden and destroyed labels all age out here.
        if (frame - it->second.lastFrame > 300)
            it = texts_.erase(it);
        else
            ++it;
    }
}

// Tries the sliced form first and otherwise draws the fill shape inside the picture's part of the
// rectangle.
void UiPass::DrawImage(Image& image, const UIDrawItem& item, QuadBatch& batch, TextureCache& textures) {
    Color color = item.color;
    if (color.a <= 0) return;
    // Only the colour is darkened; alpha stays, so a pressed face does not turn more transparent.
    if (PressedFace(image))
        color = {color.r * kPressedTint, color.g * kPressedTint, color.b * kPressedTint, color.a};
    const GLuint tex = textures.Get(image.spriteName()).id;
    // True also covers a sliced image with nothing to show, which must not fall through to the
    // plain drawing.
    if (DrawSliced(image, item, color, batch, tex)) return;
    // The picture may cover less than the rectangle (preserveAspect): its part in unit coordinates.
    const Rect r = image.rectTransform().rect();
    const Rect d = image.DrawRect();
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    if (r.width > 0 && r.height > 0) {
        // For a rectangle 100 wide with a picture 50 wide in its middle, s0 is 0.25 and s1 is
        // 0.75.
        s0 = (d.x - r.x) / r.width;
        t0 = (d.y - r.y) / r.height;
        s1 = s0 + d.width / r.width;
        t1 = t0 + d.height / r.height;
    }
    // Corner 0 is the origin, corner 3 lies along x and corner 1 along y. Points are built from
    // these two edges, so rotation and scale carry over.
    const Vector3 o = item.corners[0];
    const Vector3 ex = item.corners[3] - item.corners[0];
    const Vector3 ey = item.corners[1] - item.corners[0];
    // fill_ receives unit-square points, three per triangle, and is reused from image to image.
    FillTriangles(KindOf(image), image.fillOrigin, image.fillClockwise, image.fillAmount(), fill_);
    for (size_t i = 0; i + 2 < fill_.size(); i += 3) {
        QuadVertex v[3];
        for (int k = 0; k < 3; ++k) {
            const Vector2 uv = fill_[i + k];
            // The same point gives both position and texture coordinate, so a partial fill
            // uncovers the picture instead of squeezing it.
            const float s = s0 + (s1 - s0) * uv.x, t = t0 + (t1 - t0) * uv.y;
            const Vector3 p = o + ex * s + ey * t;
            v[k] = QuadBatch::Vertex(p.x, p.y, uv.x, uv.y, color);
        }
        batch.Triangle(v[0], v[1], v[2], tex);
    }
}

// Returns false when the image is not to be sliced and the caller must draw it, true when it is
// dealt with, even if nothing was visible.
bool UiPass::DrawSliced(Image& image, const UIDrawItem& item, Color color, QuadBatch& batch, GLuint tex) {
    const Sprite* sprite = image.sprite().get();
    if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0) return false;
    const Vector4 b = sprite->border;
    // One positive border is enough to slice; sides without one give empty rows or columns that
    // are skipped below.
    if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) return false;
    // Sliced images and sliceable sprites in a straight fill keep their corners.
    const bool sliced =
        image.type == Image::Type::Sliced ||
        (image.type == Image::Type::Filled && (image.fillMethod == Image::FillMethod::Horizontal ||
                                               image.fillMethod == Image::FillMethod::Vertical));
    if (!sliced) return false;
    Vector2 lo, hi;
    if (!FillSpan(image, lo, hi)) return false;
    if (hi.x <= lo.x || hi.y <= lo.y) return true;  // filled to nothing
    const Rect r = image.rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return true;
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 1;
    // Border sizes as fractions of the rectangle; borders wider than the rectangle shrink together.
    float l = b.x / ppu / r.width, rt = b.z / ppu / r.width;
    float bo = b.y / ppu / r.height, tp = b.w / ppu / r.height;
    if (l + rt > 1) {
        // Fractions 0.8 and 0.4 are scaled by 1 / 1.2 to about 0.67 and 0.33, keeping their ratio
        // and leaving the middle no room.
        const float k = 1 / (l + rt);
        l *= k;
        rt *= k;
    }
    if (bo + tp > 1) {
        const float k = 1 / (bo + tp);
        bo *= k;
        tp *= k;
    }
    const float xs[4] = {0, l, 1 - rt, 1}, ys[4] = {0, bo, 1 - tp, 1};
    // Texture cuts come from the sprite's size alone, so a resized rectangle stretches the middle
    // while the borders keep their size. A border of 16 on a sprite 64 wide cuts at 0.25, or at
    // 0.75 on the right.
    const float us[4] = {0, b.x / sprite->size.x, 1 - b.z / sprite->size.x, 1};
    const float vs[4] = {0, b.y / sprite->size.y, 1 - b.w / sprite->size.y, 1};
    const Vector3 o = item.corners[0];
    const Vector3 ex = item.corners[3] - item.corners[0];
    const Vector3 ey = item.corners[1] - item.corners[0];
    auto at = [&](float s, float t, float u, float v) {
        const Vector3 p = o + ex * s + ey * t;
        return QuadBatch::Vertex(p.x, p.y, u, v, color);
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
            // Besides skipping empty cells, this keeps the divisions in u and v below from
            // dividing by zero.
            if (x1 <= x0 || y1 <= y0) continue;
            // Cut the cell to the filled span, carrying its texture coordinates along.
            const float cx0 = std::max(x0, lo.x), cx1 = std::min(x1, hi.x);
            const float cy0 = std::max(y0, lo.y), cy1 = std::min(y1, hi.y);
            if (cx1 <= cx0 || cy1 <= cy0) continue;
            // Interpolates within the uncut cell, so a cut does not squeeze the texture: for a
            // cell from 0.08 to 0.92 with u from 0.25 to 0.75, a cut at 0.5 gives u = 0.5.
            auto u = [&](float x) { return us[i] + (us[i + 1] - us[i]) * (x - x0) / (x1 - x0); };
            auto v = [&](float y) { return vs[j] + (vs[j + 1] - vs[j]) * (y - y0) / (y1 - y0); };
            const QuadVertex a = at(cx0, cy0, u(cx0), v(cy0)), bb = at(cx1, cy0, u(cx1), v(cy0));
            const QuadVertex c = at(cx1, cy1, u(cx1), v(cy1)), d = at(cx0, cy1, u(cx0), v(cy1));
            batch.Triangle(a, bb, c, tex);
            batch.Triangle(a, c, d, tex);
        }
    return true;
}

// Finds or rebuilds the label's cached quads, then draws the shadow and the faces from them.
void UiPass::DrawText(Text& text, const UIDrawItem& item, QuadBatch& batch, GlyphAtlas& atlas,
                      int64_t frame) {
    if (!atlas.valid() || text.text().empty()) return;
    Canvas* canvas = text.canvas();
    if (!canvas) return;
    // Layout runs in pixels at the root canvas's scale, so glyphs are requested at the size they
    // are shown before any tween.
    const float ppu = canvas->rootCanvas()->scaleFactor();
    const Rect r = text.rectTransform().rect();
    const Vector2 box{r.width * ppu, r.height * ppu};
    if (box.x <= 0 || box.y <= 0) return;
    const float groupAlpha = EffectiveGroupState(text.sceneObject()).alpha;
    // Leaving before the cache lookup means a layout is never stored with a group alpha of 0,
    // which the fade below divides by.
    if (groupAlpha <= 0) return;

    CachedText& c = texts_[&text];
    // Lists what the cached quads depend on; a new property that affects layout must be compared
    // here and stored below. The instance id catches a different label at a reused address, and
    // the atlas generation catches outdated texture coordinates. Position and shadow are missing
    // on purpose, as they are applied at draw time.
    const bool same = c.instance == text.instanceId() && c.text == text.text() &&
                      c.fontSize == text.fontSize && c.fontStyle == static_cast<int>(text.fontStyle) &&
                      c.alignment == static_cast<int>(text.alignment) && c.richText == text.richText &&
                      c.color == text.color && c.box == box && c.pixelsPerUnit == ppu &&
                      c.atlasGeneration == atlas.generation() && c.groupAlpha > 0;
    if (!same) {
        ++rebuilt_;
        const std::vector<TextRun> runs = text.Runs();
        // The views borrow their text, so `runs` has to stay alive until Build returns.
        runViews_.clear();
        for (const TextRun& run : runs)
            runViews_.push_back({run.text, run.style.color, run.style.size, run.style.bold});
        TextBox tb;
        // The box sits at the origin, which keeps the quads independent of where the element is on
        // screen.
        tb.rect = {0, 0, box.x, box.y};
        tb.pixelsPerUnit = ppu;
        Align(text.alignment, tb);
        layout_.Build(atlas, runViews_.data(), static_cast<int>(runViews_.size()), tb, c.quads);
        c.instance = text.instanceId();
        c.text = text.text();
        c.fontSize = text.fontSize;
        c.fontStyle = static_cast<int>(text.fontStyle);
        c.alignment = static_cast<int>(text.alignment);
        c.richText = text.richText;
        c.color = text.color;
        c.box = box;
        c.pixelsPerUnit = ppu;
        c.atlasGeneration = atlas.generation();
        c.groupAlpha = groupAlpha;
    }
    c.lastFrame = frame;
    // Comes after any rebuild, which may have asked the atlas for new glyphs, and before the
    // triangles that use its texture.
    atlas.Upload();
    // Box pixels to the screen through the element's corners (moves, scale and rotation tweens).
    const Vector3 o = item.corners[0];
    // Screen movement per box pixel: a box 200 pixels wide across a 400-pixel edge gives steps of
    // 2. The size check above rules out a zero divisor.
    const Vector3 ex = (item.corners[3] - item.corners[0]) / box.x;
    const Vector3 ey = (item.corners[1] - item.corners[0]) / box.y;
    // Rescales the alpha the quads were laid out under: made at 0.5 and drawn at 0.25, the factor
    // is 0.5. A fading group thus needs no new layout.
    const float fade = groupAlpha / c.groupAlpha;
    // All shadows go in before any face, so a glyph's shadow cannot cover its neighbour. The
    // offset passes through ex and ey and so turns and scales with the element.
    if (text.shadowColor.a > 0) {
        const Vector2 d = text.shadowOffset * ppu;  // box pixels
        for (const GlyphQuad& q : c.quads) {
            Color col = text.shadowColor;
            // Multiplying by the glyph's own alpha fades the shadow together with translucent
            // text.
            col.a *= q.color.a * fade;
            const Vector3 p00 = o + ex * (q.x0 + d.x) + ey * (q.y0 + d.y);
            const Vector3 p10 = o + ex * (q.x1 + d.x) + ey * (q.y0 + d.y);
            const Vector3 p11 = o + ex * (q.x1 + d.x) + ey * (q.y1 + d.y);
            const Vector3 p01 = o + ex * (q.x0 + d.x) + ey * (q.y1 + d.y);
            const QuadVertex a = QuadBatch::Vertex(p00.x, p00.y, q.u0, q.v0, col);
            const QuadVertex b = QuadBatch::Vertex(p10.x, p10.y, q.u1, q.v0, col);
            const QuadVertex cc = QuadBatch::Vertex(p11.x, p11.y, q.u1, q.v1, col);
            const QuadVertex dd = QuadBatch::Vertex(p01.x, p01.y, q.u0, q.v1, col);
            batch.Triangle(a, b, cc, atlas.texture());
            batch.Triangle(a, cc, dd, atlas.texture());
        }
    }
    // Each quad becomes two triangles sharing the diagonal from bottom left to top right.
    for (const GlyphQuad& q : c.quads) {
        Color col = q.color;
        col.a *= fade;
        const Vector3 p00 = o + ex * q.x0 + ey * q.y0, p10 = o + ex * q.x1 + ey * q.y0;
        const Vector3 p11 = o + ex * q.x1 + ey * q.y1, p01 = o + ex * q.x0 + ey * q.y1;
        const QuadVertex a = QuadBatch::Vertex(p00.x, p00.y, q.u0, q.v0, col);
        const QuadVertex b = QuadBatch::Vertex(p10.x, p10.y, q.u1, q.v0, col);
        const QuadVertex cc = QuadBatch::Vertex(p11.x, p11.y, q.u1, q.v1, col);
        const QuadVertex d = QuadBatch::Vertex(p01.x, p01.y, q.u0, q.v1, col);
        batch.Triangle(a, b, cc, atlas.texture());
        batch.Triangle(a, cc, d, atlas.texture());
    }
}

}  // namespace af::sdl
