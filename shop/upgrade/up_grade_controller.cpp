/*
 * Turns the stored upgrade slots into visible room models and runs the camera flight around the
 * change. ResetShopData writes a table row into its slot, then either calls ResetRoom at once or
 * hands over to CameraMove, which calls ResetRoom in mid-flight. ResetRoom works from the stored
 * slots alone, so it can be repeated without knowing which step was just taken. flight_ holds the
 * one running sequence, and a new flight first completes the old one.
 */
#include "shop/upgrade/up_grade_controller.h"

#include <array>
#include <string>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "shop/scene/shop_scene_main_script.h"
#include "shop/upgrade/up_grade_rules.h"

namespace af {
namespace {

auto Log() {
    return log::Get("shop");
}

// Children 1..6 of "Room Base", each holding variants 0..2.
constexpr int kFirstVariantGroup = 1;
constexpr int kLastVariantGroup = 6;
constexpr int kVariantsPerGroup = 3;
// Children 7..9: single models.
constexpr int kFirstSingle = 7;
constexpr int kLastSingle = 9;

const char* TrackEvent(bool isFurniture) {
    return isFurniture ? "FurnitureUpLevel" : "DecoUpLevel";
}

}  // namespace

Transform* UpGradeController::FindRoomBase() {
    // Looked up again for as long as the reference is empty, so a room that appears after Awake is
    // still found.
    if (!roomBase)
        if (SceneObject* go = world().Find(kRoomBase)) roomBase = &go->transform();
    return roomBase.get();
}

void UpGradeController::Awake() {
    allData = ModelManager::GetModel<ModelAllData>();
    if (!FindRoomBase()) Log()->error("UpGrade: no \"{}\"; the room's upgrades cannot show", kRoomBase);
}

void UpGradeController::Start() {
    ResetRoom();
}

void UpGradeController::Update() {
    if (!Input::GetKeyDown(KeyCode::A) || !allData) return;
    allData->MainData().AddMoney(kCheatMoney);
    // An open upgrade panel listens for this message and recomputes its prices and states.
    MsgManager::Invoke(MsgManagerType::ShowMoney);
}

void UpGradeController::ResetShopData(bool isFurniture, bool flyCamera) {
    if (!allData) return;
    ConfigShopUpGradeData& up = allData->ShopUpGradeData();
    const std::vector<UpGradeData>& rows =
        isFurniture ? allData->InitialLoadData().furnitureData : allData->InitialLoadData().decoData;
    const int32_t level = isFurniture ? up.furnitureLevel : up.decoLevel;
    // With five rows, levels 0..4 take a step and 5 means finished. The check also keeps a damaged
    // level from indexing outside the table.
    if (level < 0 || level >= static_cast<int32_t>(rows.size())) {
        if (flyCamera) CameraMove(0);
        return;
    }
    const UpGradeData& row = rows[static_cast<size_t>(level)];
    // An unknown name leaves the slots as they were: ApplyRow then writes nothing and returns view
    // 0.
    if (!upgrade::SlotOf(up, row.name)) Log()->warn("UpGrade: step \"{}\" names no room slot", row.name);
    const int view = upgrade::ApplyRow(up, row);
    if (SoundController* sound = SoundController::Find()) sound->PlayButtonAudio(sound->add_decoration);
    analytics::LevelUp(TrackEvent(isFurniture), level);
    analytics::Design(TrackEvent(isFurniture), static_cast<float>(level));
    if (flyCamera)
        CameraMove(view);
    else
        ResetRoom();
}

void UpGradeController::FinishShow() {
    if (flight_.IsActive()) flight_.Complete();
}

void UpGradeController::CameraMove(int cameraIndex) {
    // A show still running ends first (its model shows, the camera is back), so poses never stack.
    FinishShow();
    Camera* cam = Camera::main();
    SceneObject* views = world().Find(kCameraViews);
    Transform* view = nullptr;
    if (views && cameraIndex >= 0 && cameraIndex < views->transform().childCount())
        view = views->transform().GetChild(cameraIndex);
    if (!cam || !view) {
        Log()->warn("UpGrade: no camera view {} under \"{}\"; the room changes without a flight", cameraIndex,
                    kCameraViews);
        ResetRoom();
        return;
    }
    Transform& camera = cam->transform();
    // Read after FinishShow, since a pose taken in mid-flight would become the place the camera
    // returns to.
    const Vector3 homePosition = camera.position();
    const Quaternion homeRotation = camera.rotation();
    // The return starts at 1.2 + 0.5 = 1.7 s and ends at 2.7 s, inside the 3 s for which the
    // upgrade panel stays hidden. Both return tweens are inserted at the same time, so they run
    // together.
    const float back = kShowAt + kHoldSeconds;
    // The callback captures this, so the link ties the sequence to the controller's lifetime.
    flight_ = Tweens::Sequence();
    flight_.Append(Tweens::Move(camera, view->position(), kFlySeconds))
        .Join(Tweens::Rotate(camera, view->rotation(), kFlySeconds))
        .InsertCallback(kShowAt, [this] { ResetRoom(); })
        .Insert(back, Tweens::Move(camera, homePosition, kFlySeconds))
        .Insert(back, Tweens::Rotate(camera, homeRotation, kFlySeconds))
        .SetLink(*this);
}

void UpGradeController::ResetRoom() {
    Transform* room = FindRoomBase();
    if (room && allData) {
        // The models are switched off first, so a variant that was replaced does not stay beside
        // the new one. Child 0 is outside both loops and is left alone.
        for (int g = kFirstVariantGroup; g <= kLastVariantGroup && g < room->childCount(); ++g) {
            Transform* group = room->GetChild(g);
            for (int v = 0; v < kVariantsPerGroup && v < group->childCount(); ++v)
                group->GetChild(v)->sceneObject().SetActive(false);
        }
        for (int s = kFirstSingle; s <= kLastSingle && s < room->childCount(); ++s)
            room->GetChild(s)->sceneObject().SetActive(false);

        ConfigShopUpGradeData& up = allData->ShopUpGradeData();
        const std::array<std::pair<const char*, int32_t>, 6> variants = {
            {{"table Base", up.table},
             {"chair Base", up.chair},
             {"house Base", up.house},
             {"counter Base", up.counter},
             {"displayCase Base", up.displayCase},
             {"oneDisplayCase Base", up.oneDisplayCase}}};
        for (const auto& [name, id] : variants) {
            if (id == -1) continue;
            Transform* group = room->Find(name);
            // A damaged slot, such as 3 in a group with three variants, is logged and skipped; the
            // other slots still show.
            if (!group || id < 0 || id >= group->childCount()) {
                Log()->warn("UpGrade: \"{}\" has no model {}; nothing shown there", name, id);
                continue;
            }
            group->GetChild(id)->sceneObject().SetActive(true);
        }
        const std::array<std::pair<const char*, int32_t>, 3> singles = {
            {{"plants Base", up.plants}, {"camera Base", up.camera}, {"painting Base", up.painting}}};
        for (const auto& [name, id] : singles) {
            // A single has one model, so a value other than -1 just shows it.
            if (id == -1) continue;
            if (Transform* model = room->Find(name))
                model->sceneObject().SetActive(true);
            else
                Log()->warn("UpGrade: no \"{}\" under \"{}\"", name, kRoomBase);
        }
    }
    // Runs last, so the shop looks at models that are already switched, and also when the room or
    // the data is absent.
    if (auto* shop = world().FindObjectOfType<ShopSceneMainScript>()) shop->FindAllAntPositionBase(true);
}

}  // namespace af
