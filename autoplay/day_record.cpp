/*
 * Keeps a day's workshop time per step name and formats the day's totals as one log line.
 */
#include "autoplay/day_record.h"

#include <cstdio>

namespace af {
namespace {

std::string Grouped(int value) {
    // Widened before negating, because the lowest int has no positive int counterpart.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 breaks with 6 and
        // 3 left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace

float DayRecord::StepSeconds(const std::string& step) const {
    for (const auto& [name, seconds] : workshopSteps)
        if (name == step) return seconds;
    return 0;
}

void DayRecord::AddStepSeconds(const std::string& step, float seconds) {
    for (auto& [name, total] : workshopSteps)
        if (name == step) {
            total += seconds;
            return;
        }
    // A new name goes last, so steps stay in first-seen order.
    workshopSteps.emplace_back(step, seconds);
}

std::string DayLine(const DayRecord& day) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "day %d (DAY %d): money %s, sold %d, refused %d, taxes %s, upgrades %d",
                  day.shopDay, day.gameDay, Grouped(day.money).c_str(), day.sold, day.refused,
                  Grouped(day.taxes).c_str(), day.upgrades);
    return buf;
}

}  // namespace af
