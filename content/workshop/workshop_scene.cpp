/*
 * Prepares the workshop scene before it is loaded: it registers the component types the scene file
 * may use, lists the object names that must be unique, and attaches a script that fills the scene.
 * The script creates the sound player, the camera mover, the main script and the focus pause, in
 * that order. These objects are made in code, so they are not among the names required of the
 * file.
 */
#include "content/workshop/workshop_scene.h"

#include "content/workshop/dig_site_components.h"

#include "framework/sound/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/scenefile/scene_files.h"
#include "workshop/measure/scale_label.h"
#include "workshop/scene/excavate_camera_controller.h"
#include "workshop/scene/excavate_scene_main_script.h"
#include "workshop/scene/workshop_focus_pause.h"

namespace af {
namespace {

// The scene's sound player: the digging, pouring and rinsing loops and the button clicks.
void BuildSoundPlayer(World& world) {
    // Clicks get a source of their own, so a button sound need not cut off a running loop. Both
    // sources live on the same object as the controller that points to them, and so share its
    // lifetime.
    SceneObject& go = world.CreateObject("SoundController");
    auto& effects = go.AddComponent<AudioSource>();
    auto& buttons = go.AddComponent<AudioSource>();
    auto& sound = go.AddComponent<SoundController>();
    sound.audioSource = &effects;
    sound.buttonAudioSource = &buttons;
    sound.LoadClips(world.System<AudioSystem>());
}

}  // namespace

void RegisterWorkshopScene(World& world) {
    RegisterDigSiteComponents(world);
    auto& files = world.System<scenefile::SceneFiles>();
    // Ties the component type to the name by which a scene file refers to it, so the string has to
    // match the file.
    files.components().Add<ScaleLabel>("ScaleLabel");
    // Names the steps find by name: exactly one of each, or the file is refused.
    files.RequireUniqueNames(kWorkshopScene, {"AntPosition (1)",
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
                                              "AntArt",
                                              "Measure",
                                              "Tong",
                                              "TongPosition (2)",
                                              "TongPosition",
                                              "CameraPouringPosition"});
    // The lambda captures nothing and works on the world it is given, so it holds no reference to
    // the one used at registration. Objects are created each time the script runs, not here.
    files.SetSceneScript(kWorkshopScene, [](World& w, Scene&) {
        BuildSoundPlayer(w);
        // The camera mover first: the main script looks for it on its first frame.
        w.CreateObject("ExcavateCameraController").AddComponent<ExcavateCameraController>();
        w.CreateObject("ExcavateSceneMainScript").AddComponent<ExcavateSceneMainScript>();
        w.CreateObject("WorkshopFocusPause").AddComponent<WorkshopFocusPause>();
    });
}

}  // namespace af
