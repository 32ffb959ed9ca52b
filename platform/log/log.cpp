/*
 * Routes module log lines through spdlog to two sinks, coloured stderr and an in-memory capture.
 * Get finds or creates a logger by module name, and the loggers it hands out share one dist sink
 * held by the Registry. Write drops lines under the logger's level, formats the rest and passes
 * the finished text on. Get and SetLevel share the registry mutex; the capture state has its own
 * lock.
 */
#include "platform/log/log.h"

#include <spdlog/cfg/env.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace af::log {
namespace {

// Level values are cast straight to spdlog's enum, so both lists must keep the same order. These
// two spots catch a shift at compile time.
static_assert(static_cast<int>(Level::off) == spdlog::level::off &&
              static_cast<int>(Level::err) == spdlog::level::err);

// Lines may arrive from any thread (SDK workers log too), so the sink guards its own state.
class CaptureSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    void Start() {
        std::lock_guard lock(linesMutex_);
        lines_.clear();
        on_ = true;
    }
    void Stop() {
        std::lock_guard lock(linesMutex_);
        on_ = false;
    }
    std::vector<std::string> Lines() {
        std::lock_guard lock(linesMutex_);
        return lines_;
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::lock_guard lock(linesMutex_);
        if (!on_) return;
        lines_.emplace_back(std::string(msg.logger_name.data(), msg.logger_name.size()) + ": " +
                            std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}

private:
    // base_sink's own mutex covers only calls that arrive through log(). Start, Stop and Lines
    // bypass it, so the lines and the flag need this lock.
    std::mutex linesMutex_;
    std::vector<std::string> lines_;
    bool on_ = false;
};

struct Registry {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> dist = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::map<std::string, std::shared_ptr<Logger>, std::less<>> loggers;
    spdlog::level::level_enum level = spdlog::level::info;
    Registry() {
        auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // Set on this sink alone: the capture sink ignores patterns and builds "module: message"
        // from the raw fields.
        err->set_pattern("[%H:%M:%S.%e] [%^%l%$] %n: %v");
        dist->add_sink(err);
        dist->add_sink(capture);
        if (const char* env = std::getenv("SPDLOG_LEVEL")) level = spdlog::level::from_str(env);
    }
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

struct Logger::Impl {
    std::shared_ptr<spdlog::logger> logger;
};

Logger::Logger(std::string module) : name_(std::move(module)), impl_(std::make_unique<Impl>()) {}
// Defaulted here, not in the header, because unique_ptr needs the complete Impl to delete it.
Logger::~Logger() = default;

bool Logger::ShouldLog(Level level) const {
    return impl_->logger->should_log(static_cast<spdlog::level::level_enum>(level));
}

void Logger::Write(Level level, fmt::string_view format, fmt::format_args args) {
    auto lvl = static_cast<spdlog::level::level_enum>(level);
    // Checked before formatting, so a disabled line costs no formatting.
    if (!impl_->logger->should_log(lvl)) return;
    std::string text;
    try {
        text = fmt::vformat(format, args);
    } catch (const std::exception& e) {
        text = "(bad log format \"" + std::string(format.data(), format.size()) + "\": " + e.what() + ")";
    }
    // Passed as a finished string, not as a format, so braces in the text are not parsed a second
    // time.
    impl_->logger->log(lvl, spdlog::string_view_t(text.data(), text.size()));
}

std::shared_ptr<Logger> Get(std::string_view module) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    auto it = r.loggers.find(module);
    if (it != r.loggers.end()) return it->second;
    auto logger = std::make_shared<Logger>(std::string(module));
    // Get is what fills impl_->logger; a Logger built directly holds null there and must not be
    // logged to.
    logger->impl_->logger = std::make_shared<spdlog::logger>(std::string(module), r.dist);
    // A logger created after SetLevel still starts at the level set then.
    logger->impl_->logger->set_level(r.level);
    r.loggers.emplace(std::string(module), logger);
    return logger;
}

void SetLevel(Level level) {
    auto& r = R();
    std::lock_guard lock(r.mutex);
    r.level = static_cast<spdlog::level::level_enum>(level);
    for (auto& [_, l] : r.loggers)
        l->impl_->logger->set_level(r.level);
}

void StartCapture() {
    R().capture->Start();
}
void StopCapture() {
    R().capture->Stop();
}
std::vector<std::string> Captured() {
    return R().capture->Lines();
}

bool CapturedContains(std::string_view text) {
    // Matches within one line, prefix included, so "scene: ready" can be searched for; text
    // spanning two lines is not found.
    for (const auto& l : Captured())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace af::log
