#pragma once
// The game's two folders and the file helpers the save code needs.
//
// - The data folder is the per-user writable folder: $XDG_DATA_HOME/antfoundry, or
//   ~/.local/share/antfoundry when XDG_DATA_HOME is unset, empty or relative (the folder SDL's
//   SDL_GetPrefPath("", "antfoundry") names). Written without a trailing slash, so callers append
//   "/ConfigFolder/..." directly.
// - The shipped-data folder is read-only game data: "shipped" next to the executable when that
//   exists (a build tree or an unpacked archive), else the install prefix's share/antfoundry
//   (<exe dir>/../share/antfoundry).
// Both can be overridden (the --data-dir / --shipped-dir flags, tests); an empty path restores the
// default. Neither accessor creates anything.
//
// Errors are returned as text in `error` (when given) and never thrown.
#include <string>
#include <string_view>

namespace af::files {

std::string DataDir();
void SetDataDir(std::string path);
std::string DefaultDataDir();

std::string ShippedDir();
void SetShippedDir(std::string path);
std::string DefaultShippedDir();

// The folder holding the running executable ("" if it cannot be told).
std::string ExecutableDir();

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
// Creates the folder and any missing parents; true if it exists afterwards.
bool CreateDirectories(const std::string& path, std::string* error = nullptr);

// The whole file as bytes.
bool ReadFile(const std::string& path, std::string& out, std::string* error = nullptr);

// Writes `data` to "<path>.tmp", flushes it to disk and renames it over `path`, so a crash leaves
// either the old file or the new one, never a torn one. The folder must exist.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

bool RemoveFile(const std::string& path, std::string* error = nullptr);

// Moves a damaged file aside so nothing overwrites it: to "<path>.damaged", or when that is taken
// "<path>.damaged.1", ".2", ... Returns the new path, or "" (and `error`) when it could not be moved.
std::string KeepDamaged(const std::string& path, std::string* error = nullptr);

// The first of "<path>.damaged", "<path>.damaged.1", ... that does not exist yet.
std::string FreeDamagedName(const std::string& path);

}  // namespace af::files
