#pragma once
// The window build's picture of an ad: a full-screen overlay above every panel with the ad's kind,
// a countdown of the seconds left and a close button. Closing before the countdown has run out
// dismisses the ad (a rewarded ad then grants nothing); afterwards the button reads "Close" and the
// reward has been earned. Headless runs attach no presenter and let the ad policy decide.
//
//   world.System<sdk::AdMediator>().SetPresenter(std::make_unique<AdOverlay>(world));
#include "platform/core/object.h"
#include "platform/sdk/ad_mediator.h"

namespace af {

class SceneObject;
class Text;

class AdOverlay : public sdk::AdPresenter {
public:
    static constexpr const char* kObjectName = "AdOverlay";
    // Makes sure the interface system exists now, not first during the mediator's frame step.
    explicit AdOverlay(World& world);

    void Begin(const sdk::AdShowing& ad) override;
    void Tick(const sdk::AdShowing& ad) override;
    void End() override;

private:
    World& world_;
    Ref<SceneObject> root_;
    Ref<Text> countdown_;
    Ref<Text> closeLabel_;
};

}  // namespace af
