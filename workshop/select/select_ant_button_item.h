#pragma once
// One floating button of the ant-hill choice, drawn over its hill. Pressing it pays the hill's cost
// (or watches the advertisement for a legendary one) and raises SelectAntNest with the hill's key.
//
// Children used: "Button" (the press), the text under "Button" (the cost label), "Image/Image" (the picture a
// commission replaces).
#include <cstdint>
#include <memory>
#include <string>

#include "data/enums.h"
#include "platform/core/component.h"
#include "platform/math/vector.h"

namespace af {

class Camera;
class Canvas;
class ModelAllData;
struct Sprite;

class SelectAntButtonItem : public Behaviour {
public:
    static constexpr float kFloatHeight = 1.1f;  // world units above the hill
    std::string key;
    int32_t money = 0;
    ModelAllData* allData = nullptr;

    void Init(std::string key, AntArtLevel level, std::shared_ptr<const Sprite> legendarySprite);
    // A world position as an anchored position on a canvas laid out at `scaler`'s reference
    // resolution, centre origin.
    static Vector3 WorldToUI(const Canvas& scaler, const Camera& camera, Vector3 pos);

    AntArtLevel level() const { return level_; }

private:
    void OnClick();

    AntArtLevel level_ = AntArtLevel::Common;
};

}  // namespace af
