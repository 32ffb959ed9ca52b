/*
 * Draws the running ad on its own top-level canvas and passes the player's close click to the ad
 * mediator. Begin builds the widgets, Tick refreshes the two texts from the showing's clock, and
 * End takes the canvas down. The widgets belong to the world, so the overlay keeps only Refs,
 * which Tick and End test before use.
 */
#include "framework/ads/ad_overlay.h"

#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"

namespace af {

AdOverlay::AdOverlay(World& world) : world_(world) {
    world_.System<UISystem>();
}

void AdOverlay::Begin(const sdk::AdShowing& ad) {
    // A canvas left from an earlier showing goes first, because root_ can track just one.
    End();
    Canvas& canvas = UI::CreateCanvas(world_, kObjectName);
    canvas.sortingOrder = 1000;  // above the interface root and everything else
    world_.DontDestroyOnLoad(canvas.sceneObject());
    Image& shade =
        UI::CreateImage(world_, "Shade", canvas.transform(), {}, {1080, 1920}, Color{0.05f, 0.05f, 0.08f, 1});
    shade.rectTransform().Stretch();
    const char* kind = ad.format == sdk::AdFormat::Rewarded ? "Rewarded ad" : "Advertisement";
    Text& title = UI::CreateText(world_, "Title", canvas.transform(), kind, 72);
    title.color = Color::white();
    title.rectTransform().SetAnchoredPosition({0, 300});
    title.rectTransform().SetSizeDelta({900, 140});
    Text& countdown = UI::CreateText(world_, "Countdown", canvas.transform(), "", 120);
    countdown.color = Color::white();
    countdown.rectTransform().SetSizeDelta({600, 200});
    Button& close = UI::CreateButton(world_, "CloseButton", canvas.transform(), {380, 820}, {240, 110});
    Text& label = UI::CreateText(world_, "Text", close.transform(), "Skip", 44);
    sdk::AdMediator* ads = &world_.System<sdk::AdMediator>();
    close.onClick.AddListener([ads] { ads->CloseCurrentAd(); });
    root_ = &canvas.sceneObject();
    countdown_ = &countdown;
    closeLabel_ = &label;
    Tick(ad);
}

void AdOverlay::Tick(const sdk::AdShowing& ad) {
    // Never negative, even when elapsed overshoots duration. With 4.2 s left the ceiling shows
    // "5", and at 0 the text is empty.
    float left = std::max(0.0f, ad.duration - ad.elapsed);
    if (Text* t = countdown_.get())
        t->SetText(left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "");
    if (Text* l = closeLabel_.get()) l->SetText(ad.rewardEarned() ? "Close" : "Skip");
}

void AdOverlay::End() {
    if (SceneObject* root = root_.get()) world_.Destroy(*root);
    root_.Reset();
    countdown_.Reset();
    closeLabel_.Reset();
}

}  // namespace af
