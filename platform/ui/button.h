#pragma once
// A button: a press and a release over it (the primary pointer, both over this same button) invokes
// onClick, if it is interactable at the release.
//
//   int id = button.onClick.AddListener([this] { OnNext(); });
//   ...
//   button.onClick.RemoveListener(id);
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace af {

class Button final : public Selectable {
public:
    UIEvent<> onClick;

    // Clicks it from code (a bot, a keyboard shortcut): the same checks as a pointer click.
    bool Click();
    void OnPointerClick() override { Click(); }
};

}  // namespace af
