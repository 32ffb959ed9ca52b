/*
 * Builds styled widgets by creating plain ones through the UI factory, then giving them sprites,
 * sizes and colours. Pictures are looked up by path while a widget is built, so RegisterKit has to
 * run first; a failed lookup still yields the widget, without its picture. Larger builders compose
 * the smaller ones: panels, buttons, bubbles and money plates start from SlicedImage, and buttons
 * and money add MakeIcon, MakeLabel and ShadowText. Children are created back to front, so the
 * creation order is also the drawing order.
 */
#include "framework/ui/kit/ui_kit.h"

#include <algorithm>

#include "framework/sound/sound_controller.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/scene_object.h"
#include "platform/haptics/haptics.h"
#include "platform/log/log.h"

namespace af::kit {
namespace {

// How far the shadow reaches past the panel and how far it drops (canvas units).
constexpr float kShadowSpread = 22;
constexpr float kShadowDrop = 14;
// How deep a bubble's tail overlaps the body, covering the body's outline where they join.
constexpr float kTailOverlap = 16;

// Stretch ties the image to its parent's edges, so a size delta set later is added to the parent's
// size instead of replacing it. MakePanel relies on this for the shadow.
Image& SlicedImage(World& world, std::string name, Transform& parent, std::string_view path, Color color) {
    Image& img = UI::CreateImage(world, std::move(name), parent, {}, {}, color);
    SetSprite(img, path);
    img.type = Image::Type::Sliced;
    img.rectTransform().Stretch();
    return img;
}

// Characters a player sees (UTF-8 continuation bytes not counted).
int CodePoints(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 and they are
    // skipped: a two-byte letter counts once.
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void PlayClick(ClickSound sound) {
    if (sound == ClickSound::General) {
        ButtonFeedback();
        return;
    }
    if (sound == ClickSound::Back) {
        if (SoundController* s = SoundController::Find()) s->PlayButtonAudio(s->back_button);
        haptics::Haptic(haptics::HapticTypes::MediumImpact);
    }
}

}  // namespace

Color RarityColor(AntArtLevel level) {
    switch (level) {
        case AntArtLevel::Rare:
            return colors::kRare;
        case AntArtLevel::Legendary:
            return colors::kLegendary;
        case AntArtLevel::Common:
            break;
    }
    // Common and any value outside the enumeration end up here.
    return colors::kCommon;
}

void RegisterKit(World& world) {
    RegisterKitSprites(world.System<AssetRegistry>());
}

bool SetSprite(Image& image, std::string_view path, bool nativeSize) {
    auto sprite = image.world().System<AssetRegistry>().Load<Sprite>(path);
    if (!sprite) return false;
    image.SetSprite(std::move(sprite));
    if (nativeSize) image.SetNativeSize();
    return true;
}

PanelParts MakePanel(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                     Color color) {
    PanelParts p;
    p.root = &UI::CreateRect(world, std::move(name), parent, position, size);
    p.shadow = &SlicedImage(world, "Shadow", p.root->transform(), sprites::kPanelShadow, Color::white());
    // Twice the spread, because it is shared by two opposite sides: a 900 x 700 panel gets a 944 x
    // 744 shadow. After the drop of 14 it shows 8 units above the panel and 36 below.
    p.shadow->rectTransform().SetSizeDelta({2 * kShadowSpread, 2 * kShadowSpread});
    p.shadow->rectTransform().SetAnchoredPosition({0, -kShadowDrop});
    p.shadow->raycastTarget = false;
    // The background takes the pointer, so presses on the panel do not reach the 3D world behind it.
    p.background = &SlicedImage(world, "Background", p.root->transform(), sprites::kPanel, color);
    return p;
}

ButtonParts MakeButton(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                       const ButtonStyle& style) {
    ButtonParts b;
    RectTransform& root = UI::CreateRect(world, std::move(name), parent, position, size);
    b.button = &root.sceneObject().AddComponent<Button>();
    b.face = &SlicedImage(world, "Face", root.transform(),
                          style.round ? sprites::kRoundButton : sprites::kButton, style.color);
    if (style.round) {
        // Replaces the sliced type set by SlicedImage: a disc has to scale as a whole, and keeping
        // the aspect leaves it round even in a box that isn't square.
        b.face->type = Image::Type::Simple;
        b.face->preserveAspect = true;
    }
    b.button->target = Ref<Graphic>(b.face);
    b.feedback = &root.sceneObject().AddComponent<PressFeedback>();
    // PressFeedback does nothing visible until it has a face, and it scales the icon and label too
    // because they are children of that face.
    b.feedback->face = Ref<Transform>(&b.face->transform());

    // The face's lip takes the lower part: content sits on the raised top.
    const float lip = style.round ? size.y * 0.05f : std::min(16.0f, size.y * 0.1f);
    const bool hasIcon = !style.icon.empty(), hasLabel = !style.label.empty();
    const float contentH = size.y - lip;
    // The icon is a square bounded by both dimensions, smaller when a label shares the face. A 380
    // x 140 labelled button has a lip of 14, so the side is min(126 * 0.62, 304), about 78.
    const float side = std::min(contentH * (hasLabel ? 0.62f : 0.7f), size.x * 0.8f);
    if (hasIcon && !hasLabel)
        b.icon = &MakeIcon(world, "Icon", b.face->transform(), {0, lip * 0.5f}, style.icon, side);
    if (hasLabel) {
        b.label =
            &MakeLabel(world, "Text", b.face->transform(), style.label, style.fontSize, style.labelColor);
        ShadowText(*b.label, 0.3f);
        RectTransform& lt = b.label->rectTransform();
        float left = 16;  // the label's left edge, from the face's left edge
        if (hasIcon) {
            // Icon and label centred together; the label's width is estimated from its length (bold
            // caps run about 0.62 em), and its box runs on to the right edge so a longer text never wraps.
            const float gap = side * 0.18f;
            // For "Accept" at size 60 on that 380-wide button the text is about 223 wide and the
            // group about 315. The group then starts at 32 and the label's left edge lands near
            // 124. A group too wide to centre starts at 12 instead.
            const float textW = static_cast<float>(CodePoints(style.label)) * style.fontSize * 0.62f;
            const float group = side + gap + textW;
            const float start = std::max(12.0f, (size.x - group) * 0.5f);
            b.icon = &MakeIcon(world, "Icon", b.face->transform(),
                               {start + side * 0.5f - size.x * 0.5f, lip * 0.5f}, style.icon, side);
            left = start + side + gap;
            b.label->alignment = TextAnchor::MiddleLeft;
        }
        // Stretched over the face minus the icon on the left and the lip below.
        lt.SetSizeDelta({-(left + 16), -lip});
        // The box spans from left to 16 short of the right edge, so its centre moves by half the
        // difference of the two margins. Without an icon both are 16 and the shift is 0. The lift
        // by half the lip centres the text on the raised top.
        lt.SetAnchoredPosition({(left - 16) * 0.5f, lip * 0.5f});
    }
    if (style.sound != ClickSound::None) {
        // Copied by value because the listener outlives this call, while style may refer to a
        // temporary.
        const ClickSound sound = style.sound;
        b.button->onClick.AddListener([sound] { PlayClick(sound); });
    }
    return b;
}

BubbleParts MakeBubble(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                       TailSide side, float tailAt) {
    BubbleParts p;
    p.root = &UI::CreateRect(world, std::move(name), parent, position, size);
    p.body = &SlicedImage(world, "Body", p.root->transform(), sprites::kBubble, Color::white());
    // The tail's picture points down; its top edge joins the body.
    p.tail = &UI::CreateImage(world, "Tail", p.root->transform());
    SetSprite(*p.tail, sprites::kBubbleTail, true);
    p.tail->raycastTarget = false;
    RectTransform& t = p.tail->rectTransform();
    // With the pivot on the middle of the top edge, the tail is both placed and turned about the
    // edge that joins the body. Each case below anchors that point on its side and moves it
    // kTailOverlap inwards.
    t.SetPivot({0.5f, 1});
    const float at = std::clamp(tailAt, 0.0f, 1.0f);
    switch (side) {
        case TailSide::Bottom:
            t.SetAnchors({at, 0}, {at, 0});
            t.SetAnchoredPosition({0, kTailOverlap});
            break;
        case TailSide::Top:
            t.SetAnchors({at, 1}, {at, 1});
            t.SetAnchoredPosition({0, -kTailOverlap});
            p.tail->transform().SetLocalEulerAngles({0, 0, 180});
            break;
        case TailSide::Left:
            t.SetAnchors({0, at}, {0, at});
            t.SetAnchoredPosition({kTailOverlap, 0});
            // A clockwise quarter turn swings the downward tip to the left; the right side uses
            // the opposite turn.
            p.tail->transform().SetLocalEulerAngles({0, 0, -90});
            break;
        case TailSide::Right:
            t.SetAnchors({1, at}, {1, at});
            t.SetAnchoredPosition({-kTailOverlap, 0});
            p.tail->transform().SetLocalEulerAngles({0, 0, 90});
            break;
    }
    return p;
}

BarParts MakeProgressBar(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                         Color fill) {
    BarParts b;
    b.slider = &UI::CreateSlider(world, std::move(name), parent, position, size);
    b.track = b.slider->GetComponent<Image>();
    b.track->color = colors::kTrack;
    SetSprite(*b.track, sprites::kBarTrack);
    b.track->type = Image::Type::Sliced;
    // The fill runs inside the track's rim.
    const float inset = std::clamp(size.y * 0.16f, 4.0f, 12.0f);
    if (RectTransform* area = b.slider->fillRect ? b.slider->fillRect->parentRect() : nullptr)
        area->SetSizeDelta({-2 * inset, -2 * inset});
    // Stays null when the slider has no fill rectangle or that object has no Image, so callers
    // should check fill before using it.
    b.fill = b.slider->fillRect ? b.slider->fillRect->sceneObject().GetComponent<Image>() : nullptr;
    if (b.fill) {
        b.fill->color = fill;
        SetSprite(*b.fill, sprites::kBarFill);
        b.fill->type = Image::Type::Sliced;
    }
    // Sets the starting value without calling the slider's change listeners.
    b.slider->SetValueWithoutNotify(0);
    return b;
}

Image& MakeDrawer(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                  Color color) {
    Image& d = UI::CreateImage(world, std::move(name), parent, position, size, color);
    SetSprite(d, sprites::kPanel);
    // A filled image is revealed by its fill amount, so opening the drawer uncovers the picture
    // without stretching it.
    d.type = Image::Type::Filled;
    d.fillMethod = Image::FillMethod::Vertical;
    d.fillOrigin = 1;  // from the top down
    d.SetFillAmount(0);
    return d;
}

Image& MakeBadge(World& world, std::string name, Transform& parent, Vector2 position, AntArtLevel level,
                 float scale) {
    Image& img = UI::CreateImage(world, std::move(name), parent, position);
    SetSprite(img, BadgePath(level), true);
    img.raycastTarget = false;
    img.transform().SetLocalScale({scale, scale, 1});
    return img;
}

Image& MakeIcon(World& world, std::string name, Transform& parent, Vector2 position, std::string_view path,
                float side) {
    Image& img = UI::CreateImage(world, std::move(name), parent, position);
    // The native size is requested just when no box is given. A missing picture is logged and the
    // image is still returned, so the reference stays valid.
    if (!SetSprite(img, path, side <= 0)) log::Get("ui")->warn("kit: no picture at '{}'", path);
    if (side > 0) {
        img.rectTransform().SetSizeDelta({side, side});
        img.preserveAspect = true;
    }
    img.raycastTarget = false;
    return img;
}

Text& MakeLabel(World& world, std::string name, Transform& parent, std::string text, int fontSize,
                Color color, bool bold, TextAnchor alignment) {
    Text& t = UI::CreateText(world, std::move(name), parent, std::move(text), fontSize, alignment);
    t.color = color;
    t.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    return t;
}

void ShadowText(Text& text, float alpha) {
    text.shadowColor = Color(0.12f, 0.07f, 0.04f, alpha);
    // The drop is 5% of the font size but at least 2: size 60 gives 3, size 30 gives 2. It is
    // computed once, so call this again after changing the font size.
    text.shadowOffset = {0, -std::max(2.0f, text.fontSize * 0.05f)};
}

MoneyParts MakeMoney(World& world, std::string name, Transform& parent, Vector2 position, Vector2 size,
                     std::string amount) {
    MoneyParts m;
    m.root = &UI::CreateRect(world, std::move(name), parent, position, size);
    Image& plate =
        SlicedImage(world, "Plate", m.root->transform(), sprites::kBarTrack, Color(0, 0, 0, 0.45f));
    plate.raycastTarget = false;
    // The coin is taller than the plate and hangs over its left end. On a 300 x 80 plate it is 92
    // wide, centred at -117.8, and so starts about 14 units outside.
    const float side = size.y * 1.15f;
    m.coin = &MakeIcon(world, "Coin", m.root->transform(), {-size.x * 0.5f + side * 0.35f, 0}, sprites::kCoin,
                       side);
    m.amount = &MakeLabel(world, "Text", m.root->transform(), std::move(amount),
                          static_cast<int>(size.y * 0.62f), Color::white(), true, TextAnchor::MiddleCenter);
    ShadowText(*m.amount);
    // Narrowing the label by the coin's width and shifting it right keeps the amount clear of the
    // coin: on that plate the text box runs from -67 to 141, while the coin ends at -72.
    m.amount->rectTransform().SetSizeDelta({-side, 0});
    m.amount->rectTransform().SetAnchoredPosition({side * 0.4f, 0});
    return m;
}

}  // namespace af::kit
