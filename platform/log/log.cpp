#include "platform/log/log.h"

#include <spdlog/cfg/env.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <map>
#include <mutex>

namespace af::log {
namespace {

class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> lines;
    bool on = false;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (!on) return;
        lines.emplace_back(std::string(msg.logger_name.data(), msg.logger_name.size()) + ": " +
                           std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}
};

struct Registry {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> dist = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::map<std::string, std::shared_ptr<spdlog::logger>, std::less<>> loggers;
    spdlog::level::level_enum level = spdlog::level::info;
    Registry() {
        auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        err->set_pattern("[%H:%M:%S.%e] [%^%l%$] %n: %v");
        dist->add_sink(err);
        dist->add_sink(capture);
    }
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

std::shared_ptr<spdlog::logger> Get(std::string_view module) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.loggers.find(module);
    if (it != r.loggers.end()) return it->second;
    auto logger = std::make_shared<spdlog::logger>(std::string(module), r.dist);
    logger->set_level(r.level);
    r.loggers.emplace(std::string(module), logger);
    static bool envApplied = false;
    if (!envApplied) {
        envApplied = true;
        if (std::getenv("SPDLOG_LEVEL")) {
            auto lvl = spdlog::level::from_str(std::getenv("SPDLOG_LEVEL"));
            r.level = lvl;
            logger->set_level(lvl);
        }
    }
    return logger;
}

void SetLevel(spdlog::level::level_enum level) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.level = level;
    for (auto& [_, l] : r.loggers)
        l->set_level(level);
}

void StartCapture() {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.capture->lines.clear();
    r.capture->on = true;
}

void StopCapture() {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.capture->on = false;
}

std::vector<std::string> Captured() {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    return r.capture->lines;
}

bool CapturedContains(std::string_view text) {
    for (const auto& l : Captured())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace af::log
