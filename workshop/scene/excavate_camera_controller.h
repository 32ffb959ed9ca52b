#pragma once
// The one camera mover of the workshop: every step flies the camera to its view with it, or puts it
// there at once, and asks it for the ray under the finger.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/geometry.h"
#include "platform/math/vector.h"

namespace af {

class Camera;

class ExcavateCameraController : public Behaviour {
public:
    Ref<Camera> _camera;  // the camera it last moved

    // Position, rotation and field of view tween together over `time` seconds; `act` runs when they
    // arrive. Returns at once. A camera that goes away mid-flight ends the flight without `act`.
    void CameraMove(Camera& camera, Vector3 position, Vector3 eulerAngles, std::function<void()> act,
                    float time, float fieldOfView);
    // The same towards the pose `cameraPosition` has now.
    void CameraMove(Camera& camera, const Transform& cameraPosition, std::function<void()> act, float time,
                    float fieldOfView);
    void SetCameraPosition(Camera& camera, Vector3 position, Vector3 eulerAngles, float fieldOfView);
    void SetCameraPosition(Camera& camera, const Transform& cameraPosition, float fieldOfView);

    // From the camera last moved (the main camera before any move) through the pointer.
    Ray ScreenPointToRay() const;
};

}  // namespace af
