/*
 * Lets the player type a counter-price on a keypad that stands in the scene and is pressed through
 * physics rays. Show places the keypad, finds its labels and asks for the two prices to display.
 * From then on Update blinks the cursor and turns a pointer press into PressKey, which animates
 * the key and then calls ActOnKey. That edits inputPriceNum or, on "yes", sends it to the logic
 * centre and closes the panel. submitted_ shuts off input from the press of "yes" onwards.
 */
#include "shop/panels/input_price_panel.h"

#include <string>

#include "framework/logic/logic_center.h"
#include "framework/sound/sound_controller.h"
#include "framework/ui/resources_manager.h"
#include "framework/ui/singleton.h"
#include "framework/ui/ui_manager.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/tweens.h"
#include "shop/panels/price_entry.h"

namespace af {

void InputPricePanel::ListenForPrices(bool on) {
    // Both Hide and OnDestroy switch listening off, so the second of them finds nothing left to
    // do.
    if (on == listening_) return;
    listening_ = on;
    auto cb = LogicCenter::Bind(this, &InputPricePanel::GetNpcPrite);
    on ? LogicCenter::AddSend(LogicType_Send::GetNpcPrite, cb)
       : LogicCenter::RemoveSend(LogicType_Send::GetNpcPrite, cb);
}

void InputPricePanel::Show() {
    UIBase::Show();
    ListenForPrices(true);
    submitted_ = false;
    PlaceKeypad();
    inputPriceNum = 0;
    CD = 0;
    _isShowInpu = false;
    if (inpuPrice) inpuPrice->SetText("");
    // Needs the listener and the keypad labels in place, since the prices may arrive during the
    // request and GetNpcPrite writes them straight into those labels.
    LogicCenter::Request(LogicType_Receive::GetNpcPrite);
    Singleton<UIManager>::Instance().HideCanvasGroup();
}

void InputPricePanel::PlaceKeypad() {
    SceneObject* keypad = ResourcesManager::Instantiate(ResourcesType::Else, kKeypadAsset);
    if (!keypad) {
        log::Get("shop")->error("InputPricePanel: no keypad asset Else/{}", kKeypadAsset);
        inputTransform.Reset();
        return;
    }
    if (SceneObject* anchor = world().Find(kAnchorName)) {
        keypad->transform().SetPosition(anchor->transform().position());
        keypad->transform().SetRotation(anchor->transform().rotation());
    } else {
        log::Get("shop")->warn("InputPricePanel: no {} in the scene; the keypad stands at the origin",
                               kAnchorName);
    }
    inputTransform = &keypad->transform();
    // Gives null for a missing path or a child without a Text; the code that writes prices tests
    // for that.
    auto label = [&](const char* path) -> Text* {
        Transform* t = keypad->transform().Find(path);
        return t ? t->sceneObject().GetComponent<Text>() : nullptr;
    };
    npcPrice = label("ShowPrice/Npc");
    estPrice = label("ShowPrice/Est");
    inpuPrice = label("ShowPrice/Input");
}

void InputPricePanel::Hide() {
    UIBase::Hide();
    ListenForPrices(false);
    // Undoes the HideCanvasGroup call in Show, so the two have to stay paired.
    Singleton<UIManager>::Instance().ShowCanvasGroup();
}

void InputPricePanel::OnDestroy() {
    ListenForPrices(false);
}

void InputPricePanel::GetNpcPrite(const std::shared_ptr<GetNpcPriteClass>& prices) {
    if (!prices) return;
    // Plain digits after the sign (built by appending: g++ 12 warns falsely on "$" + string).
    auto dollars = [](int32_t v) {
        std::string s = "$";
        s += std::to_string(v);
        return s;
    };
    if (npcPrice) npcPrice->SetText(dollars(prices->npcPrice));
    if (estPrice) estPrice->SetText(dollars(prices->estPrice));
}

// Rebuilds the text from the number: 125 reads "125_" with the cursor and "125" without. Zero
// counts as nothing typed and leaves the cursor alone or an empty text.
void InputPricePanel::IsShowInpu(bool show) {
    if (inpuPrice) {
        std::string text = inputPriceNum == 0 ? "" : std::to_string(inputPriceNum);
        if (show) text += "_";
        inpuPrice->SetText(std::move(text));
    }
    _isShowInpu = show;
}

void InputPricePanel::Update() {
    CD += world().time().deltaTime();
    if (CD >= kCursorSeconds) {
        CD = 0;
        IsShowInpu(!_isShowInpu);
    }
    // Stands after the blink, so the cursor goes on while presses are ignored.
    if (submitted_ || !Input::PointerDown()) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (!world().System<PhysicsWorld>().Raycast(camera->ScreenPointToRay(Input::PointerPosition()), hit,
                                                Mathf::Infinity, inputLayerMask))
        return;
    PressKey(hit.collider->transform());
}

void InputPricePanel::PressKey(Transform& key) {
    const std::string name = key.sceneObject().name();
    // Once "yes" is hit the price is on its way; later presses on the retiring keypad do nothing.
    if (name == "yes") submitted_ = true;
    Vector3 rest = key.localPosition();
    // Uses the fixed height, not the current one: a key hit again halfway down would otherwise
    // take that lower point as its rest.
    rest.y = kKeyRestHeight;
    Vector3 down = rest;
    down.y = kKeyPressedHeight;
    Tweens::Kill(key);
    Tweens::Sequence()
        .Append(Tweens::LocalMove(key, down, 0.04f))
        .AppendInterval(0.02f)
        .Append(Tweens::LocalMove(key, rest, 0.04f))
        .AppendCallback([this, name] { ActOnKey(name); })
        .SetLink(*this);
}

void InputPricePanel::ActOnKey(std::string_view name) {
    ButtonFeedback();
    if (name == "no") {
        inputPriceNum = EraseLastPriceDigit(inputPriceNum);
    } else if (name == "yes") {
        if (inputPriceNum <= 0) {
            // Nothing typed: keep the entry open rather than ask for nothing.
            submitted_ = false;
        } else {
            LogicCenter::Request(LogicType_Receive::BargainOfferPrice,
                                 std::make_shared<BargainOfferPriceClass>(inputPriceNum));
            if (Transform* keypad = inputTransform.get()) keypad->sceneObject().SetActive(false);
            Singleton<UIManager>::Instance().CloseUI(PanelName::InputPricePanel);
        }
    } else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        // The key's name is its digit, so "7" minus the character zero gives 7.
        inputPriceNum = AppendPriceDigit(inputPriceNum, name[0] - '0');
    } else {
        log::Get("shop")->warn("InputPricePanel: key {} has no meaning", name);
    }
    // Shows the new number at once and restarts the blink, so the cursor stays visible for a full
    // period after each key.
    IsShowInpu(true);
    CD = 0;
}

}  // namespace af
