// Headless frame of the shop while eight customers walk to the queue (navigation, animators, rigs,
// tweens, the interface). Goal: a median frame of at most 0.5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/game_content.h"
#include "content/shop/sample_stock.h"
#include "data/model_all_data.h"
#include "framework/logic/logic_types.h"
#include "framework/run/framework_state.h"
#include "framework/run/run_game.h"
#include "platform/core/world.h"
#include "platform/files/files.h"
#include "shop/scene/shop_scene_main_script.h"

namespace af {
namespace {

struct Shop {
    Shop() : world(1) {
        data = std::filesystem::temp_directory_path() / ("af-shop-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        files::SetDataDir(data.string());
        std::string error;
        WriteSampleStock(12, 1, error);
        {
            // The day is over: the scene stays empty of the rules' customers; the bench brings its own.
            ModelAllData saved;
            saved.Load();
            saved.MainData().sceneName = "ExcavateScene";
            saved.Save();
        }
        GameOptions options;
        options.dataDir = data.string();
        options.noSdk = true;
        options.headless = true;
        options.registerContent = RegisterGameContent;
        SetUpGame(world, options);
        for (int i = 0; i < 100 && !world.FindObjectOfType<ShopSceneMainScript>(); ++i)
            world.Step(0.02f);
        world.RunFrames(5);
    }
    ~Shop() {
        ResetFrameworkState();
        files::SetDataDir("");
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    // Eight ordinary customers spawned behind the counter spot, as a shop day spawns them.
    void SpawnCustomers() {
        auto day = std::make_shared<ShopInitDataClass>();
        for (int32_t i = 0; i < 8; ++i) {
            auto npc = std::make_shared<NpcData>(NpcType::Ordinary, -1, i);
            npc->modelID = i;
            day->npcDatas.push_back(npc);
        }
        if (auto* shop = world.FindObjectOfType<ShopSceneMainScript>()) shop->ShopInit(day);
    }
    World world;
    std::filesystem::path data;
};

void BM_ShopFrameEightCustomersWalking(benchmark::State& state) {
    Shop shop;
    shop.SpawnCustomers();
    shop.world.RunFrames(10);
    // 300 frames (6 s): all eight are still on their way to the queue.
    for (auto _ : state)
        shop.world.Step(0.02f);
}
BENCHMARK(BM_ShopFrameEightCustomersWalking)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace af
