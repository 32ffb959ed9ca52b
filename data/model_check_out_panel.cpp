/*
 * Stores each offered value before calling its hook, and skips a hook left unset.
 */
#include "data/model_check_out_panel.h"

namespace af {

void ModelCheckOutPanel::OfferPrice(int32_t value) {
    _offerPrice = value;
    if (onOfferPrice) onOfferPrice(value);
}

void ModelCheckOutPanel::OfferBool(bool value) {
    _offerBool = value;
    if (onOfferBool) onOfferBool(value);
}

}  // namespace af
