/*
 * Answers questions about the current screen by searching the world's objects afresh on each call;
 * no result is kept between calls. Paths are matched from the last name upwards by MatchesPath.
 * Newest settles on one active match and serves the queries about a single object, while
 * PressablePoint and ObjectsOnScreen go through the matches themselves. Interface queries judge by
 * group alpha and raycasts, and those about scene objects go through WorldPointOnScreen and the
 * main camera.
 */
#include "autoplay/screen_view.h"

#include <cctype>

#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace af {
namespace {

// Whether `go` carries the last name of `path` and its parents the earlier ones, in order (a parent
// between two named ones may have any name).
bool MatchesPath(const SceneObject& go, std::string_view path) {
    size_t slash = path.rfind('/');
    const std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (go.name() != leaf) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    // Each wanted name takes the nearest parent that carries it, which leaves the most parents for
    // the names still to come. For "A/C" on an object C under B under A, B is passed over and A
    // completes the match.
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
        slash = path.rfind('/');
        const std::string_view want = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (t->sceneObject().name() != want) continue;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
    }
    return false;
}

std::string_view Leaf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Looks at the group alpha only; callers check separately that the object is active. The small
// threshold counts an almost finished fade-out as gone.
bool Visible(const SceneObject& go) {
    const GroupState group = EffectiveGroupState(go);
    return group.alpha > 0.01f;
}

// One round of FNV-1a over the bytes of s, continuing from the hash already in h, so the order of
// calls matters.
void Mix(uint64_t& h, std::string_view s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    h ^= 0xff;  // a separator, so "ab"+"c" and "a"+"bc" differ
    h *= 1099511628211ull;
}

}  // namespace

std::string ScreenView::ActiveScene() const {
    return world_.scenes().activeScene().name();
}

std::vector<std::string> ScreenView::OpenPanels() const {
    std::vector<std::string> out;
    // Normal comes before Pop, which gives the bottom-first order. A layer that is not found is
    // skipped.
    for (const char* layer : {"UIManagerCanvas/Normal", "UIManagerCanvas/Pop"}) {
        SceneObject* root = Newest(layer);
        if (!root) continue;
        for (Transform* child : root->transform().children()) {
            const SceneObject& panel = child->sceneObject();
            if (panel.activeInHierarchy() && Visible(panel)) out.push_back(panel.name());
        }
    }
    return out;
}

bool ScreenView::PanelOpen(std::string_view name) const {
    for (const std::string& p : OpenPanels())
        if (p == name) return true;
    return false;
}

SceneObject* ScreenView::Newest(std::string_view path) const {
    SceneObject* found = nullptr;
    const std::string_view leaf = Leaf(path);
    // Keeps overwriting, so the last match in the order of AllObjects wins. The cheap name
    // comparison comes first to spare most objects the walk up their parents.
    for (SceneObject* go : world_.AllObjects())
        if (go->name() == leaf && go->activeInHierarchy() && MatchesPath(*go, path)) found = go;
    return found;
}

bool ScreenView::Shown(std::string_view path) const {
    SceneObject* go = Newest(path);
    return go && Visible(*go);
}

// An empty result can mean no such object, no Text on it or an empty text. Fading is not checked,
// so a faded label still gives its text; ask Shown for that.
std::string ScreenView::Label(std::string_view path) const {
    SceneObject* go = Newest(path);
    if (!go) return "";
    if (auto* text = go->GetComponent<Text>()) return text->PlainText();
    return "";
}

std::optional<Vector2> ScreenView::PressablePoint(std::string_view path) const {
    const std::string_view leaf = Leaf(path);
    // A match that fails a test does not end the search: an older button at the same path may
    // still be pressable. The first one to pass is returned, unlike Newest, which takes the last.
    for (SceneObject* go : world_.AllObjects()) {
        if (go->name() != leaf || !go->activeInHierarchy() || !MatchesPath(*go, path)) continue;
        auto* button = go->GetComponent<Button>();
        if (!button || !button->IsInteractable()) continue;
        const GroupState group = EffectiveGroupState(*go);
        if (group.alpha <= 0.01f || !group.blocksRaycasts) continue;
        RectTransform& rect = RectOf(*go);
        const Vector2 at = rect.ScreenCenter();
        if (!rect.ContainsScreenPoint(at)) continue;  // scaled to nothing
        // The topmost graphic need not belong to the button's own object; what counts is that its
        // handler is this button. Anything else covering the centre rules the button out, even if
        // its edges are free.
        Graphic* top = world_.System<UISystem>().Raycast(at);
        if (top && HandlerFor(top) == button) return at;
    }
    return std::nullopt;
}

std::vector<std::string> ScreenView::PressableButtons(std::string_view under) const {
    std::vector<std::string> out;
    for (SceneObject* go : world_.AllObjects()) {
        if (!go->activeInHierarchy() || !go->GetComponent<Button>()) continue;
        // With "ShopPanel" as under, a button "Close" is looked up as "ShopPanel/Close"; with
        // none, its bare name matches at any depth.
        const std::string path = under.empty() ? go->name() : std::string(under) + "/" + go->name();
        if (MatchesPath(*go, path) && PressablePoint(path)) out.push_back(go->name());
    }
    return out;
}

std::optional<Vector2> ScreenView::DrawnCenter(std::string_view path) const {
    SceneObject* go = Newest(path);
    if (!go || !Visible(*go)) return std::nullopt;
    auto* rect = go->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->ScreenCenter();
}

std::vector<Vector2> ScreenView::ChildrenOnScreen(std::string_view path, bool handles) const {
    std::vector<Vector2> out;
    SceneObject* parent = Newest(path);
    if (!parent) return out;
    for (Transform* child : parent->transform().children()) {
        // Inactive children and points off the screen are left out, so a position in the result is
        // not a child index.
        if (!child->sceneObject().activeInHierarchy()) continue;
        const Transform* handle = handles && child->childCount() > 0 ? child->GetChild(0) : child;
        if (auto at = WorldPointOnScreen(handle->position())) out.push_back(*at);
    }
    return out;
}

std::optional<Vector2> ScreenView::WorldPointOnScreen(Vector3 point) const {
    Camera* camera = Camera::Main(world_);
    if (!camera) return std::nullopt;
    const Vector3 s = camera->WorldToScreenPoint(point);
    const Vector2 size = ScreenSize();
    // A depth of zero or less means the point is not in front of the camera. The upper bounds are
    // exclusive: on a screen 1080 wide, 1079.5 is inside and 1080 is not.
    if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= size.x || s.y >= size.y) return std::nullopt;
    return Vector2{s.x, s.y};
}

std::optional<Vector2> ScreenView::ObjectOnScreen(std::string_view path) const {
    SceneObject* go = Newest(path);
    if (!go) return std::nullopt;
    return WorldPointOnScreen(go->transform().position());
}

std::vector<Vector2> ScreenView::ObjectsOnScreen(std::string_view path) const {
    std::vector<Vector2> out;
    const std::string_view leaf = Leaf(path);
    for (SceneObject* go : world_.AllObjects())
        if (go->name() == leaf && go->activeInHierarchy() && MatchesPath(*go, path))
            if (auto at = WorldPointOnScreen(go->transform().position())) out.push_back(*at);
    return out;
}

std::string ScreenView::WidgetAt(Vector2 at) const {
    Graphic* top = world_.System<UISystem>().Raycast(at);
    return top ? top->sceneObject().name() : "";
}

Vector2 ScreenView::ScreenSize() const {
    return {static_cast<float>(Camera::screenWidth()), static_cast<float>(Camera::screenHeight())};
}

uint64_t ScreenView::Fingerprint() const {
    uint64_t h = 14695981039346656037ull;
    Mix(h, ActiveScene());
    for (const std::string& p : OpenPanels())
        Mix(h, p);
    // Objects are mixed in the order AllObjects gives them, so a change of order changes the hash
    // too. Positions are not read, which is why movement alone leaves it the same. A button adds
    // only its interactable flag, not whether something covers it.
    for (SceneObject* go : world_.AllObjects()) {
        if (!go->activeInHierarchy()) continue;
        Mix(h, go->name());
        if (auto* text = go->GetComponent<Text>()) Mix(h, text->PlainText());
        if (auto* button = go->GetComponent<Button>()) Mix(h, button->IsInteractable() ? "on" : "off");
    }
    return h;
}

int ParseAmount(std::string_view text) {
    // Rich-text tags may carry digits ("#FFEE00"): skip them.
    int value = -1;
    // Everything but digits outside tags is passed over, so "$ 1,234" builds up as 1, 12, 123,
    // 1234. This also drops a minus sign and joins separate numbers: "3 of 5" gives 35.
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (c == '>') inTag = false;
        if (inTag || !std::isdigit(static_cast<unsigned char>(c))) continue;
        value = (value < 0 ? 0 : value * 10) + (c - '0');
        // Up to this limit one more digit still fits an int: 200000000 * 10 + 9 is 2000000009,
        // below 2147483647. Past it the digits read so far are returned.
        if (value > 200000000) break;  // no amount in this game comes close; a stray number would overflow
    }
    return value;
}

}  // namespace af
