#pragma once
// The columns of the report, each with the way it reads its value from a day.
#include <functional>
#include <vector>

#include "autoplay/day_record.h"

namespace af {

struct ReportColumn {
    const char* name;
    bool whole;  // printed without decimals
    // NaN when the day has no value for it (no haggled sale to take a price ratio of): an empty CSV
    // cell and a gap in the chart.
    std::function<double(const DayRecord&)> value;
};

const std::vector<ReportColumn>& ReportColumns();
const ReportColumn* FindReportColumn(const char* name);

}  // namespace af
