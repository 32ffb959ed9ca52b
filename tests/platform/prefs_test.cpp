/*
 * Checks a typed key-value store that keeps its data in a JSON file. The usual path sets values in
 * one store, saves, then opens a second store on the same path, so what is read back must have
 * gone through the disk. Other tests write the file by hand first and look at what the store makes
 * of it on opening.
 */
#include "platform/prefs/prefs.h"

#include "platform/files/files.h"
#include "platform/json/json.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace {

// GoogleTest builds a new fixture per test, so no test starts with a prefs file left by another.
class PrefsTest : public ::testing::Test {
protected:
    aftest::TempFolder dir;
    std::string path() const { return dir.path() + "/prefs.json"; }
};

TEST_F(PrefsTest, TypedValuesSurviveSaveAndReload) {
    {
        // The inner scope ends this store before the second one opens, leaving the file as the
        // only link between them.
        af::PrefStore store(path());
        EXPECT_EQ(store.GetInt("IsAudio", 1), 1);  // empty store: defaults
        store.SetInt("IsAudio", 0);
        store.SetInt("Big", INT32_MIN);
        store.SetFloat("Volume", 0.8f);
        // Quotes and a non-ASCII letter need correct escaping and UTF-8 to survive the JSON round
        // trip.
        store.SetString("Name", "Ant \"Queen\" ü");
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.dirty());
    }
    af::PrefStore back(path());
    EXPECT_EQ(back.GetInt("IsAudio", 1), 0);
    EXPECT_EQ(back.GetInt("Big"), INT32_MIN);
    EXPECT_EQ(back.GetFloat("Volume"), 0.8f);
    EXPECT_EQ(back.GetString("Name"), "Ant \"Queen\" ü");
    std::string text;
    ASSERT_TRUE(af::files::ReadFile(path(), text));
    EXPECT_NE(text.find("0.8"), std::string::npos) << text;
    // 0.8f widened to double is 0.800000011920929, so printing the double would leave "0.800000"
    // in the file. The short form must still read back as exactly the same float, as checked
    // above.
    EXPECT_EQ(text.find("0.800000"), std::string::npos) << text;
}

TEST_F(PrefsTest, AKeyHasOneTypeAndOtherTypesReadTheDefault) {
    af::PrefStore store(path());
    store.SetInt("k", 5);
    // The stored 5 is not converted: a read of another type acts as if the key were missing.
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    store.SetString("k", "now a string");
    // Setting a string replaced the integer, so the old 5 must not come back.
    EXPECT_EQ(store.GetInt("k", 7), 7);
    EXPECT_TRUE(store.HasKey("k"));
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
    store.SetInt("a", 1);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
}

TEST_F(PrefsTest, NothingIsWrittenUntilSave) {
    af::PrefStore store(path());
    store.SetInt("IsVibrate", 0);
    EXPECT_FALSE(af::files::Exists(path()));
    af::PrefStore other(path());
    EXPECT_FALSE(other.HasKey("IsVibrate"));
}

TEST_F(PrefsTest, DamagedFileStartsEmptyAndIsKeptAside) {
    const char* damaged[] = {
        "",                                       // empty
        "{\"ints\": {\"IsAudio\": 0",             // cut off
        "[1, 2]",                                 // not an object
        "{\"ints\": [1]}",                        // a section of the wrong shape
        "{\"ints\": {\"IsAudio\": \"0\"}}",       // a value of the wrong type
        "{\"ints\": {\"IsAudio\": 1.5}}",         // not an integer
        "{\"ints\": {\"IsAudio\": 4294967296}}",  // does not fit
        "{\"floats\": {\"v\": true}}",
    };
    for (const char* text : damaged) {
        ASSERT_TRUE(af::files::WriteFileAtomic(path(), text));
        // Opening the store is what moves the bad file to the ".damaged" name; no call to Save is
        // needed.
        af::PrefStore store(path());
        EXPECT_FALSE(store.HasKey("IsAudio")) << text;
        EXPECT_EQ(store.GetInt("IsAudio", 1), 1) << text;
        std::string kept;
        ASSERT_TRUE(af::files::ReadFile(path() + ".damaged", kept)) << text;
        EXPECT_EQ(kept, text);
        EXPECT_FALSE(af::files::Exists(path())) << text;
        // Saving afterwards writes a fresh file and leaves the damaged copy alone.
        store.SetInt("IsAudio", 1);
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(af::files::ReadFile(path() + ".damaged", kept));
        EXPECT_EQ(kept, text);
        // Removed so that the next round can't pass by reading this round's copy.
        af::files::RemoveFile(path() + ".damaged");
    }
}

TEST_F(PrefsTest, UnknownSectionsAreIgnored) {
    ASSERT_TRUE(af::files::WriteFileAtomic(path(), R"({"future": 3, "ints": {"IsAudio": 0}})"));
    af::PrefStore store(path());
    EXPECT_EQ(store.GetInt("IsAudio", 1), 0);
    EXPECT_FALSE(af::files::Exists(path() + ".damaged"));
}

TEST_F(PrefsTest, DefaultStoreFollowsTheDataFolder) {
    aftest::TempFolder other;
    // The data folder is a global setting that the default store follows, so this test switches it
    // between two temp folders.
    af::files::SetDataDir(dir.path());
    af::PrefStore& store = af::prefs::Default();
    store.SetInt("IsAudio", 0);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(af::files::Exists(dir.path() + "/prefs.json"));

    af::files::SetDataDir(other.path());
    EXPECT_EQ(&af::prefs::Default(), &store);  // same object, reloaded
    // The second folder has no prefs file, so the 0 held in memory must give way to the default.
    EXPECT_EQ(store.GetInt("IsAudio", 1), 1);

    af::files::SetDataDir(dir.path());
    EXPECT_EQ(af::prefs::Default().GetInt("IsAudio", 1), 0);
    af::files::SetDataDir("");
}

TEST(Prefs, InMemoryStoreDoesNotSave) {
    af::PrefStore store;
    store.SetInt("x", 1);
    // With no path there is nowhere to write: Save reports failure but the values stay readable.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetInt("x"), 1);
}

}  // namespace
