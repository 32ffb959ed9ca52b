/*
 * Builds a plate with digits on a canvas parented to this object, then in each LateUpdate projects
 * the object's position and moves the plate there, or hides it when the point is out of view.
 */
#include "workshop/measure/scale_label.h"

#include "framework/ui/kit/kit_sprites.h"
#include "framework/ui/kit/ui_kit.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"

namespace af {
namespace {

constexpr Vector2 kPlateSize{230, 96};
constexpr Color kPlateColor = Color::FromRGB24(0x263238);
constexpr Color kDigitColor = Color::FromRGB24(0x76FF03);

}  // namespace

void ScaleLabel::Awake() {
    World& w = world();
    // Under the game's panels: the readout belongs to the 3D scale, not to the interface.
    Canvas& canvas = UI::CreateCanvas(w, "ScaleLabelCanvas", &transform());
    canvas.sortingOrder = -1;
    Image& plate = UI::CreateImage(w, "Plate", canvas.transform(), {0, 0}, kPlateSize, kPlateColor);
    kit::SetSprite(plate, kit::sprites::kPanel);
    plate.type = Image::Type::Sliced;
    plate.raycastTarget = false;
    Text& digits = kit::MakeLabel(w, "Text", plate.transform(), kInitialText, 64, kDigitColor);
    digits.raycastTarget = false;
    text_ = &digits;
    plate_ = &plate.sceneObject();
    // Places the plate at once, so it does not wait at its creation position for the first regular
    // LateUpdate.
    LateUpdate();
}

void ScaleLabel::LateUpdate() {
    SceneObject* plate = plate_.get();
    if (!plate) return;
    Camera* cam = Camera::main();
    // Without a camera the point counts as out of view, so the return below also guards the later
    // use of cam.
    const Vector3 v = cam ? cam->WorldToViewportPoint(transform().position()) : Vector3{-1, -1, -1};
    // The z test is needed because a point behind the camera can still project into the 0 to 1
    // range.
    const bool inView = v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    plate->SetActive(inView);
    if (!inView) return;
    const Vector3 s = cam->WorldToScreenPoint(transform().position());
    plate->transform().SetPosition({s.x, s.y, 0});
}

}  // namespace af
