#pragma once
// Logging with a module prefix ("scene: ...", "burrow: ..."), on spdlog. Lines are UTF-8.
//
//   af::log::Get("scene")->info("scene active: {}", name);
//
// Tests can capture every line written through any module logger (Capture / Captured).
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace af::log {

std::shared_ptr<spdlog::logger> Get(std::string_view module);

// Sets the level of every module logger (default info; SPDLOG_LEVEL in the environment overrides).
void SetLevel(spdlog::level::level_enum level);

// While capturing, lines are also kept in memory as "module: message" (without level or time).
void StartCapture();
void StopCapture();
std::vector<std::string> Captured();
bool CapturedContains(std::string_view text);

}  // namespace af::log
