#include "content/game_content.h"

#include "content/audio_synth_clips.h"
#include "content/ui/ui_kit.h"
#include "data/game_random.h"
#include "minigames/minigame_content.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "shop/logic/install_shop_rules.h"

namespace af {
namespace {

// Lends the world's generator to the data records for as long as the world lives.
class GameRandomLease : public WorldSystem {
public:
    explicit GameRandomLease(World& world) { SetGameRandom(&world.random()); }
    ~GameRandomLease() override { SetGameRandom(nullptr); }
    // A test may swap the world's generator; follow it.
    void BeginFrame(World& world) override { SetGameRandom(&world.random()); }
};

}  // namespace

void RegisterGameContent(World& world) {
    // The logic centre answers shop requests only once the rules are installed; GameManager creates
    // it while "StartScene" loads, after this.
    InstallShopRules();
    // Display draws (the featured piece) use the same seeded generator as the rest of the game.
    if (!world.FindSystem<GameRandomLease>()) world.AddSystem<GameRandomLease>(world);
    // Every clip the game plays, made by the synthesiser under the names the sound player uses.
    RegisterSynthesizedClips(world.System<AudioSystem>());
    // The interface kit's pictures under the paths panels load them by (before the panels that use them).
    kit::RegisterKit(world);
    // The mini-games' panels and scenes.
    RegisterMinigameContent(world);
}

}  // namespace af
