#pragma once
// Runs an AnimatorController on an object, headless: the current state, its time, and this
// animator's parameter values. Game code drives it by parameter names and listens for states being
// entered; the window backend has no skinned clips, so nothing here poses a mesh.
//
//   auto& anim = customer.AddComponent<Animator>();
//   anim.SetController(customerController);           // starts in the default state
//   anim.AddStateEnterListener([](Animator&, const std::string& state) { ... });
//   anim.SetBool("IsWalk", true);                      // Idle -> Walk on the next frame
//   anim.SetTrigger("Take");                           // stays set until a transition uses it
//
// Each frame (Update, scaled time times `speed`) the state's time advances, then at most one
// transition is taken: the any-state transitions first, then the current state's, each in the order
// added; the first whose conditions all hold (and whose exit time, if it has one, was reached) wins.
// Taking it uses up the triggers it tested and enters the target state at time 0. The default state
// counts as entered on the first frame after SetController (so listeners added meanwhile hear it).
// Unknown parameter or state names are logged and change nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/animator_controller.h"

namespace af {

class Animator final : public Behaviour {
public:
    using StateEnterListener = std::function<void(Animator&, const std::string& state)>;

    // Resets the parameters to their defaults and goes to the default state (null: no state).
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Enters a state now (listeners hear it at once), at a normalised time into its clip.
    void Play(std::string_view state, float normalizedTime = 0);
    // Back to the default state with default parameters.
    void Rebind();

    // "" without a controller or states.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Seconds in the current state (times its speeds) and that over the clip length (past 1 once a
    // clip has played through; a looping clip keeps counting).
    float stateTime() const { return stateTime_; }
    float normalizedTime() const;

    float speed = 1;

    // Called on every state entry, in the order added. Returns an id for RemoveStateEnterListener.
    int AddStateEnterListener(StateEnterListener listener);
    void RemoveStateEnterListener(int id);

    void Update() override;
    // Advances by `dt` seconds and takes at most one transition (what Update does with frame time).
    void Advance(float dt);

private:
    int ParameterIndex(std::string_view name, AnimatorControllerParameterType type, const char* what) const;
    void SyncParameters();
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool TryTransition();
    void Enter(int state, float time);
    void NotifyEnter();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<uint8_t> values_;  // per controller parameter: bool value or trigger set
    int state_ = -1;
    float stateTime_ = 0;
    bool enterPending_ = false;  // the default state's entry is still to be announced
    struct Listener {
        int id;
        StateEnterListener fn;
    };
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace af
