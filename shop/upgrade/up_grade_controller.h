#pragma once
// Keeps the shop room's models in line with the stored upgrade state and flies the camera to the
// part of the room an upgrade step changes. A behaviour of the shop scene (the shop's main script
// adds it to its own object).
//
// "Room Base" holds the room's models by slot:
//   child 0                  always shown (the shop's fixtures)
//   children 1..6            "table Base", "chair Base", "house Base", "counter Base",
//                            "displayCase Base", "oneDisplayCase Base": each has one child per
//                            variant 0..2; the slot's stored value is the child shown (-1 none)
//   children 7..9            "plants Base", "camera Base", "painting Base": shown when the slot is
//                            not -1
// "UpGrade" holds the camera views (children 0..4, upgrade::CameraViewOf names which one).
//
// A camera show (CameraMove): the camera flies to the view in kFlySeconds; at kShowAt the room is
// brought in line (the new model appears while the camera looks at it); kHoldSeconds later it flies
// back to where it was. While the controller exists the A key adds 1000 money (a development
// shortcut for trying the upgrades).
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

namespace af {

class ModelAllData;

class UpGradeController : public Behaviour {
public:
    static constexpr const char* kRoomBase = "Room Base";
    static constexpr const char* kCameraViews = "UpGrade";
    static constexpr float kFlySeconds = 1.0f;
    static constexpr float kShowAt = 1.2f;
    static constexpr float kHoldSeconds = 0.5f;
    // From the start of a show until the camera is back.
    static constexpr float kShowSeconds = kShowAt + kHoldSeconds + kFlySeconds;
    static constexpr int32_t kCheatMoney = 1000;

    ModelAllData* allData = nullptr;
    Ref<Transform> roomBase;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Writes the track's next row into its slot, plays the sound, reports the step and starts the
    // camera show (without `flyCamera`, the room just changes). Call before the track's level is
    // raised. A finished track only flies to view 0.
    void ResetShopData(bool isFurniture, bool flyCamera = true);
    void CameraMove(int cameraIndex);
    // Shows exactly the models the stored slots name, then lets the shop re-seat its display.
    void ResetRoom();
    // A camera show is running.
    bool IsCameraMoving() const { return flight_.IsActive(); }
    // Ends a running show now: the new model shows and the camera is back where it was.
    void FinishShow();

private:
    Transform* FindRoomBase();
    Sequence flight_;
};

}  // namespace af
