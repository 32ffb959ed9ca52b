/*
 * Writes the day records as CSV text, one line per day under a header line. Header and rows walk
 * the same column table in the same order, so a value lines up with its name.
 */
#include <cmath>
#include <cstdio>

#include "autoplay/report/economy_report.h"
#include "autoplay/report/report_values.h"

namespace af {

std::vector<std::string> DaysCsvColumns() {
    std::vector<std::string> out;
    for (const ReportColumn& c : ReportColumns())
        out.push_back(c.name);
    return out;
}

std::string DaysCsv(const std::vector<DayRecord>& days) {
    std::string out;
    const auto& columns = ReportColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i) out += ',';
        out += columns[i].name;
    }
    out += '\n';
    for (const DayRecord& day : days) {
        for (size_t i = 0; i < columns.size(); ++i) {
            char buf[32];
            const double v = columns[i].value(day);
            // A NaN value becomes an empty cell; its comma is still written, so later cells keep
            // their place.
            if (std::isnan(v))
                buf[0] = '\0';
            else if (columns[i].whole)
                std::snprintf(buf, sizeof buf, "%.0f", v);
            else
                std::snprintf(buf, sizeof buf, "%.3f", v);
            if (i) out += ',';
            out += buf;
        }
        out += '\n';
    }
    return out;
}

}  // namespace af
