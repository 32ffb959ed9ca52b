#pragma once
// The advertising SDK's key and ad-unit identifiers. They are build settings (CMake cache variables
// AF_ADS_SDK_KEY, AF_ADS_INTERSTITIAL_UNIT, AF_ADS_REWARDED_UNIT, AF_ADS_BANNER_UNIT, see
// sdk_settings.cmake) with placeholder defaults. They are secrets of the publisher account: pass
// them to the SDK, never write them to a log or a file.
#include <string>

namespace af::sdk {

struct AdSettings {
    std::string sdkKey;            // 86 characters
    std::string interstitialUnit;  // 16 hex digits
    std::string rewardedUnit;
    std::string bannerUnit;
};

// The values this build was configured with.
const AdSettings& BuildAdSettings();

// True while the settings are the shipped placeholders (a development build).
bool IsPlaceholder(const AdSettings& settings);

}  // namespace af::sdk
