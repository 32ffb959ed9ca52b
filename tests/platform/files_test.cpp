#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "temp_folder.h"

namespace {

// Sets an environment variable for one scope (or unsets it with nullopt).
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilesDataDir, FollowsXdgDataHomeLikeSdlPrefPath) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/var/xdg/");
        EXPECT_EQ(af::files::DefaultDataDir(), "/var/xdg/antfoundry");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(af::files::DefaultDataDir(), "/home/player/.local/share/antfoundry");
    }
    // Empty or relative values are not valid base folders and are ignored.
    for (const char* bad : {"", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", bad);
        EXPECT_EQ(af::files::DefaultDataDir(), "/home/player/.local/share/antfoundry") << bad;
    }
}

TEST(FilesDataDir, OverrideAndRestore) {
    ScopedEnv xdg("XDG_DATA_HOME", "/var/xdg");
    af::files::SetDataDir("/tmp/somewhere/");
    EXPECT_EQ(af::files::DataDir(), "/tmp/somewhere");
    af::files::SetDataDir("");
    EXPECT_EQ(af::files::DataDir(), "/var/xdg/antfoundry");
}

TEST(FilesShippedDir, NextToExecutableElseInstallPrefixAndOverride) {
    std::string exeDir = af::files::ExecutableDir();
    ASSERT_FALSE(exeDir.empty());
    EXPECT_TRUE(af::files::IsDirectory(exeDir));
    std::string shipped = af::files::DefaultShippedDir();
    std::string installed = std::filesystem::path(exeDir).parent_path().string() + "/share/antfoundry";
    if (af::files::IsDirectory(exeDir + "/shipped"))
        EXPECT_EQ(shipped, exeDir + "/shipped");
    else if (af::files::IsDirectory(installed))
        EXPECT_EQ(shipped, installed);
    else
        EXPECT_EQ(shipped, exeDir + "/shipped");
    af::files::SetShippedDir("/opt/game/share");
    EXPECT_EQ(af::files::ShippedDir(), "/opt/game/share");
    af::files::SetShippedDir("");
    EXPECT_EQ(af::files::ShippedDir(), shipped);
}

TEST(Files, WriteAtomicReplacesWholeFileAndLeavesNoTemp) {
    aftest::TempFolder dir;
    std::string path = dir.path() + "/a.txt";
    ASSERT_TRUE(af::files::WriteFileAtomic(path, "first version, long"));
    ASSERT_TRUE(af::files::WriteFileAtomic(path, std::string("2nd\0x", 5)));
    std::string back;
    ASSERT_TRUE(af::files::ReadFile(path, back));
    EXPECT_EQ(back, std::string("2nd\0x", 5));
    EXPECT_FALSE(af::files::Exists(path + ".tmp"));
}

TEST(Files, WriteIntoMissingFolderFailsWithAReason) {
    aftest::TempFolder dir;
    std::string error;
    EXPECT_FALSE(af::files::WriteFileAtomic(dir.path() + "/no/such/a.txt", "x", &error));
    EXPECT_NE(error.find("no/such"), std::string::npos) << error;
}

TEST(Files, FailedWriteKeepsThePreviousFile) {
    aftest::TempFolder dir;
    std::string path = dir.path() + "/a.txt";
    ASSERT_TRUE(af::files::WriteFileAtomic(path, "good"));
    // A folder where the temporary file would go makes the write fail, even for root.
    ASSERT_TRUE(af::files::CreateDirectories(path + ".tmp"));
    std::string error;
    EXPECT_FALSE(af::files::WriteFileAtomic(path, "new", &error));
    EXPECT_FALSE(error.empty());
    std::string back;
    ASSERT_TRUE(af::files::ReadFile(path, back));
    EXPECT_EQ(back, "good");
}

TEST(Files, ReadMissingOrFolderFails) {
    aftest::TempFolder dir;
    std::string out = "unchanged", error;
    EXPECT_FALSE(af::files::ReadFile(dir.path() + "/none", out, &error));
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(af::files::ReadFile(dir.path(), out, &error));
}

TEST(Files, CreateDirectoriesAndExists) {
    aftest::TempFolder dir;
    std::string deep = dir.path() + "/a/b/c";
    EXPECT_FALSE(af::files::Exists(deep));
    ASSERT_TRUE(af::files::CreateDirectories(deep));
    EXPECT_TRUE(af::files::IsDirectory(deep));
    EXPECT_TRUE(af::files::CreateDirectories(deep));  // already there
    ASSERT_TRUE(af::files::WriteFileAtomic(dir.path() + "/f", "x"));
    EXPECT_TRUE(af::files::Exists(dir.path() + "/f"));
    EXPECT_FALSE(af::files::IsDirectory(dir.path() + "/f"));
    std::string error;
    EXPECT_FALSE(af::files::CreateDirectories(dir.path() + "/f/sub", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Files, KeepDamagedNeverOverwritesAnEarlierCopy) {
    aftest::TempFolder dir;
    std::string path = dir.path() + "/Save.txt";
    std::vector<std::string> kept;
    for (const char* content : {"one", "two", "three"}) {
        ASSERT_TRUE(af::files::WriteFileAtomic(path, content));
        kept.push_back(af::files::KeepDamaged(path));
        EXPECT_FALSE(af::files::Exists(path));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{path + ".damaged", path + ".damaged.1", path + ".damaged.2"}));
    std::string back;
    ASSERT_TRUE(af::files::ReadFile(path + ".damaged", back));
    EXPECT_EQ(back, "one");
    ASSERT_TRUE(af::files::ReadFile(path + ".damaged.2", back));
    EXPECT_EQ(back, "three");
    std::string error;
    EXPECT_EQ(af::files::KeepDamaged(dir.path() + "/missing", &error), "");
    EXPECT_FALSE(error.empty());
}

}  // namespace
