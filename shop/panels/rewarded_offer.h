#pragma once
// A rewarded advertisement a panel asks for. The reward runs at most once, only for the panel's
// latest request and only while the panel (the owner of this object) lives. An advertisement that
// is dismissed or not ready grants nothing and leaves nothing pending, so the panel's buttons keep
// working: the next press simply asks again.
//
//   RewardedOffer doubleSale_;                         // a member of the panel
//   doubleSale_.Ask("Warehouse", [this] { Sell(2 * price); });
//   doubleSale_.Forget();                              // the panel moved on; a late reward is void
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace af {

class RewardedOffer {
public:
    // False when no advertisement could be shown (the game manager shows its network tip).
    bool Ask(const std::string& placement, std::function<void()> grant);
    void Forget();

private:
    struct State {
        uint64_t next = 0;
        uint64_t live = 0;  // the request whose reward still counts; 0 for none
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace af
