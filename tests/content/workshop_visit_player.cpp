#include "workshop_visit_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/render/camera.h"
#include "workshop/excavate/excavate.h"
#include "workshop/rinse/rinse.h"
#include "workshop/select/select_ant.h"
#include "workshop/smelt/smelt.h"

namespace aftest {

using namespace af;

namespace {

ModelAllData& Data() {
    return *ModelManager::GetModel<ModelAllData>();
}

}  // namespace

Vector2 WorkshopVisitPlayer::Px(float x, float y) {
    const float k = static_cast<float>(Camera::screenWidth()) / 1080.0f;
    return {x * k, y * k};
}

void WorkshopVisitPlayer::PlaySmelt() {
    // Three unlocked objects from the shelf by their buttons (one may go in more than once), then a
    // finger held where the gauge's hint is drawn until the melt is done and the choice opens.
    std::vector<std::string> open;
    for (const SmeltObjectData& object : Data().SmeltData().smeltObjects)
        if (!object.isLock) open.push_back(object.smeltObjectName);
    ASSERT_FALSE(open.empty());
    shots_.BeginStep();
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(player_.Press(open[i % open.size()], 10)) << "no shelf button " << open[i % open.size()];
        if (i == 0) shots_.Shot("smelt");
    }
    ASSERT_TRUE(player_.RunUntil([&] { return player_.DrawnCenter("Hint").has_value(); }, 10))
        << "the gauge never showed";
    const Vector2 hint = *player_.DrawnCenter("Hint");
    for (int hold = 0; hold < 4 && !world_.FindObjectOfType<SelectAnt>(); ++hold) {
        player_.Hold(hint, 4.0f);
        player_.RunUntil([&] { return world_.FindObjectOfType<SelectAnt>() != nullptr; }, 4);
    }
    ASSERT_TRUE(world_.FindObjectOfType<SelectAnt>()) << "the melt never finished";
}

void WorkshopVisitPlayer::PlayChoice() {
    // The ant-hill buttons float over the hills; the first one is tapped.
    ASSERT_TRUE(player_.RunUntil([&] { return player_.PressableButton("Button") != nullptr; }, 10))
        << "no ant-hill button";
    shots_.BeginStep();
    player_.RunFor(0.5f);
    shots_.Shot("choose");
    ASSERT_TRUE(player_.Press("Button", 5));
}

void WorkshopVisitPlayer::PlayPour() {
    // Holding where the hint is drawn tips the crucible; two seconds of metal, then Next.
    ASSERT_TRUE(player_.RunUntil([&] { return player_.DrawnCenter("HideImage").has_value(); }, 5))
        << "the pour never opened";
    shots_.BeginStep();
    const Vector2 hint = *player_.DrawnCenter("HideImage");
    player_.PutDown(hint);
    player_.RunFor(2.0f);
    shots_.Shot("pour");
    player_.RunFor(1.2f);
    player_.Lift();
    ASSERT_TRUE(player_.Press("NextButton", 3)) << "the pour never finished";
}

void WorkshopVisitPlayer::PlayDig() {
    // A finger held on the chosen hill digs there; four seconds fill the bar, then Next.
    ASSERT_TRUE(player_.RunUntil([&] { return world_.FindObjectOfType<Excavate>() != nullptr; }, 5))
        << "the dig never opened";
    player_.RunFor(1.5f);  // the cast is still rising into the hill
    shots_.BeginStep();
    const auto& key = Data().ExcavateData().SelectIndex();
    ASSERT_TRUE(key);
    Vector2 at;
    ASSERT_TRUE(player_.ScreenPointOf(world_.Find(*key)->transform().position(), at));
    // The finger circles over the hill, as a person digs round the cast rather than through it.
    auto circle = [&](float radius) {
        std::vector<Vector2> path;
        for (int i = 0; i <= 12; ++i) {
            const float t = 6.2831853f * static_cast<float>(i) / 12;
            path.push_back(at + Px(radius * std::cos(t), radius * std::sin(t)));
        }
        return path;
    };
    player_.Drag(circle(60), 110);
    shots_.Shot("dig");
    for (int round = 0; round < 4 && !player_.PressableButton("NextButton"); ++round)
        player_.Drag(circle(90 + 30 * static_cast<float>(round)), 110);
    ASSERT_TRUE(player_.Press("NextButton", 3)) << "the dig never finished";
}

void WorkshopVisitPlayer::PlayRinse() {
    // The jet follows the finger: strokes over the cast, row by row, each shorter than the time a
    // resting jet needs to break a part; then Next.
    ASSERT_TRUE(player_.RunUntil([&] { return player_.IsActive("RinseSlider"); }, 10)) << "no rinsing";
    ASSERT_TRUE(player_.RunUntil(
        [&] {
            Rinse* rinse = world_.FindObjectOfType<Rinse>();
            return rinse && rinse->isRinse;
        },
        5));
    shots_.BeginStep();
    Vector2 at{540, 500};
    for (int stroke = 0; stroke < 2; ++stroke) {
        std::vector<Vector2> path{Px(at.x, at.y)};
        for (int row = 0; row < 2; ++row) {
            for (float dx : {150.0f, -300.0f, 150.0f}) {
                at.x += dx;
                path.push_back(Px(at.x, at.y));
            }
            at.y += 250;
            path.push_back(Px(at.x, at.y));
        }
        player_.Drag(path, 110);
        if (stroke == 0) shots_.Shot("rinse");
    }
    ASSERT_TRUE(player_.Press("RinseNextButton", 6)) << "rinsing never finished";
}

void WorkshopVisitPlayer::PlayMeasure() {
    shots_.BeginStep();
    ASSERT_TRUE(player_.RunUntil(
        [&] { return Singleton<UIManager>::Instance().IsOpen(PanelName::MeasurePanel); }, 10))
        << "the scale never settled";
    ASSERT_TRUE(player_.RunUntil([&] { return player_.PressableButton("NextButton") != nullptr; }, 5));
    shots_.Shot("measure");
    ASSERT_TRUE(player_.Press("NextButton", 2));
}

void WorkshopVisitPlayer::PlayVisit() {
    if (world_.FindObjectOfType<Smelt>()) {
        ASSERT_NO_FATAL_FAILURE(PlaySmelt());
    }
    ASSERT_NO_FATAL_FAILURE(PlayChoice());
    ASSERT_NO_FATAL_FAILURE(PlayPour());
    ASSERT_NO_FATAL_FAILURE(PlayDig());
    ASSERT_NO_FATAL_FAILURE(PlayRinse());
    ASSERT_NO_FATAL_FAILURE(PlayMeasure());
    ASSERT_TRUE(player_.RunUntil([&] { return player_.ActiveScene() == "ShopScene"; }, 20))
        << "the shop never opened";
}

}  // namespace aftest
