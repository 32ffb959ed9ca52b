# Advertising SDK key and ad-unit identifiers: build settings, passed to the platform library as
# compile definitions. The defaults are placeholders of the right shape (an 86-character key, three
# 16-hex-digit units); release builds set the real values on the cmake command line, e.g.
#   cmake -DAF_ADS_SDK_KEY=... -DAF_ADS_INTERSTITIAL_UNIT=... ...
# The values are never logged.
set(AF_ADS_SDK_KEY "PLACEHOLDER-SDK-KEY-000000000000000000000000000000000000000000000000000000000000000000"
    CACHE STRING "Advertising-mediation SDK key (86 characters)")
set(AF_ADS_INTERSTITIAL_UNIT "0000000000000001" CACHE STRING "Interstitial ad-unit id (16 hex digits)")
set(AF_ADS_REWARDED_UNIT "0000000000000002" CACHE STRING "Rewarded ad-unit id (16 hex digits)")
set(AF_ADS_BANNER_UNIT "0000000000000003" CACHE STRING "Banner ad-unit id (16 hex digits)")

function(af_apply_sdk_settings target)
  target_compile_definitions(${target} PRIVATE
    AF_ADS_SDK_KEY="${AF_ADS_SDK_KEY}"
    AF_ADS_INTERSTITIAL_UNIT="${AF_ADS_INTERSTITIAL_UNIT}"
    AF_ADS_REWARDED_UNIT="${AF_ADS_REWARDED_UNIT}"
    AF_ADS_BANNER_UNIT="${AF_ADS_BANNER_UNIT}")
endfunction()
