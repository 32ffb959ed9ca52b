/*
 * Turns typed calls from the game into events of the two analytics SDKs. The level functions go to
 * EventStats alone, the progression and design functions go to ProgressStats alone, and
 * MoneyNumber reports to both. The functions keep no state of their own, so they need no order
 * among themselves.
 */
#include "framework/ads/game_analytics.h"

#include <string>

#include "platform/sdk/event_stats.h"

namespace af::analytics {

using sdk::EventStats;
using sdk::ProgressStats;

void LevelStart(std::string_view levelName) {
    EventStats::LogEvent(EventStats::kEventLevelStart, EventStats::kParameterLevelName, levelName);
}

void LevelEnd(std::string_view levelName, int64_t success) {
    EventStats::LogEvent(EventStats::kEventLevelEnd,
                         {{std::string(EventStats::kParameterLevelName), std::string(levelName)},
                          {std::string(EventStats::kParameterSuccess), success}});
}

void LevelUp(std::string_view character, int64_t level) {
    EventStats::LogEvent(EventStats::kEventLevelUp,
                         {{std::string(EventStats::kParameterCharacter), std::string(character)},
                          {std::string(EventStats::kParameterLevel), level}});
}

void MoneyNumber(int32_t moneyAllValue, int32_t moneyValue) {
    EventStats::LogEvent("Money_Number",
                         {{"MoneyAllValue", int64_t{moneyAllValue}}, {"MoneyValue", int64_t{moneyValue}}});
    // A float holds every whole number exactly only up to 16,777,216, so an increase of 16,777,217
    // is reported here as 16,777,216; the event above carries the exact integer.
    ProgressStats::NewResourceEvent(sdk::ResourceFlowType::Source, "Money", static_cast<float>(moneyValue),
                                    "", "1");
}

void Progression(sdk::ProgressionStatus status, std::string_view name, int32_t secondPart) {
    ProgressStats::NewProgressionEvent(status, name, std::to_string(secondPart));
}

void ProgressionScore(sdk::ProgressionStatus status, std::string_view name, int32_t score) {
    // The second part is passed as nullopt so that the score lands in its own argument.
    ProgressStats::NewProgressionEvent(status, name, std::nullopt, score);
}

void Design(std::string_view eventId) {
    ProgressStats::NewDesignEvent(eventId);
}

void Design(std::string_view eventId, float value) {
    ProgressStats::NewDesignEvent(eventId, value);
}

}  // namespace af::analytics
