#include "platform/files/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace af::files {
namespace {

struct Overrides {
    std::mutex mutex;
    std::string dataDir;
    std::string shippedDir;
};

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
    if (path.empty()) return path;
    std::string trimmed = WithoutTrailingSlash(path);
    return trimmed.empty() ? std::string("/") : trimmed;
}

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string ParentDir(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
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
    if (IsDirectory(path)) return true;
    SetError(error, "cannot create folder " + path + ": " + (ec ? ec.message() : "not a folder"));
    return false;
}

bool ReadFile(const std::string& path, std::string& out, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, Errno("cannot open", path));
        return false;
    }
    std::string data;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, Errno("cannot read", path));
            ::close(fd);
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, Errno("cannot create", temp));
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, Errno("cannot write", temp));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Closed whether or not the flush worked, so a failing disk does not also leak a descriptor.
    bool flushed = ::fsync(fd) == 0;
    int flushErrno = errno;
    bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        if (!flushed) errno = flushErrno;
        SetError(error, Errno("cannot flush", temp));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, Errno("cannot replace", path));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; a failure here loses nothing already written.
    int dir = ::open(ParentDir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool RemoveFile(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) == 0) return true;
    SetError(error, Errno("cannot remove", path));
    return false;
}

std::string FreeDamagedName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int i = 1; Exists(name); ++i)
        name = path + ".damaged." + std::to_string(i);
    return name;
}

std::string KeepDamaged(const std::string& path, std::string* error) {
    std::string target = FreeDamagedName(path);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        SetError(error, Errno("cannot move aside", path));
        return "";
    }
    return target;
}

}  // namespace af::files
