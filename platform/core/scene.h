#pragma once
// Scenes are built by code: a registry maps scene names to builder functions.
//
// LoadScene replaces all open scenes at the end of the current frame (at once when called outside a
// frame). LoadSceneAsync prepares the scene over a few frames (progress rises to 0.9), waits while
// allowSceneActivation is false, then activates at the start of a frame (progress 1, isDone).
// Objects marked DontDestroyOnLoad survive both.
//
// A scene may be registered with a check that runs just before it would replace the open scene (a
// scene laid out in a file checks the file there). When the check reports an error, nothing is torn
// down: the open scene stays, the error is logged and the load-failed listeners hear it; a background
// load ends as failed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace af {

class World;
class SceneObject;
class Transform;

class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in creation (sibling) order.
    std::vector<SceneObject*> GetRootSceneObjects() const;

private:
    friend class World;
    friend class SceneManager;
    friend class Transform;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    std::vector<Transform*> roots_;
};

struct AsyncOperation {
    std::string sceneName;
    float progress = 0;  // 0 .. 0.9 while preparing, 1 once active
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;  // the scene name is not registered
};

using SceneBuilder = std::function<void(World&, Scene&)>;
// Empty when the scene can be built; otherwise what stops it.
using SceneCheck = std::function<std::string(World&)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void Register(std::string name, SceneBuilder builder, SceneCheck check = {});
    bool IsRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredNames() const;

    // false (and an error line) when the name is not registered, or (outside a frame) its check
    // refused it.
    bool LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Frames a background load takes to reach 0.9 (at least 1).
    void SetAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Open scenes: the active one and the persistent one.
    std::vector<Scene*> openScenes();

    // Called after a scene became active (its builder ran and its objects exist).
    int AddSceneLoadedListener(std::function<void(Scene&)> fn);
    void RemoveSceneLoadedListener(int id);
    // Called when a scene's check refused it (the open scene stays): the scene name and the error.
    int AddSceneLoadFailedListener(std::function<void(const std::string&, const std::string&)> fn);
    void RemoveSceneLoadFailedListener(int id);

    // The engine's "unload assets nobody references" step; the asset cache installs what it frees.
    void SetUnloadUnusedAssetsHook(std::function<void()> hook) { unloadHook_ = std::move(hook); }
    void UnloadUnusedAssets();
    int unloadUnusedAssetsCount() const { return unloadCount_; }

private:
    friend class World;
    void BeginFrame();
    void EndFrame();
    // False when the scene's check refused it.
    bool Activate(const std::string& name);

    World& world_;
    struct Entry {
        SceneBuilder build;
        SceneCheck check;
    };
    std::map<std::string, Entry> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    int asyncFrames_ = 3;
    int nextHandle_ = 1;
    std::vector<std::pair<int, std::function<void(Scene&)>>> loadedListeners_;
    std::vector<std::pair<int, std::function<void(const std::string&, const std::string&)>>> failedListeners_;
    int nextListener_ = 1;
    std::function<void()> unloadHook_;
    int unloadCount_ = 0;
};

}  // namespace af
