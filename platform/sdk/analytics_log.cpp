#include "platform/sdk/analytics_log.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/world.h"
#include "platform/files/files.h"
#include "platform/log/log.h"

namespace af::sdk {
namespace {

std::mutex& FileMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::string AnalyticsFilePath() {
    return files::DataDir() + "/analytics/events.jsonl";
}

void AppendAnalyticsEvent(std::string_view sdk, std::string_view kind, std::string_view name,
                          const json::Json& parameters) {
    json::Json line = json::Json::object();
    line["sdk"] = std::string(sdk);
    line["kind"] = std::string(kind);
    line["name"] = std::string(name);
    line["parameters"] = parameters.is_object() ? parameters : json::Json::object();
    World* world = World::CurrentOrNull();
    line["frame"] = world ? world->time().frameCount() : int64_t{-1};
    std::string text = line.dump(-1, ' ', false, json::Json::error_handler_t::replace);
    text += '\n';

    std::lock_guard lock(FileMutex());
    static bool reported = false;
    std::string dir = files::DataDir() + "/analytics";
    std::string error;
    if (!files::CreateDirectories(dir, &error)) {
        if (!reported) log::Get("sdk")->error("analytics: cannot create {}: {}", dir, error);
        reported = true;
        return;
    }
    std::ofstream out(AnalyticsFilePath(), std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out && !reported) {
        log::Get("sdk")->error("analytics: cannot append to {}", AnalyticsFilePath());
        reported = true;
    }
}

std::vector<json::Json> ReadAnalyticsEvents() {
    std::vector<json::Json> out;
    std::lock_guard lock(FileMutex());
    std::string text;
    if (!files::ReadFile(AnalyticsFilePath(), text)) return out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        auto parsed = json::Parse(line);
        if (parsed.ok()) out.push_back(std::move(parsed.value));
    }
    return out;
}

}  // namespace af::sdk
