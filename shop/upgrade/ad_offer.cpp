/*
 * Guards a rewarded ad request by pairing a remembered flag, which is not cleared when the ad
 * closes, with the mediator's live state, which ends the wait.
 */
#include "shop/upgrade/ad_offer.h"

#include "framework/app/game_manager.h"
#include "platform/core/world.h"
#include "platform/sdk/ad_mediator.h"

namespace af {

bool AdOffer::pending(World& world) const {
    return requested_ && world.System<sdk::AdMediator>().IsShowingAd();
}

bool AdOffer::Request(World& world, const std::string& placement, std::function<void()> granted) {
    if (pending(world)) return false;
    GameManager* gm = GameManager::I();
    requested_ = gm && gm->ShowRewardedAd(std::move(granted), placement);
    return requested_;
}

}  // namespace af
