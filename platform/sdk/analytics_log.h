#pragma once
// Where the analytics stand-ins deliver their events: one JSON object per line appended to
// "<data folder>/analytics/events.jsonl" (folder created on first use), e.g.
//
//   {"sdk":"EventStats","kind":"event","name":"ShowRewardedAD","parameters":{"ShowRewardedAD":"WeldAnt"},"frame":412}
//
// sdk: which stand-in sent it; kind: the SDK's event kind ("event", "progression", "design",
// "resource", "ad", "activate_app", ...); name: the event's name; parameters: an object; frame: the
// world's frame count when it was sent (-1 outside a world). Safe to call from any thread.
// A failed write is logged once per run and the event is dropped: analytics never stop the game.
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"

namespace af::sdk {

// "<data folder>/analytics/events.jsonl" for the current data folder.
std::string AnalyticsFilePath();

void AppendAnalyticsEvent(std::string_view sdk, std::string_view kind, std::string_view name,
                          const json::Json& parameters = json::Json::object());

// The lines of the current file, parsed (for tests and tools); unreadable lines are skipped.
std::vector<json::Json> ReadAnalyticsEvents();

}  // namespace af::sdk
