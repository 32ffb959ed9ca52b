#pragma once
// What the bot saw of one shop day (and of the workshop visit before it), from the screen and from
// its own choices: the row of the economy report and the day line it prints.
#include <string>
#include <utility>
#include <vector>

namespace af {

struct DayRecord {
    int shopDay = 0;   // 1 for the first shop day the bot played
    int gameDay = 0;   // the "DAY n" the main screen showed
    int money = 0;     // the money label when the day was over (taxes paid)
    int earnings = 0;  // what the day's sales brought in, from the money label's rises
    int taxes = 0;
    int sold = 0;
    int refused = 0;
    int upgrades = 0;         // bought during the day
    int managerPayouts = 0;   // collected from the shop manager during the day
    int managerCollects = 0;  // how many times it was collected
    // Sale price over the estimate, summed over the haggled sales (average = ratioSum / haggled).
    double ratioSum = 0;
    int haggled = 0;
    // Seconds in each step of the workshop visit before this day ("choose", "smelt", "pour", "dig",
    // "rinse", "weld", "measure"; "other" for time outside a step's panel, which is the whole visit
    // of a one-screen workshop), in the order first seen.
    std::vector<std::pair<std::string, float>> workshopSteps;

    double AveragePriceRatio() const { return haggled > 0 ? ratioSum / haggled : 0.0; }
    float StepSeconds(const std::string& step) const;
    void AddStepSeconds(const std::string& step, float seconds);
};

// "day 3 (DAY 2): money 1,234, sold 2, refused 1, taxes 40, upgrades 0"
std::string DayLine(const DayRecord& day);

}  // namespace af
