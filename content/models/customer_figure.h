#pragma once
// The customer figure "Roles/NPC": chunky, big-headed people in nine looks that differ at first
// sight (size, body colour, hair, hat, glasses).
//
//   "NPC"                       Animator (shared customer controller) + CustomerRig
//   ├─ [0..8] look i            named "N" (a man's voice) or "W" (a woman's); only look 0 is active
//   │   ├─ "Leg L", "Leg R"     pivots at the hip joints
//   │   └─ "Body"               pivot at the hips: torso
//   │       ├─ "Head"           pivot at the neck: head, face, hair, hat, glasses
//   │       ├─ "Arm L"          pivot at the shoulder, hanging down: sleeve and hand;
//   │       │   └─ "Hand"       an empty marker at the palm
//   │       └─ "Arm R"          (the same)
//   └─ [9] "AntArtHandPosition" where a carried piece sits; the rig keeps it between the active
//                               look's hands. It comes after the looks, so a depth-first search
//                               for it never lands inside a hidden look.
//
// Feet on the root's origin, facing +z. Showing a look is the caller's job (activate child i,
// deactivate the others); the rig poses whichever look is active.
#include <memory>

#include "content/models/kit_materials.h"
#include "content/models/model_template.h"
#include "platform/render/animator_controller.h"

namespace af::models {

inline constexpr int kCustomerLookCount = 9;
inline constexpr const char* kHandPositionName = "AntArtHandPosition";

// Joint names inside a look.
inline constexpr const char* kJointBody = "Body";
inline constexpr const char* kJointHead = "Head";
inline constexpr const char* kJointArmL = "Arm L";
inline constexpr const char* kJointArmR = "Arm R";
inline constexpr const char* kJointLegL = "Leg L";
inline constexpr const char* kJointLegR = "Leg R";

// Nodes only; the caller adds the Animator and the rig to the root (see RegisterModelKit).
ModelTemplate BuildCustomerFigure(const KitMaterials& materials);

// The controller every customer shares: states "Idle", "Walk", "Talking", "No"; bools "IsIdle",
// "Walk", "Carry"; triggers "Talking", "No". Walk follows the "Walk" bool; a trigger plays its
// one-shot state and returns to Idle. "Carry" and "IsIdle" are read by the rig as pose layers.
std::shared_ptr<AnimatorController> MakeCustomerController();

}  // namespace af::models
