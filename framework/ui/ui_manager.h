#pragma once
// The panel manager, reached through Singleton<UIManager>::Instance(). It opens and closes panels by
// PanelName: a panel is created from its asset ("UI/Panel/<name>") the first time it is opened, its
// Init runs once, and it is kept for the rest of the run under the persistent interface root
// "UI_Canvas" (layers "UIManagerCanvas/Normal" and "UIManagerCanvas/Pop").
//
//   auto& ui = Singleton<UIManager>::Instance();
//   ui.OpenUI(PanelName::MainPanel);
//   ui.CloseUI(PanelName::MainPanel);
//   ui.HideCanvasGroup();   // fade every panel out (they stay active); ShowCanvasGroup brings them back
//
// The interface root is found in the open scenes by name, or created from the "UI/UI_Canvas" asset.
// If it has been destroyed (a new world), the next call finds or creates it again.
#include <map>
#include <vector>

#include "framework/ui/panel_name.h"
#include "platform/core/object.h"

namespace af {

class Transform;
class UIBase;

class UIManager {
public:
    static constexpr const char* kRootName = "UI_Canvas";

    UIManager();

    void OpenUI(PanelName name);
    void CloseUI(PanelName name);
    // The cached panel, or a new one created from its asset (null when the asset has no UIBase).
    UIBase* LoadUIBase(PanelName name);
    void ShowCanvasGroup();
    void HideCanvasGroup();

    // The panel if it has been created.
    UIBase* Find(PanelName name) const;
    bool IsOpen(PanelName name) const;  // a Normal panel listed as open, or a Pop panel on the stack
    size_t popDepth() const { return stackUI.size(); }

    Ref<Transform> _canvas;
    Ref<Transform> _normal;
    Ref<Transform> _pop;
    std::map<PanelName, Ref<UIBase>> dicUI;
    std::map<PanelName, Ref<UIBase>> tempUI;
    std::vector<Ref<UIBase>> stackUI;  // top = back()
    bool isShowCanvasGroup = true;

private:
    bool EnsureRoot();
};

}  // namespace af
