#pragma once
// The start scene's animated caption: "Loading", "Loading.", "Loading..", "Loading..." in turn, one
// every half second, while the game waits for its SDKs.
#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace af {

class Text;

class StartSceneAni : public Behaviour {
public:
    static constexpr float kStepSeconds = 0.5f;

    Ref<Text> loadingText;  // set in the scene
    std::array<std::string, 4> loadingString{"Loading", "Loading.", "Loading..", "Loading..."};
    int index = 0;
    float CD = 0;

    void Start() override;
    void Update() override;

private:
    void ShowCurrent();
};

}  // namespace af
