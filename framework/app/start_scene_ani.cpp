/*
 * Frame time adds up in CD until a step is full, then the next caption is shown.
 */
#include "framework/app/start_scene_ani.h"

#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace af {

void StartSceneAni::Start() {
    ShowCurrent();
}

void StartSceneAni::Update() {
    CD += world().time().deltaTime();
    if (CD < kStepSeconds) return;
    // Wraps after the last caption: (3 + 1) % 4 = 0.
    index = (index + 1) % static_cast<int>(loadingString.size());
    ShowCurrent();
    // Overshoot is dropped: 0.4 + 0.2 = 0.6 restarts at 0, not 0.1.
    CD = 0;
}

void StartSceneAni::ShowCurrent() {
    if (Text* t = loadingText.get()) t->SetText(loadingString[static_cast<size_t>(index)]);
}

}  // namespace af
