/*
 * Takes one ant from its start to its exit. Init stores the targets, reserves pieces by detaching
 * them from the pile, and sends the agent towards the first of them. Update then polls distances,
 * with isMove_B_Position separating the way in from the way out. A reserved piece leaves the
 * pile's children at once but leaves the counter only in PickUp, so two ants cannot reserve the
 * same piece while the display still counts it. The foot's trigger can end the ant at any point
 * through Squash.
 */
#include "minigames/step/step_ant_move_controller.h"

#include <limits>

#include "minigames/step/step_on_the_ant_main_controller.h"
#include "platform/core/object_copy.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"

namespace af {
namespace {

constexpr float kPickUpDistance = 0.3f;
constexpr float kExitDistance = 0.5f;
constexpr float kFxSeconds = 5.0f;

}  // namespace

void Step_AntMoveController::Init(Transform* gather, Transform* exit, Transform* pile,
                                  StepOnTheAntMainController* main) {
    b_Position = gather;
    c_Position = exit;
    foodTransform = pile;
    stepOnTheAntMain = main;
    ani = sceneObject().GetComponent<Animator>();
    nav = sceneObject().GetComponent<NavMeshAgent>();
    if (Animator* a = ani.get()) a->SetBool("Run", true);
    isMove_B_Position = true;
    // Must come before the target is chosen: foods.front() is the nearest piece only once the
    // reservation has run.
    ReservePieces();
    if (!foods.empty() && foods.front()) {
        const Vector3 first = foods.front()->position();
        // Height comes from the gathering point because Update measures in three dimensions. A
        // piece at (2, 0.8, 5) with the gathering point at height 0 gives the target (2, 0, 5).
        moveFoodPos = {first.x, gather ? gather->position().y : first.y, first.z};
    } else {
        // With nothing reserved the ant still walks to the gathering point, picks up nothing there
        // and goes on to the exit.
        moveFoodPos = gather ? gather->position() : transform().position();
    }
    if (NavMeshAgent* agent = nav.get()) agent->SetDestination(moveFoodPos);
}

void Step_AntMoveController::ReservePieces() {
    Transform* pile = foodTransform.get();
    if (!pile) return;
    const int capacity = pile->sceneObject().name() == kCornPile ? kCornCapacity : kCapacity;
    const Vector3 here = transform().position();
    // Each pass detaches one piece, so childCount falls as taken rises. A pile of 7 with capacity
    // 10 ends after 7 passes.
    for (int taken = 0; taken < capacity && pile->childCount() > 0; ++taken) {
        Transform* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        // The search finishes before SetParent is called, so the child list does not change while
        // it is walked.
        for (Transform* piece : pile->children()) {
            const float d = Vector3::Distance(here, piece->position());
            if (d < best) {  // strictly nearer: among equals the first in the pile's order stays
                best = d;
                nearest = piece;
            }
        }
        foods.emplace_back(nearest);
        nearest->SetParent(nullptr, true);  // reserved: it stays where it lies
    }
}

void Step_AntMoveController::Update() {
    if (isMove_B_Position && Vector3::Distance(transform().position(), moveFoodPos) <= kPickUpDistance)
        PickUp();
    if (Transform* exit = c_Position.get())
        if (!isMove_B_Position &&
            Vector3::Distance(transform().position(), exit->position()) <= kExitDistance)
            World::Current().Destroy(sceneObject());
}

void Step_AntMoveController::PickUp() {
    // Cleared first so that Update picks up once and starts testing the exit distance instead.
    isMove_B_Position = false;
    for (const Ref<Transform>& ref : foods) {
        Transform* piece = ref.get();
        if (!piece) continue;
        piece->SetPosition(transform().position() + Vector3{0, 0.1f, 0});
        piece->SetParent(&transform(), true);
    }
    // Lowered one at a time so the count passes through exactly 0, the value that wins: 2 left and
    // 2 carried gives 1, then 0.
    if (StepOnTheAntMainController* main = stepOnTheAntMain.get())
        for (const Ref<Transform>& ref : foods)
            if (ref) main->SetFoodCount(main->FoodCount() - 1);
    if (NavMeshAgent* agent = nav.get())
        if (Transform* exit = c_Position.get()) agent->SetDestination(exit->position());
    haptics::Haptic(haptics::HapticTypes::MediumImpact);
}

void Step_AntMoveController::OnTriggerEnter(Collider& other) {
    if (other.sceneObject().CompareTag(kFootTag)) Squash();
}

void Step_AntMoveController::Squash() {
    World& world = World::Current();
    Transform* pile = foodTransform.get();
    // Done before the ant is destroyed, since carried pieces are its children by then. Under the
    // pile again, they can be reserved by later ants.
    for (const Ref<Transform>& ref : foods)
        if (Transform* piece = ref.get()) piece->SetParent(pile, true);
    foods.clear();
    if (SceneObject* fx = world.Find("FX_Death_Black"))
        if (SceneObject* copy =
                InstantiateCopy(*fx, nullptr, transform().position(), fx->transform().rotation()))
            world.Destroy(*copy, kFxSeconds);
    world.Destroy(sceneObject());
    haptics::Haptic(haptics::HapticTypes::MediumImpact);
}

}  // namespace af
