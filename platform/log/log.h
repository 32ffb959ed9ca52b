#pragma once
// Logging with a module prefix ("scene: ...", "burrow: ..."). Lines are UTF-8.
//
//   af::log::Get("scene")->info("scene active: {}", name);
//
// The format syntax is fmt's. Only fmt's small core header is included here and the text is formatted
// behind one function, on spdlog; spdlog's own header costs several seconds per translation unit,
// and 70-odd files log. Tests can capture every line written through any module logger.
#include <fmt/core.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace af::log {

class Logger;
std::shared_ptr<Logger> Get(std::string_view module);

enum class Level { trace, debug, info, warn, err, critical, off };

class Logger {
public:
    explicit Logger(std::string module);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    const std::string& name() const { return name_; }
    bool ShouldLog(Level level) const;

    template <class... Args>
    void trace(fmt::string_view format, const Args&... args) {
        Write(Level::trace, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    void debug(fmt::string_view format, const Args&... args) {
        Write(Level::debug, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    void info(fmt::string_view format, const Args&... args) {
        Write(Level::info, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    void warn(fmt::string_view format, const Args&... args) {
        Write(Level::warn, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    void error(fmt::string_view format, const Args&... args) {
        Write(Level::err, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    void critical(fmt::string_view format, const Args&... args) {
        Write(Level::critical, format, fmt::make_format_args(args...));
    }

    // Formats (a bad format string is logged as such, never thrown) and writes one line.
    void Write(Level level, fmt::string_view format, fmt::format_args args);

private:
    friend std::shared_ptr<Logger> Get(std::string_view module);
    friend void SetLevel(Level level);
    std::string name_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

void SetLevel(Level level);

// SetLevel sets the level of every module logger (default info; SPDLOG_LEVEL in the environment
// overrides).

// While capturing, lines are also kept in memory as "module: message" (without level or time).
void StartCapture();
void StopCapture();
std::vector<std::string> Captured();
bool CapturedContains(std::string_view text);

}  // namespace af::log
