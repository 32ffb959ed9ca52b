#pragma once
// The smelting step, on the scene object "Smelt" (the first step of a visit from the second day on).
// The player picks three scrap objects on the shelf panel; each copy drops into the brazier, which
// tips them into the furnace; then the player holds a finger down until the gauge needle has swung
// over, and the objects sink into the melt. Their metals become the piece's metals. The tongs then
// lift the crucible and the camera flies to the ant hills, where the choice takes over.
//
// Scene objects: "Tong"; "DownObject" (where a picked copy is dropped); "SmeltItemObjectBase" (one
// shelf object per smelt record, by name); under "Smelt": "Brazier" (second child: the guard that
// keeps the objects in until it tips), "BrazierPosition", "SmeltCamera", "barrel" (the crucible's
// place in the furnace), "luzi_yan"; "SelectAnt" with "CameraSelectPosition".
#include <cstdint>
#include <vector>

#include "data/smelt_object_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/math/vector.h"

namespace af {

class ModelAllData;
class SceneObject;
class Transform;

class Smelt : public Behaviour {
public:
    static constexpr float kSinkSpeed = 1.0f;  // units per second while the finger is held
    static constexpr float kSinkDepth = 2.5f;
    static constexpr float kCameraFieldOfView = 45.0f;
    static constexpr float kTongLift = 5.0f;
    static constexpr float kCopyLingerSeconds = 3.0f;

    // One dropped copy: its instance id, the copy, and the record it was made from.
    struct Dropped {
        uint64_t id = 0;
        Ref<SceneObject> object;
        SmeltObjectData record;
    };

    Ref<Transform> tong;
    Ref<Transform> brazier;
    Vector3 brazierOrigin;
    std::vector<Dropped> smeltObjects;  // in the order of picking
    bool isObjectDown = false;          // the objects lie in the melt; holding melts them
    ModelAllData* allData = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A shelf button was pressed with this record.
    void SelectSmeltItem(SmeltObjectData record);
    // The gauge needle reached its end: melting is done.
    void SmeltPanelPointer();
    // Takes one dropped copy back out.
    void DestroySmeltItem(uint64_t objID);

private:
    void Subscribe(bool on);
    void ShowShelf();
    Routine Melting();
    void SetConstraints(uint32_t constraints);
    void EndMelt();
    Transform* Child(const char* name) const;

    bool subscribed_ = false;
    bool holding_ = false;  // a press that began on the scene (not on the interface) is held
    bool finished_ = false;
};

}  // namespace af
