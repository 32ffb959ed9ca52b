/*
 * Exercises the file layer against the real file system, with a temporary folder for most tests.
 * The first tests check how the data and shipped folders are chosen from the environment, the
 * executable's place and explicit overrides. The rest check that writes replace a file wholly or
 * not at all, that reads refuse anything but a regular file within limits, and that links cannot
 * lead either of them astray. Tests that change process-wide state, such as variables, overrides
 * or size limits, put it back themselves.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "temp_folder.h"

namespace {

// Sets an environment variable for one scope (or unsets it with nullopt).
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may no longer hold the old
        // value after setenv or unsetenv.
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
    // Kept as a pointer, not copied, so the name must outlive the object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(FilesDataDir, FollowsXdgDataHomeLikeSdlPrefPath) {
    ScopedEnv home("HOME", "/home/player");
    {
        // The trailing slash must not double up in the result. Leaving the block restores the
        // variable before the next case.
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
    // This removes the override, so DataDir() goes back to the folder derived from the
    // environment.
    af::files::SetDataDir("");
    EXPECT_EQ(af::files::DataDir(), "/var/xdg/antfoundry");
}

TEST(FilesShippedDir, NextToExecutableElseInstallPrefixAndOverride) {
    std::string exeDir = af::files::ExecutableDir();
    ASSERT_FALSE(exeDir.empty());
    EXPECT_TRUE(af::files::IsDirectory(exeDir));
    std::string shipped = af::files::DefaultShippedDir();
    // For an executable in /x/bin this gives /x/share/antfoundry.
    std::string installed = std::filesystem::path(exeDir).parent_path().string() + "/share/antfoundry";
    // Follows whatever layout the test is run from: a folder beside the executable wins, then the
    // install prefix, and with neither present the first path is still the answer.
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
    // The length is given because the text holds a NUL, where a plain literal would be cut. It is
    // also shorter than the first version, so leftover bytes would show.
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
    // A file-size limit cuts the write off part-way, as a full disk would, even for root.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored, the
    // write fails with an error instead.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; with the hard limit unchanged, the old value can be set
    // again.
    rlimit small = old;
    small.rlim_cur = 3;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool written = af::files::WriteFileAtomic(path, "a longer new version", &error);
    // Restored before any check, since a failed ASSERT would leave the function with the limit
    // still on, and it holds for every file the process writes.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    std::string back;
    ASSERT_TRUE(af::files::ReadFile(path, back));
    EXPECT_EQ(back, "good");
    // a.txt is the only entry expected in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left";
}

// Things a disk can hold in place of a file: each is refused with a reason, at once (a FIFO would
// block a plain open for ever), and the output is left alone.
TEST(Files, ReadRefusesWhatIsNotABoundedRegularFile) {
    aftest::TempFolder dir;
    const std::string regular = dir.path() + "/regular";
    ASSERT_TRUE(af::files::WriteFileAtomic(regular, "0123456789"));
    ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink(regular, dir.path() + "/link");
    // An endless device: reading it to the end would never finish, so it has to be refused by its
    // type.
    std::filesystem::create_symlink("/dev/zero", dir.path() + "/zero");
    struct Case {
        const char* name;
        af::files::ReadLimits limits;
        const char* reason;  // "" when the read succeeds
    };
    // maxBytes is inclusive: the 10-byte file passes at 10 and fails at 9. A link is refused by
    // default even if its target is fine; with followLink the target itself must still be a
    // regular file.
    const Case cases[] = {
        {"regular", {}, ""},
        {"regular", {.maxBytes = 10}, ""},
        {"regular", {.maxBytes = 9}, "larger than the 9 bytes"},
        {"fifo", {}, "not a regular file"},
        {"fifo", {.followLink = true}, "not a regular file"},
        {"link", {}, "symbolic link"},
        {"link", {.followLink = true}, ""},
        {"zero", {}, "symbolic link"},
        {"zero", {.followLink = true}, "not a regular file"},
    };
    for (const Case& c : cases) {
        // Starts with a known text, so that a failed read which touched the output is noticed.
        std::string out = "unchanged", error;
        const bool ok = af::files::ReadFile(dir.path() + "/" + c.name, out, &error, c.limits);
        const std::string label = std::string(c.name) + " / " + std::to_string(c.limits.maxBytes);
        if (*c.reason == 0) {
            EXPECT_TRUE(ok) << label << ": " << error;
            EXPECT_EQ(out, "0123456789") << label;
        } else {
            EXPECT_FALSE(ok) << label;
            EXPECT_EQ(out, "unchanged") << label;
            EXPECT_NE(error.find(c.reason), std::string::npos) << label << ": " << error;
        }
    }
}

TEST(Files, WritesNeverFollowPlantedLinks) {
    aftest::TempFolder dir;
    const std::string victim = dir.path() + "/victim";
    ASSERT_TRUE(af::files::WriteFileAtomic(victim, "user data"));
    const std::string path = dir.path() + "/save.txt";
    // At the old fixed temporary name, and at the target itself.
    std::filesystem::create_symlink(victim, path + ".tmp");
    std::filesystem::create_symlink(victim, path);
    ASSERT_TRUE(af::files::WriteFileAtomic(path, "game data"));
    std::string back;
    ASSERT_TRUE(af::files::ReadFile(victim, back));
    EXPECT_EQ(back, "user data");
    // The write replaced the link itself with a regular file, which is why the victim kept its
    // text.
    EXPECT_FALSE(af::files::IsSymbolicLink(path));
    ASSERT_TRUE(af::files::ReadFile(path, back));
    EXPECT_EQ(back, "game data");
}

TEST(Files, StrayTemporariesOfOneFileAreRemoved) {
    aftest::TempFolder dir;
    const std::string path = dir.path() + "/Save.txt";
    // Stands for a write that stopped before its final rename.
    std::string temporary = af::files::WriteTemporary(path, "cut off");
    ASSERT_FALSE(temporary.empty());
    // The check takes a bare file name, so the folder and the slash after it are cut off.
    EXPECT_TRUE(af::files::IsTemporaryOf(temporary.substr(dir.path().size() + 1), "Save.txt"));
    // Near misses: only the plain .tmp name and a middle part of six characters count as
    // temporaries of Save.txt. Three or seven characters, another file's name or a .damaged copy
    // do not.
    for (const char* name : {"/Save.txt.tmp", "/Save.txt", "/Save.txt.damaged", "/Other.txt.abcdef.tmp",
                             "/Save.txt.abc.tmp", "/Save.txt.abcdefg.tmp"})
        ASSERT_TRUE(af::files::WriteFileAtomic(dir.path() + name, "x"));
    std::filesystem::create_symlink("/dev/null", dir.path() + "/Save.txt.LINK01.tmp");
    // The three are the unfinished write, Save.txt.tmp and the link, which is removed itself, not
    // its target.
    EXPECT_EQ(af::files::RemoveStrayTemporaries(path), 3);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so sort before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Other.txt.abcdef.tmp", "Save.txt", "Save.txt.abc.tmp",
                                              "Save.txt.abcdefg.tmp", "Save.txt.damaged"}));
}

TEST(Files, StaysInsideRefusesLinksAndDotsOnTheWay) {
    aftest::TempFolder dir;
    const std::string root = dir.path() + "/data";
    ASSERT_TRUE(af::files::CreateDirectories(root + "/real/deeper"));
    ASSERT_TRUE(af::files::WriteFileAtomic(root + "/file", "x"));
    // Points at the folder above root, so any path through it leaves the tree.
    std::filesystem::create_symlink(dir.path(), root + "/out");
    // Parts that do not exist yet are allowed, as nothing there can lead out. A regular file on
    // the way is refused, and so is root itself. The last case begins with the same characters as
    // root but names a sibling, datax, so comparing text alone would not do.
    const std::pair<std::string, bool> cases[] = {
        {root + "/real/deeper", true},
        {root + "/real/not/yet/made", true},
        {root + "/out", false},
        {root + "/out/x", false},
        {root + "/real/../out/x", false},
        {root + "/file/x", false},
        {root, false},
        {dir.path() + "/elsewhere", false},
        {root + "x/y", false},
    };
    for (const auto& [path, inside] : cases) {
        std::string why;
        EXPECT_EQ(af::files::StaysInside(root, path, &why), inside) << path;
        // A reason is given exactly when the path is refused.
        EXPECT_EQ(why.empty(), inside) << path << ": " << why;
    }
}

TEST(Files, ReadMissingOrFolderFails) {
    aftest::TempFolder dir;
    std::string out = "unchanged", error;
    EXPECT_FALSE(af::files::ReadFile(dir.path() + "/none", out, &error));
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(error.empty());
    // A folder exists but is not a regular file, so reading it fails as well.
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
    // /f is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(af::files::CreateDirectories(dir.path() + "/f/sub", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Files, KeepDamagedNeverOverwritesAnEarlierCopy) {
    aftest::TempFolder dir;
    std::string path = dir.path() + "/Save.txt";
    std::vector<std::string> kept;
    // Each round writes a new file and moves it aside, so the next round finds the path free but
    // the earlier copies still there.
    for (const char* content : {"one", "two", "three"}) {
        ASSERT_TRUE(af::files::WriteFileAtomic(path, content));
        kept.push_back(af::files::KeepDamaged(path));
        EXPECT_FALSE(af::files::Exists(path));
    }
    // The first copy takes the plain suffix, later ones a number counting from 1.
    EXPECT_EQ(kept, (std::vector<std::string>{path + ".damaged", path + ".damaged.1", path + ".damaged.2"}));
    std::string back;
    // The oldest copy still holds the first content, so later rounds did not replace it.
    ASSERT_TRUE(af::files::ReadFile(path + ".damaged", back));
    EXPECT_EQ(back, "one");
    ASSERT_TRUE(af::files::ReadFile(path + ".damaged.2", back));
    EXPECT_EQ(back, "three");
    std::string error;
    // With no file to move, there is no name to return and the error says why.
    EXPECT_EQ(af::files::KeepDamaged(dir.path() + "/missing", &error), "");
    EXPECT_FALSE(error.empty());
}

}  // namespace
