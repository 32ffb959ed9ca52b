/*
 * Runs the rinsing step from the cast's arrival to the hand-over to the next step. Start collects
 * the scene objects and plays a timed lift, at whose end StartRinsing opens the panel and lets
 * Update take touches. Touches aim the nozzle and tell the fragile parts when the finger is down;
 * wash and break reports come back over MsgManager, which also links this step to its panel.
 * isRinse admits touches, isInvoke says that Next is still owed, and isBad leaves the ending to
 * the broken-piece notice.
 */
#include "workshop/rinse/rinse.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/app/game_manager.h"
#include "framework/bus/msg_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/haptics/haptics.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "workshop/measure/measure.h"
#include "workshop/rinse/rinse_ant_trigger.h"
#include "workshop/rinse/rinse_rules.h"
#include "workshop/rinse/rinse_trigger.h"
#include "workshop/scene/excavate_camera_controller.h"
#include "workshop/scene/workshop_step.h"
#include "workshop/welding/welding.h"

namespace af {
namespace {

auto Log() {
    return log::Get("workshop");
}

Transform* Child(Transform& parent, std::string_view path) {
    Transform* t = parent.Find(path);
    if (!t) Log()->error("\"{}/{}\" is missing", parent.sceneObject().name(), path);
    return t;
}

ParticleSystem* FxOf(Transform* t) {
    return t ? t->sceneObject().GetComponent<ParticleSystem>() : nullptr;
}

void Stop(const Ref<ParticleSystem>& fx) {
    if (ParticleSystem* p = fx.get()) p->Stop();
}

void Play(const Ref<ParticleSystem>& fx) {
    if (ParticleSystem* p = fx.get()) p->Play();
}

// A box around the object's mesh that the jet can touch without pushing anything.
void AddSensor(SceneObject& go) {
    if (go.GetComponent<BoxCollider>()) return;
    go.AddComponent<BoxCollider>().SetIsTrigger(true);
}

}  // namespace

void Rinse::Awake() {
    allData = ModelManager::GetModel<ModelAllData>();
    Subscribe(true);
}

void Rinse::OnDestroy() {
    Subscribe(false);
}

// Both directions build the same four bindings, since removal relies on a callback equal to the
// one that was added. The subscribed_ test makes a repeated call do nothing.
void Rinse::Subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const MsgCallback antTu = MsgManager::Bind(this, &Rinse::RinseTriggerAntTu);
    const MsgCallback bad = MsgManager::Bind(this, &Rinse::RinseAntTriggerBad);
    const MsgCallback next = MsgManager::Bind(this, &Rinse::RinsePanelNext);
    const MsgCallback badAd = MsgManager::Bind(this, &Rinse::RinsePanelBadAd);
    auto apply = on ? [](MsgManagerType k, const MsgCallback& c) { MsgManager::Add(k, c); }
                    : [](MsgManagerType k, const MsgCallback& c) { MsgManager::Remove(k, c); };
    apply(MsgManagerType::RinseTriggerAntTu, antTu);
    apply(MsgManagerType::RinseAntTriggerBad, bad);
    apply(MsgManagerType::RinsePanelNext, next);
    apply(MsgManagerType::RinsePanelBadAd, badAd);
}

// Null when there is no model, no selected index or no record under that index. Otherwise it
// points at the stored record itself, so a change of condition stays with the piece.
ConfigAntHillData* Rinse::Chosen() const {
    if (!allData) return nullptr;
    const ConfigExcavateData& excavate = allData->ExcavateData();
    if (!excavate.SelectIndex()) return nullptr;
    const auto* record = excavate.antHillDataList.find(*excavate.SelectIndex());
    return record && *record ? record->get() : nullptr;
}

void Rinse::Start() {
    TakeSceneObjects();
    Stop(waterFX);
    Stop(shuiHuaFX);
    // The arrival dereferences both without testing them. Returning here leaves isRinse false, so
    // Update accepts no touch.
    if (!antTrans || !pan) {
        Log()->error("rinsing cannot start: no cast or no pan");
        return;
    }
    PlayArrival();
}

void Rinse::TakeSceneObjects() {
    if (SceneObject* cast = world().Find("AntArt")) antTrans = &cast->transform();
    pan = Child(transform(), "pan");
    if (Transform* water = Child(transform(), "pen/pen_shui"))
        pen = water->sceneObject().GetComponent<MeshRenderer>();
    waterPipe = Child(transform(), "shuiqiang");
    if (Transform* pipe = waterPipe.get();
        pipe && pipe->childCount() > 0 && pipe->GetChild(0)->childCount() > 0)
        waterFX = FxOf(pipe->GetChild(0)->GetChild(0));
    shuiHuaFX = FxOf(Child(transform(), "FX_ShuiHua"));
    mainCamera = Camera::main();
    if (Transform* view = Child(transform(), "Camera")) _camera = view->sceneObject().GetComponent<Camera>();
    // The earth the excavation left on the cast: the piece's earth part, moved under "AntArt/Earth".
    if (Transform* cast = antTrans.get())
        if (Transform* earth = cast->Find("Earth"); earth && earth->childCount() > 0) {
            Transform& clumps = *earth->GetChild(0);
            for (int i = 0; i < clumps.childCount(); ++i) {
                Transform& clump = *clumps.GetChild(i);
                AddSensor(clump.sceneObject());
                _NT.push_back(&clump);
            }
        }
}

void Rinse::FitTrayToCast() {
    Transform* socket = antTrans->Find("AntRotate/AntPosition");
    if (!socket || pan->childCount() == 0) return;
    // The cast rides kCarryHeight above the pan; turned over, its foot (the socket) ends as far above
    // the cast's origin as it lay below it in the ground. The tray's floor (its origin) goes there.
    const float foot = -antTrans->InverseTransformPoint(socket->position()).y;
    // Foot is measured in the cast's own space, so the cast need not be turned yet. A socket at
    // local y -0.5 gives a foot of 0.5 and puts the tray 2 + 0.5 = 2.5 above the pan's origin.
    pan->GetChild(0)->SetLocalPosition({0, kCarryHeight + foot, 0});
}

void Rinse::PlayArrival() {
    Transform& cast = *antTrans;
    FitTrayToCast();
    // Taken before the pan moves, because the callback at 2.5 s brings pan and cast back here.
    panPos_ = pan->position();
    const Vector3 pos = cast.position() + Vector3(0, kLiftHeight, 0);
    auto* controller = world().FindObjectOfType<ExcavateCameraController>();
    SceneObject* upView = world().Find("UpAntCamera");
    if (controller && mainCamera && upView)
        controller->CameraMove(*mainCamera, upView->transform(), nullptr, 1, kOverviewFieldOfView);

    Ref<Rinse> self = this;
    Ref<Transform> castRef = &cast;
    Ref<Transform> panRef = pan;
    // In seconds: from 0 to 1 the cast rises by 5, from 1 to 2 it rises 2 more while turning, and
    // from 1 to 2.5 the pan comes up underneath. A cast that lay at y 0 is then at 7 and the pan
    // at 5, so the carrying gap is already kCarryHeight. Rinsing starts at 3.5, after the common
    // move.
    Sequence s = Tweens::Sequence(world());
    s.Append(Tweens::Move(cast, pos, 1));
    s.Append(Tweens::Move(cast, pos + Vector3(0, kCarryHeight, 0), 1));
    s.Join(Tweens::Rotate(cast, kTurnedOver, 1));
    s.Insert(1, Tweens::Move(*pan, pos, 1.5f));
    // Both moves start together and last equally long, so the cast keeps its height above the pan
    // on the way.
    s.InsertCallback(2.5f, [self, castRef, panRef] {
        if (!self || !castRef || !panRef) return;
        Tweens::Move(*castRef, self->panPos_ + Vector3(0, kCarryHeight, 0), 1).SetLink(*self);
        Tweens::Move(*panRef, self->panPos_, 1).SetLink(*self);
        auto* mover = self->world().FindObjectOfType<ExcavateCameraController>();
        if (mover && self->mainCamera && self->_camera)
            mover->CameraMove(*self->mainCamera, self->_camera->transform(), nullptr, 1, kRinseFieldOfView);
    });
    s.InsertCallback(3.5f, [self] {
        if (self) self->StartRinsing();
    });
    s.SetLink(*this);
}

// The jet component is added only now, so nothing can be touched by it during the arrival. Without
// a model neither exception applies and the parts are armed.
void Rinse::StartRinsing() {
    if (Camera* main = mainCamera.get()) main->SetEnabled(false);
    if (Camera* view = _camera.get()) view->SetEnabled(true);
    isRinse = true;
    if (Transform* pipe = waterPipe.get()) rinseTrigger = &pipe->sceneObject().AddComponent<RinseTrigger>();
    Singleton<UIManager>::Instance().OpenUI(PanelName::RinsePanel);
    const bool special = allData && allData->ExcavateData()._isEspeciaisScene;
    const bool firstDay = allData && allData->MainData().day == 1;
    if (!special && !firstDay) ArmFragileParts();
}

// The body lies two levels below the socket, its first child holds the pivots, and each pivot's
// first child is a part's mesh. The body is armed too, so a jet resting on it also breaks the
// piece.
void Rinse::ArmFragileParts() {
    Transform* socket = antTrans ? antTrans->Find("AntRotate/AntPosition") : nullptr;
    if (!socket || socket->childCount() == 0 || socket->GetChild(0)->childCount() == 0) {
        Log()->error("no cast body to arm");
        return;
    }
    Transform& body = *socket->GetChild(0)->GetChild(0);
    auto& bodyTrigger = body.sceneObject().AddComponent<RinseAntTrigger>();
    bodyTrigger.ID = -1;
    AddSensor(body.sceneObject());
    if (body.childCount() == 0) return;
    Transform& parts = *body.GetChild(0);
    for (int k = 0; k < parts.childCount(); ++k) {
        Transform* pivot = parts.GetChild(k);
        // A pivot without a mesh is skipped but uses up its index: with pivots 0, 1 and 2 and the
        // middle one empty, the IDs are 0 and 2.
        if (pivot->childCount() == 0) continue;
        Transform& part = *pivot->GetChild(0);
        part.sceneObject().AddComponent<RinseAntTrigger>().ID = k;
        AddSensor(part.sceneObject());
        antTriggers.push_back(&part);
    }
}

void Rinse::Update() {
    if (isRinse) {
        // The UI is tested only on the press, so a drag that began on the scene goes on over a
        // button.
        if (Input::PointerDown() && !GameManager::IsPointerOverUIObject()) TouchBegan();
        if (Input::PointerHeld() && isMouseDown) TouchHeld();
    }
    // Outside the isRinse test, because washing can end with the finger still down; spray, sound
    // and the parts' counting must stop on that release too.
    if (Input::PointerUp()) TouchEnded();
}

void Rinse::TouchBegan() {
    Play(waterFX);
    Play(shuiHuaFX);
    // Recorded here so that TouchHeld, later in this same frame, sees no movement and the nozzle
    // does not jump.
    mousePos = Input::PointerPosition();
    isMouseDown = true;
    // The parts ignore a jet that enters while they hold the finger to be up, so they are told
    // before the jet volume is switched on.
    MsgManager::Invoke(MsgManagerType::RinseAntTriggerStart);
    if (RinseTrigger* jet = rinseTrigger.get()) jet->SetJetVolume(true);
    if (SoundController* sound = SoundController::Find()) sound->PlayStartAudioClip(sound->洗涤);
}

void Rinse::TouchHeld() {
    const float dt = world().time().deltaTime();
    const Vector2 pointer = Input::PointerPosition();
    const Vector2 d = (pointer - mousePos) * rinse::kDragGain;
    mousePos = pointer;
    if (Transform* pipe = waterPipe.get()) {
        const Vector3 e = pipe->localEulerAngles();
        // Repeat brings the angle into the 0 to 360 range the clamps work on: 3 - 8 = -5 becomes
        // 355.
        const float pitch = rinse::ClampPitch(Mathf::Repeat(e.x + d.y * dt, 360));
        const float yaw = rinse::ClampYaw(Mathf::Repeat(e.y + d.x * dt, 360));
        pipe->SetLocalEulerAngles({pitch, yaw, 0});
    }
    if (RinseTrigger* jet = rinseTrigger.get()) jet->SetIsTrigger(true);
    if (MeshRenderer* water = pen.get()) {
        Material& m = water->material();
        // Blending by dt covers a share of the remaining gap each frame, about 1.7% at 60 frames
        // per second, so the colour changes quickly at first and then ever more slowly.
        const Color deep = Color::Lerp(m.GetColor(kWaterDeepColor), penShuiColor, dt);
        m.SetColor(kWaterDeepColor, deep);
    }
    vibrateCD += dt;
    if (vibrateCD >= kHapticInterval) {
        vibrateCD = 0;
        haptics::Haptic(haptics::HapticTypes::LightImpact);
    }
}

void Rinse::TouchEnded() {
    if (SoundController* sound = SoundController::Find()) sound->PlayEndAudioClip();
    Stop(waterFX);
    Stop(shuiHuaFX);
    isMouseDown = false;
    MsgManager::Invoke(MsgManagerType::RinseAntTriggerEnd);
    if (RinseTrigger* jet = rinseTrigger.get()) {
        jet->StopWater();
        jet->SetJetVolume(false);
    }
}

void Rinse::RinseTriggerAntTu() {
    float sum = 0;
    int count = 0;
    for (const Ref<Transform>& clump : _NT) {
        // Counted even if the clump has been destroyed, so that one weighs as fully washed. Four
        // clumps at 1, 0.5, 0 and destroyed sum to 1.5, which gives 1 - 1.5 / 4 = 0.625 for clumps
        // that started at scale 1.
        ++count;
        if (clump) sum += clump->localScale().x;
    }
    const float progress = rinse::WashProgress(sum, count);
    if (isInvoke) MsgManager::Invoke(MsgManagerType::RinsePanelUpSlider, progress);
    if (progress >= 1) {
        isRinse = false;
        if (Transform* pipe = waterPipe.get())
            Tweens::LocalRotate(*pipe, Vector3::zero(), kNozzleBackSeconds);
        if (isInvoke && !isBad) {
            MsgManager::Invoke(MsgManagerType::RinsePanelNextButton);
            isInvoke = false;
        }
    }
    // The first report starts the time limit, once. If the clumps are gone earlier, isInvoke is
    // already false and FinishRinsing does nothing.
    if (isPlayCD) {
        isPlayCD = false;
        Tweens::DelayedCall(rinse::kRinseSeconds, [self = Ref<Rinse>(this)] {
            if (self) self->FinishRinsing();
        }).SetLink(*this);
    }
}

void Rinse::FinishRinsing() {
    if (!isInvoke || isBad) return;
    isInvoke = false;
    MsgManager::Invoke(MsgManagerType::RinsePanelNextButton);
    MsgManager::Invoke(MsgManagerType::RinsePanelUpSlider, 1.0f);
    isRinse = false;
    if (Transform* pipe = waterPipe.get()) Tweens::LocalRotate(*pipe, Vector3::zero(), kNozzleBackSeconds);
    // Time is up: the bar says clean, so the last bits of earth come off too, instead of going to the
    // scale and the shop stuck to the piece.
    for (const Ref<Transform>& clump : _NT)
        if (Transform* c = clump.get(); c && c->localScale().x > 0)
            Tweens::Scale(*c, 0.0f, kLastEarthSeconds);
}

void Rinse::RinseAntTriggerBad(int32_t /*id*/) {
    // Several parts may report, and each repeats its report until SetColor quiets it. The first
    // one breaks the whole piece, which is why the id is not used.
    if (broken_) return;
    broken_ = true;
    isBad = true;
    haptics::Haptic(haptics::HapticTypes::HeavyImpact);
    for (const Ref<Transform>& part : antTriggers) {
        if (!part) continue;
        if (Transform* pivot = part->parent(); pivot && !pivot->sceneObject().GetComponent<Rigidbody>())
            pivot->sceneObject().AddComponent<Rigidbody>();
        // A part that falls must land: its sensor becomes solid.
        if (auto* box = part->sceneObject().GetComponent<BoxCollider>()) box->SetIsTrigger(false);
        if (auto* trigger = part->sceneObject().GetComponent<RinseAntTrigger>()) trigger->SetColor();
    }
    // The cast body is not in antTriggers, so its trigger has to be found and retired separately.
    if (Transform* socket = antTrans ? antTrans->Find("AntRotate/AntPosition") : nullptr;
        socket && socket->childCount() > 0 && socket->GetChild(0)->childCount() > 0)
        if (auto* trigger = socket->GetChild(0)->GetChild(0)->sceneObject().GetComponent<RinseAntTrigger>())
            trigger->SetColor();
    ConfigAntHillData* chosen = Chosen();
    if (!chosen) {
        Log()->error("a part broke, but no ant hill is chosen");
        return;
    }
    chosen->condition = ConfigAntHillData::Condition::Bad;
    MsgManager::Invoke(MsgManagerType::RinsePanelBad, chosen->name);
}

// Shared by both ways out. The finger may still be down, so the sound is ended here as well, and
// the main camera comes on before the rinsing one goes off.
void Rinse::LeaveRinsing() {
    if (SoundController* sound = SoundController::Find()) sound->PlayEndAudioClip();
    if (Camera* main = mainCamera.get()) main->SetEnabled(true);
    if (Camera* view = _camera.get()) view->SetEnabled(false);
    Singleton<UIManager>::Instance().CloseUI(PanelName::RinsePanel);
    if (RinseTrigger* jet = rinseTrigger.get()) world().Destroy(*jet);
}

void Rinse::RinsePanelNext() {
    // The flag is shared with RinsePanelBadAd, so whichever message comes first decides the next
    // step and a second one cannot hand over again.
    if (leaving_) return;
    leaving_ = true;
    const ConfigAntHillData* chosen = Chosen();
    if (chosen && chosen->condition == ConfigAntHillData::Condition::Bad)
        for (const Ref<Transform>& part : antTriggers) {
            if (!part) continue;
            // Read before SetParent, which clears it. Detaching keeps the part from travelling on
            // with the cast.
            Transform* pivot = part->parent();
            part->SetParent(nullptr);
            // The broken part stays where it fell; its empty pivot must not fall for ever.
            if (pivot)
                if (auto* body = pivot->sceneObject().GetComponent<Rigidbody>()) world().Destroy(*body);
        }
    LeaveRinsing();
    HandOverWorkshopStep<Measure>(*this, "Measure");
}

// Unlike in RinsePanelNext, the parts stay on their pivots and so still belong to the cast when
// welding takes over.
void Rinse::RinsePanelBadAd() {
    if (leaving_) return;
    leaving_ = true;
    LeaveRinsing();
    HandOverWorkshopStep<Welding>(*this, "Welding");
}

}  // namespace af
