/*
 * Builds interface objects in layers: CreateRect makes an object with a placed rect, CreateImage
 * adds an image to it, and CreateButton and CreateSlider add their widget to the image's object.
 * Text labels start from CreateRect as well.
 */
#include "platform/ui/ui_factory.h"

#include "platform/core/scene_object.h"

namespace af::UI {

Canvas& CreateCanvas(World& world, std::string name, Transform* parent) {
    SceneObject& go = world.CreateObject(std::move(name), parent);
    RectOf(go);
    return go.AddComponent<Canvas>();
}

RectTransform& CreateRect(World& world, std::string name, Transform& parent, Vector2 anchoredPosition,
                          Vector2 size) {
    SceneObject& go = world.CreateObject(std::move(name), &parent);
    RectTransform& rt = RectOf(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchoredPosition);
    return rt;
}

Image& CreateImage(World& world, std::string name, Transform& parent, Vector2 anchoredPosition, Vector2 size,
                   Color color) {
    RectTransform& rt = CreateRect(world, std::move(name), parent, anchoredPosition, size);
    Image& img = rt.sceneObject().AddComponent<Image>();
    img.color = color;
    return img;
}

Button& CreateButton(World& world, std::string name, Transform& parent, Vector2 anchoredPosition,
                     Vector2 size) {
    Image& face = CreateImage(world, std::move(name), parent, anchoredPosition, size);
    // The button sits on the same object as its face, so HandlerFor finds it at the first step up
    // from a hit on the image.
    return face.sceneObject().AddComponent<Button>();
}

Text& CreateText(World& world, std::string name, Transform& parent, std::string text, int fontSize,
                 TextAnchor alignment) {
    RectTransform& rt = CreateRect(world, std::move(name), parent);
    rt.Stretch();
    Text& t = rt.sceneObject().AddComponent<Text>();
    t.SetText(std::move(text));
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.raycastTarget = false;
    return t;
}

Slider& CreateSlider(World& world, std::string name, Transform& parent, Vector2 anchoredPosition,
                     Vector2 size) {
    Image& back = CreateImage(world, std::move(name), parent, anchoredPosition, size, Color::gray());
    // The slider sets the fill's anchors as fractions of this area, so resizing the area insets
    // the bar without touching the slider.
    RectTransform& area = CreateRect(world, "Fill Area", back.transform());
    area.Stretch();
    Image& fill = CreateImage(world, "Fill", area.transform(), {}, {}, Color::white());
    fill.rectTransform().Stretch();
    fill.raycastTarget = false;
    Slider& s = back.sceneObject().AddComponent<Slider>();
    // OnDrag returns at once while this is false, so only code moves the bar.
    s.interactable = false;
    s.fillRect = Ref<RectTransform>(&fill.rectTransform());
    // An Awake that ran during AddComponent had no fillRect yet; this places the fill for the
    // starting value 0, an empty bar.
    s.UpdateVisuals();
    return s;
}

}  // namespace af::UI
