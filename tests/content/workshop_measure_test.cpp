// The measuring step on the workshop's scene file, played through scripted pointer input: the
// piece is weighed, the unlock bar fills, and Next puts the piece on display, saves and opens the
// shop. The steps before it are played through the pointer as far as they exist; the step itself
// is joined where rinsing leaves the cast.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/show_ant_data.h"
#include "framework/ui/resources_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"
#include "workshop/measure/measure.h"
#include "workshop/measure/measure_rules.h"
#include "workshop/pouring/pouring.h"
#include "workshop/scene/workshop_step.h"
#include "workshop_fixture.h"

namespace aftest {
namespace {

using namespace af;

class WorkshopMeasureTest : public WorkshopFixture {
protected:
    // Taps the first ant-hill button and waits for the choice to finish; returns the chosen record.
    std::shared_ptr<ConfigAntHillData> ChooseAHill() {
        EXPECT_TRUE(player->Press("Button", 10)) << "no ant-hill button to press";
        EXPECT_TRUE(
            player->RunUntil([&] { return world->FindIncludingInactive("SelectAnt") == nullptr; }, 5));
        const auto& key = Data().ExcavateData().SelectIndex();
        if (!key) return nullptr;
        const auto* record = Data().ExcavateData().antHillDataList.find(*key);
        return record ? *record : nullptr;
    }
    // What the scale's display shows.
    std::string ScaleReading() const {
        SceneObject* scales = world->Find("Scales");
        Text* text = scales ? scales->GetComponentInChildren<Text>(true) : nullptr;
        return text ? text->PlainText() : "(no display)";
    }
    // The cast as the earlier steps leave it (no other step running), then the measuring step.
    Measure* StartMeasuring() {
        if (Pouring* pour = world->FindObjectOfType<Pouring>()) world->Destroy(*pour);
        Singleton<UIManager>::Instance().CloseUI(PanelName::PouringPanel);
        world->RunFrames(1);
        return AddWorkshopStep<Measure>(*world, "Measure");
    }
};

// The pieces on display, in display order.
std::vector<ShowAntData> Display(ModelAllData& data) {
    std::vector<ShowAntData> pieces;
    for (const auto& entry : data.ShopData().ShowAntDataList())
        pieces.push_back(entry.value);
    return pieces;
}

TEST_F(WorkshopMeasureTest, TheWeighedPieceGoesOnDisplayWithItsFiguresAndTheGameIsSaved) {
    StartGame();
    OpenWorkshop();
    const std::shared_ptr<ConfigAntHillData> chosen = ChooseAHill();
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(StartMeasuring());
    EXPECT_EQ(ScaleReading(), "0.0") << "the scale starts at zero";

    ASSERT_TRUE(player->RunUntil([&] { return PanelOpen(PanelName::MeasurePanel); }, 10))
        << "the scale never settled";
    char reading[32];
    FormatScaleReading(chosen->weight, reading);
    EXPECT_EQ(ScaleReading(), reading);
    EXPECT_TRUE(world->Find("FX_Win")) << "the win burst plays when the scale settles";
    EXPECT_EQ(player->PressableButton("NextButton"), nullptr) << "Next waits for the bar";

    // The figures from the model's own box.
    ExpectMeasured(*chosen);

    ASSERT_TRUE(player->Press("NextButton", 5));
    EXPECT_EQ(player->LabelText("Percent"), "") << "the panel closes";
    ASSERT_TRUE(ReachShop());

    ModelAllData& data = Data();
    ASSERT_EQ(data.ShopData().ShowAntDataListCount(), 1);
    const ShowAntData shown = Display(data)[0];
    EXPECT_EQ(shown.antHillData, *chosen);
    EXPECT_EQ(shown.antColor, std::vector<AntArtColor>{AntArtColor::Aluminum}) << "no smelting on day 1";
    EXPECT_EQ(data.ExcavateData().count, 1);
    EXPECT_FALSE(data.MainData().isFirstTime);
    EXPECT_EQ(data.MainData().sceneName, "ShopScene");
    EXPECT_EQ(data.MainData().excavateCount, 1);
    EXPECT_FLOAT_EQ(data.MainData().measureEndNum, 0.5f) << "half-way to the next unlock on day 1";

    const nlohmann::json shop = Saved(ModelAllData::kShopDataFile);
    ASSERT_TRUE(shop.is_object());
    ASSERT_EQ(shop["ShowAntDataListValue"].size(), 1u);
    EXPECT_EQ(shop["ShowAntDataListValue"][0]["antHillData"]["name"], chosen->name);
    EXPECT_EQ(shop["ShowAntDataListValue"][0]["antHillData"]["price"], chosen->price);
    EXPECT_EQ(Saved(ModelAllData::kExcavateDataFile)["count"], 1);
    EXPECT_EQ(Saved(ModelAllData::kMainDataFile)["isFirstTime"], false);
}

TEST_F(WorkshopMeasureTest, ASecondVisitToTheSameAntHillLeavesThePieceOnDisplayUnchanged) {
    StartGame();
    OpenWorkshop();
    const std::shared_ptr<ConfigAntHillData> first = ChooseAHill();
    ASSERT_TRUE(first);
    ASSERT_TRUE(StartMeasuring());
    ASSERT_TRUE(player->Press("NextButton", 15));
    ASSERT_TRUE(ReachShop());
    ASSERT_EQ(Data().ShopData().ShowAntDataListCount(), 1);
    const ShowAntData firstShown = Display(Data())[0];

    // The next visit offers that very table record on every hill, and the rinse broke it this time.
    OpenWorkshop();
    for (const char* key : {"AntPosition (1)", "AntPosition (2)", "AntPosition (3)"})
        Data().ExcavateData().antHillDataList.set(key, first);
    const std::shared_ptr<ConfigAntHillData> second = ChooseAHill();
    ASSERT_EQ(second, first) << "the same shared record";
    second->condition = ConfigAntHillData::Condition::Bad;
    ASSERT_TRUE(StartMeasuring());
    ASSERT_TRUE(player->Press("NextButton", 15));
    ASSERT_TRUE(ReachShop());

    const std::vector<ShowAntData> display = Display(Data());
    ASSERT_EQ(display.size(), 2u);
    EXPECT_EQ(display[0], firstShown) << "the piece already on display changed";
    const ShowAntData& secondShown = display[1];
    EXPECT_EQ(secondShown.antHillData.condition, ConfigAntHillData::Condition::Bad);
    EXPECT_EQ(secondShown.antHillData, *first) << "the new piece carries the new figures";
    EXPECT_NE(secondShown.antHillData.price, firstShown.antHillData.price);
    // A broken piece is weighed by its body alone.
    ExpectMeasured(secondShown.antHillData);
}

TEST_F(WorkshopMeasureTest, LosingFocusMidStepPausesItAndNothingIsLostOnResume) {
    StartGame();
    OpenWorkshop();
    const std::shared_ptr<ConfigAntHillData> chosen = ChooseAHill();
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(StartMeasuring());
    world->RunFor(0.5f);  // the piece is on its way up to the scale
    SceneObject* camera = world->Find("Main Camera");
    ASSERT_TRUE(camera);
    player->LoseFocus();
    const Vector3 cameraAt = camera->transform().position();
    world->RunFor(5);
    EXPECT_EQ(camera->transform().position(), cameraAt) << "the flight went on in the background";
    EXPECT_EQ(chosen->weight, 0.0f) << "the piece was weighed in the background";
    EXPECT_FALSE(PanelOpen(PanelName::MeasurePanel));
    player->GainFocus();
    ASSERT_TRUE(player->RunUntil([&] { return PanelOpen(PanelName::MeasurePanel); }, 10));

    ASSERT_TRUE(player->Press("NextButton", 5));
    ASSERT_TRUE(ReachShop());
    EXPECT_EQ(Data().ShopData().ShowAntDataListCount(), 1);
    EXPECT_EQ(world->time().timeScale(), 1.0f) << "the shop must not inherit a paused clock";
}

}  // namespace
}  // namespace aftest
