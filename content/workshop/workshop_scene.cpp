#include "content/workshop/workshop_scene.h"

#include "platform/core/world.h"
#include "platform/scenefile/scene_files.h"
#include "workshop/measure/scale_label.h"
#include "workshop/scene/excavate_camera_controller.h"
#include "workshop/scene/excavate_scene_main_script.h"
#include "workshop/scene/workshop_focus_pause.h"

namespace af {

void RegisterWorkshopScene(World& world) {
    auto& files = world.System<scenefile::SceneFiles>();
    files.components().Add<ScaleLabel>("ScaleLabel");
    // Names the steps find by name: exactly one of each, or the file is refused.
    files.RequireUniqueNames(kWorkshopPreviewScene, {"AntPosition (1)",
                                                     "AntPosition (2)",
                                                     "AntPosition (3)",
                                                     "AntPositionBase",
                                                     "AntColliderBase",
                                                     "Quan",
                                                     "Smelt",
                                                     "SelectCamera",
                                                     "SelectAnt",
                                                     "CameraSelectPosition",
                                                     "Pouring",
                                                     "Excavate",
                                                     "FX_tu",
                                                     "Rinse",
                                                     "Welding",
                                                     "Measure",
                                                     "Tong",
                                                     "TongPosition (2)",
                                                     "TongPosition",
                                                     "CameraPouringPosition"});
    files.SetSceneScript(kWorkshopPreviewScene, [](World& w, Scene&) {
        // The camera mover first: the main script looks for it on its first frame.
        w.CreateObject("ExcavateCameraController").AddComponent<ExcavateCameraController>();
        w.CreateObject("ExcavateSceneMainScript").AddComponent<ExcavateSceneMainScript>();
        w.CreateObject("WorkshopFocusPause").AddComponent<WorkshopFocusPause>();
    });
}

}  // namespace af
