/*
 * Keeps one process-wide list of enabled lights, filled by OnEnable and emptied by OnDisable.
 * Queries walk it in enabling order and pass over lights of other worlds and those being
 * destroyed.
 */
#include "platform/render/light.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace af {
namespace {

// Enabled lights of every world, in enabling order (main thread only).
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}

bool Live(const Light& l, const World& world) {
    return &l.world() == &world && !l.destroying() && !l.sceneObject().destroying();
}

}  // namespace

std::vector<Light*> Light::AllLights(const World& world) {
    std::vector<Light*> out;
    for (Light* l : Enabled())
        if (Live(*l, world)) out.push_back(l);
    return out;
}

// Reads the type at call time, so switching a light to or from directional counts at the next call
// without enabling it again.
Light* Light::MainDirectional(const World& world) {
    for (Light* l : Enabled())
        if (Live(*l, world) && l->type == LightType::Directional) return l;
    return nullptr;
}

void Light::OnEnable() {
    auto& list = Enabled();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Light::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace af
