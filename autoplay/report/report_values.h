#pragma once
// The columns of the report, each with the way it reads its value from a day.
#include <functional>
#include <vector>

#include "autoplay/day_record.h"

namespace af {

struct ReportColumn {
    const char* name;
    bool whole;  // printed without decimals
    std::function<double(const DayRecord&)> value;
};

const std::vector<ReportColumn>& ReportColumns();
const ReportColumn* FindReportColumn(const char* name);

}  // namespace af
