#pragma once
// Plays the workshop's steps the way a person with a mouse does, through scripted pointer input
// only: shelf and hill buttons pressed by name where they are drawn, a finger held where the pour's
// and the gauge's hints are drawn, held on the chosen hill to dig, dragged over the cast to rinse,
// and each step's Next. A step's Play waits for the step to come up and ends with its Next pressed.
//
//   WorkshopVisitPlayer visit(world, player);
//   visit.PlayVisit();   // from whichever step is open to the shop
#include <string>

#include "platform/core/world.h"
#include "platform/math/vector.h"
#include "shop_player.h"

namespace aftest {

// Where a recorded visit marks its steps (see workshop_fixture.h); nothing by default.
class VisitShots {
public:
    virtual ~VisitShots() = default;
    virtual void BeginStep() {}
    virtual void Shot(const std::string&) {}
};

class WorkshopVisitPlayer {
public:
    WorkshopVisitPlayer(af::World& world, ShopPlayer& player, VisitShots* shots = nullptr)
        : world_(world), player_(player), shots_(shots ? *shots : none_) {}

    void PlaySmelt();
    void PlayChoice();
    void PlayPour();
    void PlayDig();
    void PlayRinse();
    // The scale settles and its bar fills; Next. The shop loads after it.
    void PlayMeasure();
    // Smelting when the visit opens with it, then every step, until the shop is open.
    void PlayVisit();

    // Screen pixels of a position on the 1080 x 1920 reference screen.
    static af::Vector2 Px(float x, float y);

private:
    af::World& world_;
    ShopPlayer& player_;
    VisitShots none_;
    VisitShots& shots_;
};

}  // namespace aftest
