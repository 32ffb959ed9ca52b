#pragma once
// Every panel of the game. A panel's asset is "UI/Panel/" + the member's name and its root carries
// the behaviour of the same name (derived from UIBase).
#include <cstdint>
#include <string_view>

namespace af {

// Normal panels sit on the "Normal" layer and are listed while open; Pop panels sit on the "Pop"
// layer and stack.
enum class PanelType : int32_t { Normal = 0, Pop = 1 };

enum class PanelName : int32_t {
    MainPanel = 0,
    CheckOutPanel = 1,
    InputPricePanel = 2,
    AntDemandPanel = 3,
    SelectAntPanel = 4,
    PouringPanel = 5,
    ExcavatePanel = 6,
    RinsePanel = 7,
    SmeltPanel = 8,
    GamePlayPanel = 9,
    MeasurePanel = 10,
    SpecialNpcPanel = 11,
    StockPanel = 12,
    PayTaxesPanel = 13,
    ShopManagerPanel = 14,
    WeldingPanel = 15,
    UpGradePanel = 16,
    SaleTitlePanel = 17,
    SelectAntBasePanel = 18,
    Scene_FoodPanel = 19,
    Scene_GameOverPanel = 20,
    Scene_GameWinPanel = 21,
    Scene_JoinPanel = 22,
    Scene_PullPanel = 23,
};
inline constexpr int kPanelNameCount = 24;

// "MainPanel" for PanelName::MainPanel; "" outside the enumeration.
std::string_view ToString(PanelName name);

}  // namespace af
