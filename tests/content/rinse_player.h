#pragma once
// Plays the rinsing step the way a careful player does, through the pointer only: waits for the
// rinsing panel, sweeps the jet over the cast in strokes shorter than the 2.5 s that break a fragile
// part, and presses Next where it is drawn. For the rinse tests and the whole-visit tests.
#include <vector>

#include "platform/math/vector.h"
#include "shop_player.h"

namespace aftest {

// Two strokes, row by row up the cast: across and back at each row, then up (drag gain: 2 degrees
// of nozzle turn per pixel per second of frame time).
inline void SweepTheJet(ShopPlayer& player) {
    af::Vector2 at{540, 500};
    for (int stroke = 0; stroke < 2; ++stroke) {
        std::vector<af::Vector2> path{at};
        for (int row = 0; row < 2; ++row) {
            for (float dx : {150.0f, -300.0f, 150.0f}) {
                at.x += dx;
                path.push_back(at);
            }
            at.y += 250;
            path.push_back(at);
        }
        player.Drag(path, 110);
        // The next stroke goes on from where the finger was lifted.
        at = path.back();
    }
}

// False when the panel never came up or rinsing never finished.
inline bool PlayRinse(ShopPlayer& player, float maxSeconds = 12) {
    if (!player.RunUntil([&] { return player.IsActive("RinseSlider"); }, maxSeconds)) return false;
    player.RunFor(0.2f);
    SweepTheJet(player);
    return player.Press("RinseNextButton", 6);
}

}  // namespace aftest
