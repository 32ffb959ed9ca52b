/*
 * Fills the loading bar from the progress of a background load and holds the new scene back until
 * the bar is full.
 */
#include "framework/app/async_loading_scene.h"

#include "framework/app/scene_level_manager.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/ui/slider.h"

namespace af {

void AsyncLoadingScene::Start() {
    if (Slider* s = _loadingSlider.get()) s->SetValue(0);
    _priority = 0;
    StartRoutine(LoadScene());
}

Routine AsyncLoadingScene::LoadScene() {
    _operation = world().scenes().LoadSceneAsync(SceneLevelManager::SceneName());
    _operation->allowSceneActivation = false;
    co_await NextFrame{};
}

void AsyncLoadingScene::Update() {
    if (!_operation) return;
    float p = _operation->progress;
    // From 0.9 on, the load counts as complete and the bar heads for 1.
    float target = p < 0.9f ? p : 1.0f;
    _priority = Mathf::MoveTowards(_priority, target, kRisePerSecond * world().time().deltaTime());
    if (Slider* s = _loadingSlider.get()) s->SetValue(_priority);
    // MoveTowards lands exactly on its target, so the equality test can succeed.
    if (_priority == 1.0f) _operation->allowSceneActivation = true;
}

}  // namespace af
