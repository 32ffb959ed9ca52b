#pragma once
// What a modification does (action), with which shape (brush), and one queued request.
#include "platform/math/vector.h"

namespace burrow {

enum class ActionType : int { Dig = 0, Add = 1, Paint = 2, Reset = 3, Smooth = 4, BETA_Sharpen = 5 };
enum class BrushType : int { Sphere = 0, HalfSphere = 1, RoundedCube = 2, Stalagmite = 3 };

constexpr bool IsKernelAction(ActionType a) {
    return a == ActionType::Smooth || a == ActionType::BETA_Sharpen;
}
constexpr bool IsKnownBrush(BrushType b) {
    return b == BrushType::Sphere || b == BrushType::HalfSphere || b == BrushType::RoundedCube ||
           b == BrushType::Stalagmite;
}

// One request of the runtime digging service. Through the layers Opacity becomes intensity, Size the
// radius, StalagmiteHeight the cone height, StalagmiteUpsideDown upsideDown, RemoveDetails cutDetails
// and OpacityIsTarget isTargetIntensity.
struct ModificationParameters {
    af::Vector3 Position;  // world space
    BrushType Brush = BrushType::Sphere;
    ActionType Action = ActionType::Dig;
    int TextureIndex = 0;
    float Opacity = 1.0f;
    float Size = 1.0f;
    bool RemoveDetails = false;
    bool RemoveTreesInSphere = false;
    float StalagmiteHeight = 0.0f;
    bool StalagmiteUpsideDown = false;
    bool OpacityIsTarget = false;
};

}  // namespace burrow
