/*
 * Runs the round around one randomly chosen pile. Start activates that pile and sets the counter
 * from its children; Update then drives two independent timers, one making ants while the pointer
 * is held and one making the foot stomp. Each ant gets a pointer to this controller and reports
 * pieces through SetFoodCount, which publishes the number and leads to Win at zero.
 */
#include "minigames/step/step_on_the_ant_main_controller.h"

#include "framework/bus/msg_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "minigames/step/step_ant_move_controller.h"
#include "platform/core/object_copy.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/animator.h"

namespace af {

void StepOnTheAntMainController::Start() {
    auto& ui = Singleton<UIManager>::Instance();
    ui.OpenUI(PanelName::Scene_FoodPanel);
    World& world = World::Current();
    // The result is used directly as an index, so the upper bound has to be exclusive.
    foodIndex = foods.empty() ? 0 : world.random().Range(0, static_cast<int>(foods.size()));
    for (size_t i = 0; i < foods.size(); ++i)
        if (Transform* pile = foods[i].get()) pile->sceneObject().SetActive(static_cast<int>(i) == foodIndex);
    Transform* pile = chosenPile();
    if (!pile) log::Get("minigame")->error("step on the ant: no food pile in the scene");
    SetFoodCount(pile ? pile->childCount() : 0);
    if (pile) MsgManager::Invoke(MsgManagerType::SceneFoodTransform, pile->position() + Vector3{-1, 0, 0});
    ui.OpenUI(PanelName::MainPanel);
}

void StepOnTheAntMainController::SetFoodCount(int count) {
    _foodCount = count;
    MsgManager::Invoke(MsgManagerType::SceneFoodText, count);
    if (count == 0) Win();
}

void StepOnTheAntMainController::Win() {
    // Reaching zero again returns here, so the panels are switched once.
    if (won_) return;
    won_ = true;
    auto& ui = Singleton<UIManager>::Instance();
    ui.CloseUI(PanelName::Scene_FoodPanel);
    ui.OpenUI(PanelName::Scene_GameWinPanel);
}

void StepOnTheAntMainController::Update() {
    const float dt = World::Current().time().deltaTime();
    if (Input::PointerHeld()) {
        // Time adds up only while held and survives a release: 0.15 s now and 0.05 s later
        // together make an ant.
        _CD += dt;
        if (_CD >= kAntIntervalSeconds) {
            MakeAnt();
            // The excess is dropped, so a frame makes at most one ant. With 0.07 s frames the
            // third reaches 0.21 s, and the extra 0.01 s is lost.
            _CD = 0;
        }
    }
    _FootCD += dt;
    if (_FootCD >= _FootRandomCD) {
        _FootCD = 0;
        // Drawn anew after each stomp; only the first wait uses kFirstStompSeconds.
        _FootRandomCD = World::Current().random().Range(kMinStompSeconds, kMaxStompSeconds);
        Stomp();
    }
}

void StepOnTheAntMainController::MakeAnt() {
    SceneObject* templ = antObject.get();
    Transform* nest = create_psoition.get();
    if (!templ || !nest) return;
    SceneObject* ant = InstantiateCopy(*templ, nullptr, nest->position(), templ->transform().rotation());
    if (!ant) return;
    Transform* exit = nullptr;
    if (!c_Position.empty())
        exit = c_Position[World::Current().random().Range(0, static_cast<int>(c_Position.size()))].get();
    // exit stays null when no exits are set, and the ant's Update checks for that.
    ant->AddComponent<Step_AntMoveController>().Init(b_Position.get(), exit, chosenPile(), this);
}

void StepOnTheAntMainController::Stomp() {
    Animator* foot = footAni.get();
    if (!foot) return;
    foot->SetTrigger("Down");
    // Without stomp positions the foot comes down where it already stands.
    if (foots.empty()) return;
    if (Transform* at = foots[World::Current().random().Range(0, static_cast<int>(foots.size()))].get())
        foot->transform().SetPosition(at->position());
}

}  // namespace af
