/*
 * Closes whichever panel `panel` names and sends the game onward from there. Action is the one
 * entry point: it either fires the message that other code listens for, closes the panel itself,
 * or ends the shop day through EndShopDayDeclining, which updates the stored day before opening
 * the tax panel or loading the next scene.
 */
#include "shop/panels/interim_panel.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/scene_level_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "shop/day/shop_calendar.h"

namespace af {

void InterimPanel::Init() {
    UIBase::Init();
    if (actionButton) actionButton->onClick.AddListener([this] { Action(); });
}

void InterimPanel::Action() {
    ButtonFeedback();
    UIManager& ui = Singleton<UIManager>::Instance();
    switch (panel) {
        case PanelName::StockPanel:
            MsgManager::Invoke(MsgManagerType::StockCloseButton);
            break;
        case PanelName::AntDemandPanel:
            MsgManager::Invoke(MsgManagerType::NotDemandNextNpc);
            ui.CloseUI(PanelName::AntDemandPanel);
            break;
        case PanelName::SpecialNpcPanel:
            EndShopDayDeclining();
            break;
        // Showing the canvas group again undoes a HideCanvasGroup made when the panel was opened,
        // as MainPanel::UpGradeButton does.
        default:
            ui.CloseUI(panel);
            ui.ShowCanvasGroup();
            break;
    }
}

void InterimPanel::EndShopDayDeclining() {
    auto* data = ModelManager::GetModel<ModelAllData>();
    if (!data) return;
    ConfigMainData& main = data->MainData();
    // Decided with the counts before this day is counted.
    const bool taxDay = IsTaxDay(main.shopCount + 1) && main.sceneName == "ShopScene";
    data->ExcavateData()._isEspeciaisScene = false;
    // Overwritten only after taxDay has been read, since the tax test needs the old scene name.
    main.sceneName = "ExcavateScene";
    UIManager& ui = Singleton<UIManager>::Instance();
    ui.CloseUI(PanelName::SpecialNpcPanel);
    main.shopCount += 1;
    if (taxDay) {
        main.day += 1;
        ui.OpenUI(PanelName::PayTaxesPanel);
    } else {
        // Reported on this branch only, because PayTaxesPanel::Hide reports the same level end.
        analytics::LevelEnd("ShopScene_End", main.shopCount);
        SceneLevelManager::Loading(main.sceneName);
    }
    data->Save();
}

}  // namespace af
