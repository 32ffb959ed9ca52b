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

// What a read accepts. Files come from a disk the game does not control: a save may have been
// replaced by a link to /dev/zero, a FIFO or a huge file, so every read is bounded and never blocks.
struct ReadLimits {
    // A larger file is refused (the whole file is read or nothing).
    size_t maxBytes = size_t{16} << 20;
    // A final symbolic link is refused unless this is set: the game's own files are never links.
    bool followLink = false;
};

// Save records and preferences are a few KiB; anything this large is not one of ours.
inline constexpr size_t kSaveFileMaxBytes = size_t{4} << 20;

// The whole file as bytes. Opened without blocking; refused (with `error`) when it is not a regular
// file, is a symbolic link (unless `limits.followLink`), or is larger than `limits.maxBytes`.
bool ReadFile(const std::string& path, std::string& out, std::string* error = nullptr,
              const ReadLimits& limits = {});

// Writes `data` to a new temporary file beside `path` (created exclusively under a unique name, so a
// planted link or a stale file is never written through), flushes it to disk and renames it over
// `path`: a crash leaves either the old file or the new one, never a torn one. A link at `path`
// itself is replaced, not followed. The folder must exist.
bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error = nullptr);

// The first half of WriteFileAtomic: the flushed temporary file's path, or "" (and `error`). The
// caller renames it into place (CommitTemporary) or removes it.
std::string WriteTemporary(const std::string& path, std::string_view data, std::string* error = nullptr);
// Renames a temporary from WriteTemporary over `path`.
bool CommitTemporary(const std::string& temporary, const std::string& path, std::string* error = nullptr);
// Flushes a folder's entries (renames, removals) to disk; failures are ignored.
void SyncDirectory(const std::string& folder);

// Whether `name` (a leaf, no folder) is a temporary WriteTemporary made for a file named `leaf`:
// "<leaf>.XXXXXX.tmp", or the older fixed "<leaf>.tmp".
bool IsTemporaryOf(std::string_view name, std::string_view leaf);
// Removes the leftovers of writes to `path` that were cut off (regular files only; links are
// removed, never followed). Returns how many were removed.
int RemoveStrayTemporaries(const std::string& path);

// True when `path` exists and is a symbolic link (not followed).
bool IsSymbolicLink(const std::string& path);

// Whether `path` lies under `root` through real folders only: every folder between them that exists
// is a folder, not a link, so a write there cannot end up outside `root`. `path` must be `root`
// followed by "/" and more (a textual check; ".." pieces are refused). On false, `why` says why.
bool StaysInside(const std::string& root, const std::string& path, std::string* why = nullptr);

bool RemoveFile(const std::string& path, std::string* error = nullptr);

// Moves a damaged file aside so nothing overwrites it: to "<path>.damaged", or when that is taken
// "<path>.damaged.1", ".2", ... Returns the new path, or "" (and `error`) when it could not be moved.
std::string KeepDamaged(const std::string& path, std::string* error = nullptr);

// The first of "<path>.damaged", "<path>.damaged.1", ... that does not exist yet (a dangling link
// counts as existing).
std::string FreeDamagedName(const std::string& path);

}  // namespace af::files
