#pragma once
// A fragile part of the cast (or the cast body, ID -1) while it is being rinsed. While the player's
// finger is down and the jet volume (tag "shuiqiang") touches the part, the part flashes red faster
// and faster; after 2.5 s it raises RinseAntTriggerBad with its ID. Lifting the finger or moving the
// jet off it starts the count over. SetColor breaks it: it shows its own colour and goes away.
#include "platform/core/component.h"
#include "platform/math/geometry.h"
#include "workshop/rinse/rinse_rules.h"

namespace af {

class MeshRenderer;

class RinseAntTrigger : public Behaviour {
public:
    static constexpr const char* kJetTag = "shuiqiang";
    static constexpr float kRemoveDelaySeconds = 0.1f;

    Ref<MeshRenderer> mesh;
    Color selfColor = Color::white();
    int ID = -1;  // -1 the cast body, else the part's index
    bool isMouseDown = false;
    bool isTrigger = false;  // the jet touches this part
    rinse::FragileFlash flash;
    bool isColor = true;  // false once the part has broken

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void RinseAntTriggerStart();
    void RinseAntTriggerEnd();
    // The part breaks: no more flashing, its own colour, and the component goes shortly after.
    void SetColor();

private:
    void Subscribe(bool on);
    void Show(Color c);
    void ResetCount();

    bool subscribed_ = false;
};

}  // namespace af
