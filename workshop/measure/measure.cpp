/*
 * Brings the dug-out piece to the scale, works out its figures, counts the display up to its
 * weight and finally puts it into the shop's stock. The steps are chained: Start moves the piece
 * over the pan, SetDown lowers it, CalculateVolume fills selectAnt and sets isWeightText, and
 * Update then counts and opens the panel. The panel's message brings control back to
 * MeasurePanelNext, which stores the piece and loads the shop. Without a piece, a pan or a chosen
 * hill the chain stops before the panel opens.
 */
#include "workshop/measure/measure.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "data/show_ant_data.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/scene_level_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "workshop/measure/measure_rules.h"
#include "workshop/measure/scale_label.h"
#include "workshop/scene/excavate_camera_controller.h"

namespace af {
namespace {

auto Log() {
    return log::Get("workshop");
}

const char* ConditionName(ConfigAntHillData::Condition c) {
    switch (c) {
        case ConfigAntHillData::Condition::Bad:
            return "Bad";
        case ConfigAntHillData::Condition::Repaired:
            return "Repaired";
        // Good shares the default branch, so an unexpected value is also reported as Good.
        default:
            return "Good";
    }
}

}  // namespace

void Measure::Awake() {
    allData = ModelManager::GetModel<ModelAllData>();
    Subscribe(true);
    if (Transform* scales = transform().Find("Scales"))
        if (auto* label = scales->sceneObject().GetComponentInChildren<ScaleLabel>(true))
            weightText = label->text();
    if (!weightText) Log()->error("the scale has no display under \"Measure/Scales\"");
    // Must follow the search for the display, since ShowReading does nothing while weightText is
    // empty.
    ShowReading(0);
}

void Measure::Start() {
    SceneObject* cast = world().Find("AntArt");
    Transform* socket = cast ? cast->transform().Find("AntRotate/AntPosition") : nullptr;
    if (!socket || socket->childCount() == 0) {
        Log()->error("no piece to measure under \"AntArt/AntRotate/AntPosition\"");
        return;
    }
    Transform& piece = *socket->GetChild(0);
    antTrans = &piece;
    // Without a parent the piece's local scale is its world scale, so the pan's lossyScale can
    // serve as the tween's target below.
    piece.SetParent(nullptr);
    Transform* pan = transform().Find("AntPosition");
    if (!pan) {
        Log()->error("\"Measure/AntPosition\" is missing");
        return;
    }
    // The piece first stops kLiftHeight above the pan; the last stretch down belongs to SetDown.
    Tweens::Move(piece, pan->position() + Vector3{0, kLiftHeight, 0}, kMoveSeconds).SetLink(*this);
    Tweens::Rotate(piece, Vector3::zero(), kMoveSeconds).SetLink(*this);
    // The pan sets the size the piece is shown at on the bench; its figures come from the model.
    Tweens::Scale(piece, pan->lossyScale(), kMoveSeconds).SetLink(*this);
    // The callbacks outlive this call, so they hold a Ref and test it in case the component has
    // been destroyed meanwhile.
    Ref<Measure> self = this;
    auto arrived = [self] {
        if (self) self->SetDown();
    };
    auto* mover = world().FindObjectOfType<ExcavateCameraController>();
    Transform* view = transform().Find("Camera");
    // Both branches take kMoveSeconds, the same as the piece's own move, so SetDown begins when
    // the piece is above the pan. Without a camera, a view or a mover the delay alone keeps the
    // chain going.
    Camera* camera = Camera::main();
    if (mover && view && camera)
        mover->CameraMove(*camera, *view, arrived, kMoveSeconds, kFieldOfView);
    else
        Tweens::DelayedCall(kMoveSeconds, arrived).SetLink(*this);
}

void Measure::SetDown() {
    Transform* piece = antTrans.get();
    Transform* pan = transform().Find("AntPosition");
    if (!piece || !pan) return;
    Ref<Measure> self = this;
    // Measuring waits for the piece to touch down, so the display stays at zero until then.
    Tweens::Move(*piece, pan->position(), kMoveSeconds).SetLink(*this).OnComplete([self] {
        if (self) self->CalculateVolume();
    });
}

void Measure::CalculateVolume() {
    if (!allData) return;
    const auto& key = allData->ExcavateData().SelectIndex();
    const std::shared_ptr<ConfigAntHillData>* record =
        key ? allData->ExcavateData().antHillDataList.find(*key) : nullptr;
    // selectAnt shares the record held in the list, so the figures written below land in the model
    // and not in a copy.
    selectAnt = record ? *record : nullptr;
    Transform* piece = antTrans.get();
    if (!selectAnt || !piece) {
        Log()->error("nothing to measure: no chosen ant hill or no piece");
        return;
    }
    // A broken piece is measured by its body alone, so the missing parts do not count.
    const bool bad = selectAnt->condition == ConfigAntHillData::Condition::Bad;
    // The first child has to be the body; a broken piece without children is measured whole.
    Transform* measured = bad && piece->childCount() > 0 ? piece->GetChild(0) : piece;
    BoxCollider* box = measured->sceneObject().GetComponent<BoxCollider>();
    if (!box) box = &measured->sceneObject().AddComponent<BoxCollider>();
    if (!box->FitToMesh(!bad))
        Log()->error("piece \"{}\" has no mesh to measure", piece->sceneObject().name());
    const Vector3 size = box->size();
    const float factor = DrawWeightFactor(selectAnt->condition, world().random());
    // The box's z and y go into the figures; x plays no part.
    const MeasuredFigures figures = MeasureFigures(size.z, size.y, selectAnt->condition, factor);
    selectAnt->width = figures.width;
    selectAnt->height = figures.height;
    selectAnt->weight = figures.weight;
    selectAnt->price = figures.price;
    // Has to follow the line storing the computed price, which it replaces. Size and weight stay
    // as measured.
    if (allData->ExcavateData()._isEspeciaisScene) selectAnt->price = allData->ShopData().tycoonAntMoney;
    Log()->info("measured {}: {:.1f} x {:.1f} in, {:.1f} lb, {}", selectAnt->name, selectAnt->width,
                selectAnt->height, selectAnt->weight, selectAnt->price);
    // Set last, because Update starts counting towards selectAnt->weight as soon as it sees this
    // flag.
    isWeightText = true;
}

void Measure::Update() {
    if (!isWeightText || !selectAnt) return;
    const float target = selectAnt->weight;
    const float step = kCountPerSecond * world().time().deltaTime();
    // The last step lands exactly on the target, which the equality test below depends on. With a
    // target of 10, a step of 0.3 and a reading of 9.9, the gap of 0.1 is within the step and the
    // reading becomes 10; otherwise it would swing between 10.2 and 9.9.
    weigthTemp =
        std::abs(target - weigthTemp) <= step ? target : weigthTemp + (target > weigthTemp ? step : -step);
    ShowReading(weigthTemp);
    if (weigthTemp != target) return;
    // Cleared before the effect and the panel, so both are triggered once per measurement.
    isWeightText = false;
    if (Transform* fx = transform().Find("FX_Win")) fx->sceneObject().SetActive(true);
    Singleton<UIManager>::Instance().OpenUI(PanelName::MeasurePanel);
}

void Measure::ShowReading(float value) {
    Text* text = weightText.get();
    // A missing display does not stop the count in Update, so the panel still opens.
    if (!text) return;
    char reading[32];
    FormatScaleReading(value, reading);
    text->SetText(reading);
}

void Measure::MeasurePanelNext() {
    // The interstitial's continuation may arrive twice (a double press); the piece is stored once.
    if (finished_ || !allData) return;
    finished_ = true;
    Singleton<UIManager>::Instance().CloseUI(PanelName::MeasurePanel);
    ConfigMainData& main = allData->MainData();
    ConfigExcavateData& excavate = allData->ExcavateData();
    main.sceneID = 2;
    // Raised before the analytics below read it, so they include the piece just finished.
    excavate.count += 1;
    main.isFirstTime = false;
    // The piece gets one colour per melted object, repeats included. Aluminum fills in when
    // nothing was melted, so the list is never empty.
    ShowAntData piece;
    for (const SmeltObjectData& melted : excavate.SmeltObjects())
        piece.antColor.push_back(melted.color);
    if (piece.antColor.empty()) piece.antColor.push_back(AntArtColor::Aluminum);
    const auto condition = selectAnt ? selectAnt->condition : ConfigAntHillData::Condition::Good;
    if (selectAnt) {
        // The piece takes the record's values as they are now, so the figures from CalculateVolume
        // must already be in place.
        piece.antHillData = *selectAnt;
        allData->ShopData().AddShowAntDataList(piece);
    } else {
        Log()->error("no measured piece: nothing goes into the stock");
    }
    main.sceneName = "ShopScene";
    SceneLevelManager::Loading("ShopScene");
    // Called after the changes to main data, dig count and stock, so one save covers them all.
    allData->Save();

    const int32_t count = excavate.count;
    analytics::LevelEnd("MakeScene_End", count);
    analytics::Design(std::string("MakeScene_End:") + ConditionName(condition), static_cast<float>(count));
    // Only a Good piece is reported as Complete; Bad and Repaired both go out as Fail.
    if (condition == ConfigAntHillData::Condition::Good)
        analytics::Progression(sdk::ProgressionStatus::Complete, "MakeScene_End", count);
    else
        analytics::Progression(sdk::ProgressionStatus::Fail, "MakeScene_End:", count);
    // The count rises by one per finished piece, so testing for equality sends each milestone as
    // it is reached and not again on later pieces.
    if (count == 5) analytics::Design("MakeScene_End:levelFinish_05");
    if (count == 10) analytics::Design("MakeScene_End:levelFinish_10");
    if (count == 15) analytics::Design("MakeScene_End:levelFinish_15");
}

void Measure::OnDestroy() {
    Subscribe(false);
}

void Measure::Subscribe(bool on) {
    // Asking for the state already held does nothing, so Awake and OnDestroy can call this without
    // tracking it themselves.
    if (on == subscribed_) return;
    subscribed_ = on;
    MsgCallback cb = MsgManager::Bind(this, &Measure::MeasurePanelNext);
    on ? MsgManager::Add(MsgManagerType::MeasurePanelNext, cb)
       : MsgManager::Remove(MsgManagerType::MeasurePanelNext, cb);
}

}  // namespace af
