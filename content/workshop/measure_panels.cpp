/*
 * Builds the weighing result's panel in code and registers the builder as a prefab under the
 * panel's asset path. Label places the texts, and the builder adds a card with the figures line,
 * the unlock progress and a Next button. At the end it hands the changing parts to the
 * MeasurePanel component; the title, caption and frames are fixed and are not passed on.
 */
#include "content/workshop/measure_panels.h"

#include <string>

#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/ui_kit.h"
#include "framework/ui/panel_name.h"
#include "platform/assets/asset_registry.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_factory.h"
#include "workshop/measure/measure_panel.h"

namespace af {
namespace {

namespace colors = kit::colors;

// Sets both anchors to the centre before size and position, so box is the real size and at is
// measured from the parent's centre, whatever anchors the kit's label started with.
Text& Label(World& world, const std::string& name, Transform& parent, const std::string& text, int size,
            Color color, Vector2 at, Vector2 box) {
    Text& t = kit::MakeLabel(world, name, parent, text, size, color);
    t.rectTransform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.rectTransform().SetSizeDelta(box);
    t.rectTransform().SetAnchoredPosition(at);
    return t;
}

SceneObject& BuildMeasurePanel(World& world, Transform* parent) {
    SceneObject& go = parent ? UI::CreateRect(world, "MeasurePanel", *parent).sceneObject()
                             : world.CreateObject("MeasurePanel");
    if (auto* rect = go.GetComponent<RectTransform>()) rect->Stretch();
    // Stays off through the whole build and is returned that way; the opener activates it once the
    // pointers below are filled.
    go.SetActive(false);
    auto& panel = go.AddComponent<MeasurePanel>();

    Text& title =
        Label(world, "Title", go.transform(), "Weighed!", 84, Color::white(), {0, 700}, {1000, 130});
    kit::ShadowText(title);

    // Centred at -570 and 660 high, the card covers -900 to -240. Its children are placed from its
    // own centre, so they must fit within 330 above and below: the Next button at -210 with height
    // 150 ends at -285.
    kit::PanelParts card = kit::MakePanel(world, "Card", go.transform(), {0, -570}, {940, 660});
    // Starts empty because the figures differ from piece to piece; the component writes them
    // through figuresText.
    Text& figures = Label(world, "Figures", card.transform(), "", 46, colors::kText, {0, 255}, {880, 70});
    // The unlock progress; hidden as a whole once every scrap object is unlocked.
    RectTransform& progress = UI::CreateRect(world, "Progress", card.transform(), {0, 60}, {860, 260});
    Label(world, "Caption", progress.transform(), "Next scrap object", 46, colors::kText, {60, 80},
          {700, 70});
    Image& frame = UI::CreateImage(world, "PictureFrame", progress.transform(), {-330, -10}, {190, 190},
                                   colors::kPanelDark);
    kit::SetSprite(frame, kit::sprites::kPanel);
    frame.type = Image::Type::Sliced;
    frame.raycastTarget = false;
    Image& picture = UI::CreateImage(world, "Picture", frame.transform(), {0, 0}, {160, 160});
    // Keeps the picture's own proportions inside the 160 square, so objects of different shapes
    // are not distorted.
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    Image& track = UI::CreateImage(world, "Bar", progress.transform(), {100, -10}, {560, 70}, colors::kTrack);
    kit::SetSprite(track, kit::sprites::kBarTrack);
    track.type = Image::Type::Sliced;
    track.raycastTarget = false;
    // Ten smaller than the track on each side (540 by 50 inside 560 by 70), so the track shows as
    // an even border.
    Image& fill = UI::CreateImage(world, "Fill", track.transform(), {0, 0}, {540, 50}, colors::kAccept);
    kit::SetSprite(fill, kit::sprites::kBarFill);
    // A filled image is uncovered by its fill amount while its rect keeps its size: 0.25 shows 135
    // of the 540. Resizing the rect instead would upset the border.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(0);
    fill.raycastTarget = false;
    // A child of the track created after the fill, so the number is drawn over the coloured part.
    Text& percent = Label(world, "Percent", track.transform(), "0%", 44, Color::white(), {0, 0}, {300, 60});
    kit::ShadowText(percent);

    kit::ButtonStyle next;
    next.label = "Next";
    next.color = colors::kAccept;
    next.fontSize = 64;
    kit::ButtonParts button =
        kit::MakeButton(world, "NextButton", card.transform(), {0, -210}, {460, 150}, next);

    // The component reaches these parts through pointers, so a part that is renamed still works,
    // but one left out here stays unset.
    panel.figuresText = &figures;
    panel.sliderImage = &fill;
    panel.sliderText = &percent;
    panel.showImage = &picture;
    panel.nextButton = button.button;
    return go;
}

}  // namespace

void RegisterMeasurePanels(World& world) {
    AssetRegistry& assets = world.System<AssetRegistry>();
    const std::string path = "UI/Panel/" + std::string(ToString(PanelName::MeasurePanel));
    assets.Unregister(path);
    assets.RegisterPrefab(path, BuildMeasurePanel);
}

}  // namespace af
