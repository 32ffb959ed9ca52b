#pragma once
// `--sample-stock N`: a development start in a fresh data folder with N drawn pieces already on
// display and the first run behind it, so the shop opens straight into a day.
#include <cstdint>
#include <string>

namespace af {

// Sets up a new game in the current data folder with `count` (1..12) pieces made as the workshop
// makes them. Refuses (false, with `error` set) when the folder already holds a game, so a player's
// saves are never overwritten.
bool WriteSampleStock(int count, uint64_t seed, std::string& error);

}  // namespace af
