/*
 * Checks how rich text markup is split into styled runs, and how the markup is stripped to plain
 * text. Most cases go through one helper, which parses a string over a fixed base style and
 * compares the runs in order. An expected run therefore carries its full resulting style, not just
 * what its tags changed.
 */
#include <gtest/gtest.h>

#include "platform/ui/rich_text.h"

namespace af {
namespace {

struct Want {
    std::string text;
    Color color;
    float size;
    bool bold, italic;
};

// The base is black at size 30, so those values in an expected run mean that no colour or size tag
// applies there.
void ExpectRuns(std::string_view markup, const std::vector<Want>& want) {
    SCOPED_TRACE(std::string(markup));
    TextStyle base;
    base.color = Color::black();
    base.size = 30;
    auto runs = ParseRichText(markup, base);
    // Stops here on a wrong count, since the loop below indexes both lists by the same position.
    ASSERT_EQ(runs.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].text, want[i].text);
        EXPECT_EQ(runs[i].style.color, want[i].color);
        EXPECT_EQ(runs[i].style.size, want[i].size);
        EXPECT_EQ(runs[i].style.bold, want[i].bold);
        EXPECT_EQ(runs[i].style.italic, want[i].italic);
    }
}

const Color kBlack = Color::black();
const Color kWhite{1, 1, 1, 1};

TEST(RichText, MoneyLabelWithColourSizeAndBold) {
    ExpectRuns("<color=#FFFFFF><size=60>$ </size><b>1,250</b></color> today",
               {{"$ ", kWhite, 60, false, false},
                {"1,250", kWhite, 30, true, false},
                {" today", kBlack, 30, false, false}});
}

// Closing a tag brings back the value outside it: after the inner colour ends, c is red again. The
// hex alpha 80 is 128 of 255.
TEST(RichText, NestingClosesTheInnermostOfEachKind) {
    ExpectRuns("<color=red>a<color=#00FF0080>b</color>c</color>d",
               {{"a", {1, 0, 0, 1}, 30, false, false},
                {"b", {0, 1, 0, 128 / 255.0f}, 30, false, false},
                {"c", {1, 0, 0, 1}, 30, false, false},
                {"d", kBlack, 30, false, false}});
    // Tags may cross: the bold close ends bold although italic was opened later and stays on.
    ExpectRuns("<b><i>x</b>y</i>", {{"x", kBlack, 30, true, true}, {"y", kBlack, 30, false, true}});
    // One close leaves the outer bold open, and neighbouring text of equal style joins into one
    // run.
    ExpectRuns("<b>b<b>bb</b>still</b>no",
               {{"bbbstill", kBlack, 30, true, false}, {"no", kBlack, 30, false, false}});
}

TEST(RichText, UnknownOrMalformedTagsStayAsText) {
    ExpectRuns("a<u>b</u>", {{"a<u>b</u>", kBlack, 30, false, false}});
    // The rejected opening tag opens nothing, so its closing tag is text too.
    ExpectRuns("<color=#GGHHII>x</color>", {{"<color=#GGHHII>x</color>", kBlack, 30, false, false}});
    ExpectRuns("<size=-4>x", {{"<size=-4>x", kBlack, 30, false, false}});
    ExpectRuns("</b>x", {{"</b>x", kBlack, 30, false, false}});
    ExpectRuns("1 < 2 <b>and</b> 3 > 2", {{"1 < 2 ", kBlack, 30, false, false},
                                          {"and", kBlack, 30, true, false},
                                          {" 3 > 2", kBlack, 30, false, false}});
    // The first bracket is literal; the tag starts at the second.
    ExpectRuns("<<b>x</b>", {{"<", kBlack, 30, false, false}, {"x", kBlack, 30, true, false}});
    ExpectRuns("tail <", {{"tail <", kBlack, 30, false, false}});
}

TEST(RichText, ValuesQuotedShortHexAndClampedSizes) {
    // Three-digit f00 reads as full red, and an oversized 99999 is cut to 1000, whereas a negative
    // size is refused as a tag.
    ExpectRuns("<color=\"#f00\">r</color><size='12'>s</size><size=99999>big",
               {{"r", {1, 0, 0, 1}, 30, false, false},
                {"s", kBlack, 12, false, false},
                {"big", kBlack, 1000, false, false}});
}

TEST(RichText, UnclosedTagsRunToTheEndAndEmptyRunsAreDropped) {
    ExpectRuns("<b></b><size=20>open", {{"open", kBlack, 20, false, false}});
    ExpectRuns("", {});
    ExpectRuns("<b></b>", {});
}

TEST(RichText, StripKeepsWhatAPlayerReads) {
    EXPECT_EQ(StripRichText("<color=#FFFFFF>$ <b>850</b></color>"), "$ 850");
    EXPECT_EQ(StripRichText("第<size=60>3</size>天"), "第3天");
    // Stripping keeps an unknown tag, just as parsing does.
    EXPECT_EQ(StripRichText("a<x>b"), "a<x>b");
}

}  // namespace
}  // namespace af
