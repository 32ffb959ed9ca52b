/*
 * Plays the game as a person would: it looks up scene objects by name or label, queues touches on
 * a pointer script and steps the world so that they take effect. Presses first wait until the
 * button can really be reached, then tap the centre of its rectangle, while keypad keys are found
 * in the 3D scene and projected to the screen. Game time passes only inside these calls, so a test
 * alternates between acting, running and reading labels.
 */
#include "shop_player.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace aftest {

using namespace af;

// Checks before each step of 0.02 s, so a condition that already holds costs no game time; 2 s
// allow 100 steps.
bool ShopPlayer::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds / 0.02f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        world_.Step(0.02f);
    }
    // One more check, for a condition that came true in the very last step.
    return done();
}

void ShopPlayer::RunFor(float seconds) {
    world_.RunFor(seconds);
}

Button* ShopPlayer::PressableButton(const std::string& name) const {
    return PressableButtonWhere([&](SceneObject& go) { return go.name() == name; });
}

// Returns the first match that a finger could hit right now: active, interactable, not faded out
// or shut off by its canvas group, and not covered at its centre.
Button* ShopPlayer::PressableButtonWhere(const std::function<bool(SceneObject&)>& match) const {
    for (SceneObject* go : world_.AllObjects()) {
        if (!go->activeInHierarchy() || !match(*go)) continue;
        auto* button = go->GetComponent<Button>();
        if (!button || !button->IsInteractable()) continue;
        const GroupState group = EffectiveGroupState(*go);
        if (group.alpha <= 0.01f || !group.blocksRaycasts) continue;
        RectTransform& rect = RectOf(*go);
        const Vector2 at = rect.ScreenCenter();
        if (!rect.ContainsScreenPoint(at)) continue;  // scaled to nothing
        Graphic* top = world_.System<UISystem>().Raycast(at);
        // The topmost graphic may be a label inside the button, so its handler is compared. A
        // panel lying over the button yields another handler and rules it out.
        if (top && HandlerFor(top) == button) return button;
    }
    return nullptr;
}

Button* ShopPlayer::PressableButtonLabelled(const std::string& label) const {
    return PressableButtonWhere([&](SceneObject& go) {
        const Text* text = go.GetComponentInChildren<Text>();
        return go.GetComponent<Button>() && text && text->PlainText() == label;
    });
}

void ShopPlayer::Tap(Vector2 at) {
    script_.Tap(at);
    world_.RunFrames(3);
}

bool ShopPlayer::Press(const std::string& name, float maxSeconds) {
    if (!RunUntil([&] { return PressableButton(name) != nullptr; }, maxSeconds)) return false;
    // Looked up again without a step in between, so the button found by the wait is still there.
    // True means that the tap was made, not that it had an effect.
    Tap(RectOf(PressableButton(name)->sceneObject()).ScreenCenter());
    return true;
}

bool ShopPlayer::PressLabelled(const std::string& label, float maxSeconds) {
    if (!RunUntil([&] { return PressableButtonLabelled(label) != nullptr; }, maxSeconds)) return false;
    Tap(RectOf(PressableButtonLabelled(label)->sceneObject()).ScreenCenter());
    return true;
}

bool ShopPlayer::DoubleTap(const std::string& name, float maxSeconds) {
    if (!RunUntil([&] { return PressableButton(name) != nullptr; }, maxSeconds)) return false;
    // The position is taken once, so the second tap lands on the same spot even if the first one
    // closes the panel.
    const Vector2 at = RectOf(PressableButton(name)->sceneObject()).ScreenCenter();
    script_.Tap(at).Tap(at);
    world_.RunFrames(6);
    return true;
}

// Keys are scene objects rather than UI buttons, so the key's world position is projected through
// the main camera. A key behind the camera counts as not pressable.
bool ShopPlayer::PressKey(const std::string& name) {
    SceneObject* keypad = nullptr;
    for (SceneObject* go : world_.AllObjects())
        if (go->name() == "InputPriceObject" && go->activeInHierarchy()) keypad = go;  // the newest one
    if (!keypad) return false;
    Transform* key = keypad->transform().FindDeep(name);
    Camera* cam = Camera::main();
    if (!key || !cam) return false;
    const Vector3 s = cam->WorldToScreenPoint(key->position());
    if (s.z <= 0) return false;
    Tap({s.x, s.y});
    world_.RunFrames(8);  // the key dips and comes back before it acts
    return true;
}

// Types the digits from left to right and confirms: 120 presses "1", "2", "0", "yes". It stops at
// the first key that fails, leaving the earlier digits typed.
bool ShopPlayer::TypePrice(int price) {
    const std::string digits = std::to_string(price);
    for (char d : digits)
        if (!PressKey(std::string(1, d))) return false;
    return PressKey("yes");
}

std::optional<Vector2> ShopPlayer::DrawnCenter(const std::string& name) const {
    for (SceneObject* go : world_.AllObjects())
        if (go->name() == name && go->activeInHierarchy())
            if (auto* rect = go->GetComponent<RectTransform>()) return rect->ScreenCenter();
    return std::nullopt;
}

// Leaves the finger down across calls until Lift, so a test can look at the game in mid-press.
void ShopPlayer::PutDown(Vector2 at) {
    script_.Press(at);
    world_.RunFrames(1);
}

void ShopPlayer::Lift() {
    script_.Release();
    world_.RunFrames(1);
}

void ShopPlayer::Hold(Vector2 at, float seconds) {
    // Rounded to the nearest frame and at least one: 0.5 s becomes 25 frames.
    const int frames = std::max(1, static_cast<int>(seconds / 0.02f + 0.5f));
    script_.Press(at).Wait(frames).Release();
    world_.RunFrames(frames + 3);
}

void ShopPlayer::Hold(Vector2 at, float seconds, float frameSeconds, const std::function<void()>& eachFrame) {
    // Rounds up, so 1 s at 0.03 s a frame takes 34 frames. The small subtraction keeps a float
    // error on an exact quotient from adding a frame.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds - 1e-3f)));
    script_.Press(at).Wait(frames).Release();
    for (int i = 0; i <= frames; ++i) {
        world_.Step(frameSeconds);
        if (eachFrame) eachFrame();
    }
    // Lets the release settle; eachFrame is not called for these frames.
    world_.RunFrames(3, frameSeconds);
}

void ShopPlayer::Drag(const std::vector<Vector2>& path, int frames) {
    if (path.empty()) return;
    script_.Press(path.front()).Drag(path, frames).Release();
    world_.RunFrames(frames + 3);
}

bool ShopPlayer::ScreenPointOf(Vector3 world, Vector2& out) const {
    Camera* cam = Camera::Main(world_);
    if (!cam) {
        const std::vector<Camera*> all = Camera::AllCameras(world_);
        if (all.empty()) return false;
        cam = all.front();
    }
    const Vector3 s = cam->WorldToScreenPoint(world);
    if (s.z <= 0) return false;
    out = {s.x, s.y};
    return true;
}

void ShopPlayer::LoseFocus() {
    script_.LoseFocus();
    world_.RunFrames(1);
}

void ShopPlayer::GainFocus() {
    script_.GainFocus();
    world_.RunFrames(1);
}

// An empty result means either an empty text or no active label of that name.
std::string ShopPlayer::LabelText(const std::string& name) const {
    for (SceneObject* go : world_.AllObjects())
        if (go->name() == name && go->activeInHierarchy())
            if (auto* t = go->GetComponent<Text>()) return t->PlainText();
    return "";
}

// Says nothing about reach: a covered or faded object still counts, unlike in PressableButton.
bool ShopPlayer::IsActive(const std::string& name) const {
    for (SceneObject* go : world_.AllObjects())
        if (go->name() == name && go->activeInHierarchy()) return true;
    return false;
}

// Joins all digits and skips the rest: "- $50" gives 50, but "$1.3k" gives 13, so it suits amounts
// written in full. Without a digit it returns -1.
int ParseMoney(const std::string& text) {
    int value = -1;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        value = (value < 0 ? 0 : value * 10) + (c - '0');
    }
    return value;
}

}  // namespace aftest
