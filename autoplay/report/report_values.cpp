/*
 * Holds the report's two tables: the columns, each with a function that reads its value from a
 * day, and the groups that say which columns share a chart. Groups refer to columns by name, and
 * Chart resolves those names through FindReportColumn, so a rename has to be made in both tables.
 * Each table is built on its first use and then kept, which is why pointers into it can be held.
 */
#include "autoplay/report/report_values.h"

#include <cmath>
#include <cstring>
#include <string>

#include "autoplay/report/economy_report.h"

namespace af {
namespace {

ReportColumn Step(const char* column, const char* step) {
    // The lambda owns a copy of the step name, but the column name is kept as a bare pointer and
    // must outlive the table, as a literal does.
    return {column, false, [s = std::string(step)](const DayRecord& d) { return d.StepSeconds(s); }};
}

}  // namespace

const std::vector<ReportColumn>& ReportColumns() {
    // The price ratio is NaN on a day with no haggled sale, since a 0 there would draw as a real
    // and very low price.
    static const std::vector<ReportColumn> columns = {
        {"shop_day", true, [](const DayRecord& d) { return d.shopDay; }},
        {"day", true, [](const DayRecord& d) { return d.gameDay; }},
        {"money", true, [](const DayRecord& d) { return d.money; }},
        {"earnings", true, [](const DayRecord& d) { return d.earnings; }},
        {"taxes", true, [](const DayRecord& d) { return d.taxes; }},
        {"manager_payouts", true, [](const DayRecord& d) { return d.managerPayouts; }},
        {"sold", true, [](const DayRecord& d) { return d.sold; }},
        {"refused", true, [](const DayRecord& d) { return d.refused; }},
        {"upgrades", true, [](const DayRecord& d) { return d.upgrades; }},
        {"price_ratio", false,
         [](const DayRecord& d) { return d.haggled > 0 ? d.AveragePriceRatio() : std::nan(""); }},
        Step("other_s", "other"),
        Step("choose_s", "choose"),
        Step("smelt_s", "smelt"),
        Step("pour_s", "pour"),
        Step("dig_s", "dig"),
        Step("rinse_s", "rinse"),
        Step("weld_s", "weld"),
        Step("measure_s", "measure"),
    };
    return columns;
}

const ReportColumn* FindReportColumn(const char* name) {
    // Compares the characters, not the pointers, and is case-sensitive; an unknown name gives
    // null, which callers must check.
    for (const ReportColumn& c : ReportColumns())
        if (std::strcmp(c.name, name) == 0) return &c;
    return nullptr;
}

const std::vector<ColumnGroup>& ReportColumnGroups() {
    // The order here is the order of the sections on the page. The id "price" also switches on the
    // estimate line in Chart.
    static const std::vector<ColumnGroup> groups = {
        {"money", "Money over days", {"money"}},
        {"earnings", "Earnings per day", {"earnings", "taxes", "manager_payouts"}},
        {"trades", "Sales, refusals and upgrades", {"sold", "refused", "upgrades"}},
        {"price", "Price against estimate (average sale price / estimate)", {"price_ratio"}},
        {"workshop",
         "Time per workshop step (seconds)",
         {"other_s", "choose_s", "smelt_s", "pour_s", "dig_s", "rinse_s", "weld_s", "measure_s"}},
    };
    return groups;
}

}  // namespace af
