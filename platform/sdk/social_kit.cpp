/*
 * Runs a delayed start: Init records the callbacks and a due frame, and Update finishes the start
 * once that frame is reached, with the outcome taken from the policy.
 */
#include "platform/sdk/social_kit.h"

#include "platform/log/log.h"
#include "platform/sdk/analytics_log.h"
#include "platform/sdk/sdk_policy.h"

namespace af::sdk {

bool SocialKit::IsInitialized() const {
    return initialized_ || Policy().socialAlreadyInitialized;
}

void SocialKit::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    onInitComplete_ = std::move(onInitComplete);
    onHideUnity_ = std::move(onHideUnity);
    if (initAsked_) return;
    initAsked_ = true;
    // Without a current world the count starts from frame 0. The minimum of 1 keeps completion out
    // of the current frame: asked at frame 10 with a delay of 0, it is due at 11.
    World* w = World::CurrentOrNull();
    dueFrame_ = (w ? w->time().frameCount() : 0) + std::max(1, Policy().socialInitFrames);
}

void SocialKit::ActivateApp() {
    ++activations_;
    AppendAnalyticsEvent(kSdkName, "activate_app", "ActivateApp");
}

void SocialKit::SimulateHide(bool isGameShown) {
    if (onHideUnity_) onHideUnity_(isGameShown);
}

void SocialKit::Update(World& world) {
    if (dueFrame_ < 0 || world.time().frameCount() < dueFrame_) return;
    // -1 means nothing is pending; clearing it before the callback makes the completion run once.
    dueFrame_ = -1;
    StartOutcome outcome = Policy().social;
    if (outcome == StartOutcome::Silent) return;
    initialized_ = outcome == StartOutcome::Succeeds;
    if (!initialized_) log::Get("sdk")->warn("SocialKit: start failed");
    if (onInitComplete_) onInitComplete_();
}

}  // namespace af::sdk
