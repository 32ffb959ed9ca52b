#pragma once
// Step on the ant: while the player holds a finger on the screen, ants stream out of the nest, each
// reserves pieces of the food pile, picks them up and carries them to an exit; a giant foot stomps
// at random places and squashes the ants it meets. The counter shows the pieces still to be picked
// up; at zero the game is won. There is no way to lose.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace af {

class Animator;
class SceneObject;
class Transform;

class StepOnTheAntMainController : public Behaviour {
public:
    static constexpr float kAntIntervalSeconds = 0.2f;  // five ants a second while held
    static constexpr float kFirstStompSeconds = 3.0f;
    static constexpr float kMinStompSeconds = 5.0f;
    static constexpr float kMaxStompSeconds = 10.0f;

    Ref<SceneObject> antObject;              // the ant template (copied for every new ant)
    Ref<Transform> create_psoition;          // the nest
    Ref<Transform> b_Position;               // the gathering point in front of the pile
    std::vector<Ref<Transform>> c_Position;  // the exits
    std::vector<Ref<Transform>> foods;       // the piles; one is used per game
    std::vector<Ref<Transform>> foots;       // the stomp positions
    Ref<Animator> footAni;
    int foodIndex = 0;
    float _CD = 0;
    float _FootCD = 0;
    float _FootRandomCD = kFirstStompSeconds;

    int FoodCount() const { return _foodCount; }
    // Stores the count, shows it, and wins the game when it is exactly 0.
    void SetFoodCount(int count);

    void Start() override;
    void Update() override;

    Transform* chosenPile() const {
        return foodIndex < static_cast<int>(foods.size()) ? foods[foodIndex].get() : nullptr;
    }
    bool isWon() const { return won_; }

private:
    void MakeAnt();
    void Stomp();
    void Win();

    int _foodCount = 0;
    bool won_ = false;
};

}  // namespace af
