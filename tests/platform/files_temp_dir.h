/*
 * Scope guard around mkdtemp: if no folder can be made, path() is empty and the destructor removes
 * nothing.
 */
#pragma once
// A fresh folder under /tmp for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace aftest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "af-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        // With an error_code, a failed removal does not throw from the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder twice.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace aftest
