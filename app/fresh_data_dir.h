#pragma once
#include <string>

namespace af {

// Makes a new empty data folder under the system's temporary folder for a development run, so a
// player's saves are never touched; prints where it is. False (and a message) when it cannot.
bool FreshDataDir(std::string& path);

}  // namespace af
