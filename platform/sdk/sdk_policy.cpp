/*
 * Holds the one policy object shared by its readers and turns command-line words into its enums.
 */
#include "platform/sdk/sdk_policy.h"

namespace af::sdk {

SdkPolicy& Policy() {
    static SdkPolicy policy;
    return policy;
}

void ResetPolicy() {
    // Assigns in place, so references already obtained from Policy() stay valid and see the
    // defaults.
    Policy() = SdkPolicy{};
}

bool ParseAdFill(std::string_view text, AdFill& out) {
    // The comma expression stores the value first and then returns true; matching is exact and
    // case-sensitive.
    if (text == "fill") return out = AdFill::Fill, true;
    if (text == "nofill") return out = AdFill::NoFill, true;
    if (text == "flaky") return out = AdFill::Flaky, true;
    return false;
}

bool ParseAdWatch(std::string_view text, AdWatch& out) {
    if (text == "full") return out = AdWatch::Full, true;
    if (text == "dismiss") return out = AdWatch::Dismiss, true;
    return false;
}

}  // namespace af::sdk
