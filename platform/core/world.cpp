/*
 * Owns the scene objects and runs the frame: Step calls systems, scene loads, starts, physics
 * steps, updates, routines and destruction in a fixed order. Attaching, enabling or activating a
 * behaviour leads to Awake and OnEnable here, while Start waits in startQueue_ for RunStarts.
 * Destroy requests are queued, then handled at once outside frames and callbacks, or near the end
 * of Step. Callbacks can change the lists being walked, so loops go by index or over a copy, and a
 * destroyed behaviour leaves a null slot until the frame ends.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cassert>

#include "platform/log/log.h"

namespace af {
namespace {
// Live worlds, oldest first; the last is current. Main thread.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
}  // namespace

World::World(uint64_t seed) : random_(std::make_unique<Random>(seed)) {
    scenes_ = std::make_unique<SceneManager>(*this);
    LiveWorlds().push_back(this);
}

World::~World() {
    // Tear down like a scene unload so every OnDestroy runs, then the persistent objects.
    DestroySceneObjects(scenes_->activeScene());
    DestroySceneObjects(scenes_->persistentScene());
    routines_.clear();
    systems_.clear();
    // Erased by value, so worlds may end in any order and the newest one left becomes current.
    std::erase(LiveWorlds(), this);
}

World& World::Current() {
    World* current = CurrentOrNull();
    // The assert is absent when NDEBUG is defined, so a world must exist before this is called;
    // CurrentOrNull is the way to ask.
    assert(current && "no World exists");
    return *current;
}

World* World::CurrentOrNull() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject& ref = *go;
    // While a scene is being built its objects go to that scene, otherwise to the active one. A
    // parent overrides this below.
    ref.scene_ = creationScene_ ? creationScene_ : &scenes_->activeScene();
    objects_.push_back(std::move(go));
    // The Transform is added without Attach, as it has no callbacks to run, and is in place before
    // any other component can ask for it.
    auto t = std::unique_ptr<Transform>(new Transform());
    t->sceneObject_ = &ref;
    ref.transform_ = t.get();
    ref.components_.push_back(std::move(t));
    if (parent) {
        ref.scene_ = parent->sceneObject().scene_;
        // Set directly, since a new object is not yet in a list it would have to be detached from.
        ref.transform_->parent_ = parent;
    }
    AttachToParent(*ref.transform_);
    return ref;
}

std::vector<Transform*>& World::RootsOf(SceneObject& go) {
    return go.scene_->roots_;
}

void World::DetachFromParent(Transform& t) {
    auto& list = t.parent_ ? t.parent_->children_ : RootsOf(t.sceneObject());
    std::erase(list, &t);
}

void World::AttachToParent(Transform& t) {
    if (t.parent_) {
        t.parent_->children_.push_back(&t);
        t.sceneObject().scene_ = t.parent_->sceneObject().scene_;
    } else {
        // A root keeps the scene it had, so an object taken off its parent stays in that parent's
        // scene.
        RootsOf(t.sceneObject()).push_back(&t);
    }
}

void World::OnHierarchyChanged(SceneObject& go) {
    // Children follow their root's scene.
    std::vector<SceneObject*> sub;
    CollectSubtree(go, sub);
    for (auto* g : sub)
        g->scene_ = go.scene_;
}

void World::DontDestroyOnLoad(SceneObject& go) {
    // The whole tree moves, even when the call is made on a child.
    Transform& root = go.transform().root();
    if (root.sceneObject().scene_ == &scenes_->persistentScene()) return;
    // Must run while scene_ still names the old scene, because RootsOf finds the list through it.
    DetachFromParent(root);
    root.sceneObject().scene_ = &scenes_->persistentScene();
    AttachToParent(root);
    OnHierarchyChanged(root.sceneObject());
}

void World::CollectSubtree(SceneObject& go, std::vector<SceneObject*>& out) const {
    // Parents are listed before their children; DeleteObjects walks this order backwards.
    out.push_back(&go);
    for (Transform* c : go.transform().children_)
        CollectSubtree(c->sceneObject(), out);
}

std::vector<SceneObject*> World::AllObjects() const {
    std::vector<SceneObject*> out;
    for (Scene* s : scenes_->openScenes())
        for (Transform* r : s->roots_)
            CollectSubtree(r->sceneObject(), out);
    std::erase_if(out, [](SceneObject* g) { return g->destroying_; });
    return out;
}

size_t World::objectCount() const {
    return objects_.size();
}

static SceneObject* FindPath(const std::vector<Transform*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* r : roots) {
        // Roots may share a name, so each match is tried until one leads to an active object. For
        // "A/B/C" the head is "A" and the root's Find gets "B/C".
        if (r->sceneObject().name() != head) continue;
        Transform* t = slash == std::string_view::npos ? r : r->Find(path.substr(slash + 1));
        if (t && t->sceneObject().activeInHierarchy()) return &t->sceneObject();
    }
    return nullptr;
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // "/A/B" means the same as "A/B". "/A" looks among the roots only, while "A" without a
        // slash is searched at all depths.
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        for (Scene* s : scenes_->openScenes())
            if (SceneObject* g = FindPath(s->roots_, nameOrPath)) return g;
        return nullptr;
    }
    for (SceneObject* g : AllObjects())
        if (g->name() == nameOrPath && g->activeInHierarchy()) return g;
    return nullptr;
}

SceneObject* World::FindIncludingInactive(std::string_view name) const {
    for (SceneObject* g : AllObjects())
        if (g->name() == name) return g;
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (SceneObject* g : AllObjects())
        if (g->tag() == tag && g->activeInHierarchy()) return g;
    return nullptr;
}

std::vector<SceneObject*> World::FindSceneObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (SceneObject* g : AllObjects())
        if (g->tag() == tag && g->activeInHierarchy()) out.push_back(g);
    return out;
}

// --- components and activation ---

void World::OnComponentAttached(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    CallbackScope scope(*this);
    // Registered even when the object is inactive; Awake then comes with the first activation, and
    // Start waits in the queue.
    behaviours_.push_back(b);
    startQueue_.emplace_back(b);
    if (c.sceneObject().activeInHierarchy()) {
        // Set before the call, so that an activation change made inside Awake cannot run Awake
        // again.
        b->awoken_ = true;
        b->Awake();
        // Awake may have disabled or destroyed the behaviour, so both are tested again.
        if (b->enabled_ && !b->destroying()) CallEnable(*b);
    }
}

void World::CallEnable(Behaviour& b) {
    // The flag pairs OnEnable with OnDisable: several paths lead here, and a repeated call does
    // nothing.
    if (b.enabledCalled_) return;
    b.enabledCalled_ = true;
    b.OnEnable();
}

void World::CallDisable(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    b.OnDisable();
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
    // On an inactive object only the flag changes. SetActiveRecursive reads it when the object
    // becomes active.
    if (!b.sceneObject().activeInHierarchy() || b.destroying()) return;
    CallbackScope scope(*this);
    if (b.enabled_) {
        if (!b.awoken_) {
            b.awoken_ = true;
            b.Awake();
        }
        CallEnable(b);
    } else {
        CallDisable(b);
    }
}

void World::OnActiveChanged(SceneObject& go, bool wasActive) {
    bool now = go.activeInHierarchy();
    if (now == wasActive) return;
    CallbackScope scope(*this);
    SetActiveRecursive(go, now);
}

void World::SetActiveRecursive(SceneObject& go, bool nowActive) {
    // Below the object whose flag changed, children that are inactive themselves do not change state.
    if (!go.activeSelf_ && nowActive) return;
    // Copy: callbacks may add components.
    std::vector<Behaviour*> bs;
    for (auto& c : go.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->destroying()) bs.push_back(b);
    for (Behaviour* b : bs) {
        if (nowActive) {
            if (!b->awoken_) {
                b->awoken_ = true;
                b->Awake();
            }
            if (b->enabled_) CallEnable(*b);
        } else {
            // Children that were already inactive are visited too, but CallDisable does nothing
            // for them because their OnEnable is not outstanding.
            CallDisable(*b);
            // Deactivating an object stops its routines; merely disabling the behaviour leaves
            // them running.
            StopRoutinesOf(*b);
        }
    }
    auto children = go.transform().children_;
    for (Transform* c : children)
        SetActiveRecursive(c->sceneObject(), nowActive);
}

// --- destruction ---

void World::Destroy(SceneObject& go, float delaySeconds) {
    if (delaySeconds > 0) {
        // The delay counts in scaled time. destroying_ stays false until it is due, and if the
        // target dies earlier its Ref reads null and Step drops the entry.
        timedDestroys_.push_back({time_.time() + delaySeconds, Ref<Object>(&go), true});
        return;
    }
    if (go.destroying_) return;
    // Set at once, so searches skip the object from now on and a repeated request is ignored while
    // the deletion itself may wait.
    go.destroying_ = true;
    destroyQueue_.emplace_back(&go);
    // Inside a frame or callback the caller may be running code of this very object, so deletion
    // waits for ProcessDestroys.
    if (!inFrame_ && callbackDepth_ == 0) ProcessDestroys();
}

void World::Destroy(Component& c, float delaySeconds) {
    // transform_ is a plain pointer that the rest of the code dereferences without a test, so an
    // object must keep its Transform.
    if (dynamic_cast<Transform*>(&c)) {
        log::Get("core")->error("a Transform cannot be destroyed; destroy its SceneObject instead");
        return;
    }
    if (delaySeconds > 0) {
        timedDestroys_.push_back({time_.time() + delaySeconds, Ref<Object>(&c), false});
        return;
    }
    if (c.destroying_) return;
    c.destroying_ = true;
    destroyQueue_.emplace_back(&c);
    if (!inFrame_ && callbackDepth_ == 0) ProcessDestroys();
}

void World::ProcessDestroys() {
    // OnDestroy may destroy more; keep going until the queue is empty. The depth keeps those requests
    // queued instead of recursing into this loop.
    ++callbackDepth_;
    while (!destroyQueue_.empty()) {
        // Takes the current batch away. Requests made by OnDestroy go into the emptied member and
        // form the next pass.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Object* o = ref.get();
            // Null when an earlier entry already deleted it, such as a child queued along with its
            // parent.
            if (!o) continue;
            if (auto* go = dynamic_cast<SceneObject*>(o))
                DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
    --callbackDepth_;
}

void World::DestroyComponentNow(Component& c) {
    SceneObject& go = c.sceneObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        CallDisable(*b);
        // A behaviour that never had Awake gets no OnDestroy either.
        if (b->awoken_) b->OnDestroy();
        StopRoutinesOf(*b);
        // The slot is set to null and not erased, because ForEachLiveBehaviour may be walking the
        // list by index. Step removes the nulls later.
        std::replace(behaviours_.begin(), behaviours_.end(), b, static_cast<Behaviour*>(nullptr));
    }
    // Handles must expire before the erase below frees the component, so that a Ref to it reads
    // null.
    c.ExpireHandles();
    std::erase_if(go.components_, [&](auto& p) { return p.get() == &c; });
}

void World::DestroyObjectNow(SceneObject& go) {
    std::vector<SceneObject*> sub;
    CollectSubtree(go, sub);
    // The whole subtree is marked before the first callback, so a Destroy call on one of these
    // objects returns early.
    for (SceneObject* g : sub)
        g->destroying_ = true;
    // Index loops: OnDisable and OnDestroy may add components (they die with the object).
    for (SceneObject* g : sub)
        for (size_t i = 0; i < g->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) CallDisable(*b);
    // A second pass, so the OnDisable calls across the subtree come before the first OnDestroy.
    for (SceneObject* g : sub) {
        for (size_t i = 0; i < g->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get()); b && b->awoken_) {
                // Cleared before the call, so OnDestroy runs once for each behaviour.
                b->awoken_ = false;
                b->OnDestroy();
            }
    }
    // The subtree's behaviours leave the update list and its objects the object list in one pass each
    // (a per-object search made tearing down a scene of hundreds of objects quadratic).
    std::vector<Behaviour*> dead;
    for (SceneObject* g : sub) {
        // Systems are told while the object still has its components and its place in the
        // hierarchy.
        ForEachSystem([&](WorldSystem& sys) { sys.OnObjectDestroyed(*this, *g); });
        for (size_t i = 0; i < g->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(g->components_[i].get())) {
                StopRoutinesOf(*b);
                dead.push_back(b);
            }
    }
    std::sort(dead.begin(), dead.end());
    for (Behaviour*& b : behaviours_)
        if (b && std::binary_search(dead.begin(), dead.end(), b)) b = nullptr;
    // Only the top of the subtree has to leave a list that survives; the links below it go with
    // their objects.
    DetachFromParent(go.transform());
    DeleteObjects(sub);
}

void World::DeleteObjects(const std::vector<SceneObject*>& sub) {
    std::vector<SceneObject*> sorted(sub);
    // The sorted copy serves the lookups, while sub keeps the parent-first order needed for the
    // walk below.
    std::sort(sorted.begin(), sorted.end());
    // Keeps the SceneObjects allocated until the function returns, so a component destructor in
    // the last loop can still reach its object and its parents.
    std::vector<std::unique_ptr<SceneObject>> owned;
    owned.reserve(sub.size());
    for (size_t i = 0; i < objects_.size();) {
        if (std::binary_search(sorted.begin(), sorted.end(), objects_[i].get())) {
            owned.push_back(std::move(objects_[i]));
            // The last object fills the gap, so i stays put to examine it. The order of objects_
            // is not kept.
            objects_[i] = std::move(objects_.back());
            objects_.pop_back();
        } else {
            ++i;
        }
    }
    // Deepest first, as before: a child's components go before its parent's.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        SceneObject* go = *it;
        for (auto& c : go->components_)
            c->ExpireHandles();
        go->ExpireHandles();
        go->components_.clear();
    }
}

void World::DestroySceneObjects(Scene& scene) {
    CallbackScope scope(*this);
    // A copy, because each destruction removes its root from scene.roots_.
    auto roots = scene.roots_;
    for (Transform* r : roots) {
        // A root marked as destroying but absent from the queue is taken to be in destruction
        // further up the call stack, and must not be deleted twice. One still queued is destroyed
        // now, and its queue entry then reads null.
        if (r->sceneObject().destroying_ &&
            std::none_of(destroyQueue_.begin(), destroyQueue_.end(),
                         [&](auto& q) { return q.get() == &r->sceneObject(); }))
            continue;
        DestroyObjectNow(r->sceneObject());
    }
    scene.roots_.clear();
    std::erase_if(startQueue_, [](auto& r) { return !r; });
}

// --- routines ---

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.sceneObject().activeInHierarchy() || owner.destroying()) {
        log::Get("routine")->warn("routine not started: '{}' is inactive or destroyed", owner.name());
        return {};
    }
    uint64_t id = nextRoutineId_++;
    routines_.push_back({id, &owner, std::move(routine)});
    // Run to the first wait. Index, not reference: the routine may start others.
    size_t index = routines_.size() - 1;
    // The routine is moved out while it runs, because Begin may start others and make the vector
    // reallocate under it.
    Routine r = std::move(routines_[index].routine);
    bool finished;
    {
        CallbackScope scope(*this);
        finished = r.Begin();
    }
    // Looked up again by id, since Begin may have removed entries and shifted the index. A missing
    // entry means the routine was stopped meanwhile.
    auto it = std::find_if(routines_.begin(), routines_.end(), [id](auto& e) { return e.id == id; });
    if (it == routines_.end()) return {};
    if (finished || it->stopped) {
        it->stopped = true;
        // TickRoutines is walking the list by index, so the entry stays, marked as stopped, until
        // CompactRoutines takes it out.
        if (tickingRoutines_) {
            it->routine = std::move(r);
        } else {
            routines_.erase(it);
        }
        // A routine that finishes without waiting returns an empty id, as there is nothing left to
        // stop.
        return finished ? RoutineId{} : RoutineId{id};
    }
    it->routine = std::move(r);
    return {id};
}

void World::StopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id.value) e.stopped = true;
    // During a tick the mark alone is enough: the loop skips stopped entries and compacts at its
    // end.
    if (!tickingRoutines_) CompactRoutines();
}

void World::StopRoutinesOf(const Behaviour& owner) {
    for (auto& e : routines_)
        if (e.owner == &owner) e.stopped = true;
    if (!tickingRoutines_) CompactRoutines();
}

bool World::IsRoutineRunning(RoutineId id) const {
    for (auto& e : routines_)
        if (e.id == id.value) return !e.stopped && !e.routine.done();
    return false;
}

void World::TickRoutines() {
    tickingRoutines_ = true;
    // The count is fixed up front. A routine started during the tick has already run to its first
    // wait and gets its first tick next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        if (routines_[i].stopped) continue;
        uint64_t id = routines_[i].id;
        // Move out while it runs so routines started meanwhile can grow the list safely.
        Routine r = std::move(routines_[i].routine);
        bool finished = r.Tick(time_.frameCount(), time_.deltaTime(), time_.unscaledDeltaTime());
        // Put back only if the slot still holds the same routine.
        if (i < routines_.size() && routines_[i].id == id) {
            routines_[i].routine = std::move(r);
            if (finished) routines_[i].stopped = true;
        }
    }
    tickingRoutines_ = false;
    CompactRoutines();
}

void World::CompactRoutines() {
    // Take the finished ones out first: destroying a coroutine frame may run code that stops others.
    std::vector<RoutineEntry> dead;
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->stopped) {
            dead.push_back(std::move(*it));
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- frame loop ---

template <class F>
void World::ForEachSystem(F&& f) {
    // By index: a callback may add a system (the first world.System<T>() of its kind).
    for (size_t i = 0; i < systems_.size(); ++i)
        f(*systems_[i].second);
}

template <class F>
void World::ForEachLiveBehaviour(F&& f) {
    // Behaviours added by a callback lie beyond n and are left for the next loop. Those destroyed
    // meanwhile show up as null.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) f(*b);
    }
}

void World::RunStarts() {
    // Behaviours made disabled (a dug terrain's hidden chunk levels) wait here frame after frame; the
    // three lists keep their storage so a frame with nothing to start allocates nothing.
    std::vector<Ref<Behaviour>>& queue = startRunning_;
    std::vector<Ref<Behaviour>>& later = startLater_;
    // After the swap startQueue_ is empty and collects what Start callbacks add, while this batch
    // can be walked undisturbed.
    queue.swap(startQueue_);
    later.clear();
    for (auto& ref : queue) {
        Behaviour* b = ref.get();
        if (!b || b->started_) continue;
        if (!b->isActiveAndEnabled()) {
            // Inactive or disabled behaviours are kept in order and tried again next frame.
            later.push_back(ref);
            continue;
        }
        // Update and the other frame callbacks skip a behaviour until this is set.
        b->started_ = true;
        b->Start();
    }
    queue.clear();
    // Behaviours added during Start wait for the next frame, behind the ones still waiting.
    later.insert(later.end(), startQueue_.begin(), startQueue_.end());
    startQueue_.swap(later);
    later.clear();
}

void World::RunFixedSteps() {
    const double step = time_.fixedDeltaTime_;
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried over. Another
    // 0.05 makes 0.06, so the next frame runs three.
    time_.fixedAccumulator_ += time_.deltaTime_;
    // The small tolerance lets a step that is due run now even when rounding leaves the sum a hair
    // short.
    while (time_.fixedAccumulator_ >= step - 1e-7) {
        time_.fixedAccumulator_ -= step;
        // While this is set, Time::deltaTime() returns the physics interval instead of the
        // frame's.
        time_.inFixedStep_ = true;
        ForEachLiveBehaviour([](Behaviour& b) { b.FixedUpdate(); });
        ForEachSystem([&](WorldSystem& sys) { sys.FixedStep(*this, time_.fixedDeltaTime_); });
        time_.inFixedStep_ = false;
    }
}

void World::Step(float dt) {
    if (dt < 0) dt = 0;
    inFrame_ = true;
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = dt;
    // At a time scale of 0 scaled time stands still, so physics steps and timed destructions wait,
    // while Update still runs.
    time_.deltaTime_ = dt * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    time_.unscaledTime_ += dt;

    ForEachSystem([&](WorldSystem& sys) { sys.BeginFrame(*this); });
    // Background loads activate before RunStarts, so behaviours of the new scene can get Start and
    // Update in this same frame.
    scenes_->BeginFrame();
    RunStarts();
    RunFixedSteps();
    ForEachLiveBehaviour([](Behaviour& b) { b.Update(); });
    // Routines resume after the Update calls and before the LateUpdate calls.
    TickRoutines();
    ForEachSystem([&](WorldSystem& sys) { sys.Update(*this); });
    ForEachLiveBehaviour([](Behaviour& b) { b.LateUpdate(); });
    ForEachSystem([&](WorldSystem& sys) { sys.LateUpdate(*this); });

    // Timed destructions that are due join this frame's requests.
    for (size_t i = 0; i < timedDestroys_.size();) {
        if (timedDestroys_[i].due <= time_.time_ + 1e-6) {
            // Copied because the erase removes the entry. The next one slides into slot i, which
            // is why i does not advance in this branch.
            auto td = timedDestroys_[i];
            timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
            if (Object* o = td.target.get()) {
                if (td.isObject)
                    Destroy(*static_cast<SceneObject*>(o));
                else
                    Destroy(*static_cast<Component*>(o));
            }
        } else {
            ++i;
        }
    }
    ProcessDestroys();
    // No loop is walking the list at this point, so the null slots can be removed.
    std::erase(behaviours_, nullptr);
    ForEachSystem([&](WorldSystem& sys) { sys.EndFrame(*this); });
    // The deferred load runs with this off, so a LoadScene call from a loaded listener acts at
    // once instead of waiting for the next frame.
    inFrame_ = false;
    scenes_->EndFrame();
}

void World::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void World::RunFor(float seconds, float dt) {
    // Counts unscaled time, so a time scale of 0 does not hold it up, but dt must be above zero
    // for the loop to end. The tolerance absorbs rounding: 0.1 seconds at 0.02 takes five steps,
    // where the exact sum would fall just short and ask for a sixth.
    double end = time_.unscaledTime_ + seconds - 1e-7;
    while (time_.unscaledTime_ < end)
        Step(dt);
}

}  // namespace af
