// The five save files: a new game, the format, round trips and the two migrations.
#include "data_test_fixture.h"

namespace {

using af::ModelAllData;
using af::json::Json;

// Names come in the order the file holds them, so comparing the result checks order as well as
// presence.
std::vector<std::string> Members(const Json& j) {
    std::vector<std::string> names;
    for (const auto& [k, v] : j.items())
        names.push_back(k);
    return names;
}

af::ShowAntData Piece(const char* name, int32_t price,
                      std::vector<af::AntArtColor> colors = {af::AntArtColor::Aluminum}) {
    af::ShowAntData piece;
    piece.antColor = std::move(colors);
    piece.antHillData =
        af::ConfigAntHillData(name, af::ConfigAntHillData::AntHillSize::L, af::AntArtLevel::Rare,
                              af::ConfigAntHillData::Condition::Repaired, 1.25f, 0.8f, 3.3f, price);
    return piece;
}

// Each test has one folder for its whole run, so calling LoadModel a second time acts as a restart
// that reads what the first model saved.
class SaveFiles : public aftest::DataFolderTest {};

TEST_F(SaveFiles, FreshInstallWritesAllFiveFilesAsANewGame) {
    // The save folder must not exist yet, otherwise the load would not have to create it.
    EXPECT_FALSE(af::files::Exists(ModelAllData::FolderPath()));
    auto model = LoadModel();
    EXPECT_TRUE(model->loadReport().newGame);

    Json main = ReadJson(Path(ModelAllData::kMainDataFile));
    EXPECT_EQ(main["sceneName"], "ShopScene");
    EXPECT_EQ(main["day"], 1);
    EXPECT_EQ(main["isFirstTime"], true);
    // Compared with the table instead of a literal, so a change of the starting money does not
    // break this test.
    EXPECT_EQ(main["money"], model->InitialLoadData().startMoney);
    EXPECT_EQ(main["pullSceneCount"], 1);

    Json shop = ReadJson(Path(ModelAllData::kShopDataFile));
    EXPECT_EQ(shop["ShowAntDataListKey"], Json::array());
    EXPECT_EQ(shop["ShowAntDataListValue"], Json::array());
    EXPECT_EQ(shop["antBastDatas"], Json({false, true, true, true, true}));
    EXPECT_EQ(shop["flagName"], "");

    Json smelt = ReadJson(Path(ModelAllData::kSmeltDataFile));
    ASSERT_EQ(smelt["smeltObjects"].size(), model->InitialLoadData().smeltObjectList.size());
    EXPECT_EQ(smelt["smeltObjects"][0]["smeltObjectName"], "YiLaGuan");

    EXPECT_TRUE(af::files::Exists(Path(ModelAllData::kExcavateDataFile)));
    EXPECT_TRUE(af::files::Exists(Path(ModelAllData::kShopUpGradeDataFile)));

    // The new game's records are what was written.
    EXPECT_EQ(model->MainData().sceneName, "ShopScene");
    EXPECT_EQ(model->SmeltData().smeltObjects, model->InitialLoadData().smeltObjectList);
    EXPECT_EQ(model->ShopData().antBastDatas, model->InitialLoadData().antBastDatas);
}

TEST_F(SaveFiles, EveryFileHasItsMembersInDeclarationOrder) {
    auto model = LoadModel();
    // Without a piece on display the value list would be empty, and there would be no nested
    // record to check below.
    model->ShopData().AddShowAntDataList(Piece("Ant Art 002", 40));
    ASSERT_TRUE(model->Save());
    struct Case {
        const char* file;
        std::vector<std::string> members;
    };
    // These names are the format on disk. Renaming a member makes older saves lose its value,
    // because a missing member falls back to its default. A new member has to be added here at the
    // position where it is declared.
    const Case cases[] = {
        {ModelAllData::kMainDataFile,
         {"_id", "sceneID", "isSelectAD", "sceneName", "money", "dayMoney", "day", "shopCount",
          "excavateCount", "timeManager", "isShopManager", "shopManagerMoney", "isFirstTime", "measureNowNum",
          "measureEndNum", "measureIndex", "pullSceneCount", "minGameIndex"}},
        {ModelAllData::kShopDataFile,
         {"_id", "ShowAntDataListKey", "ShowAntDataListValue", "roleCount", "antBastDatas", "_isNoviceGuide",
          "tycoonAntMoney", "tycoonAntIndex", "flagIndex", "flagName"}},
        {ModelAllData::kExcavateDataFile, {"_id", "count", "_isEspeciaisScene", "_isNoviceGuide"}},
        {ModelAllData::kSmeltDataFile, {"smeltObjects"}},
        {ModelAllData::kShopUpGradeDataFile,
         {"_id", "buttonCount", "showMoney", "furnitureState", "decoState", "furnitureLevel", "decoLevel",
          "table", "chair", "house", "counter", "displayCase", "oneDisplayCase", "plants", "camera",
          "painting"}},
    };
    for (const Case& c : cases) {
        Json j = ReadJson(Path(c.file));
        EXPECT_EQ(Members(j), c.members) << c.file;
        // The smelt file is the one without an _id, so the value is checked just where the member
        // is expected.
        if (c.members.front() == "_id") {
            EXPECT_EQ(j["_id"], 0) << c.file;
        }
    }
    Json main = ReadJson(Path(ModelAllData::kMainDataFile));
    EXPECT_EQ(Members(main["timeManager"]),
              (std::vector<std::string>{"hour", "minute", "second", "year", "month", "day"}));
    Json smelt = ReadJson(Path(ModelAllData::kSmeltDataFile));
    EXPECT_EQ(Members(smelt["smeltObjects"][0]),
              (std::vector<std::string>{"smeltObjectName", "price", "isLock", "color"}));
    // Json is taken by value here because ReadJson returns a temporary; a reference into it would
    // dangle after this statement.
    Json piece = ReadJson(Path(ModelAllData::kShopDataFile))["ShowAntDataListValue"][0];
    EXPECT_EQ(Members(piece), (std::vector<std::string>{"_id", "antColor", "antHillData"}));
    EXPECT_EQ(Members(piece["antHillData"]),
              (std::vector<std::string>{"_id", "name", "antHillSize", "antArtLevel", "condition", "width",
                                        "height", "weight", "price"}));
}

TEST_F(SaveFiles, EnumsAreIntegersAndFloatsAreShort) {
    auto model = LoadModel();
    // Two colours out of numeric order show that the list is stored as given: Gold then Iron
    // becomes [3, 2].
    model->ShopData().AddShowAntDataList(
        Piece("Ant Art 002", 40, {af::AntArtColor::Gold, af::AntArtColor::Iron}));
    model->ShopUpGradeData().decoState = af::UpGradeButtonState::forbidden;
    ASSERT_TRUE(model->Save());
    Json hill = ReadJson(Path(ModelAllData::kShopDataFile))["ShowAntDataListValue"][0]["antHillData"];
    // Saves hold the numbers, not the names: L is 3, Rare is 2 and Repaired is 2. Reordering the
    // enumerators would change the meaning of existing saves.
    EXPECT_EQ(hill["antHillSize"], 3);
    EXPECT_EQ(hill["antArtLevel"], 2);
    EXPECT_EQ(hill["condition"], 2);
    EXPECT_EQ(ReadJson(Path(ModelAllData::kShopDataFile))["ShowAntDataListValue"][0]["antColor"],
              Json({3, 2}));
    EXPECT_EQ(ReadJson(Path(ModelAllData::kShopUpGradeDataFile))["decoState"], 2);
    EXPECT_EQ(ReadJson(Path(ModelAllData::kSmeltDataFile))["smeltObjects"][1]["color"], 3);  // Globe is gold
    std::string text = Read(Path(ModelAllData::kShopDataFile));
    // Widened to double, 0.8f would print as 0.800000011920929. The comma in the searched text
    // marks the end of the number, so such a longer form does not match.
    EXPECT_NE(text.find("\"height\": 0.8,"), std::string::npos) << text;
}

TEST_F(SaveFiles, DisplayWithKeys3_0_7SurvivesSaveAndLoad) {
    auto model = LoadModel();
    af::ConfigShopData& shop = model->ShopData();
    // The keys are unsorted and have gaps, so a load that sorted or renumbered them would be
    // noticed. Init builds the display from the two lists, pairing them by index.
    shop.ShowAntDataListKey = {3, 0, 7};
    shop.ShowAntDataListValue = {Piece("Ant Art 003", 30), Piece("Ant Art 000", 0), Piece("Ant Art 007", 70)};
    ASSERT_TRUE(shop.Init());
    shop.roleCount = 4;
    // The pieces did not come through AddShowAntDataList, which features what it adds, so the
    // featured fields are set by hand.
    shop.flagIndex = 7;
    shop.flagName = "Ant Art 007";
    ASSERT_TRUE(model->Save());

    Json stored = ReadJson(Path(ModelAllData::kShopDataFile));
    EXPECT_EQ(stored["ShowAntDataListKey"], Json({3, 0, 7}));
    ASSERT_EQ(stored["ShowAntDataListValue"].size(), 3u);
    // Index 1 belongs to key 0, the second key in the list, which shows that keys and values stay
    // paired.
    EXPECT_EQ(stored["ShowAntDataListValue"][1]["antHillData"]["name"], "Ant Art 000");

    auto back = LoadModel();
    // The files exist now, so this load reads them and does not start a new game.
    EXPECT_FALSE(back->loadReport().newGame);
    EXPECT_EQ(back->ShopData(), model->ShopData());
    std::vector<int32_t> keys;
    for (const auto& entry : back->ShopData().ShowAntDataList())
        keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<int32_t>{3, 0, 7}));
    EXPECT_EQ(back->ShopData().ShowAntDataList().find(7)->antHillData.price, 70);
}

TEST_F(SaveFiles, DisplayOrderWithReusedPlacesIsStoredAndComesBackWithoutGaps) {
    auto model = LoadModel();
    af::ConfigShopData& shop = model->ShopData();
    for (const char* name : {"a", "b", "c"})
        shop.AddShowAntDataList(Piece(name, 1));
    // The pieces have keys 0, 1 and 2. Freeing 0 and then 1 makes "d" take key 0 in the second
    // place and leaves the first place empty, so the walk gives 0, 2.
    shop.RemoveShowAntDataList(0);
    shop.RemoveShowAntDataList(1);
    shop.AddShowAntDataList(Piece("d", 2));  // key 0, into the place key 1 had
    ASSERT_TRUE(model->Save());
    EXPECT_EQ(ReadJson(Path(ModelAllData::kShopDataFile))["ShowAntDataListKey"], Json({0, 2}));

    auto back = LoadModel();
    af::ConfigShopData& loaded = back->ShopData();
    EXPECT_EQ(loaded.ShowAntDataList(), shop.ShowAntDataList());
    // After a start the places are packed: the next piece goes to the end, with the lowest free key.
    loaded.AddShowAntDataList(Piece("e", 3));
    std::vector<std::string> names;
    for (const auto& entry : loaded.ShowAntDataList())
        names.push_back(entry.value.antHillData.name);
    // In the shop that was saved the first place is still free, so "e" would have come before "d"
    // there. Loading drops such gaps.
    EXPECT_EQ(names, (std::vector<std::string>{"d", "c", "e"}));
    // Keys 0 and 2 are taken, so "e" gets key 1 and becomes the featured piece.
    EXPECT_EQ(loaded.flagIndex, 1);
}

TEST_F(SaveFiles, WholeRecordsRoundTrip) {
    auto model = LoadModel();
    // Values unlike those of a new game go into the records, so a member that is not written or
    // not read makes a comparison below fail.
    af::ConfigMainData& main = model->MainData();
    main.sceneID = 2;
    main.isSelectAD = true;
    main.sceneName = "ExcavateScene";
    main.money = 123456;
    main.dayMoney = 789;
    main.day = 6;
    main.shopCount = 11;
    main.excavateCount = 3;
    // The order is hour, minute, second, year, month, day, so this is 13:14:15 on 29 February
    // 2024, a leap day.
    main.timeManager = {13, 14, 15, 2024, 2, 29};
    main.isShopManager = true;
    main.shopManagerMoney = 4000;
    main.isFirstTime = false;
    main.measureNowNum = 0.6f;
    // One third has no short decimal form. The exact comparison after loading holds only if enough
    // digits are written to get the same float back.
    main.measureEndNum = 1.0f / 3.0f;
    main.measureIndex = 2;
    main.pullSceneCount = 7;
    main.minGameIndex = 2;
    model->ExcavateData().count = 9;
    model->ExcavateData()._isEspeciaisScene = true;
    model->ExcavateData()._isNoviceGuide = false;
    // This entry is locked in the table, so the opened state can come only from the file.
    model->SmeltData().smeltObjects[2].isLock = false;
    af::ConfigShopUpGradeData& up = model->ShopUpGradeData();
    up.buttonCount = 1;
    up.showMoney = 99;
    up.furnitureState = af::UpGradeButtonState::advertising;
    up.furnitureLevel = 4;
    up.decoLevel = 3;
    up.table = 1;
    up.chair = 1;
    up.painting = 0;
    af::ConfigShopData& shop = model->ShopData();
    shop.AddShowAntDataList(Piece("Ant Art 004", 1500, {af::AntArtColor::Copper}));
    shop.tycoonAntMoney = 650;
    shop.tycoonAntIndex = 3;
    shop.antBastDatas[2] = false;
    ASSERT_TRUE(model->Save());

    auto back = LoadModel();
    EXPECT_EQ(back->MainData(), model->MainData());
    EXPECT_EQ(back->ShopData(), model->ShopData());
    // The excavation record is compared by its stored members, since it also carries run-time
    // state that a load resets.
    EXPECT_EQ(back->ExcavateData().count, 9);
    EXPECT_TRUE(back->ExcavateData()._isEspeciaisScene);
    EXPECT_FALSE(back->ExcavateData()._isNoviceGuide);
    EXPECT_EQ(back->SmeltData(), model->SmeltData());
    EXPECT_EQ(back->ShopUpGradeData(), model->ShopUpGradeData());
    // Equal records alone could hide a repair, so the report must also say that nothing was
    // rebuilt or migrated.
    EXPECT_TRUE(back->loadReport().rebuilt.empty());
    EXPECT_FALSE(back->loadReport().smeltMigrated);
    EXPECT_FALSE(back->loadReport().antBaseMigrated);
}

TEST_F(SaveFiles, UnstoredStateNeverReachesAFileAndIsResetOnEveryStart) {
    auto model = LoadModel();
    // All the run-time state is given a value first; if it were still empty, its absence from the
    // files would prove nothing.
    model->MainData().IsGamePlay(true);
    model->ExcavateData().SmeltObjects().push_back(model->SmeltData().smeltObjects[0]);
    model->ExcavateData().antHillDataList.add("AntPosition (1)", model->InitialLoadData().antHillDataList[0]);
    model->ExcavateData().SelectIndex("AntPosition (1)");
    af::ShowAntData piece = Piece("Ant Art 001", 5);
    piece.antHillData.levelFlag(af::AntArtLevel::Legendary);
    model->ShopData().AddShowAntDataList(piece);
    ASSERT_TRUE(model->Save());

    for (const char* file :
         {ModelAllData::kMainDataFile, ModelAllData::kShopDataFile, ModelAllData::kExcavateDataFile,
          ModelAllData::kSmeltDataFile, ModelAllData::kShopUpGradeDataFile}) {
        // Searching the raw text finds a name at any depth, which a check of the top-level members
        // would miss.
        std::string text = Read(Path(file));
        // The search is case-sensitive and the names are chosen not to hit stored ones:
        // "_showAntDataList" does not match "ShowAntDataListKey", "_smeltObjects" does not match
        // "smeltObjects", and "antHillDataList" is longer than the stored "antHillData".
        for (const char* hidden : {"_upperLimitIndex", "_isPlay", "IsGamePlay", "_smeltObjects",
                                   "antHillDataList", "_selectIndex", "_showAntDataList", "levelFlag"})
            EXPECT_EQ(text.find(hidden), std::string::npos) << file << " holds " << hidden;
    }

    auto back = LoadModel();
    // The limit is not in the file, so 12 has to come from the code at each start.
    EXPECT_EQ(back->ShopData().UpperLimitIndex(), 12);
    EXPECT_FALSE(back->MainData().IsGamePlay());
    EXPECT_TRUE(back->ExcavateData().SmeltObjects().empty());
    EXPECT_TRUE(back->ExcavateData().antHillDataList.empty());
    // No selection is an absent value, not an empty name.
    EXPECT_FALSE(back->ExcavateData().SelectIndex().has_value());
    // The piece itself was stored and comes back; just its level flag falls back to the zero
    // value.
    EXPECT_EQ(back->ShopData().ShowAntDataList().find(0)->antHillData.levelFlag(), af::AntArtLevel{});
}

TEST_F(SaveFiles, SaveLeavesNoTemporaryFiles) {
    auto model = LoadModel();
    ASSERT_TRUE(model->Save());
    // A file left over from a write under any other extension fails here.
    for (const auto& entry : std::filesystem::directory_iterator(ModelAllData::FolderPath()))
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
}

TEST_F(SaveFiles, SaveRecreatesAFolderRemovedWhileRunning) {
    auto model = LoadModel();
    // The model stays alive while its folder disappears, so Save cannot rely on the folder that
    // loading created.
    std::filesystem::remove_all(ModelAllData::FolderPath());
    model->MainData().money = 42;
    ASSERT_TRUE(model->Save());
    EXPECT_EQ(LoadModel()->MainData().money, 42);
}

// ---- migrations -------------------------------------------------------------------------------

TEST_F(SaveFiles, ShorterSmeltListTakesTheTableAndKeepsTheStoredLockFlags) {
    LoadModel();  // a new game, so the folder and the other files exist
    // An older build's list: three entries, with names, prices and colours the table no longer has,
    // and lock flags that differ from the table's first three (false, true, true).
    Plant(Path(ModelAllData::kSmeltDataFile), R"({"smeltObjects": [
        {"smeltObjectName": "Old0", "price": 1, "isLock": true, "color": 2},
        {"smeltObjectName": "Old1", "price": 2, "isLock": false, "color": 2},
        {"smeltObjectName": "Old2", "price": 3, "isLock": false, "color": 2}]})");
    auto model = LoadModel();
    const auto& table = model->InitialLoadData().smeltObjectList;
    const auto& list = model->SmeltData().smeltObjects;
    // Stops the test on a size mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(list.size(), table.size());
    EXPECT_TRUE(model->loadReport().smeltMigrated);
    const bool stored[] = {true, false, false};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].smeltObjectName, table[i].smeltObjectName) << i;
        EXPECT_EQ(list[i].price, table[i].price) << i;
        EXPECT_EQ(list[i].color, table[i].color) << i;
        // The stored flag wins even where the table disagrees: entry 0 stays locked although the
        // table opens it. Entries 3 to 7 were not in the old list and take the table's flag.
        EXPECT_EQ(list[i].isLock, i < 3 ? stored[i] : table[i].isLock) << i;
    }
    // Not written at once: the file still holds the old list until the next save point.
    EXPECT_EQ(ReadJson(Path(ModelAllData::kSmeltDataFile))["smeltObjects"].size(), 3u);
    ASSERT_TRUE(model->Save());
    EXPECT_EQ(ReadJson(Path(ModelAllData::kSmeltDataFile))["smeltObjects"].size(), table.size());
}

TEST_F(SaveFiles, SmeltListAsLongAsTheTableOrLongerStaysAsStored) {
    LoadModel();
    // Filled separately so that the planted lists follow the table's length if it changes.
    af::ConfigInitialLoadData tables;
    tables.Init();
    // An extra of 0 tests the boundary: a list of equal length is not migrated, only a shorter one
    // is. With 2 extra entries nothing is cut off.
    for (size_t extra : {0u, 2u}) {
        af::ConfigSmeltData stored;
        // Names, prices and locks differ from the table, so an overwritten entry would show. Entry
        // 0, for example, is locked here but open in the table.
        for (size_t i = 0; i < tables.smeltObjectList.size() + extra; ++i)
            stored.smeltObjects.emplace_back("Custom" + std::to_string(i), 7, i % 2 == 0,
                                             af::AntArtColor::Copper);
        Plant(Path(ModelAllData::kSmeltDataFile), af::json::ToText(stored));
        auto model = LoadModel();
        EXPECT_EQ(model->SmeltData(), stored) << extra;
        EXPECT_FALSE(model->loadReport().smeltMigrated);
    }
}

TEST_F(SaveFiles, AntBaseListMigration) {
    struct Case {
        std::vector<bool> stored;
        std::vector<bool> expected;
        bool migrated;
    };
    // Stored entries are kept and only the missing tail comes from the table: {false, false} keeps
    // its second false, where the table has true, and gains three true values. An empty list
    // becomes the whole table, and lists of five or more stay as they are.
    const Case cases[] = {
        {{false, false}, {false, false, true, true, true}, true},
        {{}, {false, true, true, true, true}, true},
        {{true, false, false, false, false}, {true, false, false, false, false}, false},
        {{false, false, false, false, false, true}, {false, false, false, false, false, true}, false},
    };
    for (const Case& c : cases) {
        auto fresh = LoadModel();
        // The short list is made by saving a model that holds it. From the second case on, this
        // model loads the previous case's files, so both fields are set again each time.
        fresh->ShopData().antBastDatas = c.stored;
        fresh->ShopData().roleCount = 5;
        ASSERT_TRUE(fresh->Save());
        auto model = LoadModel();
        EXPECT_EQ(model->ShopData().antBastDatas, c.expected);
        EXPECT_EQ(model->loadReport().antBaseMigrated, c.migrated);
        // The migration replaces just the list; the rest of the stored record has to survive it.
        EXPECT_EQ(model->ShopData().roleCount, 5);
    }
}

TEST_F(SaveFiles, OldFilesWithMissingMembersKeepTheDefaults) {
    LoadModel();
    // This has an unknown member and lacks most known ones. The first is ignored, and the others
    // get their defaults.
    Plant(Path(ModelAllData::kMainDataFile), R"({"_id": 0, "money": 500, "futureMember": {"x": 1}})");
    Plant(Path(ModelAllData::kShopUpGradeDataFile), R"({"_id": 0})");
    auto model = LoadModel();
    EXPECT_EQ(model->MainData().money, 500);
    EXPECT_EQ(model->MainData().pullSceneCount, 1);
    // The default is the record's own empty name, not the "ShopScene" that a new game writes, so
    // filling gaps is not the same as starting anew.
    EXPECT_EQ(model->MainData().sceneName, "");
    EXPECT_EQ(model->ShopUpGradeData(), af::ConfigShopUpGradeData{});
    EXPECT_EQ(model->ShopUpGradeData().table, -1);
    // Missing or unknown members are normal for a save and must not be reported here.
    EXPECT_TRUE(model->loadReport().kept.empty());
}

TEST_F(SaveFiles, ReadsFilesWrittenByOtherSerializers) {
    // Another writer's layout: two-space indent, integral floats, null for an unset name.
    LoadModel();
    // Conversions under test: a null name becomes an empty string, the integer 2 becomes the float
    // 2.0, and 30.0 becomes the integer 30. The key 5 without a 0 before it is valid as well.
    Plant(Path(ModelAllData::kShopDataFile), R"({
  "_id": 0,
  "ShowAntDataListKey": [5],
  "ShowAntDataListValue": [{"_id": 0, "antColor": [0], "antHillData": {"_id": 0, "name": null,
      "antHillSize": 0, "antArtLevel": 0, "condition": 0, "width": 2, "height": 1.0, "weight": 0.5, "price": 30.0}}],
  "roleCount": 1, "antBastDatas": [false, true, true, true, true], "_isNoviceGuide": true,
  "tycoonAntMoney": 0, "tycoonAntIndex": 0, "flagIndex": 5, "flagName": "Ant Art 001"
})");
    auto model = LoadModel();
    const af::ShowAntData* piece = model->ShopData().ShowAntDataList().find(5);
    // Stops here if the piece was not loaded, since the checks below dereference the pointer.
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->antHillData.name, "");
    EXPECT_EQ(piece->antHillData.width, 2.0f);
    EXPECT_EQ(piece->antHillData.price, 30);
    EXPECT_EQ(model->ShopData().flagName, "Ant Art 001");
}

}  // namespace
