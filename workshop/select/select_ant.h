#pragma once
// The ant-hill choice step, on the scene object "SelectAnt". It opens SelectAntPanel (a floating
// button over each hill) and, when a button raises SelectAntNest with a hill's key, sets the cast up
// in that hill: the piece's model upside down in the ground, coloured by the melted metals, the
// tongs over the hole, and the camera off to the pouring view. Then it hands over to pouring and
// removes "SelectAnt" (the cast and the hills are detached first and stay).
//
// Scene objects: "Tong", "TongPosition (2)"; under "SelectAnt": "AntPositionBase" (one child per hill
// key, each with a box collider and a marker as second child) and "AntColliderBase" (with
// "AntArt/AntRotate/AntPosition", "AntArt/Earth", "TongPosition", "CameraPouringPosition").
#include <string>

#include "platform/core/component.h"

namespace af {

class ModelAllData;
class Transform;

class SelectAnt : public Behaviour {
public:
    static constexpr float kFlightSeconds = 1.0f;

    ModelAllData* allData = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SelectAntNest(std::string key);

private:
    void Subscribe(bool on);
    void PlacePiece(Transform& colliderBase, const std::string& modelName);
    void EndChoice(Transform& colliderBase);

    bool subscribed_ = false;
    bool chosen_ = false;
};

}  // namespace af
