/*
 * Creates panels on first use, caches them by name in dicUI and tracks open ones in stackUI for
 * Pop panels and tempUI for the others. OpenUI goes through LoadUIBase, which first has EnsureRoot
 * find or build the interface root, so the layer references are set before a panel is parented to
 * one. Closing hides a panel but leaves it in dicUI, so reopening skips creation and Init.
 */
#include "framework/ui/ui_manager.h"

#include <algorithm>

#include "framework/ui/resources_manager.h"
#include "framework/ui/ui_base.h"
#include "platform/core/world.h"
#include "platform/log/log.h"

namespace af {
namespace {

std::shared_ptr<af::log::Logger> Log() {
    return log::Get("ui");
}

}  // namespace

UIManager::UIManager() {
    // The result is ignored: with no current world this does nothing, and LoadUIBase tries again
    // on each call.
    EnsureRoot();
}

bool UIManager::EnsureRoot() {
    if (_canvas && _normal && _pop) return true;
    World* world = World::CurrentOrNull();
    if (!world) return false;
    // A root of an earlier world is gone: so are its panels.
    dicUI.clear();
    tempUI.clear();
    stackUI.clear();
    SceneObject* root = world->FindIncludingInactive(kRootName);
    if (!root) root = ResourcesManager::Instantiate(ResourcesType::UI, kRootName);
    if (!root) {
        Log()->error("no \"{}\" in the open scenes and no UI/{} asset", kRootName, kRootName);
        return false;
    }
    world->DontDestroyOnLoad(*root);
    Transform* canvas = root->transform().Find("UIManagerCanvas");
    Transform* normal = canvas ? canvas->Find("Normal") : nullptr;
    Transform* pop = canvas ? canvas->Find("Pop") : nullptr;
    if (!normal || !pop) {
        Log()->error("\"{}\" lacks UIManagerCanvas/Normal and UIManagerCanvas/Pop", kRootName);
        return false;
    }
    // Stored only once all three transforms are found, so a failed attempt records none of them
    // and the next call repeats the search.
    _canvas = canvas;
    _normal = normal;
    _pop = pop;
    return true;
}

UIBase* UIManager::Find(PanelName name) const {
    auto it = dicUI.find(name);
    return it == dicUI.end() ? nullptr : it->second.get();
}

bool UIManager::IsOpen(PanelName name) const {
    UIBase* panel = Find(name);
    if (!panel) return false;
    if (tempUI.count(name)) return true;
    return std::any_of(stackUI.begin(), stackUI.end(),
                       [panel](const Ref<UIBase>& r) { return r.get() == panel; });
}

UIBase* UIManager::LoadUIBase(PanelName name) {
    if (!EnsureRoot()) return nullptr;
    if (UIBase* cached = Find(name)) return cached;
    std::string path = "Panel/" + std::string(ToString(name));
    SceneObject* go = ResourcesManager::Instantiate(ResourcesType::UI, path, _canvas.get());
    if (!go) return nullptr;
    UIBase* panel = go->GetComponent<UIBase>();
    if (!panel) {
        Log()->error("UI/{} has no UIBase; the panel cannot be opened", path);
        // Without this, each failed attempt to open the panel would leave another useless instance
        // under the canvas.
        go->world().Destroy(*go);
        return nullptr;
    }
    // Cached before Init runs, so code in Init that looks this name up gets this panel instead of
    // creating a second one.
    dicUI[name] = panel;
    panel->Init();
    return panel;
}

void UIManager::OpenUI(PanelName name) {
    UIBase* panel = LoadUIBase(name);
    if (!panel) {
        Log()->error("OpenUI({}) failed", ToString(name));
        return;
    }
    if (panel->panelType == PanelType::Pop) {
        panel->transform().SetParent(_pop.get(), false);
        stackUI.emplace_back(panel);
    } else {
        panel->transform().SetParent(_normal.get(), false);
        if (!tempUI.count(name)) tempUI[name] = panel;
    }
    panel->Show();
}

void UIManager::CloseUI(PanelName name) {
    UIBase* panel = Find(name);
    if (!panel) return;
    if (panel->panelType == PanelType::Pop) {
        if (stackUI.size() > 1) stackUI.pop_back();
    } else if (tempUI.count(name)) {
        tempUI.erase(name);
    }
    panel->Hide();
}

void UIManager::ShowCanvasGroup() {
    for (auto& [name, panel] : dicUI)
        if (panel) panel->ShowCanvasGroup();
    for (auto& [name, panel] : tempUI)
        if (panel) panel->ShowCanvasGroup();
    isShowCanvasGroup = true;
}

void UIManager::HideCanvasGroup() {
    for (auto& [name, panel] : dicUI)
        if (panel) panel->HideCanvasGroup();
    for (auto& [name, panel] : tempUI)
        if (panel) panel->HideCanvasGroup();
    // A panel created later was not in these loops; UIBase::Show reads the flag and hides its
    // canvas group on opening.
    isShowCanvasGroup = false;
}

}  // namespace af
