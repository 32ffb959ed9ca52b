#pragma once
// The counter-price entry: a three-dimensional keypad ("Else/InputPriceObject") placed on the counter
// at the scene object "InputPriceObjectPosition" each time the panel opens. Its twelve keys "0".."9",
// "no" and "yes" sit on the keypad layers at a local height of 0.015; a press is a ray from the main
// camera through the pointer. A hit key dips to 0.0075 and back (0.1 s), then acts: a digit appends
// (capped, see price_entry.h), "no" erases the last digit, "yes" sends the typed price to the logic
// centre (BargainOfferPrice), retires the keypad and closes the panel. "yes" with nothing typed sends
// nothing: the customer is not asked to give the piece away for 0.
//
// Labels under the keypad: "ShowPrice/Npc" (the offer), "ShowPrice/Est" (the estimate) and
// "ShowPrice/Input" (the typed number and a cursor blinking every 0.5 s). While the entry is open all
// panels are faded out, so only the keypad is seen and takes touches.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/logic/logic_types.h"
#include "framework/ui/ui_base.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace af {

class InputPricePanel : public UIBase {
public:
    static constexpr const char* kKeypadAsset = "InputPriceObject";
    static constexpr const char* kAnchorName = "InputPriceObjectPosition";
    static constexpr float kKeyRestHeight = 0.015f;
    static constexpr float kKeyPressedHeight = 0.0075f;
    static constexpr float kCursorSeconds = 0.5f;

    // --- layout ---
    LayerMask inputLayerMask = LayerMask::Nothing();
    // --- state ---
    int32_t inputPriceNum = 0;
    Ref<Transform> inputTransform;  // the keypad made at this opening
    Ref<Text> npcPrice;             // "ShowPrice/Npc"
    Ref<Text> estPrice;             // "ShowPrice/Est"
    Ref<Text> inpuPrice;            // "ShowPrice/Input"
    float CD = 0;

    bool IsShowInpu() const { return _isShowInpu; }
    // Writes the input label (the number, nothing for 0, then "_" when shown) and stores the flag.
    void IsShowInpu(bool show);

    void Show() override;
    void Hide() override;
    void Update() override;
    void OnDestroy() override;

    void GetNpcPrite(const std::shared_ptr<GetNpcPriteClass>& prices);

private:
    void PlaceKeypad();
    void PressKey(Transform& key);
    void ActOnKey(std::string_view name);
    void ListenForPrices(bool on);

    bool _isShowInpu = false;
    bool listening_ = false;
    bool submitted_ = false;  // "yes" was hit: the keypad takes no more presses
};

}  // namespace af
