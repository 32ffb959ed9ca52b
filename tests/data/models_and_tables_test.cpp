// The model registry, the transient models, the built-in tables and the money helper.
#include "data/config_initial_load_data.h"
#include "data/config_shop_upgrade_data.h"
#include "data/model_check_out_panel.h"
#include "data/model_is_show_panel.h"
#include "data/money.h"
#include "data_test_fixture.h"
#include "platform/log/log.h"

#include <map>
#include <set>

namespace {

using af::ModelManager;

// The registry is shared by the whole process, so these tests need the fixture's Clear before and
// after each one; a model left behind would cause the next registration of its type to be refused.
class Models : public aftest::DataFolderTest {};

TEST_F(Models, RegisterCreatesTheThreeModelsAndLoadsTheSaves) {
    // Registering also loads. The data folder is empty at this point, so the load starts a new
    // game and writes the main file.
    ModelManager::Register();
    af::ModelAllData* all = ModelManager::GetModel<af::ModelAllData>();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(ModelManager::GetModel<af::ModelAllData>(), all);  // the same object every time
    EXPECT_TRUE(all->loadReport().newGame);
    EXPECT_TRUE(af::files::Exists(Path(af::ModelAllData::kMainDataFile)));
    af::ModelCheckOutPanel* checkout = ModelManager::GetModel<af::ModelCheckOutPanel>();
    ASSERT_NE(checkout, nullptr);
    EXPECT_EQ(checkout->offerPrice(), 0);
    EXPECT_FALSE(checkout->offerBool());
    af::ModelIsShowPanel* show = ModelManager::GetModel<af::ModelIsShowPanel>();
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(show->isDemandPanel || show->isNotHaveDemandPanel || show->isSelectAntArtPanel ||
                 show->isGamePlayPanel);
}

// The tag tells which of two instances the registry kept, and loads counts how often Load was
// called on it.
class CountingModel : public af::ModelBase {
public:
    explicit CountingModel(int tag) : tag(tag) {}
    void Load() override { ++loads; }
    int tag;
    int loads = 0;
};

TEST_F(Models, SecondModelOfATypeIsRefusedAndTheFirstStays) {
    ModelManager::RegisterAll(std::make_unique<CountingModel>(1));
    af::log::StartCapture();
    ModelManager::RegisterAll(std::make_unique<CountingModel>(2));
    af::log::StopCapture();
    EXPECT_TRUE(af::log::CapturedContains("CountingModel数据模型重复注册！"));
    CountingModel* model = ModelManager::GetModel<CountingModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->tag, 1);
    // Registration loads the model once; neither the refused duplicate nor the lookup loads it
    // again.
    EXPECT_EQ(model->loads, 1);
}

TEST_F(Models, UnregisteredModelIsLoggedAndAbsent) {
    af::log::StartCapture();
    // The lookup logs the type's name and returns null instead of creating the model, so a caller
    // must register first or check the result.
    EXPECT_EQ(ModelManager::GetModel<af::ModelIsShowPanel>(), nullptr);
    af::log::StopCapture();
    EXPECT_TRUE(af::log::CapturedContains("ModelIsShowPanel数据模型未注册！"));
}

TEST(ModelCheckOutPanel, SettingAnOfferAnnouncesIt) {
    af::ModelCheckOutPanel panel;
    // The price is stored even with an empty callback, but a listener attached later is not told
    // about it: 5 never appears in prices.
    panel.OfferPrice(5);  // no listener yet: stored only
    std::vector<int32_t> prices;
    std::vector<bool> flags;
    panel.onOfferPrice = [&](int32_t v) { prices.push_back(v); };
    panel.onOfferBool = [&](bool v) { flags.push_back(v); };
    panel.OfferPrice(180);
    panel.OfferBool(true);
    // Setting the same value again still announces it, so 180 is expected twice. Listeners must
    // cope with repeats.
    panel.OfferPrice(180);
    EXPECT_EQ(prices, (std::vector<int32_t>{180, 180}));
    EXPECT_EQ(flags, (std::vector<bool>{true}));
    EXPECT_EQ(panel.offerPrice(), 180);
    EXPECT_TRUE(panel.offerBool());
}

// ---- built-in tables --------------------------------------------------------------------------

class Tables : public ::testing::Test {
protected:
    // Each test gets freshly built tables, because the site records are shared pointers and a test
    // may change them.
    void SetUp() override { tables.Init(); }
    af::ConfigInitialLoadData tables;
};

TEST_F(Tables, SizesOfEveryTable) {
    EXPECT_EQ(tables.antHillDataList.size(), 10u);
    EXPECT_EQ(tables.t_antHillDataList.size(), 4u);
    EXPECT_EQ(tables.smeltObjectList.size(), 8u);
    EXPECT_EQ(tables.furnitureData.size(), 10u);
    EXPECT_EQ(tables.decoData.size(), 7u);
    EXPECT_EQ(tables.antBastDatas, (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(tables.startMoney, 0);
}

TEST_F(Tables, DigSitesRaritiesAndSizes) {
    using Size = af::ConfigAntHillData::AntHillSize;
    // Counting by level and by size lets the totals be checked against the ten sites: 3 + 4 + 3
    // levels and 3 + 3 + 2 + 2 sizes.
    std::map<af::AntArtLevel, int> levels;
    std::map<Size, int> sizes;
    std::set<std::string> names;
    for (const auto& site : tables.antHillDataList) {
        ++levels[site->antArtLevel];
        ++sizes[site->antHillSize];
        names.insert(site->name);
        EXPECT_EQ(site->condition, af::ConfigAntHillData::Condition::Good);
        // Measures and price start at zero in the table; they are filled in later on the same
        // shared record.
        EXPECT_EQ(site->width + site->height + site->weight, 0.0f);
        EXPECT_EQ(site->price, 0);
    }
    // A set drops duplicates, so ten entries prove that ten sites have ten different names.
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(levels[af::AntArtLevel::Legendary], 3);
    EXPECT_EQ(levels[af::AntArtLevel::Rare], 4);
    EXPECT_EQ(levels[af::AntArtLevel::Common], 3);
    EXPECT_EQ(sizes[Size::XL], 3);
    EXPECT_EQ(sizes[Size::L], 3);
    EXPECT_EQ(sizes[Size::M], 2);
    EXPECT_EQ(sizes[Size::S], 2);
    // The zero value must not occur in the table. count is used because operator[] would insert
    // the missing key.
    EXPECT_EQ(levels.count(af::AntArtLevel{}), 0u);
    EXPECT_EQ(sizes.count(Size{}), 0u);
    // Rarest first: the workshop's draw walks the table in this order.
    EXPECT_EQ(tables.antHillDataList.front()->name, "Ant Art 001");
    EXPECT_EQ(tables.antHillDataList.back()->name, "Ant Art 009");
    for (const auto& site : tables.t_antHillDataList) {
        EXPECT_EQ(site->antHillSize, Size::L);
        EXPECT_EQ(site->antArtLevel, af::AntArtLevel::Common);
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(site->name.rfind("T Ant Art 00", 0), 0u) << site->name;
    }
}

TEST_F(Tables, OnlyTheFirstSmeltObjectIsUnlocked) {
    std::set<std::string> names;
    for (size_t i = 0; i < tables.smeltObjectList.size(); ++i) {
        // Index 0 is open and 1 to 7 are locked. The open one also costs nothing, so a new player
        // has something to use.
        EXPECT_EQ(tables.smeltObjectList[i].isLock, i != 0) << i;
        names.insert(tables.smeltObjectList[i].smeltObjectName);
    }
    EXPECT_EQ(names.size(), tables.smeltObjectList.size());
    EXPECT_EQ(tables.smeltObjectList[0].smeltObjectName, "YiLaGuan");
    EXPECT_EQ(tables.smeltObjectList[0].price, 0);
}

TEST_F(Tables, EveryUpgradeStepNamesARoomFieldOfTheUpgradeRecord) {
    // The fields a step may set are the room-object members of the stored upgrade record.
    std::set<std::string> fields;
    bool room = false;
    // The record is a named variable because items() refers to it; calling items() on a temporary
    // in the loop header would leave that reference dangling.
    const af::json::Json record = af::json::ToJson(af::ConfigShopUpGradeData{});
    for (const auto& [name, value] : record.items()) {
        // Once "table" is seen, the flag stays on, so every later member counts as a room field
        // and earlier ones such as buttonCount do not. This relies on declaration order: a member
        // that is not a room object must be declared before table.
        if (name == "table") room = true;
        if (room) fields.insert(name);
    }
    for (const auto* steps : {&tables.furnitureData, &tables.decoData})
        for (const af::UpGradeData& step : *steps) {
            // A misspelt step name would match no stored field, so the names have to agree letter
            // for letter.
            EXPECT_TRUE(fields.count(step.name)) << step.name;
            EXPECT_GE(step.id, 0) << step.name;
        }
}

TEST_F(Tables, DigSitesAreSharedRecordsNotCopies) {
    // Copying the pointer does not copy the record, so writes through drawn show up in the table.
    // Code that needs a snapshot must copy the record itself.
    std::shared_ptr<af::ConfigAntHillData> drawn = tables.antHillDataList[2];
    drawn->levelFlag(af::AntArtLevel::Rare);
    drawn->weight = 4.5f;
    EXPECT_EQ(tables.antHillDataList[2]->weight, 4.5f);
    EXPECT_EQ(tables.antHillDataList[2]->levelFlag(), af::AntArtLevel::Rare);
}

// ---- money ------------------------------------------------------------------------------------

TEST(Money, AdditionSaturatesInsteadOfWrapping) {
    struct Case {
        int32_t money, amount, expected;
    };
    // The rows cover both limits and plain sums. INT32_MAX - 5 plus 10 would pass the limit by 5
    // and stops at INT32_MAX. A negative balance is allowed: 100 - 250 gives -150, not 0.
    const Case cases[] = {
        {100, 250, 350},
        {100, -250, -150},
        {INT32_MAX - 5, 10, INT32_MAX},
        {INT32_MAX, INT32_MAX, INT32_MAX},
        {INT32_MIN + 5, -10, INT32_MIN},
        {INT32_MAX, -1, INT32_MAX - 1},
    };
    for (const Case& c : cases) {
        af::ConfigMainData main;
        main.money = c.money;
        main.AddMoney(c.amount);
        EXPECT_EQ(main.money, c.expected) << c.money << " + " << c.amount;
        // The method and the free function must give the same result for every row.
        EXPECT_EQ(af::SaturatingAdd(c.money, c.amount), c.expected);
    }
}

}  // namespace
