#pragma once
// The main script of "ExcavateScene", where one piece is made per visit. On its first frame it draws
// the visit's three ant hills, starts the first step (the ant-hill choice before day 2, smelting from
// then on) and places the walking ants; the steps then hand over to each other by themselves.
//
// Scene objects it uses by name: "AntPosition (1)"-"(3)" (the hills; first child the ants' entry
// point), "Smelt" (child "SelectCamera"), "SelectAnt" (child "CameraSelectPosition"), and one object
// carrying the ExcavateCameraController. Asset: Else/"Ant" (a walking ant).
#include <array>
#include <string>

#include "framework/app/level_base.h"
#include "platform/core/object.h"
#include "workshop/scene/ant_hill_draw.h"

namespace af {

class ExcavateCameraController;
class ModelAllData;

class ExcavateSceneMainScript : public LevelBase {
public:
    static constexpr float kStepFieldOfView = 60.0f;

    Ref<ExcavateCameraController> _camera;
    ModelAllData* allData = nullptr;
    std::array<std::string, 3> antKey = kAntHillKeys;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartSmelt();
    void StartSelectAnt();
    void IsNeededSmelt(bool isSmelt);
    // Places the walking ants of every offered hill, spread from the hole out to its entry point.
    void Wait();

private:
    // Puts the camera at once at the named step object's child `viewName`.
    void PutCameraAt(std::string_view objectName, std::string_view viewName);
};

}  // namespace af
