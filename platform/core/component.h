#pragma once
// Components live on a SceneObject; Behaviours are components with lifecycle callbacks.
//
// Lifecycle of a behaviour, in order:
//   Awake      when added to an object that is active in the hierarchy (else on its first activation)
//   OnEnable   after Awake, and whenever it becomes enabled and active again
//   Start      once, at the beginning of the first frame after it was added (a behaviour added during
//              a frame starts on the next), before that frame's physics steps and Update
//   FixedUpdate every physics step (0.02 s of scaled time; zero or more per frame)
//   Update     every frame; then routines resume; then tweens; then LateUpdate
//   OnDisable  when disabled or deactivated, and before OnDestroy
//   OnDestroy  at the end of the frame in which it (or its object) was destroyed
// Contact callbacks arrive during physics steps.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace af {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
public:
    SceneObject& sceneObject() const { return *sceneObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    // Marked for destruction at the end of this frame.
    bool destroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class World;
    SceneObject* sceneObject_ = nullptr;
    bool destroying_ = false;
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

private:
    friend class World;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace af
