#pragma once
// The customer's current offer at the counter, for the checkout panel. Never stored.
//
// Setting OfferPrice or OfferBool announces the new value through the matching hook; the game binds
// the hooks to the message bus (CheckOutPanel_OfferPrice with the int, CheckOutPanel_OfferText with
// the bool) when it registers the models.
#include "data/model_base.h"

#include <cstdint>
#include <functional>

namespace af {

class ModelCheckOutPanel : public ModelBase {
public:
    void OfferPrice(int32_t value);
    void OfferBool(bool value);

    int32_t offerPrice() const { return _offerPrice; }
    bool offerBool() const { return _offerBool; }

    std::function<void(int32_t)> onOfferPrice;
    std::function<void(bool)> onOfferBool;

private:
    int32_t _offerPrice = 0;
    bool _offerBool = false;
};

}  // namespace af
