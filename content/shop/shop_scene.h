#pragma once
// "ShopScene": the room (floor, walls, door, counter with its computer, the display shelves), the
// named objects the shop's scripts look up, the navigation mesh of the floor and the street in
// front of the door, the camera, the sound player, two strollers on the street, and the main script.
namespace af {

class World;

void RegisterShopScene(World& world);

}  // namespace af
