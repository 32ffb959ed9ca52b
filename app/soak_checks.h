#pragma once
// Checks for long autoplay runs: the save files after a day, and the process's resident memory.
#include <cstdint>
#include <string>

namespace af {

// True when the data folder's save set is whole: every save file there parses as JSON and no save is
// left half made (no commit marker). `why` names the first problem.
bool CheckSaveFiles(const std::string& dataDir, std::string& why);

// The resident set size of this process in kB (0 when the system does not say).
int64_t ResidentKilobytes();

}  // namespace af
