#pragma once
// Scene-wide settings of the digging engine: chunk size, level-of-detail switch heights, layer and tag
// of chunk objects. One per scene; each terrain system reads it once. The values a scene uses come
// with the scene; the defaults below are what a new settings object holds.
#include <filesystem>
#include <optional>
#include <string>

namespace burrow {

class BurrowMaster {
public:
    static constexpr const char* ParentFolder = "BurrowData";
    static constexpr const char* ScenesBaseFolder = "Scenes";

    int chunkSize = 33;  // voxels per chunk edge minus one
    std::string sceneDataFolder;
    float screenRelativeTransitionHeightLod0 = 0.1f;   // level 0 -> 1 below this screen height
    float screenRelativeTransitionHeightLod1 = 0.05f;  // level 1 -> 2 below this
    int colliderLodIndex = 0;                          // level that carries the collider
    bool createLODs = true;                            // three mesh levels instead of one
    bool showUnderlyingObjects = false;                // editor display only
    int resolutionMult = 1;                            // voxel columns per heightmap sample, per axis
    int layer = 0;                                     // scene layer of chunk objects
    std::string chunksTag = "Untagged";                // tag of chunk objects
    bool enableOcclusionCulling = false;               // editor static flag only

    int ChunkSize() const { return chunkSize; }
    void SetChunkSize(int v) { chunkSize = v; }
    const std::string& SceneDataFolder() const { return sceneDataFolder; }
    void SetSceneDataFolder(std::string v) { sceneDataFolder = std::move(v); }
    float ScreenRelativeTransitionHeightLod0() const { return screenRelativeTransitionHeightLod0; }
    void SetScreenRelativeTransitionHeightLod0(float v) { screenRelativeTransitionHeightLod0 = v; }
    float ScreenRelativeTransitionHeightLod1() const { return screenRelativeTransitionHeightLod1; }
    void SetScreenRelativeTransitionHeightLod1(float v) { screenRelativeTransitionHeightLod1 = v; }
    int ColliderLodIndex() const { return colliderLodIndex; }
    void SetColliderLodIndex(int v) { colliderLodIndex = v; }
    bool CreateLODs() const { return createLODs; }
    void SetCreateLODs(bool v) { createLODs = v; }
    bool ShowUnderlyingObjects() const { return showUnderlyingObjects; }
    void SetShowUnderlyingObjects(bool v) { showUnderlyingObjects = v; }
    int ResolutionMult() const { return resolutionMult; }
    void SetResolutionMult(int v) { resolutionMult = v; }
    int Layer() const { return layer; }
    void SetLayer(int v) { layer = v; }
    const std::string& ChunksTag() const { return chunksTag; }
    // An absent tag stores "Untagged".
    void SetChunksTag(std::optional<std::string> v) {
        chunksTag = v ? std::move(*v) : std::string("Untagged");
    }
    bool EnableOcclusionCulling() const { return enableOcclusionCulling; }
    void SetEnableOcclusionCulling(bool v) { enableOcclusionCulling = v; }

    // Mesh cells along a chunk edge, and the voxel distance between neighbouring chunk origins (32).
    int SizeOfMesh() const { return chunkSize - 1; }
    // Voxels along a chunk edge (34); a chunk holds SizeVox^3 voxels.
    int SizeVox() const { return chunkSize + 1; }
    int SizeVox2() const { return SizeVox() * SizeVox(); }

    // Authoring-side folders: "Assets/BurrowData", its "Scenes" folder and this scene's folder.
    // Relative paths are resolved against the parent of `applicationDataFolder` when that folder and
    // its parent exist (instead of changing the process's current directory).
    static std::filesystem::path ParentPath(const std::filesystem::path& applicationDataFolder = {});
    static std::filesystem::path ScenesBasePath(const std::filesystem::path& applicationDataFolder = {});
    std::filesystem::path SceneDataPath(const std::filesystem::path& applicationDataFolder = {}) const;
    // Nothing to create in a built game.
    void CreateDirs() const {}
};

}  // namespace burrow
