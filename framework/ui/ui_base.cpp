/*
 * Switches a panel on and off at two levels: the object's active state, and the alpha and input
 * flags of its canvas group. Show consults the manager's flag, so a panel opened while the
 * interface is faded out becomes active yet stays invisible.
 */
#include "framework/ui/ui_base.h"

#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"

namespace af {

void UIBase::Show() {
    sceneObject().SetActive(true);
    if (Singleton<UIManager>::Instance().isShowCanvasGroup)
        ShowCanvasGroup();
    else
        HideCanvasGroup();
}

void UIBase::Hide() {
    sceneObject().SetActive(false);
}

void UIBase::ShowCanvasGroup() {
    if (CanvasGroup* g = canvasGroup.get()) {
        g->SetAlpha(1);
        g->interactable = true;
        g->blocksRaycasts = true;
    }
}

void UIBase::HideCanvasGroup() {
    if (CanvasGroup* g = canvasGroup.get()) {
        g->SetAlpha(0);
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

}  // namespace af
