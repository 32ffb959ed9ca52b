// The animator state machine: booleans and triggers move it between states on the next frame, exit
// times end one-shot clips, listeners hear each state entered, and bad names change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/animator.h"

namespace af {
namespace {

// With this step the 0.8 s clip lasts 40 frames at normal speed, the number behind the frame
// counts below.
constexpr float kDt = 0.02f;

// Idle <-> Walk on "IsWalk"; "Take" from anywhere, a 0.8 s clip that returns to Idle.
std::shared_ptr<AnimatorController> CustomerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    c->AddState("Walk");
    c->AddState("Take", 0.8f, false);
    // The parameters are not declared separately. Naming one in a condition creates it with the
    // matching type, so IsWalk is a bool and Take a trigger.
    c->AddTransition("Idle", "Walk", {AnimatorCondition::If("IsWalk")});
    c->AddTransition("Walk", "Idle", {AnimatorCondition::IfNot("IsWalk")});
    c->AddAnyStateTransition("Take", {AnimatorCondition::Trigger("Take")});
    // This transition has no condition and is taken when the clip has played through. Without it
    // Take would have no way out.
    c->AddExitTransition("Take", "Idle");
    return c;
}

// The order of the members matters: the world must exist before the animator reference is bound to
// a component inside it. The listener captures this, so a Fixture must stay where it was built.
struct Fixture {
    World world;
    Animator& anim = world.CreateObject("Customer").AddComponent<Animator>();
    std::vector<std::string> entered;
    Fixture() {
        anim.SetController(CustomerController());
        anim.AddStateEnterListener([this](Animator&, const std::string& s) { entered.push_back(s); });
    }
    void Frames(int n) { world.RunFrames(n, kDt); }
};

using States = std::vector<std::string>;

TEST(Animator, StartsInTheDefaultStateAndAnnouncesItOnTheFirstFrame) {
    Fixture f;
    EXPECT_EQ(f.anim.currentStateName(), "Idle");
    // SetController puts the animator in its default state without telling anyone. The entry is
    // announced by the first frame, which gives later listeners time to register.
    EXPECT_TRUE(f.entered.empty()) << "listeners added after SetController still hear the entry";
    f.Frames(1);
    EXPECT_EQ(f.entered, States{"Idle"});
    f.Frames(5);
    EXPECT_EQ(f.entered, States{"Idle"});
}

TEST(Animator, BooleansSwitchStatesOnTheNextFrame) {
    Fixture f;
    f.Frames(1);
    f.anim.SetBool("IsWalk", true);
    EXPECT_TRUE(f.anim.GetBool("IsWalk"));
    EXPECT_EQ(f.anim.currentStateName(), "Idle") << "transitions are taken in the frame update";
    f.Frames(1);
    EXPECT_EQ(f.anim.currentStateName(), "Walk");
    // The frame that takes a transition adds no time to the new state, so the ten frames below
    // give exactly 10 x 0.02 = 0.2 s.
    EXPECT_EQ(f.anim.stateTime(), 0);
    // A boolean stays as set: nothing more happens while it holds.
    f.Frames(10);
    EXPECT_EQ(f.anim.currentStateName(), "Walk");
    EXPECT_NEAR(f.anim.stateTime(), 10 * kDt, 1e-5f);
    f.anim.SetBool("IsWalk", false);
    f.Frames(1);
    EXPECT_EQ(f.entered, (States{"Idle", "Walk", "Idle"}));
}

TEST(Animator, ATriggerWaitsUntilATransitionUsesItOrItIsReset) {
    Fixture f;
    f.Frames(1);
    f.anim.SetTrigger("Take");
    // A trigger taken back before the next frame leaves no trace, even though Idle could have gone
    // to Take.
    f.anim.ResetTrigger("Take");
    f.Frames(3);
    EXPECT_EQ(f.anim.currentStateName(), "Idle");
    f.anim.SetTrigger("Take");
    EXPECT_TRUE(f.anim.IsTriggerSet("Take"));
    f.Frames(1);
    EXPECT_EQ(f.anim.currentStateName(), "Take");
    EXPECT_FALSE(f.anim.IsTriggerSet("Take")) << "used up by the transition";
    // Set again while in Take: no transition to itself, so it stays set...
    f.anim.SetTrigger("Take");
    f.Frames(1);
    EXPECT_TRUE(f.anim.IsTriggerSet("Take"));
    // ...and fires as soon as the clip has returned to Idle.
    f.Frames(40);
    EXPECT_EQ(f.entered, (States{"Idle", "Take", "Idle", "Take"}));
}

TEST(Animator, AOneShotClipReturnsWhenItHasPlayedThrough) {
    for (float speed : {1.0f, 2.0f}) {
        Fixture f;
        f.anim.speed = speed;
        f.Frames(1);
        f.anim.SetTrigger("Take");
        f.Frames(1);
        ASSERT_EQ(f.anim.currentStateName(), "Take");
        // The clip lasts 0.8 s at speed 1: it ends in the frame that reaches its length.
        const int framesToEnd = static_cast<int>(0.8f / speed / kDt + 0.5f);
        f.Frames(framesToEnd - 1);
        EXPECT_EQ(f.anim.currentStateName(), "Take") << "speed " << speed;
        EXPECT_LT(f.anim.normalizedTime(), 1.0f);
        f.Frames(1);
        EXPECT_EQ(f.anim.currentStateName(), "Idle") << "speed " << speed;
    }
}

TEST(Animator, StandsStillOnPausedTime) {
    Fixture f;
    f.Frames(1);
    f.anim.SetTrigger("Take");
    f.Frames(1);
    // Time stops after Take has been entered. The 200 frames would be 4 s of normal play, five
    // times the clip, so any leak of unscaled time would end it.
    f.world.time().SetTimeScale(0);
    f.Frames(200);
    EXPECT_EQ(f.anim.currentStateName(), "Take");
    EXPECT_EQ(f.anim.stateTime(), 0);
}

TEST(Animator, AnyStateTransitionsComeFirstThenTheStatesOwnInOrder) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A");
    c->AddState("B");
    c->AddState("C");
    c->AddState("Hit");
    c->AddTransition("A", "B", {AnimatorCondition::If("Go")});
    c->AddTransition("A", "C", {AnimatorCondition::If("Go")});
    c->AddAnyStateTransition("Hit", {AnimatorCondition::Trigger("Hit")});
    World world;
    Animator& anim = world.CreateObject("X").AddComponent<Animator>();
    anim.SetController(c);
    anim.SetBool("Go", true);
    // Both the bool and the trigger are ready before the first step, so the order of evaluation
    // alone decides where A goes.
    anim.SetTrigger("Hit");
    world.Step(kDt);
    EXPECT_EQ(anim.currentStateName(), "Hit");
    // The trigger was used up on entering Hit, while Go is still true. That leaves the two
    // transitions of A to compete with each other.
    anim.Play("A");
    world.Step(kDt);
    EXPECT_EQ(anim.currentStateName(), "B") << "the first transition added wins";
    // One transition per frame: B has none, so it stays.
    world.Step(kDt);
    EXPECT_EQ(anim.currentStateName(), "B");
}

TEST(Animator, PlayEntersAStateAtOnce) {
    Fixture f;
    f.Frames(1);
    f.anim.Play("Take", 0.5f);
    EXPECT_EQ(f.anim.currentStateName(), "Take");
    // The second argument is a share of the clip, not seconds: 0.5 x 0.8 s = 0.4 s.
    EXPECT_NEAR(f.anim.stateTime(), 0.4f, 1e-6f);
    // No frame has run since Play, so the listener was called from within it, unlike the entry
    // into the default state.
    EXPECT_EQ(f.entered, (States{"Idle", "Take"}));
    // The remaining 0.4 s takes 20 frames. One extra absorbs rounding and does no harm, as Idle
    // has nothing to move on to.
    f.Frames(21);
    EXPECT_EQ(f.anim.currentStateName(), "Idle") << "half the clip was left";
}

TEST(Animator, UnknownNamesAreLoggedAndChangeNothing) {
    Fixture f;
    f.Frames(1);
    log::StartCapture();
    f.anim.SetBool("IsRunning", true);
    f.anim.SetTrigger("IsWalk");   // a bool, not a trigger
    f.anim.SetBool("Take", true);  // a trigger, not a bool
    f.anim.Play("Dance");
    // Reading an unknown bool yields false. It is done before the capture ends because such a read
    // may be logged too.
    EXPECT_FALSE(f.anim.GetBool("IsRunning"));
    log::StopCapture();
    // The captured text can still be searched after StopCapture.
    EXPECT_TRUE(log::CapturedContains("animator: 'Customer': SetBool: parameter 'IsRunning' does not exist"));
    EXPECT_TRUE(log::CapturedContains("parameter 'IsWalk' is not a trigger"));
    EXPECT_TRUE(log::CapturedContains("parameter 'Take' is not a bool"));
    EXPECT_TRUE(log::CapturedContains("Play: state 'Dance' does not exist"));
    EXPECT_FALSE(f.anim.GetBool("IsWalk"));
    EXPECT_FALSE(f.anim.IsTriggerSet("Take"));
    f.Frames(2);
    EXPECT_EQ(f.anim.currentStateName(), "Idle");
}

TEST(Animator, AnimatorsSharingAControllerKeepTheirOwnStateAndValues) {
    World world;
    auto c = CustomerController();
    Animator& a = world.CreateObject("A").AddComponent<Animator>();
    Animator& b = world.CreateObject("B").AddComponent<Animator>();
    a.SetController(c);
    b.SetController(c);
    // The controller holds only the shared description of states and transitions. Current state
    // and parameter values belong to each animator, so b must not see this.
    a.SetBool("IsWalk", true);
    world.Step(kDt);
    EXPECT_EQ(a.currentStateName(), "Walk");
    EXPECT_EQ(b.currentStateName(), "Idle");
    EXPECT_FALSE(b.GetBool("IsWalk"));
}

TEST(Animator, ParametersStartAtTheirDefaultsAndRebindRestoresThem) {
    auto c = CustomerController();
    // The default is true so that restoring defaults can be told from simply clearing every bool.
    c->AddParameter("Happy", AnimatorControllerParameterType::Bool, true);
    World world;
    Animator& anim = world.CreateObject("X").AddComponent<Animator>();
    anim.SetController(c);
    EXPECT_TRUE(anim.GetBool("Happy"));
    anim.SetBool("Happy", false);
    anim.SetBool("IsWalk", true);
    world.Step(kDt);
    // Rebind acts at once: the animator is back in Idle without another frame, and IsWalk is false
    // again, so it does not return to Walk.
    anim.Rebind();
    EXPECT_TRUE(anim.GetBool("Happy"));
    EXPECT_FALSE(anim.GetBool("IsWalk"));
    EXPECT_EQ(anim.currentStateName(), "Idle");
}

TEST(Animator, ListenersMayDriveTheAnimatorAndRemoveThemselves) {
    Fixture f;
    // Whenever Walk is entered, ask for Take; the first listener hears only once.
    int id = 0;
    int heard = 0;
    // The id is captured by reference because it is known only after the listener has been added.
    // The first call comes with the first frame, when it has been assigned.
    id = f.anim.AddStateEnterListener([&](Animator& a, const std::string& s) {
        ++heard;
        // Removing itself while being called must not disturb the other listeners. This one hears
        // only Idle, so it is the second listener that asks for Take on Walk.
        a.RemoveStateEnterListener(id);
        if (s == "Walk") a.SetTrigger("Take");
    });
    f.anim.AddStateEnterListener([](Animator& a, const std::string& s) {
        if (s == "Walk") a.SetTrigger("Take");
    });
    f.Frames(1);
    f.anim.SetBool("IsWalk", true);
    // The first frame enters Walk, where the trigger is set, and the second uses it. A trigger set
    // by a listener waits for the next frame.
    f.Frames(2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(f.entered, (States{"Idle", "Walk", "Take"}));
}

}  // namespace
}  // namespace af
