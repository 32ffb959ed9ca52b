#pragma once
// A fresh folder under the system's temporary folder for one test, removed with its content on
// destruction. The name is made unique by mkdtemp, so runs of the same test binary that overlap (two
// ctest jobs, a sanitizer pass beside a plain one) never share or delete each other's files.
//
//   aftest::TempFolder dir("prefs");        // /tmp/af-prefs-Xq3k9Z
//   af::files::SetDataDir(dir.path());
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace aftest {

class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "test") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("af-" + tag + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        // A test without its folder would write into the working directory: stop it here instead.
        EXPECT_FALSE(path_.empty()) << "cannot make a temporary folder from " << pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // A path inside the folder.
    std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

}  // namespace aftest
