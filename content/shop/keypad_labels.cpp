/*
 * Lays out the keypad's price board and key captions once, then keeps the captions aligned with
 * the 3D keys. BuildKeypadLabels creates one text per child of `keys` and records the pair in a
 * KeyCaptions component on the canvas. That component projects each key through the main camera in
 * every LateUpdate and moves its caption there.
 */
#include "content/shop/keypad_labels.h"

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_factory.h"

namespace af {
namespace {

// Keeps each caption over its key as the camera or the keypad moves.
class KeyCaptions : public Behaviour {
public:
    // Both references are tested before use, so a pair that has lost its key or caption is
    // skipped.
    struct Pair {
        Ref<Transform> key;
        Ref<Text> caption;
    };
    std::vector<Pair> pairs;

    void LateUpdate() override {
        Camera* cam = Camera::main();
        if (!cam) return;
        for (Pair& p : pairs) {
            if (!p.key || !p.caption) continue;
            const Vector3 s = cam->WorldToScreenPoint(p.key->position());
            p.caption->transform().SetPosition({s.x, s.y, 0});
            // A key behind the camera still projects to a screen point, so depth decides
            // visibility. Hiding the caption does not stop this loop, which runs on the canvas
            // object and can show it again.
            p.caption->sceneObject().SetActive(s.z > 0);
        }
    }
};

Text& Label(World& world, const std::string& name, Transform& parent, Vector2 at, Vector2 size, int fontSize,
            const std::string& text, Color color) {
    Text& t = UI::CreateText(world, name, parent, text, fontSize);
    t.rectTransform().SetAnchoredPosition(at);
    t.rectTransform().SetSizeDelta(size);
    t.color = color;
    t.fontStyle = FontStyle::Bold;
    return t;
}

}  // namespace

void BuildKeypadLabels(World& world, SceneObject& keypadRoot, Transform& keys) {
    Canvas& canvas = UI::CreateCanvas(world, "ShowPrice", &keypadRoot.transform());
    canvas.sortingOrder = 5;
    // The price board at the top of the screen while the keypad is out.
    Image& board = UI::CreateImage(world, "Board", canvas.transform(), {0, 700}, {900, 330},
                                   Color{0.15f, 0.2f, 0.25f, 0.85f});
    board.raycastTarget = false;
    // Captions are placed relative to the board's centre at y 700, the values below relative to
    // the canvas: "Offer" lands at 810, right above its value at 740.
    Label(world, "NpcCaption", board.transform(), {-220, 110}, {400, 70}, 40, "Offer", Color::white());
    Label(world, "EstCaption", board.transform(), {220, 110}, {400, 70}, 40, "Estimate", Color::white());
    Label(world, "InputCaption", board.transform(), {-300, -80}, {260, 70}, 40, "You ask", Color::white());
    // Found by the price entry under the keypad: "ShowPrice/Npc", "ShowPrice/Est", "ShowPrice/Input".
    Label(world, "Npc", canvas.transform(), {-220, 740}, {400, 90}, 64, "", Color::FromRGB24(0xFFC107));
    Label(world, "Est", canvas.transform(), {220, 740}, {400, 90}, 64, "", Color::FromRGB24(0x8FD0FA));
    Label(world, "Input", canvas.transform(), {120, 620}, {520, 110}, 84, "", Color::white());
    auto& captions = canvas.sceneObject().AddComponent<KeyCaptions>();
    for (Transform* key : keys.children()) {
        const std::string& name = key->sceneObject().name();
        // A key's object name doubles as its caption, except for the two command keys. Size and
        // colour below go by the name's length, so "yes" shows a small white "OK" and a
        // one-character name a larger dark caption.
        const std::string shown = name == "no" ? "DEL" : name == "yes" ? "OK" : name;
        Text& t =
            UI::CreateText(world, "Caption " + name, canvas.transform(), shown, name.size() > 1 ? 34 : 52);
        t.rectTransform().SetSizeDelta({140, 80});
        t.color = name.size() > 1 ? Color::white() : Color::FromRGB24(0x263238);
        t.fontStyle = FontStyle::Bold;
        // No position is set here; the first LateUpdate with a main camera places the caption.
        captions.pairs.push_back({key, &t});
    }
}

}  // namespace af
