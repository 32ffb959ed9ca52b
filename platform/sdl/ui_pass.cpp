#include "platform/sdl/ui_pass.h"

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

void Align(TextAnchor a, TextBox& box) {
    const int i = static_cast<int>(a);
    box.hAlign = static_cast<HAlign>(i % 3);
    box.vAlign = static_cast<VAlign>(i / 3);
}

// A held button darkens its face.
bool PressedFace(const Graphic& g) {
    for (const auto& c : g.sceneObject().components())
        if (const auto* s = dynamic_cast<const Selectable*>(c.get()))
            if (s->pressed() && s->IsInteractable() && s->targetGraphic() == &g) return true;
    return false;
}

}  // namespace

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
        if (frame - it->second.lastFrame > 300)
            it = texts_.erase(it);
        else
            ++it;
    }
}

void UiPass::DrawImage(Image& image, const UIDrawItem& item, QuadBatch& batch, TextureCache& textures) {
    Color color = item.color;
    if (color.a <= 0) return;
    if (PressedFace(image))
        color = {color.r * kPressedTint, color.g * kPressedTint, color.b * kPressedTint, color.a};
    const GLuint tex = textures.Get(image.spriteName()).id;
    // The picture may cover less than the rectangle (preserveAspect): its part in unit coordinates.
    const Rect r = image.rectTransform().rect();
    const Rect d = image.DrawRect();
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
    if (r.width > 0 && r.height > 0) {
        s0 = (d.x - r.x) / r.width;
        t0 = (d.y - r.y) / r.height;
        s1 = s0 + d.width / r.width;
        t1 = t0 + d.height / r.height;
    }
    const Vector3 o = item.corners[0];
    const Vector3 ex = item.corners[3] - item.corners[0];
    const Vector3 ey = item.corners[1] - item.corners[0];
    FillTriangles(KindOf(image), image.fillOrigin, image.fillClockwise, image.fillAmount(), fill_);
    for (size_t i = 0; i + 2 < fill_.size(); i += 3) {
        QuadVertex v[3];
        for (int k = 0; k < 3; ++k) {
            const Vector2 uv = fill_[i + k];
            const float s = s0 + (s1 - s0) * uv.x, t = t0 + (t1 - t0) * uv.y;
            const Vector3 p = o + ex * s + ey * t;
            v[k] = QuadBatch::Vertex(p.x, p.y, uv.x, uv.y, color);
        }
        batch.Triangle(v[0], v[1], v[2], tex);
    }
}

void UiPass::DrawText(Text& text, const UIDrawItem& item, QuadBatch& batch, GlyphAtlas& atlas,
                      int64_t frame) {
    if (!atlas.valid() || text.text().empty()) return;
    Canvas* canvas = text.canvas();
    if (!canvas) return;
    const float ppu = canvas->rootCanvas()->scaleFactor();
    const Rect r = text.rectTransform().rect();
    const Vector2 box{r.width * ppu, r.height * ppu};
    if (box.x <= 0 || box.y <= 0) return;
    const float groupAlpha = EffectiveGroupState(text.sceneObject()).alpha;
    if (groupAlpha <= 0) return;

    CachedText& c = texts_[&text];
    const bool same = c.instance == text.instanceId() && c.text == text.text() &&
                      c.fontSize == text.fontSize && c.fontStyle == static_cast<int>(text.fontStyle) &&
                      c.alignment == static_cast<int>(text.alignment) && c.richText == text.richText &&
                      c.color == text.color && c.box == box && c.pixelsPerUnit == ppu &&
                      c.atlasGeneration == atlas.generation() && c.groupAlpha > 0;
    if (!same) {
        ++rebuilt_;
        const std::vector<TextRun> runs = text.Runs();
        runViews_.clear();
        for (const TextRun& run : runs)
            runViews_.push_back({run.text, run.style.color, run.style.size, run.style.bold});
        TextBox tb;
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
    atlas.Upload();
    // Box pixels to the screen through the element's corners (moves, scale and rotation tweens).
    const Vector3 o = item.corners[0];
    const Vector3 ex = (item.corners[3] - item.corners[0]) / box.x;
    const Vector3 ey = (item.corners[1] - item.corners[0]) / box.y;
    const float fade = groupAlpha / c.groupAlpha;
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
