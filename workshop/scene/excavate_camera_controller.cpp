/*
 * Brings a camera to a pose, by tweens of equal length or at once, and remembers it for pointer
 * rays. The overloads that take a Transform read its pose once and pass the values on, so a view
 * that moves later does not change the flight.
 */
#include "workshop/scene/excavate_camera_controller.h"

#include <utility>

#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"

namespace af {

void ExcavateCameraController::CameraMove(Camera& camera, Vector3 position, Vector3 eulerAngles,
                                          std::function<void()> act, float time, float fieldOfView) {
    _camera = &camera;
    Transform& t = camera.transform();
    // A new flight replaces one still under way, so two steps never fight over the camera.
    Tweens::Kill(t);
    // Both kills are needed: position and rotation are tweened on the transform, the field of view
    // on the camera.
    Tweens::Kill(camera);
    Tweens::Move(t, position, time);
    Tweens::Rotate(t, eulerAngles, time);
    Tweens::FieldOfView(camera, fieldOfView, time);
    if (!act) return;
    // Checked when the timer fires, since the camera may be gone by then.
    Ref<Camera> alive = &camera;
    Sequence s = Tweens::DelayedCall(time, [alive, act = std::move(act)] {
        if (alive) act();
    });
    // Links the timer to this component's lifetime as well.
    s.SetLink(*this);
}

void ExcavateCameraController::CameraMove(Camera& camera, const Transform& cameraPosition,
                                          std::function<void()> act, float time, float fieldOfView) {
    CameraMove(camera, cameraPosition.position(), cameraPosition.eulerAngles(), std::move(act), time,
               fieldOfView);
}

void ExcavateCameraController::SetCameraPosition(Camera& camera, Vector3 position, Vector3 eulerAngles,
                                                 float fieldOfView) {
    _camera = &camera;
    Transform& t = camera.transform();
    // A tween left running would overwrite the new pose on its next step.
    Tweens::Kill(t);
    Tweens::Kill(camera);
    t.SetPosition(position);
    t.SetEulerAngles(eulerAngles);
    camera.SetFieldOfView(fieldOfView);
}

void ExcavateCameraController::SetCameraPosition(Camera& camera, const Transform& cameraPosition,
                                                 float fieldOfView) {
    SetCameraPosition(camera, cameraPosition.position(), cameraPosition.eulerAngles(), fieldOfView);
}

Ray ExcavateCameraController::ScreenPointToRay() const {
    // Before the first move, or once the remembered camera is gone, the main camera serves; with
    // neither, the caller gets a default Ray.
    Camera* camera = _camera ? _camera.get() : Camera::main();
    if (!camera) return Ray{};
    return camera->ScreenPointToRay(Input::PointerPosition());
}

}  // namespace af
