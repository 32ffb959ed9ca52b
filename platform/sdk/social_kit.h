#pragma once
// Stand-in for the social-platform SDK: it is only started, logs an app activation (a line of the
// analytics file, sdk "SocialKit", kind "activate_app") and tells the game when the platform hides
// and shows it. A WorldSystem: world.System<sdk::SocialKit>(). Init completes
// sdk::Policy().socialInitFrames frames later on the main thread: the completion callback runs
// whether or not the start succeeded (check IsInitialized in it), or never with StartOutcome::Silent.
#include <functional>

#include "platform/core/world.h"

namespace af::sdk {

class SocialKit : public WorldSystem {
public:
    static constexpr const char* kSdkName = "SocialKit";

    bool IsInitialized() const;
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
    void ActivateApp();
    int activations() const { return activations_; }

    // The platform hides or shows the game (an overlay of the social app); calls the hide callback.
    void SimulateHide(bool isGameShown);

    void Update(World& world) override;

private:
    bool initialized_ = false;
    bool initAsked_ = false;
    int64_t dueFrame_ = -1;
    int activations_ = 0;
    std::function<void()> onInitComplete_;
    std::function<void(bool)> onHideUnity_;
};

}  // namespace af::sdk
