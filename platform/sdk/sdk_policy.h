#pragma once
// How the outside-SDK stand-ins behave in this run: set from the command line (--ads, --ad-watch)
// and by tests before start-up, read by the stand-ins whenever they decide something. Main thread.
#include <string>
#include <string_view>

#include "platform/sdk/event_stats.h"

namespace af::sdk {

// What ad loads do: always fill, never fill, or fail `flakyFailures` loads per ad unit and then fill.
enum class AdFill { Fill, NoFill, Flaky };
// Without an ad presenter (headless): the player watches to the end, or closes the ad early.
enum class AdWatch { Full, Dismiss };
// How an SDK start ends: success, failure (reported), or never reporting.
enum class StartOutcome { Succeeds, Fails, Silent };

struct SdkPolicy {
    AdFill adFill = AdFill::Fill;
    int flakyFailures = 2;
    AdWatch adWatch = AdWatch::Full;
    int adInitFrames = 1;  // the mediation SDK reports initialised this many frames later
    StartOutcome adInit = StartOutcome::Succeeds;  // Fails behaves like Silent: it has no failure event
    float adLoadSeconds = 0.5f;                    // unscaled seconds from a load request to its outcome
    float adDurationSeconds = 5.0f;                // length of an ad; a rewarded ad's reward comes at the end
    float adDismissSeconds = 1.5f;                 // when a dismissing player closes the ad
    bool adDisplayFails = false;                   // every show fails to display (and the SDK says so)

    StartOutcome social = StartOutcome::Succeeds;
    bool socialAlreadyInitialized = false;
    int socialInitFrames = 1;

    bool attribFails = false;  // the attribution start reports failure through its callback

    DependencyStatus eventStatsResult = DependencyStatus::Available;
    bool eventStatsSilent = false;  // the dependency check never calls back
    int eventStatsDelayMs = 0;      // real milliseconds the check takes on its worker
};

SdkPolicy& Policy();
// Back to the defaults above (tests).
void ResetPolicy();

// "fill", "nofill", "flaky" / "full", "dismiss". False for anything else (`out` unchanged).
bool ParseAdFill(std::string_view text, AdFill& out);
bool ParseAdWatch(std::string_view text, AdWatch& out);

}  // namespace af::sdk
