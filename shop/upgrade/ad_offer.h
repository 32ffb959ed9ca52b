#pragma once
// A rewarded advertisement asked for by a panel's button, taken once. While the ad is on screen a
// further request is refused: asking again would make the game manager forget the first request's
// reward. Once the ad is gone (watched, closed early, or never shown because none was ready) the
// offer can be asked for again, so a dismissed ad leaves the panel usable.
//
//   if (offer_.pending(world())) return;
//   offer_.Request(world(), "FurnitureUpgrade", [self] { if (self) self->Granted(); });
#include <functional>
#include <string>

namespace af {

class World;

class AdOffer {
public:
    // Shows the ad; `granted` runs once, later, if the player earns the reward. False (and nothing
    // pending) when no ad is ready or an earlier request is still on screen.
    bool Request(World& world, const std::string& placement, std::function<void()> granted);
    // An ad this offer asked for is still on screen.
    bool pending(World& world) const;

private:
    bool requested_ = false;
};

}  // namespace af
