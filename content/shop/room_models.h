#pragma once
// The shop room's models for the upgrades, registered as prefabs "Room/<slot> <variant>" for the
// slots with variants ("Room/table 0" .. "Room/table 2"; chair, house, counter, displayCase,
// oneDisplayCase alike) and "Room/plants", "Room/camera", "Room/painting", "Room/clock". The scene
// file part "Shop/Room Base" (content/scenes/shop/RoomBase.json) lays them out in the room.
// Every variant reads at a glance: 0 wood, 1 blue, 2 red with gold, like the upgrade pictures.
namespace af {

class World;

void RegisterRoomModels(World& world);

}  // namespace af
