#pragma once
// The scene-file types of a diggable site: the height-field terrain and its collider, the digging
// engine's settings, terrain system, dig service and navigation rebuilder, and the workshop's ground
// shaper and navigation follower.
namespace af {

class World;

void RegisterDigSiteComponents(World& world);

}  // namespace af
