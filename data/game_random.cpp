/*
 * Keeps one shared pointer to the generator in use, starting at a built-in one that
 * SetGameRandom(nullptr) brings back.
 */
#include "data/game_random.h"

namespace af {
namespace {

Random& Fallback() {
    static Random fallback(1);
    return fallback;
}

Random*& Current() {
    static Random* current = &Fallback();
    return current;
}

}  // namespace

Random& GameRandom() {
    return *Current();
}

void SetGameRandom(Random* random) {
    Current() = random ? random : &Fallback();
}

}  // namespace af
