/*
 * Steps one object through the states of a shared controller and tells listeners about each entry.
 * The controller holds the states, transitions and parameter declarations, while this object keeps
 * the current state index, its time and a value for each parameter at the same index. Advance
 * announces a pending default state, moves the time on and then tries one transition; Play jumps
 * at once. Both changes of state go through Enter, which sets state and time before calling
 * listeners, so a listener sees the new state and may itself change it.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// Only marks the entry as pending; listeners hear of it in the next Advance, not from here. An
// index of -1 means there is no state, and Advance then does nothing.
void Animator::Rebind() {
    values_.clear();
    SyncParameters();
    state_ = controller_ ? controller_->defaultState() : -1;
    stateTime_ = 0;
    enterPending_ = state_ >= 0;
}

// Parameters declared after SetController join with their defaults.
void Animator::SyncParameters() {
    if (!controller_) return;
    // Only the tail is filled in, so values already set survive; this relies on the controller
    // appending parameters without reordering them.
    const auto& params = controller_->parameters();
    for (size_t i = values_.size(); i < params.size(); ++i)
        values_.push_back(
            params[i].type == AnimatorControllerParameterType::Bool && params[i].defaultBool ? 1 : 0);
}

int Animator::ParameterIndex(std::string_view name, AnimatorControllerParameterType type,
                             const char* what) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        log::Get("animator")
            ->error("'{}': {}: parameter '{}' does not exist", sceneObject().name(), what, name);
        return -1;
    }
    if (controller_->parameters()[size_t(i)].type != type) {
        log::Get("animator")
            ->error("'{}': {}: parameter '{}' is not a {}", sceneObject().name(), what, name,
                    type == AnimatorControllerParameterType::Bool ? "bool" : "trigger");
        return -1;
    }
    return i;
}

void Animator::SetTrigger(std::string_view name) {
    SyncParameters();
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, "SetTrigger");
    if (i >= 0) values_[size_t(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    SyncParameters();
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Trigger, "ResetTrigger");
    if (i >= 0) values_[size_t(i)] = 0;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    return i >= 0 && size_t(i) < values_.size() &&
           controller_->parameters()[size_t(i)].type == AnimatorControllerParameterType::Trigger &&
           values_[size_t(i)] != 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    SyncParameters();
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, "SetBool");
    if (i >= 0) values_[size_t(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = ParameterIndex(name, AnimatorControllerParameterType::Bool, "GetBool");
    if (i < 0) return false;
    // A parameter declared since the last SyncParameters has no slot yet, and a const method
    // cannot add one.
    if (size_t(i) >= values_.size()) return controller_->parameters()[size_t(i)].defaultBool;
    return values_[size_t(i)] != 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        log::Get("animator")->error("'{}': Play: state '{}' does not exist", sceneObject().name(), state);
        return;
    }
    // Playing a state replaces the pending entry; left set, the next Advance would announce the
    // state a second time.
    enterPending_ = false;
    Enter(s, std::max(0.0f, normalizedTime) * controller_->states()[size_t(s)].length);
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    if (!controller_ || state_ < 0 || size_t(state_) >= controller_->states().size()) return kNone;
    return controller_->states()[size_t(state_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    return stateTime_ / controller_->states()[size_t(state_)].length;
}

int Animator::AddStateEnterListener(StateEnterListener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Animator::RemoveStateEnterListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Animator::Update() {
    Advance(world().time().deltaTime());
}

void Animator::Advance(float dt) {
    if (!controller_ || state_ < 0) return;
    SyncParameters();
    if (enterPending_) {
        // Cleared before the call, so a listener that calls Rebind can set it again for the next
        // Advance.
        enterPending_ = false;
        NotifyEnter();
        if (!controller_ || state_ < 0) return;  // a listener cleared the controller
    }
    // With dt 0.1, speed 2 and a state speed of 0.5 the time grows by 0.1; a negative dt adds
    // nothing.
    stateTime_ += std::max(0.0f, dt) * speed * controller_->states()[size_t(state_)].speed;
    TryTransition();
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->FindParameter(c.parameter);
        if (i < 0 || size_t(i) >= values_.size()) return false;
        const bool v = values_[size_t(i)] != 0;
        if (c.mode == AnimatorCondition::Mode::IfNot ? v : !v) return false;
    }
    // Within rounding of the exit time counts as reached, so a clip of whole frames ends on its frame.
    if (t.hasExitTime && normalizedTime() < t.exitTime - 1e-5f) return false;
    return true;
}

bool Animator::TryTransition() {
    const auto& transitions = controller_->transitions();
    for (int pass = 0; pass < 2; ++pass)
        for (const AnimatorTransition& t : transitions) {
            if (pass == 0 ? t.from != -1 : t.from != state_) continue;
            // Without this, an any-state transition whose conditions stay true would restart its
            // own target on every frame.
            if (pass == 0 && t.to == state_ && !t.canTransitionToSelf) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are used up before Enter, so one set again by a listener is kept for a
            // later transition.
            for (const AnimatorCondition& c : t.conditions)
                if (c.mode == AnimatorCondition::Mode::Trigger)
                    values_[size_t(controller_->FindParameter(c.parameter))] = 0;
            Enter(t.to, 0);
            // Leaves at once: listeners run by Enter may have replaced the controller, and with it
            // the list being walked.
            return true;
        }
    return false;
}

void Animator::Enter(int state, float time) {
    state_ = state;
    stateTime_ = time;
    NotifyEnter();
}

// Calls can nest: a listener that calls Play starts a full round for the new state first, and the
// remaining listeners of this round then still receive the earlier state's name.
void Animator::NotifyEnter() {
    // Copied, so a listener may add or remove listeners (or change state) while being called; one
    // removed meanwhile is not called.
    const std::string state = currentStateName();
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        const bool live = std::any_of(listeners_.begin(), listeners_.end(),
                                      [&](const Listener& x) { return x.id == l.id; });
        if (live && l.fn) l.fn(*this, state);
    }
}

}  // namespace af
