/*
 * Checks a run from outside the game, by reading the save files back from disk and the process's
 * memory figure from the system.
 */
#include "app/soak_checks.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/model_all_data.h"

namespace af {

bool CheckSaveFiles(const std::string& dataDir, std::string& why) {
    std::error_code ec;
    if (std::filesystem::exists(dataDir + ModelAllData::kCommitFile, ec)) {
        why = "a save was left half made (SaveCommit.json)";
        return false;
    }
    for (const char* file :
         {ModelAllData::kMainDataFile, ModelAllData::kShopDataFile, ModelAllData::kExcavateDataFile,
          ModelAllData::kSmeltDataFile, ModelAllData::kShopUpGradeDataFile}) {
        std::ifstream in(dataDir + file, std::ios::binary);
        if (!in) {
            // Dropping the first character shortens the name in the message only; the path above
            // keeps it.
            why = std::string(file + 1) + " is missing";
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        if (!nlohmann::json::accept(text.str())) {
            why = std::string(file + 1) + " is not valid JSON";
            return false;
        }
    }
    return true;
}

int64_t ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // Cuts off the six-character label; stoll then skips blanks and stops at the unit, so "VmRSS:
    // 5120 kB" gives 5120.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    return 0;
}

}  // namespace af
