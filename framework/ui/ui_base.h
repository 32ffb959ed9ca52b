#pragma once
// The behaviour on each panel's root object. UIManager creates the panel the first time it is
// opened, calls Init once, and Show / Hide on every opening and closing. A panel overrides them and
// calls the base first:
//
//   void MainPanel::Init() { UIBase::Init(); MsgManager::Add(...); button->onClick.AddListener(...); }
//   void MainPanel::Show() { UIBase::Show(); ...reset the panel... }
//
// Panels live for the whole run (under the persistent "UI_Canvas"), so callbacks registered in Init
// stay registered across scenes.
#include "framework/ui/panel_name.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace af {

class CanvasGroup;

class UIBase : public Behaviour {
public:
    PanelType panelType = PanelType::Normal;  // set on the panel asset
    Ref<CanvasGroup> canvasGroup;             // set on the panel asset; may be absent

    // Once, after the panel is created.
    virtual void Init() {}
    // Activates the panel object, then makes its canvas group visible or invisible as
    // UIManager::isShowCanvasGroup says.
    virtual void Show();
    // Deactivates the panel object.
    virtual void Hide();

    // Alpha 1, interactable, blocks the pointer (when a canvas group is present).
    void ShowCanvasGroup();
    // Alpha 0, not interactable, lets the pointer through.
    void HideCanvasGroup();
};

}  // namespace af
