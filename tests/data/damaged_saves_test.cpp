// A continued game with damaged save files: each record is rebuilt on its own, the damaged file is
// kept, the other records load as saved, and nothing crashes.
#include "data_test_fixture.h"
#include "platform/log/log.h"

#include <algorithm>

namespace {

using af::ModelAllData;

// Every test here starts from a saved game, spoils or removes one or more of its five files, loads
// again and checks what came back. The position in this array is the file number used everywhere
// below: 0 main, 1 shop, 2 excavate, 3 smelt, 4 shop upgrade. good_, wrongType and the branches of
// ExpectRebuilt follow the same order, so a reordering here has to be made in all of them. Tests
// that loop over the files call Restore after each case, so that the next one starts from the good
// save again.
const char* const kFiles[] = {ModelAllData::kMainDataFile, ModelAllData::kShopDataFile,
                              ModelAllData::kExcavateDataFile, ModelAllData::kSmeltDataFile,
                              ModelAllData::kShopUpGradeDataFile};

class DamagedSaves : public aftest::DataFolderTest {
protected:
    // The values set here must differ from what a rebuild gives, or ExpectRebuilt could not tell a
    // record that was kept from one that was reset. For example, count is 6 here and 0 after a
    // rebuild, and roleCount is 3 against 0.
    void SetUp() override {
        DataFolderTest::SetUp();
        // A game in progress, with a value off its default in every record.
        auto model = LoadModel();
        model->MainData().money = 1234;
        model->MainData().day = 4;
        model->MainData().isFirstTime = false;
        af::ShowAntData piece;
        piece.antColor = {af::AntArtColor::Gold};
        piece.antHillData.name = "Ant Art 005";
        piece.antHillData.price = 900;
        model->ShopData().AddShowAntDataList(piece);
        model->ShopData().roleCount = 3;
        model->ShopData().antBastDatas[1] = false;
        model->ExcavateData().count = 6;
        model->SmeltData().smeltObjects[2].isLock = false;
        model->ShopUpGradeData().furnitureLevel = 2;
        model->ShopUpGradeData().chair = 0;
        ASSERT_TRUE(model->Save());
        // The model is kept only after a successful save, so saved_ and the bytes read into good_
        // describe the same game.
        saved_ = std::move(model);
        for (int i = 0; i < 5; ++i)
            good_[i] = Read(Path(kFiles[i]));
    }

    // Puts one file back to its good bytes and clears the copies set aside by the last case. With
    // an old copy left behind, the next damage would be kept under a numbered name such as
    // ".damaged.1", and the checks for plain ".damaged" would fail.
    void Restore(int file) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(ModelAllData::FolderPath()))
            if (entry.path().string().find(".damaged") != std::string::npos)
                std::filesystem::remove_all(entry.path(), ec);
        // The path may hold a folder instead of a file, which remove_all clears along with its
        // contents.
        std::filesystem::remove_all(Path(kFiles[file]), ec);
        Plant(Path(kFiles[file]), good_[file]);
    }

    // The record `file` as a rebuild gives it, the others as saved.
    void ExpectRebuilt(const ModelAllData& m, int file, const std::string& label) {
        const af::ConfigInitialLoadData& tables = m.InitialLoadData();
        // A rebuilt main record is not a plain default: its money comes from the loaded tables,
        // and it counts as a first start on day 1.
        if (file == 0) {
            af::ConfigMainData expected;
            expected.sceneName = "ShopScene";
            expected.money = tables.startMoney;
            expected.day = 1;
            expected.isFirstTime = true;
            EXPECT_EQ(m.MainData(), expected) << label;
        } else {
            // Comparing with the saved record shows that damage in one file did not reach this
            // one.
            EXPECT_EQ(m.MainData(), saved_->MainData()) << label;
        }
        if (file == 1) {
            EXPECT_EQ(m.ShopData().ShowAntDataListCount(), 0) << label;
            EXPECT_EQ(m.ShopData().roleCount, 0) << label;
            EXPECT_EQ(m.ShopData().antBastDatas, tables.antBastDatas) << label;
        } else {
            EXPECT_EQ(m.ShopData().ShowAntDataList(), saved_->ShopData().ShowAntDataList()) << label;
            EXPECT_EQ(m.ShopData().roleCount, 3) << label;
            EXPECT_EQ(m.ShopData().antBastDatas, saved_->ShopData().antBastDatas) << label;
        }
        EXPECT_EQ(m.ExcavateData().count, file == 2 ? 0 : 6) << label;
        if (file == 3)
            EXPECT_EQ(m.SmeltData().smeltObjects, tables.smeltObjectList) << label;
        else
            EXPECT_EQ(m.SmeltData(), saved_->SmeltData()) << label;
        if (file == 4)
            EXPECT_EQ(m.ShopUpGradeData(), af::ConfigShopUpGradeData{}) << label;
        else
            EXPECT_EQ(m.ShopUpGradeData(), saved_->ShopUpGradeData()) << label;
    }

    // The game in memory as it was saved, for comparing whole records.
    std::unique_ptr<ModelAllData> saved_;
    // The bytes of each file from that same save, indexed as kFiles.
    std::string good_[5];
};

// Each text is well-formed JSON with an object at the top, so only the type of a member can make
// it damaged. The faults include one nested inside a display piece (price as a string) and a
// fraction, 6.5, where a whole count belongs.
TEST_F(DamagedSaves, EachKindOfDamageInEachFile) {
    // A member of the wrong type, one per file.
    const char* wrongType[] = {
        R"({"_id": 0, "money": "lots"})",
        R"({"_id": 0, "ShowAntDataListKey": [0], "ShowAntDataListValue": [{"antHillData": {"price": "900"}}]})",
        R"({"_id": 0, "count": 6.5})",
        R"({"smeltObjects": [{"smeltObjectName": "YiLaGuan", "isLock": "no"}]})",
        R"({"_id": 0, "furnitureState": [1]})",
    };
    for (int file = 0; file < 5; ++file) {
        struct Damage {
            const char* kind;
            std::string text;
        };
        // The "not JSON" text begins with a zero byte, so its length of 9 is given explicitly;
        // without it the string would end at that byte and repeat the "empty" case.
        const Damage damages[] = {
            {"empty", ""},
            {"blank", " \n\t"},
            {"cut off", good_[file].substr(0, good_[file].size() / 2)},
            {"not JSON", std::string("\x00\x01garbage", 9)},
            {"a list", "[1, 2, 3]"},
            {"a number", "42"},
            {"wrong type", wrongType[file]},
        };
        for (const Damage& d : damages) {
            std::string label = std::string(kFiles[file]) + " " + d.kind;
            Plant(Path(kFiles[file]), d.text);
            af::log::StartCapture();
            auto model = LoadModel();
            af::log::StopCapture();
            ExpectRebuilt(*model, file, label);
            EXPECT_TRUE(af::log::CapturedContains("is damaged")) << label;
            // Stops the test here on a mismatch, because the next line reads the first element.
            ASSERT_EQ(model->loadReport().kept.size(), 1u) << label;
            std::string kept = model->loadReport().kept[0];
            EXPECT_EQ(kept, Path(kFiles[file]) + ".damaged") << label;
            EXPECT_EQ(Read(kept), d.text) << label;

            // The next save writes a good file and leaves the damaged copy alone.
            ASSERT_TRUE(model->Save()) << label;
            EXPECT_EQ(Read(kept), d.text) << label;
            EXPECT_TRUE(af::json::Parse(Read(Path(kFiles[file]))).ok()) << label;
            Restore(file);
        }
    }
}

TEST_F(DamagedSaves, MissingFileIsRebuiltWithoutACopy) {
    for (int file = 0; file < 5; ++file) {
        std::filesystem::remove(Path(kFiles[file]));
        auto model = LoadModel();
        ExpectRebuilt(*model, file, kFiles[file]);
        // With no file there was nothing to preserve, so the loss shows up only in the rebuilt
        // list.
        EXPECT_TRUE(model->loadReport().kept.empty());
        EXPECT_EQ(model->loadReport().rebuilt.size(), 1u);
        Restore(file);
    }
}

TEST_F(DamagedSaves, AFolderInPlaceOfAFileIsMovedAside) {
    for (int file = 0; file < 5; ++file) {
        std::filesystem::remove(Path(kFiles[file]));
        // The inner folder serves as a marker: finding it under the ".damaged" name shows that the
        // folder was moved with its contents.
        std::filesystem::create_directories(Path(kFiles[file]) + std::string("/inner"));
        auto model = LoadModel();
        ExpectRebuilt(*model, file, kFiles[file]);
        EXPECT_TRUE(af::files::IsDirectory(Path(kFiles[file]) + std::string(".damaged/inner")));
        // Saving proves that the path is free again for a regular file.
        ASSERT_TRUE(model->Save());
        Restore(file);
    }
}

// A first run cut off before its first save had made the five files current leaves only the folder:
// that is a new game, set up and saved whole.
TEST_F(DamagedSaves, AnEmptyFolderGivesANewMainRecordAndKeepsGoing) {
    for (const char* file : kFiles)
        std::filesystem::remove(Path(file));
    auto model = LoadModel();
    EXPECT_TRUE(model->loadReport().newGame);
    // One missing file counts as a rebuild, but all five missing count as a new game, so nothing
    // is reported as rebuilt.
    EXPECT_TRUE(model->loadReport().rebuilt.empty());
    // No Save is called in this test; the load itself must have written the files.
    for (const char* file : kFiles)
        EXPECT_TRUE(af::files::Exists(Path(file))) << file;
    EXPECT_EQ(model->MainData().sceneName, "ShopScene");
    EXPECT_TRUE(model->MainData().isFirstTime);
    EXPECT_EQ(model->SmeltData().smeltObjects, model->InitialLoadData().smeltObjectList);
    EXPECT_EQ(model->ShopData().antBastDatas, model->InitialLoadData().antBastDatas);
}

TEST_F(DamagedSaves, SecondDamageDoesNotOverwriteTheFirstCopy) {
    Plant(Path(kFiles[2]), "first damage");
    // Saving puts a good file in place between the two damages, so the second is a separate event
    // with its own copy.
    LoadModel()->Save();
    Plant(Path(kFiles[2]), "second damage");
    auto model = LoadModel();
    EXPECT_EQ(Read(Path(kFiles[2]) + ".damaged"), "first damage");
    EXPECT_EQ(Read(Path(kFiles[2]) + ".damaged.1"), "second damage");
}

TEST_F(DamagedSaves, DisplayEntriesThatCannotBePlacedAreLeftOutAndTheFileIsKept) {
    struct Case {
        const char* label;
        const char* keys;
        int values;
        // The keys that must survive, in the order the file lists them. Keys [4, 2, 9] with two
        // pieces give 4 and 2, since 9 has no piece; keys [4, 2, 4] with three pieces also give 4
        // and 2, since the repeated 4 is dropped.
        std::vector<int32_t> expectKeys;
    };
    const Case cases[] = {
        {"fewer pieces than keys", "[4, 2, 9]", 2, {4, 2}},
        {"more pieces than keys", "[4]", 3, {4}},
        {"a key twice", "[4, 2, 4]", 3, {4, 2}},
        {"a key past the last slot", "[12, 3]", 2, {3}},
        {"a negative key", "[-1, 3]", 2, {3}},
    };
    for (const Case& c : cases) {
        // Builds the list of pieces; a count of 2 gives pieces named p0 and p1, joined by a comma.
        std::string values;
        for (int i = 0; i < c.values; ++i)
            values +=
                std::string(i ? "," : "") + R"({"antHillData": {"name": "p)" + std::to_string(i) + "\"}}";
        std::string text = std::string(R"({"_id": 0, "ShowAntDataListKey": )") + c.keys +
                           R"(, "ShowAntDataListValue": [)" + values +
                           R"(], "roleCount": 8, "antBastDatas": [false, false, true, true, true]})";
        Plant(Path(kFiles[1]), text);
        auto model = LoadModel();
        std::vector<int32_t> keys;
        for (const auto& entry : model->ShopData().ShowAntDataList())
            keys.push_back(entry.key);
        EXPECT_EQ(keys, c.expectKeys) << c.label;
        // A full rebuild would give 0 here, so 8 shows that only the display entries were dropped.
        EXPECT_EQ(model->ShopData().roleCount, 8) << c.label;  // the rest of the record is kept
        EXPECT_EQ(model->ShopData().antBastDatas[1], false) << c.label;
        EXPECT_EQ(Read(Path(kFiles[1]) + ".damaged"), text) << c.label;
        EXPECT_EQ(Read(Path(kFiles[1])), text) << c.label;  // the file itself is untouched until a save
        Restore(1);
    }
}

// Every case of the JSON parsing test suite, as the text of each save file in turn.
TEST_F(DamagedSaves, JsonTestSuiteCasesNeverCrashOrLoseOtherRecords) {
    std::vector<std::filesystem::path> cases;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(AF_TESTDATA_DIR) + "/jsontestsuite/test_parsing"))
        cases.push_back(entry.path());
    // Directory order is unspecified; sorting makes failures appear in the same order on each run.
    std::sort(cases.begin(), cases.end());
    // Guards against passing on an empty or incomplete suite folder.
    ASSERT_GT(cases.size(), 300u);
    af::log::SetLevel(af::log::Level::off);
    for (const auto& path : cases) {
        std::string text = Read(path.string());
        std::string name = path.filename().string();
        // The suite starts a case's name with "n" when a parser must reject it. Other cases may
        // still end up damaged, for instance valid JSON whose top level is a list, so for those
        // the test follows what the load reported.
        bool mustFail = name[0] == 'n';
        for (int file = 0; file < 5; ++file) {
            std::string label = name + " as " + kFiles[file];
            Plant(Path(kFiles[file]), text);
            auto model = LoadModel();
            const auto& kept = model->loadReport().kept;
            bool damaged = !kept.empty();
            if (mustFail) {
                EXPECT_TRUE(damaged) << label;
            }
            if (damaged) {
                ASSERT_EQ(kept.size(), 1u) << label;
                EXPECT_EQ(Read(kept[0]), text) << label;
                ExpectRebuilt(*model, file, label);
            } else {
                // A valid object of unknown members: a record of defaults, nothing lost elsewhere.
                EXPECT_TRUE(af::json::Parse(text).value.is_object()) << label;
                for (int other = 0; other < 5; ++other)
                    if (other != file) {
                        // Loading alone must leave the other files byte for byte as they were.
                        EXPECT_EQ(Read(Path(kFiles[other])), good_[other]) << label;
                    }
                EXPECT_EQ(model->ExcavateData().count, file == 2 ? 0 : 6) << label;
                // An accepted object without a money member gives 0, not the starting money from
                // the tables, because this record was read rather than rebuilt.
                EXPECT_EQ(model->MainData().money, file == 0 ? 0 : 1234) << label;
            }
            Restore(file);
        }
    }
    af::log::SetLevel(af::log::Level::info);
}

}  // namespace
