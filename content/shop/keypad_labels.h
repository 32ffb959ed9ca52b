#pragma once
// The keypad's printed parts: a small screen-space canvas "ShowPrice" under the keypad holding the
// price board ("Npc": the offer, "Est": the estimate, "Input": what is typed) and one caption per key
// that follows the key on screen (the keys are 3D; the captions are drawn over them).
namespace af {

class SceneObject;
class Transform;
class World;

void BuildKeypadLabels(World& world, SceneObject& keypadRoot, Transform& keys);

}  // namespace af
