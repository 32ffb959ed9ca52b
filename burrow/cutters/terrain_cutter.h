#pragma once
// The hole writer of one terrain system: turns the hole votes of chunk operations into holes in the
// terrain's hole map (true = surface, false = hole), batches them and publishes them once per frame.
//
//   cutter.Cut(votes, voxelPosition, chunkPosition);  // after each chunk job (UnCut for Reset)
//   cutter.Apply(true);                               // after a modification is applied
//   ... at the end of the frame (LateUpdate) the pending rectangles reach the terrain, and the terrain's
//   hole texture is synchronised once, however many chunks the modification touched.
//
// Publishing in LateUpdate rather than the next frame's Update lets the holes appear in the same drawn
// frame as the chunk meshes that replace the terrain there. Main thread only.
#include <memory>
#include <string>

#include "burrow/kernels/terrain_cutter_interface.h"
#include "platform/core/component.h"

namespace af {
class Terrain;
class TerrainData;
}  // namespace af

namespace burrow {

class BurrowMaster;

// What a cutter reads of the terrain system it serves. The system implements it, so the cutters sit
// below the system and never include it.
class CutterSource {
public:
    virtual std::shared_ptr<af::TerrainData> TerrainDataPtr() const = 0;
    virtual const BurrowMaster* MasterSettings() const = 0;

protected:
    ~CutterSource() = default;
};

class TerrainCutter : public af::Behaviour, public ITerrainCutter {
public:
    bool mustApply = false;    // an apply is pending for this frame's end
    bool mustPersist = false;  // the pending apply was asked with `persist`

    virtual void Refresh() = 0;
    virtual void ApplyInternal(bool persist) = 0;
    // False (logged) when the file exists but cannot be read as a hole map; a missing file is no error.
    virtual bool LoadFrom(const std::string& path) = 0;
    // False (logged) when the file could not be written; an existing file is then left as it was.
    virtual bool SaveTo(const std::string& path) = 0;
    virtual void Clear() {}
    virtual void OnEnterPlayMode() {}
    virtual void OnExitPlayMode() {}

    // Requests publication of the pending hole changes at the end of this frame.
    void Apply(bool persist);

    void LateUpdate() override;

    // A new cutter of the one kind the engine makes, on `owner`'s object, reading `source` (the owner
    // itself: the terrain system) while the owner lives. `terrain` is not used.
    static TerrainCutter* Create(af::Terrain* terrain, af::Component& owner, CutterSource& source);
    // Only the current kind of cutter is accepted; a system drops any other and makes a new one.
    static bool IsGoodVersion(const TerrainCutter* cutter);
};

}  // namespace burrow
