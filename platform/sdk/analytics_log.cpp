#include "platform/sdk/analytics_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Opens the log for appending without following a link and without blocking on a FIFO. Whatever is
// in its place that is not a plain file (a link to a user's file, a FIFO, a folder) is moved aside as
// "events.jsonl.damaged" and a fresh log is started. -1 (and `error`) when that fails too.
int OpenLogForAppend(const std::string& path, std::string& error) {
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), flags, 0644);
        struct stat st;
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
        if (fd >= 0) ::close(fd);
        if (attempt > 0) break;
        std::string kept = files::KeepDamaged(path, &error);
        if (kept.empty()) return -1;
        log::Get("sdk")->warn("analytics: {} was not a plain file; moved aside as {}", path, kept);
    }
    error = path + " is not a plain file";
    return -1;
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
    const std::string dir = files::DataDir() + "/analytics";
    const std::string path = AnalyticsFilePath();
    std::string error;
    // A linked "analytics" folder would carry the log out of the data folder.
    if (!files::StaysInside(files::DataDir(), dir, &error) || !files::CreateDirectories(dir, &error)) {
        if (!reported) log::Get("sdk")->error("analytics: cannot use {}: {}", dir, error);
        reported = true;
        return;
    }
    int fd = OpenLogForAppend(path, error);
    if (fd < 0) {
        if (!reported) log::Get("sdk")->error("analytics: cannot append to {}: {}", path, error);
        reported = true;
        return;
    }
    // One write per line with O_APPEND, so lines from separate runs never interleave mid-line.
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!reported)
                log::Get("sdk")->error("analytics: cannot append to {}: {}", path, std::strerror(errno));
            reported = true;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
}

std::vector<json::Json> ReadAnalyticsEvents() {
    std::vector<json::Json> out;
    std::lock_guard lock(FileMutex());
    std::string text;
    if (!files::ReadFile(AnalyticsFilePath(), text, nullptr, {.maxBytes = size_t{256} << 20})) return out;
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
