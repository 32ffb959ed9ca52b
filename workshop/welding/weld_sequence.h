#pragma once
// The welding gun's round once every broken part is back: at each of the three weld points in turn
// the gun appears, sparks for half a second and goes away; then Next may be shown.
#include <array>

namespace af::welding {

enum class WeldAction { GunAt, SparkOn, SparkOff, GunOff, Done };

struct WeldStep {
    float time;  // seconds from the start of the round
    WeldAction action;
    int point;  // weld point 0..2 (-1 for Done)
};

inline constexpr std::array<WeldStep, 13> kWeldRound{{
    {0.50f, WeldAction::GunAt, 0},
    {0.55f, WeldAction::SparkOn, 0},
    {1.05f, WeldAction::SparkOff, 0},
    {1.10f, WeldAction::GunOff, 0},
    {1.15f, WeldAction::GunAt, 1},
    {1.20f, WeldAction::SparkOn, 1},
    {1.70f, WeldAction::SparkOff, 1},
    {1.75f, WeldAction::GunOff, 1},
    {1.80f, WeldAction::GunAt, 2},
    {1.85f, WeldAction::SparkOn, 2},
    {2.35f, WeldAction::SparkOff, 2},
    {2.40f, WeldAction::GunOff, 2},
    {2.45f, WeldAction::Done, -1},
}};

}  // namespace af::welding
