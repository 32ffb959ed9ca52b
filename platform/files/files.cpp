/*
 * Finds the data and shipped-content folders and does the low-level reading, replacing and setting
 * aside of files on Linux, using POSIX calls and std::filesystem. A write goes through
 * WriteTemporary, CommitTemporary and SyncDirectory, in that order, so a reader of the target name
 * sees either the old content or the complete new one. Reading opens first and then judges the
 * open descriptor against the caller's limits. The folder overrides are the only state shared
 * between calls, kept behind one mutex. Functions with an error parameter report failure by false
 * or an empty string and fill in the text only when the pointer is not null.
 */
#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace af::files {
namespace {

// The mutex guards both strings. An empty string means no override is set, so the getters fall
// back to the default folder.
struct Overrides {
    std::mutex mutex;
    std::string dataDir;
    std::string shippedDir;
};

// A function-local static is built on first use, with thread-safe initialisation, so other static
// initialisers may already call the setters.
Overrides& O() {
    static Overrides o;
    return o;
}

// "/a/b/" -> "/a/b"; "/" -> "" so that appending "/name" gives "/name".
std::string WithoutTrailingSlash(std::string path) {
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

// An override as given, without trailing slashes; the root folder stays "/".
std::string OverridePath(std::string path) {
    // Empty must stay empty, because that is how an override is cleared; turning it into "/" here
    // would point the program at the root folder.
    if (path.empty()) return path;
    std::string trimmed = WithoutTrailingSlash(path);
    return trimmed.empty() ? std::string("/") : trimmed;
}

// Reads errno, so it has to run straight after the failing call; callers build the message before
// close or unlink can overwrite the value.
std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// HOME wins when set and not empty, then the password database entry of the real user id, then the
// current folder.
std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Works on the text alone: "/a/b" gives "/a", "/save" gives "/", and a bare "save" gives ".".
std::string ParentDir(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// lstat looks at the link itself, so a dangling link still counts as a name that is taken.
bool ExistsOrIsLink(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string DefaultDataDir() {
    // An empty or relative XDG_DATA_HOME is to be ignored (XDG base directory rules).
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return WithoutTrailingSlash(xdg) + "/antfoundry";
    return WithoutTrailingSlash(HomeDir()) + "/.local/share/antfoundry";
}

std::string DataDir() {
    {
        // The lock covers only the copy of the override. The default is worked out after it is
        // released, and afresh on each call, so a changed environment is picked up.
        std::lock_guard lock(O().mutex);
        if (!O().dataDir.empty()) return O().dataDir;
    }
    return DefaultDataDir();
}

void SetDataDir(std::string path) {
    std::lock_guard lock(O().mutex);
    O().dataDir = OverridePath(std::move(path));
}

std::string ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string();
}

// With the executable in /opt/app/bin this tries /opt/app/bin/shipped, then a folder under
// /opt/app/share. If neither exists it still returns the first, so the result is never empty but
// may name a missing folder.
std::string DefaultShippedDir() {
    std::string exeDir = ExecutableDir();
    if (exeDir.empty()) return "shipped";
    std::string beside = exeDir + "/shipped";
    if (IsDirectory(beside)) return beside;
    std::string installed = ParentDir(exeDir) + "/share/antfoundry";
    if (IsDirectory(installed)) return installed;
    return beside;
}

std::string ShippedDir() {
    {
        std::lock_guard lock(O().mutex);
        if (!O().shippedDir.empty()) return O().shippedDir;
    }
    return DefaultShippedDir();
}

void SetShippedDir(std::string path) {
    std::lock_guard lock(O().mutex);
    O().shippedDir = OverridePath(std::move(path));
}

// stat follows links, so a dangling link is reported as not existing, unlike in ExistsOrIsLink.
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Success is judged by whether a folder is there afterwards, not by ec, so a folder that
    // already existed also counts. When ec is clear yet no folder is found, the message falls back
    // to "not a folder".
    if (IsDirectory(path)) return true;
    SetError(error, "cannot create folder " + path + ": " + (ec ? ec.message() : "not a folder"));
    return false;
}

bool ReadFile(const std::string& path, std::string& out, std::string* error, const ReadLimits& limits) {
    // Non-blocking, so a FIFO planted in place of a save cannot stall the start; it is then refused
    // below as not a regular file.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (limits.followLink ? 0 : O_NOFOLLOW);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link, which
        // deserves a clearer message than the system's text.
        if (errno == ELOOP && !limits.followLink)
            SetError(error, "cannot open " + path + ": it is a symbolic link");
        else
            SetError(error, Errno("cannot open", path));
        return false;
    }
    struct stat st;
    // Asking the descriptor rather than the path ties the checks to the very file that is read,
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        SetError(error, Errno("cannot read", path));
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(error, "cannot read " + path + ": it is not a regular file");
        ::close(fd);
        return false;
    }
    // Shared by the check before reading and the one inside the loop; it also closes fd, so
    // callers just return its result.
    auto tooLarge = [&] {
        SetError(error, "cannot read " + path + ": it is larger than the " + std::to_string(limits.maxBytes) +
                            " bytes allowed for it");
        ::close(fd);
        return false;
    };
    if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > limits.maxBytes) return tooLarge();
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data arrived; nothing is lost by trying
            // again.
            if (errno == EINTR) continue;
            SetError(error, Errno("cannot read", path));
            ::close(fd);
            return false;
        }
        // The file may grow while it is read; the cap holds for what is read, not what was stat'ed.
        if (data.size() + static_cast<size_t>(n) > limits.maxBytes) return tooLarge();
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    // The caller's string is touched only here, so a failed read leaves its earlier content
    // intact.
    out = std::move(data);
    return true;
}

std::string WriteTemporary(const std::string& path, std::string_view data, std::string* error) {
    // A unique name made with O_EXCL: never an earlier leftover, never through a planted link.
    std::string temp = path + ".XXXXXX.tmp";
    // The 4 is the length of ".tmp", the suffix kept after the six X's. They are replaced in
    // place, so temp then holds the real name, such as "save.aB3dE9.tmp". Being in the target's
    // folder keeps the later rename within one directory.
    int fd = ::mkostemps(temp.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        SetError(error, Errno("cannot create a temporary file for", path));
        return "";
    }
    ::fchmod(fd, 0644);
    const char* p = data.data();
    size_t left = data.size();
    // write may take fewer bytes than asked, so the loop moves on by what was accepted until
    // nothing is left.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, Errno("cannot write", temp));
            ::close(fd);
            ::unlink(temp.c_str());
            return "";
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Closed whether or not the flush worked, so a failing disk does not also leak a descriptor.
    bool flushed = ::fsync(fd) == 0;
    // close may overwrite errno; the flush error is kept here and put back below, since it is the
    // first cause.
    int flushErrno = errno;
    bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        if (!flushed) errno = flushErrno;
        SetError(error, Errno("cannot flush", temp));
        ::unlink(temp.c_str());
        return "";
    }
    return temp;
}

// rename replaces an existing target in one step. On failure the temporary stays, and removing it
// is up to the caller, as WriteFileAtomic does.
bool CommitTemporary(const std::string& temporary, const std::string& path, std::string* error) {
    if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
    SetError(error, Errno("cannot replace", path));
    return false;
}

// The new name is stored in the folder, not in the file, so the folder needs its own fsync after a
// rename. Best effort: errors are not reported.
void SyncDirectory(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error) {
    std::string temp = WriteTemporary(path, data, error);
    if (temp.empty()) return false;
    if (!CommitTemporary(temp, path, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here loses nothing already written.
    SyncDirectory(ParentDir(path));
    return true;
}

bool IsTemporaryOf(std::string_view name, std::string_view leaf) {
    if (name.size() < leaf.size() || name.substr(0, leaf.size()) != leaf) return false;
    std::string_view rest = name.substr(leaf.size());
    if (rest == ".tmp") return true;
    // 11 is a dot, six random characters and ".tmp". For leaf "save", "save.aB3dE9.tmp" matches
    // while "save.backup.old" does not. The size test comes first, which keeps the indexing and
    // substr calls in range.
    if (rest.size() != 11 || rest[0] != '.' || rest.substr(7) != ".tmp") return false;
    for (char c : rest.substr(1, 6))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Returns how many were removed. A temporary still waiting for CommitTemporary matches too, so
// call this only when no write to the same path is under way.
int RemoveStrayTemporaries(const std::string& path) {
    const std::string folder = ParentDir(path);
    const std::string leaf =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, leaf)) continue;
        const std::string stray = folder + "/" + entry->d_name;
        struct stat st;
        if (::lstat(stray.c_str(), &st) != 0) continue;
        // Only regular files and links are removed, and unlink takes away the link, not its
        // target; a folder with a matching name stays.
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
        if (::unlink(stray.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool StaysInside(const std::string& root, const std::string& path, std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    const std::string base = WithoutTrailingSlash(root);
    // The character after the root must be a slash: with root "/data", "/data/a" passes but
    // "/database/x" fails, its sixth character being "b". The root itself is refused as well.
    if (path.size() <= base.size() + 1 || path.compare(0, base.size(), base) != 0 || path[base.size()] != '/')
        return fail(path + " is not inside " + root);
    std::string current = base;
    size_t start = base.size() + 1;
    while (start < path.size()) {
        // Without a further slash find gives npos, which min turns into the path's end, so the
        // last piece is handled like the others. For "/data/a/b" the loop checks "/data/a", then
        // "/data/a/b".
        size_t end = std::min(path.find('/', start), path.size());
        const std::string piece = path.substr(start, end - start);
        if (piece.empty() || piece == "." || piece == "..")
            return fail(path + " holds an empty, \".\" or \"..\" folder name");
        current += "/" + piece;
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) return true;  // the rest is yet to be created
        if (S_ISLNK(st.st_mode)) return fail(current + " is a symbolic link");
        // Only pieces with a slash after them must be folders; the last one may be a file.
        if (end < path.size() && !S_ISDIR(st.st_mode)) return fail(current + " is not a folder");
        start = end + 1;
    }
    return true;
}

bool RemoveFile(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) == 0) return true;
    SetError(error, Errno("cannot remove", path));
    return false;
}

// Tries "save.damaged", then "save.damaged.1", "save.damaged.2" and so on until a name is free.
std::string FreeDamagedName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int i = 1; ExistsOrIsLink(name); ++i)
        name = path + ".damaged." + std::to_string(i);
    return name;
}

// Returns the new name, or an empty string when the file could not be moved and is still at its
// old path.
std::string KeepDamaged(const std::string& path, std::string* error) {
    std::string target = FreeDamagedName(path);
    // Never over an existing name, even one that appeared since FreeDamagedName looked.
    int moved = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL) moved = ::rename(path.c_str(), target.c_str());  // no such flag here
    if (moved != 0) {
        SetError(error, Errno("cannot move aside", path));
        return "";
    }
    return target;
}

}  // namespace af::files
