/*
 * Lays out the canvases, finds the graphics under a point, builds the draw list and routes the
 * primary pointer to widgets. Hit testing and drawing share the order given by Graphics(), so what
 * is drawn last is hit first. The canvas, graphic and draw lists are members refilled on each
 * call, so a returned list must not be held across another call. The pressed widget is remembered
 * between frames, which is how drag and release reach the widget that took the press.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace af {
namespace {

// Visits parents before children, so children are drawn over them. An inactive or dying object
// cuts off its whole subtree.
template <class F>
void WalkActive(SceneObject& go, F&& f) {
    if (!go.activeInHierarchy() || go.destroying()) return;
    f(go);
    for (Transform* c : go.transform().children())
        WalkActive(c->sceneObject(), f);
}

}  // namespace

Selectable* HandlerFor(Graphic* g) {
    if (!g) return nullptr;
    for (Transform* t = &g->transform(); t; t = t->parent())
        for (Selectable* s : t->sceneObject().GetComponents<Selectable>())
            if (s->enabled()) return s;
    return nullptr;
}

void UISystem::RegisterCanvas(Canvas& c) {
    world_ = &c.world();
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

void UISystem::UnregisterCanvas(Canvas& c) {
    // Clears out entries whose canvas is already gone along with this one.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

const std::vector<Canvas*>& UISystem::RootCanvases() const {
    // By sorting order, ties in enabling order: an insertion sort into kept storage (a few canvases;
    // std::stable_sort would take a heap buffer every frame).
    roots_.clear();
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        if (!c || !c->isActiveAndEnabled() || c->destroying() || !c->isRootCanvas()) continue;
        roots_.push_back(c);
        // Strictly greater keeps ties in enabling order: adding a second 0 to orders 0, 5 moves it
        // past the 5 and stops, giving 0, 0, 5.
        for (size_t i = roots_.size() - 1; i > 0 && roots_[i - 1]->sortingOrder > c->sortingOrder; --i)
            std::swap(roots_[i - 1], roots_[i]);
    }
    return roots_;
}

void UISystem::Layout() {
    // This loops over roots_ itself, so nothing called in the body may call RootCanvases(), which
    // would clear the list mid-loop.
    for (Canvas* c : RootCanvases()) {
        c->ApplyScreen();
        WalkActive(c->sceneObject(), [](SceneObject& go) {
            if (auto* rt = go.GetComponent<RectTransform>()) rt->Sync();
        });
    }
}

const std::vector<Graphic*>& UISystem::Graphics() {
    graphics_.clear();
    for (Canvas* c : RootCanvases())
        WalkActive(c->sceneObject(), [&](SceneObject& go) {
            for (const auto& component : go.components())
                if (auto* g = dynamic_cast<Graphic*>(component.get());
                    g && !g->destroying() && g->IsVisible())
                    graphics_.push_back(g);
        });
    return graphics_;
}

std::vector<Graphic*> UISystem::RaycastAll(Vector2 screen) {
    // Layout runs first so that the test sees objects where they are now, even if they moved since
    // the frame began.
    Layout();
    std::vector<Graphic*> hits;
    for (Graphic* g : Graphics())
        if (g->IsRaycastable() && g->rectTransform().ContainsScreenPoint(screen)) hits.push_back(g);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* UISystem::Raycast(Vector2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool UISystem::IsPrimaryPointerOverUI() {
    // Null until a canvas has registered or a frame has run.
    if (!world_) return false;
    auto* input = world_->FindSystem<InputSystem>();
    if (!input || !input->primary()) return false;
    return IsPointerOverUI(input->pointerPosition());
}

const std::vector<UIDrawItem>& UISystem::DrawList() {
    Layout();
    std::vector<UIDrawItem>& out = drawList_;
    out.clear();
    for (Graphic* g : Graphics()) {
        UIDrawItem item;
        item.graphic = g;
        g->rectTransform().GetWorldCorners(item.corners);
        item.color = g->EffectiveColor();
        Canvas* c = g->canvas();
        // Canvases are sorted by their root's order, so a nested canvas reports that one and not
        // its own.
        item.canvasOrder = c ? c->rootCanvas()->sortingOrder : 0;
        out.push_back(item);
    }
    return out;
}

void UISystem::BeginFrame(World& world) {
    world_ = &world;
    Layout();
    DispatchPointer(world);
}

void UISystem::LateUpdate(World& world) {
    world_ = &world;
    Layout();
}

void UISystem::DispatchPointer(World& world) {
    InputSystem& input = world.System<InputSystem>();
    input.ApplyFrame(world);  // whatever order the systems were added in
    Selectable* held = pressed_.get();
    if (input.focusLostThisFrame()) {  // the press was cut off, not released: no click
        if (held) held->SetPressed(false);
        pressed_.Reset();
        return;
    }
    // Without a primary pointer the press is dropped with neither OnPointerUp nor a click.
    if (!input.primary()) {
        if (held) held->SetPressed(false);
        pressed_.Reset();
        return;
    }
    const Vector2 pos = input.pointerPosition();
    if (input.pointerDown()) {
        // A new press replaces a widget still held; the old one gets no release or click.
        if (held) held->SetPressed(false);
        pressed_.Reset();
        Selectable* s = HandlerFor(Raycast(pos));
        if (s && s->IsInteractable()) {
            pressed_ = Ref<Selectable>(s);
            s->SetPressed(true);
            s->OnPointerDown(pos);
        }
        return;
    }
    if (!held) return;
    if (input.pointerHeld()) {
        // A pointer held still sends no drags.
        if (input.pointerDelta().sqrMagnitude() > 0) held->OnDrag(pos);
        return;
    }
    if (input.pointerUp()) {
        held->SetPressed(false);
        held->OnPointerUp(pos);
        // Cleared before the click, so pressedWidget() is already null when click handlers run.
        pressed_.Reset();
        Selectable* over = HandlerFor(Raycast(pos));
        // The point is tested afresh, so sliding off the widget before letting go cancels the
        // click. Interactability is asked again because it may have changed during the hold.
        if (over == held && held->IsInteractable()) held->OnPointerClick();
    }
}

}  // namespace af
