// Session files: read back as written, and refused whole when damaged, cut off or foreign.
#include "autoplay/session_file.h"

#include <gtest/gtest.h>

#include <string>

namespace aftest {
namespace {

using namespace af;

// The values are chosen to strain the text form: the seed is the largest 64-bit unsigned number,
// which a signed or floating-point reader would lose, and 540.25 has an exact binary form, so the
// events can be compared for equality after the round trip.
SessionFile Sample() {
    SessionFile s;
    s.version = "0.1.0";
    s.seed = 18446744073709551615ull;
    s.adFill = "flaky";
    s.adWatch = "dismiss";
    s.frames = 400;
    s.input.entries = {{3, InputEvent::Down({540.25f, 300}, 0)},
                       {5, InputEvent::Up({540.25f, 300}, 0)},
                       {399, InputEvent::KeyPressed(KeyCode::Escape)}};
    return s;
}

TEST(SessionFile, ReadsBackAsWritten) {
    const SessionFile s = Sample();
    std::string error;
    auto back = SessionFile::FromText(s.ToText(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->version, s.version);
    EXPECT_EQ(back->seed, s.seed);
    EXPECT_EQ(back->adFill, "flaky");
    EXPECT_EQ(back->adWatch, "dismiss");
    EXPECT_EQ(back->frames, 400);
    EXPECT_EQ(back->input.entries, s.input.entries);
    EXPECT_EQ(back->CheckVersion("0.1.0"), "");
}

TEST(SessionFile, ADamagedCutOrForeignFileIsRefusedWithAReason) {
    const std::string good = Sample().ToText();
    std::string flipped = good;
    // Turns 540.25 into 940.25 in the first event. The text keeps its length and still reads as a
    // number, so the refusal has to come from a check on the content, not from parsing.
    flipped[flipped.find("540.25")] = '9';
    std::string renumbered = good;
    // Both strings are 8 characters long, so the header claims one event too many while the rest
    // of the text stays as it was.
    renumbered.replace(renumbered.find("events 3"), 8, "events 4");
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // The reason depends on how much is lost: half the text counts as cut off, while a file
    // missing its last 5 bytes counts as damaged.
    const Case cases[] = {
        {"cut in half", good.substr(0, good.size() / 2), "cut off"},
        {"last line cut short", good.substr(0, good.size() - 5), "damaged"},
        {"one byte changed", flipped, "damaged"},
        {"header count changed", renumbered, "damaged"},
        {"empty", "", "not a recorded session"},
        {"an input script", "0 down 0 10 10\n", "not a recorded session"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SessionFile::FromText(c.text, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// ForReplay needs both an intact file and a matching version. The refusal names both versions, and
// a cut file is refused even though its version matches.
TEST(SessionFile, OnlyTheVersionThatRecordedASessionReplaysIt) {
    const std::string text = Sample().ToText();
    std::string error;
    EXPECT_TRUE(SessionFile::ForReplay(text, "0.1.0", &error)) << error;
    EXPECT_FALSE(SessionFile::ForReplay(text, "0.2.0", &error));
    EXPECT_NE(error.find("recorded by antfoundry 0.1.0"), std::string::npos) << error;
    EXPECT_NE(error.find("0.2.0"), std::string::npos) << error;
    EXPECT_FALSE(SessionFile::ForReplay(text.substr(0, text.size() / 2), "0.1.0", &error)) << "cut off";
}

}  // namespace
}  // namespace aftest
