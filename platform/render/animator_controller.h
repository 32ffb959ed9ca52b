#pragma once
// The definition an Animator runs: named states (a clip length each), parameters (triggers and
// booleans) and transitions between states on those parameters or at a state's exit time. Plain data,
// shared by every animator that uses it (all customers share one controller); each Animator keeps its
// own current state and parameter values.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState("Idle");                                  // the first state added is the default
//   c->AddState("Walk");
//   c->AddState("Take", 0.8f, false);                     // 0.8 s, plays once
//   c->AddTransition("Idle", "Walk", {AnimatorCondition::If("IsWalk")});
//   c->AddTransition("Walk", "Idle", {AnimatorCondition::IfNot("IsWalk")});
//   c->AddAnyStateTransition("Take", {AnimatorCondition::Trigger("Take")});
//   c->AddExitTransition("Take", "Idle");                 // back to idle when the clip has played
//
// Parameters named by conditions are declared with the condition's type when the transition is
// added; AddParameter declares one explicitly (with a default for booleans).
#include <string>
#include <string_view>
#include <vector>

namespace af {

enum class AnimatorControllerParameterType { Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Mode {
        Trigger,  // the trigger is set (it is used up when the transition is taken)
        If,       // the boolean is true
        IfNot,    // the boolean is false
    };
    Mode mode = Mode::If;
    std::string parameter;

    static AnimatorCondition Trigger(std::string name) { return {Mode::Trigger, std::move(name)}; }
    static AnimatorCondition If(std::string name) { return {Mode::If, std::move(name)}; }
    static AnimatorCondition IfNot(std::string name) { return {Mode::IfNot, std::move(name)}; }
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of the state's clip (its normalised time runs 0..1 over it)
    bool loop = true;
    float speed = 1;  // times the animator's speed
};

struct AnimatorTransition {
    int from = -1;  // state index; -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Also wait until the source state's normalised time reaches exitTime (a transition with exit
    // time and no conditions fires when the clip has played that far).
    bool hasExitTime = false;
    float exitTime = 1;
    // Any-state transitions only: may re-enter the state the animator is already in.
    bool canTransitionToSelf = false;
};

class AnimatorController {
public:
    // Adds a state and returns its index; a name used before is refused (logged, -1).
    int AddState(std::string name, float length = 1, bool loop = true);
    // -1 when no state has this name.
    int FindState(std::string_view name) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    AnimatorState* GetState(std::string_view name);
    // The state an animator starts in: the first added unless set.
    int defaultState() const { return states_.empty() ? -1 : defaultState_; }
    bool SetDefaultState(std::string_view name);

    // Declares a parameter; redeclaring one keeps the first type (logged when the types differ).
    void AddParameter(std::string name, AnimatorControllerParameterType type, bool defaultBool = false);
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }

    // Transitions out of `from` are tried in the order they were added, after the any-state ones.
    // false (logged) when a state is unknown.
    bool AddTransition(std::string_view from, std::string_view to, std::vector<AnimatorCondition> conditions);
    // Fires when `from` has played to exitTime (normalised), once the conditions (if any) hold.
    bool AddExitTransition(std::string_view from, std::string_view to, float exitTime = 1,
                           std::vector<AnimatorCondition> conditions = {});
    bool AddAnyStateTransition(std::string_view to, std::vector<AnimatorCondition> conditions,
                               bool canTransitionToSelf = false);
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

private:
    bool Add(int from, std::string_view to, AnimatorTransition t);

    std::vector<AnimatorState> states_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = 0;
};

}  // namespace af
