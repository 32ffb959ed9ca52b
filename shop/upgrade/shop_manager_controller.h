#pragma once
// The shop manager's jar: 10 money for every minute of play and a catch-up for the time the app was
// closed (shop_manager_rules.h), never more than 2000. It fills whether or not a manager is hired;
// the hired manager's button on the main screen collects it.
//
// One controller runs for the whole run of the app, on the object "Start Game Object", which is kept
// across scene loads (a jar that stopped with the first scene change would not be "a minute of
// play"). Each minute of play, and whenever counting resumes, it stores the clock time in
// ConfigMainData.timeManager; that stored time is what the next start catches up from. Time comes
// from the platform's WallClock, so tests can set it.
#include "platform/core/component.h"

namespace af {

class ModelAllData;

class ShopManagerController : public Behaviour {
public:
    static constexpr const char* kHostName = "Start Game Object";
    static constexpr float kMinuteSeconds = 60.0f;

    ModelAllData* allData = nullptr;
    float CD = 0;  // seconds of play towards the next minute

    bool IsCountDown() const { return _isCountDown; }
    // Counting on also stores the current clock time.
    void IsCountDown(bool on);

    // The catch-up after the app was closed: pays for the span since the stored clock time (nothing
    // when none can be read), then stores the current time so the same span is never paid twice.
    void Init();
    void Awake() override;
    void Update() override;

    // The run's controller; when there is none, one is added to "Start Game Object" (created when the
    // scene has none), kept across scene loads, and initialised when `init`.
    static ShopManagerController& Ensure(World& world, bool init);

private:
    void StoreNow();
    void Refresh();
    bool _isCountDown = true;
};

}  // namespace af
