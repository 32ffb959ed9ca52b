// The walking ants of the workshop yard on its scene file: two per size step of each hill, streaming
// from the hill's entry point into its hole over the navigation mesh, and all running back to their
// entry points for good once the hot metal first reaches the ground (bus message AntMove).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/bus/msg_manager.h"
#include "workshop/scene/ant_controller.h"
#include "workshop/scene/ant_hill_draw.h"
#include "workshop_scene_fixture.h"

namespace aftest {
namespace {

using namespace af;

float AlongGround(Vector3 a, Vector3 b) {
    return Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

TEST(WorkshopAnts, EachHillsAntsStreamIntoItsHoleUntilTheMetalSendsThemBack) {
    WorkshopScene w;
    ASSERT_TRUE(w.loaded);
    const ModelAllData& data = *ModelManager::GetModel<ModelAllData>();
    std::map<std::string, int> expected, counted;
    for (const auto& [key, record] : data.ExcavateData().antHillDataList)
        expected[key] = AntsForHill(record->antHillSize);
    std::vector<AntController*> ants = w.world.FindObjectsOfType<AntController>();
    for (AntController* ant : ants) {
        ASSERT_TRUE(ant->endPosition && ant->StartPosition && ant->nav);
        ++counted[ant->endPosition->sceneObject().name()];
    }
    EXPECT_EQ(counted, expected);

    // Within a few seconds every hill has swallowed an ant: one that was close to its hole is back at
    // the entry point.
    std::map<AntController*, float> nearest;
    int recycled = 0;
    for (int frame = 0; frame < 400 && recycled == 0; ++frame) {
        w.world.Step(0.02f);
        for (AntController* ant : ants) {
            const float toHole = AlongGround(ant->transform().position(), ant->endPosition->position());
            const float toEntry = AlongGround(ant->transform().position(), ant->StartPosition->position());
            if (nearest.contains(ant) && nearest[ant] < 0.3f && toEntry < 0.05f) ++recycled;
            nearest[ant] = toHole;
        }
    }
    EXPECT_GT(recycled, 0) << "no ant ever reached its hole";

    // The metal reaches the ground: everyone runs home and stays there (a hill's ants crowd round
    // their entry point, each keeping its own room).
    MsgManager::Invoke(MsgManagerType::AntMove);
    w.player.RunFor(10.0f);
    for (AntController* ant : ants) {
        EXPECT_FALSE(ant->holePosition);
        EXPECT_LT(AlongGround(ant->transform().position(), ant->StartPosition->position()), 0.45f);
    }
    const Vector3 still = ants.front()->transform().position();
    w.player.RunFor(1.0f);
    EXPECT_LT(Vector3::Distance(ants.front()->transform().position(), still), 0.01f)
        << "the ants keep walking";
}

}  // namespace
}  // namespace aftest
