#pragma once
// A light placed in a scene: its kind, colour, intensity, reach and shadows. The light shines along
// its object's forward (+z) axis (directional and spot lights); a point light shines from the
// object's position. Headless data: the window backend reads the enabled lights of the world.
//
//   Light& sun = world.CreateObject("Directional Light").AddComponent<Light>();
//   sun.transform().SetEulerAngles({50, -30, 0});
//   sun.color = {1, 0.96f, 0.88f, 1};
#include <vector>

#include "platform/core/component.h"
#include "platform/math/geometry.h"

namespace af {

class World;

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light final : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1;   // multiplies the colour
    float range = 10;      // world units a point or spot light reaches
    float spotAngle = 30;  // full cone angle in degrees (spot)
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1;  // 0..1: how dark a full shadow is

    // The world's enabled lights in enabling order.
    static std::vector<Light*> AllLights(const World& world);
    // The first enabled directional light of the world, or null.
    static Light* MainDirectional(const World& world);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace af
