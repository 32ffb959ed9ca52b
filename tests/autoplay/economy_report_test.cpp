// The economy report: the CSV's columns and rows, and one chart per column group in the page.
#include "autoplay/report/economy_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace aftest {
namespace {

using namespace af;

// The second day starts as a copy of the first, so fields it does not set again, such as earnings,
// sold, ratioSum and haggled, keep the first day's values. That is why its price ratio is still
// 1.2 / 1, expected as "1.200".
std::vector<DayRecord> TwoDays() {
    DayRecord a;
    a.shopDay = 1;
    a.gameDay = 1;
    a.money = 580;
    a.earnings = 580;
    a.sold = 1;
    a.ratioSum = 1.2;
    a.haggled = 1;
    a.AddStepSeconds("other", 0.5f);
    DayRecord b = a;
    b.shopDay = 2;
    b.money = 1234;
    b.taxes = 40;
    b.refused = 1;
    b.upgrades = 1;
    b.managerPayouts = 75;
    // Drops the 0.5 s of "other" copied from the first day. Without this the second row's other_s
    // would not be 0.000.
    b.workshopSteps.clear();
    b.AddStepSeconds("dig", 12.25f);
    b.AddStepSeconds("dig", 1.0f);
    return {a, b};
}

// Empty cells between commas are kept, which the price_ratio check needs. An empty cell after a
// final comma would be lost, because getline finds nothing left to read there.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');)
        out.push_back(cell);
    return out;
}

TEST(EconomyReport, TheCsvHasOneRowPerShopDayUnderItsColumns) {
    std::stringstream csv(DaysCsv(TwoDays()));
    std::string header, first, second, extra;
    std::getline(csv, header);
    std::getline(csv, first);
    std::getline(csv, second);
    // A newline that ends the second row gives no further line, so this read fails unless a third
    // row follows.
    EXPECT_FALSE(std::getline(csv, extra));
    const std::vector<std::string> columns = Split(header);
    const std::vector<std::string> want = {
        "shop_day", "day",     "money",    "earnings",    "taxes",   "manager_payouts",
        "sold",     "refused", "upgrades", "price_ratio", "other_s", "choose_s",
        "smelt_s",  "pour_s",  "dig_s",    "rinse_s",     "weld_s",  "measure_s"};
    EXPECT_EQ(columns, want);
    EXPECT_EQ(columns, DaysCsvColumns());
    const auto row = Split(second);
    ASSERT_EQ(row.size(), want.size());
    // Looks a cell up by its column name. The size check above keeps row[i] in range, and a name
    // that is not in the list gives "?", which fails the comparison instead of reading out of
    // bounds.
    auto cell = [&](const char* name) {
        for (size_t i = 0; i < want.size(); ++i)
            if (want[i] == name) return row[i];
        return std::string("?");
    };
    EXPECT_EQ(cell("shop_day"), "2");
    EXPECT_EQ(cell("money"), "1234");
    EXPECT_EQ(cell("taxes"), "40");
    EXPECT_EQ(cell("manager_payouts"), "75");
    EXPECT_EQ(cell("price_ratio"), "1.200");
    EXPECT_EQ(cell("dig_s"), "13.250") << "a step's visits add up";
    EXPECT_EQ(cell("other_s"), "0.000");
    // With no days the CSV is the header alone, so its length cuts the header off and leaves the
    // single row. Counting from 0, cell 9 is price_ratio.
    DayRecord noHaggle;
    EXPECT_EQ(Split(DaysCsv({noHaggle}).substr(DaysCsv({}).size()))[9], "")
        << "no haggled sale, no price ratio";
}

TEST(EconomyReport, ThePageHoldsOneChartPerColumnGroupAndALineForEachColumn) {
    const std::string html = ReportHtml(TwoDays(), "seed 1 <test>");
    // Equal offsets mean that the first svg tag is the one that carries the namespace.
    EXPECT_EQ(html.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), html.find("<svg")) << "inline SVG";
    EXPECT_EQ(html.find("<script"), std::string::npos) << "no scripts and";
    EXPECT_EQ(html.find("src="), std::string::npos) << "nothing fetched: the page stands alone";
    EXPECT_NE(html.find("seed 1 &lt;test&gt;"), std::string::npos) << "the subtitle is escaped";
    size_t charts = 0;
    for (size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1))
        ++charts;
    EXPECT_EQ(charts, ReportColumnGroups().size());
    for (const ColumnGroup& group : ReportColumnGroups()) {
        const std::string open = "data-group=\"" + std::string(group.id) + "\"";
        const size_t start = html.find(open);
        ASSERT_NE(start, std::string::npos) << group.id;
        EXPECT_EQ(html.find(open, start + 1), std::string::npos) << group.id << " drawn twice";
        // Cuts the text from the group's attribute to the next closing svg tag, so a column drawn
        // in a later chart cannot satisfy this group.
        const std::string chart = html.substr(start, html.find("</svg>", start) - start);
        for (const char* column : group.columns)
            EXPECT_NE(chart.find("data-column=\"" + std::string(column) + "\""), std::string::npos)
                << group.id << " lacks " << column;
    }
    EXPECT_NE(html.find("Money over days"), std::string::npos);
    EXPECT_NE(html.find("Price against estimate"), std::string::npos);
    EXPECT_NE(html.find("Time per workshop step"), std::string::npos);
}

}  // namespace
}  // namespace aftest
