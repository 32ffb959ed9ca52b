/*
 * Sets up a workshop visit and then leaves it to the steps. Awake swaps the panels; Start fetches
 * the game data, draws the hills, adds the first step with its camera view and places the ants.
 * The draw writes the hill list into the shared data and Wait reads it from there, so the draw has
 * to come first.
 */
#include "workshop/scene/excavate_scene_main_script.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/game_manager.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "workshop/scene/ant_controller.h"
#include "workshop/scene/excavate_camera_controller.h"
#include "workshop/scene/workshop_step.h"
#include "workshop/select/select_ant.h"
#include "workshop/smelt/smelt.h"

namespace af {

void ExcavateSceneMainScript::Awake() {
    LevelBase::Awake();
    UIManager& ui = Singleton<UIManager>::Instance();
    ui.OpenUI(PanelName::MainPanel);
    if (GameManager* gm = GameManager::I()) gm->ShowBanner("MakeSceneBannerAD");
    ui.CloseUI(PanelName::GamePlayPanel);
}

void ExcavateSceneMainScript::OnDestroy() {
    Singleton<UIManager>::Instance().CloseUI(PanelName::MainPanel);
}

void ExcavateSceneMainScript::Start() {
    // The interstitial pacing starts again from the start of the visit.
    if (GameManager* gm = GameManager::I()) gm->startTimeInterstitial_CD = 0;
    allData = ModelManager::GetModel<ModelAllData>();
    if (!allData) {
        log::Get("workshop")->error("no game data; the workshop cannot start");
        return;
    }
    allData->MainData().isSelectAD = false;
    // The keys are passed by value, so antKey keeps its own order and the shuffled one lives in
    // the list. After a failed draw the list is empty and Wait places no ants.
    DrawVisitAntHills(*allData, antKey, world().random());
    // Has to be found before the first step starts, because PutCameraAt does nothing but warn
    // without it.
    _camera = world().FindObjectOfType<ExcavateCameraController>();
    // Day 1 opens with the hill choice, day 2 and later with smelting.
    IsNeededSmelt(IsNeededSmeltFirst(allData->MainData().day));
    Wait();
    const int32_t count = allData->ExcavateData().count;
    analytics::LevelStart("MakeScene_Start");
    analytics::Progression(sdk::ProgressionStatus::Start, "MakeScene_Start", count);
}

void ExcavateSceneMainScript::IsNeededSmelt(bool isSmelt) {
    isSmelt ? StartSmelt() : StartSelectAnt();
}

void ExcavateSceneMainScript::StartSmelt() {
    AddWorkshopStep<Smelt>(world(), "Smelt");
    PutCameraAt("Smelt", "SelectCamera");
}

void ExcavateSceneMainScript::StartSelectAnt() {
    AddWorkshopStep<SelectAnt>(world(), "SelectAnt");
    PutCameraAt("SelectAnt", "CameraSelectPosition");
}

void ExcavateSceneMainScript::PutCameraAt(std::string_view objectName, std::string_view viewName) {
    Camera* camera = Camera::main();
    SceneObject* go = world().Find(objectName);
    Transform* view = go ? go->transform().Find(viewName) : nullptr;
    // A missing view costs only the camera placement: the step was added before this call and runs
    // all the same.
    if (!camera || !view || !_camera) {
        log::Get("workshop")->warn("no camera view \"{}/{}\"", objectName, viewName);
        return;
    }
    _camera->SetCameraPosition(*camera, *view, kStepFieldOfView);
}

void ExcavateSceneMainScript::Wait() {
    if (!allData) return;
    for (const auto& [key, record] : allData->ExcavateData().antHillDataList) {
        SceneObject* hole = world().Find(key);
        if (!hole || hole->transform().childCount() == 0 || !record) continue;
        const Vector3 from = hole->transform().position();
        const Vector3 entry = hole->transform().GetChild(0)->position();
        // On a commission all three keys share one record, so each hill gets the same number of
        // ants.
        const int k = AntsForHill(record->antHillSize);
        const Vector3 step = (entry - from) / static_cast<float>(k);
        // Counting from 1 keeps ants out of the hole, where Update would send them straight back.
        // With k = 4 they stand at 1/4, 1/2, 3/4 and the whole of the way to the entry point.
        for (int i = 1; i <= k; ++i) {
            SceneObject* ant = ResourcesManager::Instantiate(ResourcesType::Else, "Ant");
            // Ends the placement for the remaining hills too, as they use the same asset.
            if (!ant) return;
            const Vector3 at = from + step * static_cast<float>(i);
            ant->transform().SetPosition(at);
            auto& controller = ant->AddComponent<AntController>();
            if (!controller.Init(key)) continue;
            controller.SetMove();
            // Init has just put the ant at the entry point, so its place in the row must be set
            // again after it; otherwise all the hill's ants would start in one spot.
            controller.PlaceAt(at);
        }
    }
}

}  // namespace af
