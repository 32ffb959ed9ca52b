/*
 * Plays the workshop's part with one screen: a registered scene builder sets up a camera, a level
 * object and a canvas whose button calls MakeAPiece. That call has DrawPiece make up a piece from
 * the shared ModelAllData and the world's random source, adds it to the shop's list, moves the
 * game state on and asks for the shop scene. DrawPiece is static and does not write to the model,
 * so it needs no level and leaves storing the piece to its caller.
 */
#include "content/shop/workshop_stand_in.h"

#include "data/model_all_data.h"
#include "data/model_manager.h"
#include "framework/ads/game_analytics.h"
#include "framework/app/scene_level_manager.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_factory.h"
#include "shop/logic/offer_rules.h"

namespace af {
namespace {

// Model-space height and depth of a cast by size class, as the scale's collider would read them.
void NominalSize(ConfigAntHillData::AntHillSize size, float& y, float& z) {
    using S = ConfigAntHillData::AntHillSize;
    // The default branch takes whatever is not S, M or L, so y and z are set on every path.
    switch (size) {
        case S::S:
            y = 1.0f, z = 0.8f;
            return;
        case S::M:
            y = 1.3f, z = 1.0f;
            return;
        case S::L:
            y = 1.6f, z = 1.2f;
            return;
        default:
            y = 2.0f, z = 1.5f;
            return;
    }
}

}  // namespace

ShowAntData WorkshopStandIn::DrawPiece(ModelAllData& data, Random& random) {
    const ConfigInitialLoadData& tables = data.InitialLoadData();
    ShowAntData piece;
    const bool special = data.ExcavateData()._isEspeciaisScene;
    const auto& list = special ? tables.t_antHillDataList : tables.antHillDataList;
    if (!list.empty()) {
        size_t index = special ? static_cast<size_t>(data.ShopData().tycoonAntIndex)
                               : static_cast<size_t>(random.Range(0, static_cast<int>(list.size())));
        // A negative tycoonAntIndex turns into a huge size_t in the cast above, so this one test
        // sends both negative and too large indices to entry 0. A null entry leaves the piece with
        // its default hill data.
        if (index >= list.size()) index = 0;
        if (list[index]) piece.antHillData = *list[index];
    }
    // From the second day on three scrap objects go into the pot; before that, plain aluminium.
    if (data.MainData().day >= 2) {
        for (int i = 0; i < 3; ++i)
            piece.antColor.push_back(static_cast<AntArtColor>(random.Range(0, 4)));
    } else {
        piece.antColor = {AntArtColor::Aluminum};
    }
    float y = 0, z = 0;
    NominalSize(piece.antHillData.antHillSize, y, z);
    // Size M gives y 1.3 and z 1.0, so a is 25 and b is 32.5. The width becomes about 9.84 and the
    // height about 12.8. The weight falls between about 18.6 and 24.2 with the random factor,
    // which puts the price at roughly 419 to 545 before TruncatePrice.
    const float a = z * 0.25f * 100, b = y * 0.25f * 100;
    // A reference into the piece, so the measured figures land in this copy and the shared table
    // entry keeps its own.
    ConfigAntHillData& hill = piece.antHillData;
    hill.width = a * 0.3937008f;
    hill.height = b * 0.3937008f;
    hill.weight = (2 * a * b) * 10.4f * 0.0022046f * random.Range(0.5f, 0.65f);
    hill.price = TruncatePrice(hill.weight * 22.5f);
    // Has to follow the computed price, which it replaces with the agreed sum; the weight stays as
    // drawn.
    if (special) hill.price = data.ShopData().tycoonAntMoney;
    return piece;
}

void WorkshopStandIn::Awake() {
    LevelBase::Awake();
    Singleton<UIManager>::Instance().OpenUI(PanelName::MainPanel);
}

void WorkshopStandIn::OnDestroy() {
    Singleton<UIManager>::Instance().CloseUI(PanelName::MainPanel);
}

void WorkshopStandIn::MakeAPiece() {
    // One piece per level object: a second press would add another piece and count another visit.
    // The flag is set after the model check, so a press that finds no model can be repeated.
    if (made_) return;
    auto* data = ModelManager::GetModel<ModelAllData>();
    if (!data) return;
    made_ = true;
    ButtonFeedback();
    ShowAntData piece = DrawPiece(*data, world().random());
    ConfigMainData& main = data->MainData();
    main.sceneID = 2;
    // Raised before the analytics call below, which therefore reports the number including this
    // piece.
    data->ExcavateData().count += 1;
    main.isFirstTime = false;
    log::Get("workshop")->info("made {} (estimate {})", piece.antHillData.name, piece.antHillData.price);
    data->ShopData().AddShowAntDataList(piece);
    analytics::LevelEnd("MakeScene_End", data->ExcavateData().count);
    main.sceneName = "ShopScene";
    SceneLevelManager::Loading("ShopScene");
    // Comes after the last change to the model, so the new piece, the count and the scene fields
    // are all in place when it is saved.
    data->Save();
}

namespace {

void BuildStandIn(World& world) {
    SceneObject& camGo = world.CreateObject("Main Camera");
    camGo.SetTag(std::string(Camera::kMainCameraTag));
    Camera& cam = camGo.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::FromRGB24(0x7CB342);
    SceneObject& go = world.CreateObject("ExcavateSceneMainScript");
    auto& level = go.AddComponent<WorkshopStandIn>();
    Canvas& canvas = UI::CreateCanvas(world, "WorkshopCanvas");
    Text& title = UI::CreateText(world, "Title", canvas.transform(), "<b>The Workshop</b>", 84);
    title.color = Color::white();
    title.rectTransform().SetAnchoredPosition({0, 300});
    title.rectTransform().SetSizeDelta({1000, 140});
    Text& hint =
        UI::CreateText(world, "Hint", canvas.transform(), "Cast a new piece for the shop's display", 44);
    hint.color = Color::white();
    hint.rectTransform().SetAnchoredPosition({0, 180});
    hint.rectTransform().SetSizeDelta({1000, 80});
    Button& make = UI::CreateButton(world, "MakeAPieceButton", canvas.transform(), {0, -200}, {640, 190});
    if (auto* img = make.sceneObject().GetComponent<Image>()) img->color = Color::FromRGB24(0xFFC107);
    Text& caption = UI::CreateText(world, "Text", make.transform(), "<b>Make a piece</b>", 72);
    caption.color = Color::FromRGB24(0x263238);
    // The button and the level are separate objects, so the listener keeps a Ref and tests it
    // before calling instead of holding a bare pointer.
    Ref<WorkshopStandIn> ref = &level;
    make.onClick.AddListener([ref] {
        if (ref) ref->MakeAPiece();
    });
}

}  // namespace

void RegisterWorkshopStandIn(World& world) {
    world.scenes().Register("ExcavateScene", [](World& w, Scene&) { BuildStandIn(w); });
}

}  // namespace af
