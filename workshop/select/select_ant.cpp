/*
 * Runs the choice of an ant hill, from opening its panel to handing over to pouring. A bus message
 * brings the chosen key to SelectAntNest, which moves the casting rig to that hill, has PlacePiece
 * hang the model in it and sends the tongs off. EndChoice then strips the hills and flies the
 * camera; on arrival the pouring step is added and this scene object destroyed. The rig and the
 * hills are detached beforehand so that they outlive it.
 */
#include "workshop/select/select_ant.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/pieces/ant_metals.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "workshop/pouring/pouring.h"
#include "workshop/scene/excavate_camera_controller.h"
#include "workshop/scene/excavate_scene_main_script.h"
#include "workshop/scene/workshop_step.h"

namespace af {
namespace {

auto Log() {
    return log::Get("workshop");
}

Transform* Child(Transform& parent, std::string_view path) {
    Transform* t = parent.Find(path);
    // Logs the missing path here, so callers only need to return on null.
    if (!t) Log()->error("\"{}/{}\" is missing", parent.sceneObject().name(), path);
    return t;
}

}  // namespace

void SelectAnt::Awake() {
    allData = ModelManager::GetModel<ModelAllData>();
    SceneObject* tong = world().Find("Tong");
    SceneObject* tongStart = world().Find("TongPosition (2)");
    if (tong && tongStart) tong->transform().SetPosition(tongStart->transform().position());
    Singleton<UIManager>::Instance().OpenUI(PanelName::SelectAntPanel);
    Subscribe(true);
}

void SelectAnt::Start() {
    if (Transform* hills = transform().Find("AntPositionBase"))
        for (int i = 0; i < hills->childCount(); ++i) {
            Transform* hill = hills->GetChild(i);
            // The first child is the ants' entry point, so only the second is shown for the
            // choice; EndChoice destroys it again.
            if (hill->childCount() > 1) hill->GetChild(1)->sceneObject().SetActive(true);
        }
}

void SelectAnt::OnDestroy() {
    Subscribe(false);
}

void SelectAnt::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    MsgCallback cb = MsgManager::Bind(this, &SelectAnt::SelectAntNest);
    on ? MsgManager::Add(MsgManagerType::SelectAntNest, cb)
       : MsgManager::Remove(MsgManagerType::SelectAntNest, cb);
}

void SelectAnt::SelectAntNest(std::string key) {
    // A second press while the camera is already on its way must not set a second cast up.
    if (chosen_ || !allData) return;
    const std::shared_ptr<ConfigAntHillData>* record = allData->ExcavateData().antHillDataList.find(key);
    Transform* hills = transform().Find("AntPositionBase");
    Transform* hill = hills ? hills->Find(key) : nullptr;
    Transform* colliderBase = transform().Find("AntColliderBase");
    // Everything required is looked up before anything changes. A bad key therefore leaves chosen_
    // false, and another hill can still be picked.
    if (!record || !*record || !hill || !colliderBase) {
        Log()->error("cannot cast in ant hill \"{}\"", key);
        return;
    }
    chosen_ = true;
    colliderBase->sceneObject().SetActive(true);
    // Detached because this scene object, with whatever is still under it, is destroyed when the
    // camera arrives.
    colliderBase->SetParent(nullptr);
    colliderBase->SetPosition(hill->position());
    // Stored before EndChoice, whose arrival callback reads it back for the log.
    allData->ExcavateData().SelectIndex(key);
    PlacePiece(*colliderBase, (*record)->name);
    if (SceneObject* tong = world().Find("Tong"))
        if (Transform* over = colliderBase->Find("TongPosition"))
            Tweens::Move(tong->transform(), over->position(), kFlightSeconds);
    Singleton<UIManager>::Instance().CloseUI(PanelName::SelectAntPanel);
    EndChoice(*colliderBase);
}

void SelectAnt::PlacePiece(Transform& colliderBase, const std::string& modelName) {
    Transform* socket = Child(colliderBase, "AntArt/AntRotate/AntPosition");
    // Without a socket or a model the step still goes on to pouring, only with no piece in the
    // rig.
    if (!socket) return;
    SceneObject* model = ResourcesManager::Instantiate(ResourcesType::Ants, modelName);
    if (!model) {
        Log()->error("no ant model \"{}\"", modelName);
        return;
    }
    // Upside down: the cast grows down into the tunnels, in the metals melted for it.
    ApplyMetals(*model, PieceMetals(allData->ExcavateData().SmeltObjects()));
    model->transform().SetPosition(socket->position());
    model->transform().SetEulerAngles({180, 0, 0});
    model->transform().SetParent(socket);
    if (model->transform().childCount() == 0) return;
    // The model's first child is its earth. It is moved out of the model to a parent of its own in
    // the rig; if that parent is missing, it stays under the model.
    Transform& earth = *model->transform().GetChild(0);
    earth.sceneObject().SetActive(true);
    if (Transform* earthParent = Child(colliderBase, "AntArt/Earth")) earth.SetParent(earthParent);
}

void SelectAnt::EndChoice(Transform& colliderBase) {
    if (Transform* hills = transform().Find("AntPositionBase")) {
        hills->SetParent(nullptr);
        for (int i = 0; i < hills->childCount(); ++i) {
            Transform* hill = hills->GetChild(i);
            // Only the box and the second child go. The hill object and its first child remain,
            // since the walking ants still steer by them.
            if (auto* box = hill->sceneObject().GetComponent<BoxCollider>()) world().Destroy(*box);
            if (hill->childCount() > 1) world().Destroy(hill->GetChild(1)->sceneObject());
        }
    }
    auto* controller = world().FindObjectOfType<ExcavateCameraController>();
    Camera* camera = Camera::main();
    Transform* view = colliderBase.Find("CameraPouringPosition");
    // The callback may run a whole flight later, so it must check that this step still exists
    // before using it.
    Ref<SelectAnt> self = this;
    auto arrive = [self] {
        if (!self) return;
        Log()->info("ant hill chosen: {}", self->allData->ExcavateData().SelectIndex().value_or("?"));
        AddWorkshopStep<Pouring>(self->world(), "Pouring");
        // Removes the whole scene object, where HandOverWorkshopStep would remove just the
        // component.
        self->world().Destroy(self->sceneObject());
    };
    // With no controller, camera or view there is no flight to wait for, so the handover happens
    // at once and the chain of steps does not stall.
    if (controller && camera && view) {
        controller->CameraMove(*camera, *view, arrive, kFlightSeconds,
                               ExcavateSceneMainScript::kStepFieldOfView);
    } else {
        arrive();
    }
}

}  // namespace af
