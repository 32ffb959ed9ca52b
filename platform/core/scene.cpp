/*
 * Swaps the active scene for a newly built one by destroying its objects and running a registered
 * builder into a fresh Scene. Immediate, deferred and background loads all end in Activate, which
 * runs the check before it destroys anything. World drives the delayed paths: BeginFrame moves
 * background loads along, and EndFrame carries out a load requested during the frame. The
 * persistent scene is created once in the constructor and is not replaced by a load.
 */
#include "platform/core/scene.h"

#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {

std::vector<SceneObject*> Scene::GetRootSceneObjects() const {
    std::vector<SceneObject*> out;
    // A destroyed root stays in roots_ until the destroy queue is processed, so it has to be
    // filtered out here.
    for (Transform* t : roots_)
        if (!t->sceneObject().destroying()) out.push_back(&t->sceneObject());
    return out;
}

SceneManager::SceneManager(World& world) : world_(world) {
    active_ = std::make_unique<Scene>();
    active_->name_ = "Untitled";
    active_->handle_ = nextHandle_++;
    active_->loaded_ = true;
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->handle_ = -1;
    persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder, SceneCheck check) {
    // Registering a name again replaces both its builder and its check.
    builders_[std::move(name)] = Entry{std::move(builder), std::move(check)};
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return builders_.count(name) != 0;
}

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : builders_)
        out.push_back(n);
    return out;
}

std::vector<Scene*> SceneManager::openScenes() {
    return {active_.get(), persistent_.get()};
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        log::Get("scene")->error("scene '{}' couldn't be loaded because it has not been added to the build",
                                 name);
        return false;
    }
    if (world_.inFrame()) {
        // There is a single slot, so a later request in the same frame overwrites this one. The
        // true returned here means only that the name is registered; the check runs in EndFrame.
        pendingLoad_ = name;
        return true;
    }
    return Activate(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!IsRegistered(name)) {
        log::Get("scene")->error("scene '{}' couldn't be loaded because it has not been added to the build",
                                 name);
        op->failed = true;
        op->isDone = true;
        return op;
    }
    async_.push_back(op);
    return op;
}

void SceneManager::BeginFrame() {
    // Background loads advance one step per frame; the oldest one that may activate does so.
    for (size_t i = 0; i < async_.size(); ++i) {
        auto op = async_[i];
        if (op->progress < 0.9f) {
            // With asyncFrames_ at 3 each call adds 0.3, giving 0.3, 0.6 and 0.9, so activation
            // comes on the fourth BeginFrame at the earliest.
            op->progress = std::min(0.9f, op->progress + 0.9f / static_cast<float>(asyncFrames_));
            if (op->progress > 0.9f - 1e-6f) op->progress = 0.9f;
            continue;
        }
        // Only the front of the list may activate. A load held back there also holds back the
        // later ones, which still progress to 0.9.
        if (op->allowSceneActivation && i == 0) {
            // Removed before Activate, because the builder or a listener may call LoadSceneAsync
            // and grow async_. The local op keeps the operation alive.
            async_.erase(async_.begin());
            if (Activate(op->sceneName))
                op->progress = 1.0f;
            else
                op->failed = true;
            op->isDone = true;
            return;
        }
    }
}

void SceneManager::EndFrame() {
    if (pendingLoad_.empty()) return;
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    Activate(name);
}

bool SceneManager::Activate(const std::string& name) {
    World::CallbackScope scope(world_);
    const Entry& entry = builders_.at(name);
    if (entry.check) {
        std::string error = entry.check(world_);
        if (!error.empty()) {
            log::Get("scene")->error("scene '{}' was not loaded: {}", name, error);
            // The loop runs over a copy so that a listener may add or remove listeners. One
            // removed during the round is still called in it.
            auto listeners = failedListeners_;
            for (auto& [id, fn] : listeners)
                fn(name, error);
            return false;
        }
    }
    // Runs while active_ is still the old scene, so OnDestroy callbacks that ask for activeScene()
    // get the scene being torn down.
    world_.DestroySceneObjects(*active_);
    active_->loaded_ = false;
    auto next = std::make_unique<Scene>();
    next->name_ = name;
    next->handle_ = nextHandle_++;
    active_ = std::move(next);
    world_.SetCreationScene(active_.get());
    // A copy: the builder may register scenes (replacing this entry) while it runs.
    SceneBuilder build = entry.build;
    build(world_, *active_);
    world_.SetCreationScene(nullptr);
    active_->loaded_ = true;
    log::Get("scene")->info("scene active: {}", name);
    auto listeners = loadedListeners_;
    for (auto& [id, fn] : listeners)
        fn(*active_);
    return true;
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> fn) {
    // Both listener lists draw ids from the same counter, so an id never stands for an entry in
    // each list.
    loadedListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(loadedListeners_, [id](auto& p) { return p.first == id; });
}

int SceneManager::AddSceneLoadFailedListener(std::function<void(const std::string&, const std::string&)> fn) {
    failedListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void SceneManager::RemoveSceneLoadFailedListener(int id) {
    std::erase_if(failedListeners_, [id](auto& p) { return p.first == id; });
}

void SceneManager::UnloadUnusedAssets() {
    ++unloadCount_;
    if (unloadHook_) unloadHook_();
}

}  // namespace af
