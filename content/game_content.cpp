#include "content/game_content.h"

#include "content/audio_synth_clips.h"
#include "minigames/minigame_content.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "shop/logic/install_shop_rules.h"

namespace af {

void RegisterGameContent(World& world) {
    // The logic centre answers shop requests only once the rules are installed; GameManager creates
    // it while "StartScene" loads, after this, and binds the rules to this world's generator.
    InstallShopRules();
    // Every clip the game plays, made by the synthesiser under the names the sound player uses.
    RegisterSynthesizedClips(world.System<AudioSystem>());
    // The mini-games' panels and scenes.
    RegisterMinigameContent(world);
}

}  // namespace af
