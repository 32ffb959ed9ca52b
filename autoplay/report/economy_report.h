#pragma once
// The economy report of an autoplay run: "days.csv" (one row per shop day) and "report.html", a page
// with its charts drawn as inline SVG, readable in any browser without a network.
#include <string>
#include <vector>

#include "autoplay/day_record.h"

namespace af {

// A chart of the report and the CSV columns it draws.
struct ColumnGroup {
    const char* id;     // the chart's data-group attribute
    const char* title;  // its heading
    std::vector<const char*> columns;
};
// In report order: money, earnings (with taxes and manager payouts), trades, price against estimate,
// time per workshop step.
const std::vector<ColumnGroup>& ReportColumnGroups();
// Every column of days.csv, in order; the workshop steps last, one column each.
std::vector<std::string> DaysCsvColumns();

std::string DaysCsv(const std::vector<DayRecord>& days);
std::string ReportHtml(const std::vector<DayRecord>& days, const std::string& subtitle);

// Writes both files into `dir` (created when missing); false with a message on failure.
bool WriteEconomyReport(const std::string& dir, const std::vector<DayRecord>& days,
                        const std::string& subtitle, std::string& error);

}  // namespace af
