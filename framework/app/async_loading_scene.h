#pragma once
// The behaviour of "LoadingScene": loads SceneLevelManager::SceneName() in the background, shows the
// progress on its bar, and lets the new scene become active only on the frame the bar shows exactly 1.
// The bar rises by at most 10 per second, so even an instant load shows a full bar for 0.1 s.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace af {

class Slider;

class AsyncLoadingScene : public Behaviour {
public:
    static constexpr float kRisePerSecond = 10.0f;

    Ref<Slider> _loadingSlider;  // set in the scene
    float _priority = 0;         // the value shown, 0..1
    std::shared_ptr<AsyncOperation> _operation;

    void Start() override;
    void Update() override;

private:
    Routine LoadScene();
};

}  // namespace af
