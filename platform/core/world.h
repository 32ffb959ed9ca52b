#pragma once
// The world owns every scene object, the frame loop, time, the random generator, the scenes and the
// engine systems (physics, tweens, input, audio, rendering hook in as WorldSystems).
//
// One frame (Step):
//   1. time advances (scaled by timeScale); systems' BeginFrame (input is read here)
//   2. a background scene load whose activation is allowed becomes active
//   3. Start for behaviours added before this frame
//   4. physics steps at the fixed interval (accumulator): FixedUpdate, then systems' FixedStep
//   5. Update; 6. routines resume; 7. systems' Update (tweens); 8. LateUpdate; 9. systems' LateUpdate
//   10. end of frame: timed and requested destructions, then a pending LoadScene
// The newest world still alive is World::Current(), for the few static services that need it (worlds
// may be destroyed in any order; a destroyed one is never current).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/random/random.h"

namespace af {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame(World&) {}
    virtual void FixedStep(World&, float /*fixedDeltaTime*/) {}
    virtual void Update(World&) {}
    virtual void LateUpdate(World&) {}
    virtual void EndFrame(World&) {}
    // An object is about to be deleted (its behaviours' OnDestroy already ran).
    virtual void OnObjectDestroyed(World&, SceneObject&) {}
};

class World {
public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // A new active object at the origin, in the scene being built (else the active scene).
    SceneObject& CreateObject(std::string name = "SceneObject", Transform* parent = nullptr);
    // Deferred to the end of the frame, or after `delaySeconds` of scaled time.
    void Destroy(SceneObject& go, float delaySeconds = 0);
    void Destroy(Component& c, float delaySeconds = 0);
    void DontDestroyOnLoad(SceneObject& go);

    // First active object with this name in the open scenes (depth-first, roots in order). A name
    // with '/' is a path from a root: "Canvas/Panel/Button".
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindIncludingInactive(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindSceneObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* go : AllObjects())
            if (includeInactive || go->activeInHierarchy())
                if (T* t = go->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* go : AllObjects())
            if (includeInactive || go->activeInHierarchy())
                for (T* t : go->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    // Every live object of the open scenes, depth-first from the roots.
    std::vector<SceneObject*> AllObjects() const;
    size_t objectCount() const;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return *random_; }
    // Swaps the generator (tests script draws this way). Do it before anything holds on to random():
    // the logic centre binds it into the trading rules at its Init.
    void SetRandom(std::unique_ptr<Random> r) { random_ = std::move(r); }
    SceneManager& scenes() { return *scenes_; }

    // Frame loop. `dt` is the frame's unscaled length in seconds.
    void Step(float dt);
    void RunFrames(int frames, float dt = 0.02f);
    // Steps frames of `dt` until `seconds` of unscaled time passed.
    void RunFor(float seconds, float dt = 0.02f);
    bool inFrame() const { return inFrame_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& r = *s;
        systems_.push_back({std::type_index(typeid(T)), std::move(s)});
        return r;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& [type, s] : systems_)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
        return nullptr;
    }
    // The system of type T, added (default-constructed) on first use.
    template <class T>
    T& System() {
        if (T* s = FindSystem<T>()) return *s;
        return AddSystem<T>();
    }

    // --- used by SceneObject, Transform, Behaviour and Scene ---
    void DetachFromParent(Transform& t);
    void AttachToParent(Transform& t);
    void OnHierarchyChanged(SceneObject& go);
    std::vector<Transform*>& RootsOf(SceneObject& go);
    void OnComponentAttached(Component& c);
    void OnActiveChanged(SceneObject& go, bool wasActiveInHierarchy);
    void OnBehaviourEnabledChanged(Behaviour& b);
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Behaviour& owner);
    bool IsRoutineRunning(RoutineId id) const;
    Scene* creationScene() { return creationScene_; }
    void SetCreationScene(Scene* s) { creationScene_ = s; }
    // Destroys every object of a scene now (scene unload).
    void DestroySceneObjects(Scene& scene);

    // Marks a stretch in which behaviour callbacks run outside a frame (AddComponent's Awake, SetActive,
    // a scene build). Destroy requests made meanwhile wait until the outermost scope ends, so no object
    // is deleted under a callback that is still walking it.
    class CallbackScope {
    public:
        explicit CallbackScope(World& w) : w_(w) { ++w_.callbackDepth_; }
        ~CallbackScope() {
            if (--w_.callbackDepth_ == 0 && !w_.inFrame_) w_.ProcessDestroys();
        }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        World& w_;
    };

private:
    struct RoutineEntry {
        uint64_t id;
        const Behaviour* owner;
        Routine routine;
        bool stopped = false;
    };
    struct TimedDestroy {
        double due;
        Ref<Object> target;
        bool isObject;
    };

    void RunStarts();
    void RunFixedSteps();
    template <class F>
    void ForEachLiveBehaviour(F&& f);
    template <class F>
    void ForEachSystem(F&& f);
    void TickRoutines();
    void CompactRoutines();
    void ProcessDestroys();
    void DestroyObjectNow(SceneObject& go);
    void DestroyComponentNow(Component& c);
    void CallEnable(Behaviour& b);
    void CallDisable(Behaviour& b);
    void SetActiveRecursive(SceneObject& go, bool nowActive);
    void CollectSubtree(SceneObject& go, std::vector<SceneObject*>& out) const;
    // Deletes the objects of a subtree (listed parents first) and their components.
    void DeleteObjects(const std::vector<SceneObject*>& sub);

    Time time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<SceneManager> scenes_;
    Scene* creationScene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // in the order they were added; null once destroyed
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> startRunning_, startLater_;  // RunStarts' scratch
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<RoutineEntry> routines_;
    uint64_t nextRoutineId_ = 1;
    bool tickingRoutines_ = false;
    bool inFrame_ = false;
    int callbackDepth_ = 0;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> systems_;
};

}  // namespace af
