/*
 * Collects the advertising settings from preprocessor macros, each with a fallback used only when
 * the build has not defined it.
 */
#include "platform/sdk/sdk_settings.h"

// Placeholders for builds that do not pass the settings (tests, development).
#ifndef AF_ADS_SDK_KEY
#define AF_ADS_SDK_KEY \
    "PLACEHOLDER-SDK-KEY-000000000000000000000000000000000000000000000000000000000000000000"
#endif
#ifndef AF_ADS_INTERSTITIAL_UNIT
#define AF_ADS_INTERSTITIAL_UNIT "0000000000000001"
#endif
#ifndef AF_ADS_REWARDED_UNIT
#define AF_ADS_REWARDED_UNIT "0000000000000002"
#endif
#ifndef AF_ADS_BANNER_UNIT
#define AF_ADS_BANNER_UNIT "0000000000000003"
#endif

namespace af::sdk {

const AdSettings& BuildAdSettings() {
    // Built once, on the first call. All four members are strings, so the compiler would not
    // notice if this order stopped matching AdSettings.
    static const AdSettings settings{AF_ADS_SDK_KEY, AF_ADS_INTERSTITIAL_UNIT, AF_ADS_REWARDED_UNIT,
                                     AF_ADS_BANNER_UNIT};
    return settings;
}

bool IsPlaceholder(const AdSettings& settings) {
    // rfind from position 0 can match only at the start, so this is a prefix test. The unit
    // identifiers are not looked at.
    return settings.sdkKey.rfind("PLACEHOLDER", 0) == 0;
}

}  // namespace af::sdk
