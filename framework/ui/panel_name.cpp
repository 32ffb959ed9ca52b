/*
 * Maps a panel's enum value to its name by using the value as an index into a fixed table.
 */
#include "framework/ui/panel_name.h"

#include <array>

namespace af {

std::string_view ToString(PanelName name) {
    // Entries must follow the enum's numeric order. A missing last entry still compiles and leaves
    // an empty name, while an extra one does not compile.
    static constexpr std::array<std::string_view, kPanelNameCount> kNames = {
        "MainPanel",           "CheckOutPanel",      "InputPricePanel",    "AntDemandPanel",
        "SelectAntPanel",      "PouringPanel",       "ExcavatePanel",      "RinsePanel",
        "SmeltPanel",          "GamePlayPanel",      "MeasurePanel",       "SpecialNpcPanel",
        "StockPanel",          "PayTaxesPanel",      "ShopManagerPanel",   "WeldingPanel",
        "UpGradePanel",        "SaleTitlePanel",     "SelectAntBasePanel", "Scene_FoodPanel",
        "Scene_GameOverPanel", "Scene_GameWinPanel", "Scene_JoinPanel",    "Scene_PullPanel",
    };
    int i = static_cast<int>(name);
    return i >= 0 && i < kPanelNameCount ? kNames[static_cast<size_t>(i)] : std::string_view();
}

}  // namespace af
