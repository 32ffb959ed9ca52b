/*
 * Builds the state graph that animators run: named states, typed parameters, and transitions that
 * refer to states by index. The methods that add a transition resolve its start, fill it in and
 * hand it to Add, which resolves the target and declares the parameters its conditions name.
 * States must therefore exist before a transition mentions them, while parameters need not. A
 * transition that names an unknown state is logged and not added.
 */
#include "platform/render/animator_controller.h"

#include <algorithm>

#include "platform/log/log.h"

namespace af {

int AnimatorController::AddState(std::string name, float length, bool loop) {
    if (FindState(name) >= 0) {
        log::Get("animator")->error("controller: state '{}' already exists", name);
        return -1;
    }
    // A length of 0 becomes 0.0001, because Animator::normalizedTime divides by it.
    states_.push_back({std::move(name), std::max(length, 1e-4f), loop, 1.0f});
    return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimatorState* AnimatorController::GetState(std::string_view name) {
    const int i = FindState(name);
    // Points into the vector, so adding another state may invalidate it.
    return i < 0 ? nullptr : &states_[size_t(i)];
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    const int i = FindState(name);
    if (i < 0) {
        log::Get("animator")->error("controller: no state '{}' to start in", name);
        return false;
    }
    defaultState_ = i;
    return true;
}

// Declaring a name again keeps the first type and default, which lets Add declare the parameters
// of each transition without checking which exist.
void AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type,
                                      bool defaultBool) {
    const int i = FindParameter(name);
    if (i >= 0) {
        if (parameters_[size_t(i)].type != type)
            log::Get("animator")
                ->error("controller: parameter '{}' already declared with another type", name);
        return;
    }
    parameters_.push_back({std::move(name), type, defaultBool});
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::Add(int from, std::string_view to, AnimatorTransition t) {
    t.from = from;
    t.to = FindState(to);
    // Checked before the parameters are declared, so a refused transition leaves none behind.
    if (t.to < 0) {
        log::Get("animator")->error("controller: transition to unknown state '{}'", to);
        return false;
    }
    for (const AnimatorCondition& c : t.conditions)
        AddParameter(c.parameter, c.mode == AnimatorCondition::Mode::Trigger
                                      ? AnimatorControllerParameterType::Trigger
                                      : AnimatorControllerParameterType::Bool);
    transitions_.push_back(std::move(t));
    return true;
}

bool AnimatorController::AddTransition(std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions) {
    const int f = FindState(from);
    // The failure must be caught here: passed on to Add, -1 would turn the transition into an
    // any-state one.
    if (f < 0) {
        log::Get("animator")->error("controller: transition from unknown state '{}'", from);
        return false;
    }
    AnimatorTransition t;
    t.conditions = std::move(conditions);
    return Add(f, to, std::move(t));
}

bool AnimatorController::AddExitTransition(std::string_view from, std::string_view to, float exitTime,
                                           std::vector<AnimatorCondition> conditions) {
    const int f = FindState(from);
    if (f < 0) {
        log::Get("animator")->error("controller: transition from unknown state '{}'", from);
        return false;
    }
    AnimatorTransition t;
    t.conditions = std::move(conditions);
    t.hasExitTime = true;
    // Counted in clip lengths, as normalizedTime is: 0.5 on a 2 second clip is reached after 1
    // second at normal speed. Negative values become 0.
    t.exitTime = std::max(0.0f, exitTime);
    return Add(f, to, std::move(t));
}

bool AnimatorController::AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                                               bool canTransitionToSelf) {
    AnimatorTransition t;
    t.conditions = std::move(conditions);
    t.canTransitionToSelf = canTransitionToSelf;
    return Add(-1, to, std::move(t));
}

}  // namespace af
