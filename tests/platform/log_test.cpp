/*
 * Captures log output to check module prefixes, level filtering, bad format strings and UTF-8
 * text. Captured lines remain readable after capture stops.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace af {
namespace {

TEST(Log, LinesCarryTheirModuleAndRespectTheLevel) {
    log::StartCapture();
    log::Get("scene")->info("scene active: {}", "ShopScene");
    log::Get("burrow")->debug("not shown at the default level {}", 1);
    log::SetLevel(log::Level::off);
    log::Get("scene")->error("silenced");
    // The level is set globally, so it is put back for the tests that follow.
    log::SetLevel(log::Level::info);
    log::StopCapture();
    EXPECT_EQ(log::Captured(), (std::vector<std::string>{"scene: scene active: ShopScene"}));
}

TEST(Log, ABadFormatIsWrittenNotThrown) {
    log::StartCapture();
    // Two placeholders with one argument: the failure becomes a log line instead of an exception.
    EXPECT_NO_THROW(log::Get("test")->warn("missing argument {} {}", 1));
    log::StopCapture();
    ASSERT_EQ(log::Captured().size(), 1u);
    EXPECT_NE(log::Captured()[0].find("bad log format"), std::string::npos);
}

TEST(Log, Utf8PassesThroughUnchanged) {
    log::StartCapture();
    log::Get("game")->info("广告SDK初始化完成 {}", 3);
    log::StopCapture();
    EXPECT_TRUE(log::CapturedContains("game: 广告SDK初始化完成 3"));
}

}  // namespace
}  // namespace af
