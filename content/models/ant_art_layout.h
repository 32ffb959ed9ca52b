#pragma once
// The child layout of every ant-art piece ("Ants/Ant Art 001" ... "Ants/T Ant Art 004"). The shop,
// the rinsing, welding and measuring steps and the piece choice all find the parts of a piece by
// child index, so this layout is the contract; every piece is checked against it in a test.
//
//   <piece root>                      e.g. "Ant Art 001"; no renderer of its own
//   ├─ [0] "Earth"                    INACTIVE as shipped; the piece choice activates it and moves it
//   │   │                             under the dig site's earth, so the indices below shift by one
//   │   │                             in the workshop (body = child 0, weld points = child 1)
//   │   └─ [k] "Clump k"              lumps of earth stuck to the cast; tag "AntTu"; mesh renderer;
//   │                                 washed away by shrinking their local scale to zero
//   ├─ [1] "Body"                     the cast itself: mesh renderer, gets "Ant " + first metal
//   │   ├─ [0] "Parts"                the fragile parts (hidden as a whole on a Bad piece)
//   │   │   └─ [k] "Part k"           pivot at the point where the part joins the body; gets a rigid
//   │   │       │                     body when it breaks off, and is snapped back to local zero
//   │   │       └─ [0] "Part k Mesh"  the part's mesh renderer at local zero; gets metal k + 1 (or
//   │   │                             the last metal) and the rinse trigger
//   │   └─ [1] "Broken"               INACTIVE marker of the break scars, shown while a broken
//   │       └─ [k] "Scar k"           piece waits to be welded or is shown broken; mesh renderers
//   │                                 tinted red through "_Color"; one per part, at its joint
//   └─ [2] "Weld Points"
//       └─ [0..2] "Weld Point n"      where the welding gun sparks: at the joints of parts 0, 1, 2
//                                     (a piece with fewer parts repeats its last joint)
//
// Model space: y up, the pour point (the mound's top) at the origin, the tunnels rising from it, so
// the origin sits on a stand's socket and a 180 degree turn about x puts the cast back in the
// ground. Every part's mesh lies within the body's reach: measuring a Bad piece by the body alone
// gives a smaller box than measuring the whole piece.
#include <string>
#include <vector>

namespace af {
class Transform;
}

namespace af::models::ant_art {

// Child indices of the piece root as shipped.
inline constexpr int kEarth = 0;
inline constexpr int kBody = 1;
inline constexpr int kWeldPoints = 2;
inline constexpr int kRootChildren = 3;
// Child indices of the body.
inline constexpr int kParts = 0;
inline constexpr int kBroken = 1;
// Child index of a part's mesh under its pivot.
inline constexpr int kPartMesh = 0;
inline constexpr int kWeldPointCount = 3;

inline constexpr const char* kEarthName = "Earth";
inline constexpr const char* kBodyName = "Body";
inline constexpr const char* kPartsName = "Parts";
inline constexpr const char* kBrokenName = "Broken";
inline constexpr const char* kWeldPointsName = "Weld Points";
// The tag the rinsing jet washes.
inline constexpr const char* kClumpTag = "AntTu";

// Every way `piece` (a freshly instantiated piece) departs from the layout above, as readable lines;
// empty when it conforms.
std::vector<std::string> CheckLayout(const Transform& piece);

}  // namespace af::models::ant_art
