#pragma once
// The welding step, on the scene object "Welding" (only after a broken piece earned the "WeldAnt"
// reward). The broken-off parts drop onto the pan one above the other; the player drags each one back
// onto the piece (a press on a part picks it up, releasing snaps it into its joint); with every part
// back the welding gun sparks at the three weld points and Next appears. Next makes the piece
// Repaired and goes on to measuring.
//
// Scene objects under "Welding": "CameraPosition", "AntPosition" (where the piece stands; also the
// marker shown while a part is carried), "WeldingGun" (first child: the spark), "pan" (with a solid
// collider), and a solid backdrop behind the piece that the carried part follows the finger over.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "workshop/welding/weld_sequence.h"

namespace af {

class ModelAllData;
class SceneObject;
class Transform;

class Welding : public Behaviour {
public:
    static constexpr float kFieldOfView = 45;
    static constexpr float kCarrySpeed = 10;  // units per second the carried part follows the finger
    static constexpr float kPickTurnSeconds = 0.3f;
    static constexpr float kSnapSeconds = 0.5f;

    Ref<Transform> antTrans;  // the piece
    ModelAllData* allData = nullptr;
    Ref<Transform> antPosition;
    Ref<SceneObject> weldingGun;
    std::vector<Ref<Transform>> antList;  // broken parts not yet back
    int antChideIndex = -1;               // index in antList of the carried part, -1 none

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void WeldingShowNext();

private:
    void Subscribe(bool on);
    void PickUp();
    void Carry();
    void PutBack();
    void StartWeldRound();
    void RunWeldStep(const welding::WeldStep& step);
    Transform* BrokenMarker() const;
    Transform* WeldPoint(int n) const;

    bool subscribed_ = false;
    bool leaving_ = false;
};

}  // namespace af
