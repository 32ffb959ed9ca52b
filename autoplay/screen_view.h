#pragma once
// What a player can see, read from the widget tree, the scene objects and the cameras: the active
// scene, the open panels, the labels, the buttons a press would reach and where 3D objects are drawn.
// Read-only: nothing here changes the world or draws from its random generator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"

namespace af {

class SceneObject;
class World;

class ScreenView {
public:
    explicit ScreenView(World& world) : world_(world) {}

    std::string ActiveScene() const;
    // Panels under the interface root's layers that are active and not faded out, bottom first.
    std::vector<std::string> OpenPanels() const;
    bool PanelOpen(std::string_view name) const;

    // Objects are named by a path of object names, matched from the end: "PayTaxesPanel/MoneyText" is
    // any active "MoneyText" with a "PayTaxesPanel" among its parents.
    bool Shown(std::string_view path) const;
    // The plain text of the newest active label at `path`, or "".
    std::string Label(std::string_view path) const;
    // The centre of the button at `path` if a press there would reach it now: active, interactable,
    // not faded out or scaled away, and on top at that point.
    std::optional<Vector2> PressablePoint(std::string_view path) const;
    // The names of every button a press would reach now (for reports of where the bot got stuck),
    // or only of those with an object at `under` among their parents.
    std::vector<std::string> PressableButtons(std::string_view under = {}) const;
    // The centre of the newest active widget at `path` as drawn, pressable or not (a hint over the
    // scene shows where to hold).
    std::optional<Vector2> DrawnCenter(std::string_view path) const;
    // Where the main camera draws each active child of the newest object at `path` (with `handles`,
    // its first child's place when it has one: a part's handle).
    std::vector<Vector2> ChildrenOnScreen(std::string_view path, bool handles = false) const;
    // Where the main camera draws the object at `path` (the newest one), or nothing when it is behind
    // the camera or off the screen.
    std::optional<Vector2> ObjectOnScreen(std::string_view path) const;
    // Every active object at `path` that the main camera draws on the screen, where it draws it.
    std::vector<Vector2> ObjectsOnScreen(std::string_view path) const;
    std::optional<Vector2> WorldPointOnScreen(Vector3 point) const;
    // The name of the widget a press at `at` would land on, "" when it reaches the scene.
    std::string WidgetAt(Vector2 at) const;
    Vector2 ScreenSize() const;

    // A hash of what a player could notice changing: the scene, the open panels, the shown objects,
    // the labels' texts and the pressable buttons. Moving pictures alone do not change it.
    uint64_t Fingerprint() const;

private:
    SceneObject* Newest(std::string_view path) const;
    World& world_;
};

// "$ 1,234", "$1234" or "<color=yellow>$ 12</color>" -> the number; -1 when there are no digits.
int ParseAmount(std::string_view text);

}  // namespace af
