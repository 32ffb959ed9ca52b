/*
 * Numbers each request and lets a reward through only while its number is live. The callback holds
 * the state weakly, so it expires with the owner.
 */
#include "shop/panels/rewarded_offer.h"

#include "framework/app/game_manager.h"

namespace af {

bool RewardedOffer::Ask(const std::string& placement, std::function<void()> grant) {
    GameManager* gm = GameManager::I();
    if (!gm) return false;
    const uint64_t id = ++state_->next;
    state_->live = id;
    std::weak_ptr<State> weak = state_;
    return gm->ShowRewardedAd(
        [weak, id, grant = std::move(grant)] {
            std::shared_ptr<State> state = weak.lock();
            if (!state || state->live != id) return;
            // Cleared before the grant, so a request made inside it keeps its number.
            state->live = 0;
            if (grant) grant();
        },
        placement);
}

void RewardedOffer::Forget() {
    state_->live = 0;
}

}  // namespace af
