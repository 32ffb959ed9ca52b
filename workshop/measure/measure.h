#pragma once
// The measuring step, always the last of a visit, on the scene object "Measure". The finished piece
// is lifted onto the scale, its size read from the box that fits its model, its weight and price
// worked out, and the scale's display counts up to the weight; then MeasurePanel shows the unlock
// progress. Its Next (after the "Measure" interstitial) raises MeasurePanelNext: the piece goes into
// the shop's stock, the game is saved and "ShopScene" loads.
//
// Scene objects: "AntArt" with "AntRotate/AntPosition" (the piece is its first child); under
// "Measure": "AntPosition" (the scale's pan), "Camera" (the view), "Scales" (with the ScaleLabel
// readout below it) and "FX_Win" (inactive until the scale settles).
//
// The figures are written into the chosen ant hill's record, which the visit shares with the
// built-in table; the stock entry is a copy of it, so a later visit drawing the same ant hill cannot
// change a piece already on display.
#include <memory>

#include "data/config_ant_hill_data.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace af {

class ModelAllData;
class Text;
class Transform;

class Measure : public Behaviour {
public:
    static constexpr float kLiftHeight = 1.5f;
    static constexpr float kMoveSeconds = 1.0f;
    static constexpr float kFieldOfView = 45.0f;
    static constexpr float kCountPerSecond = 50.0f;

    Ref<Transform> antTrans;
    ModelAllData* allData = nullptr;
    Ref<Text> weightText;
    bool isWeightText = false;
    float weigthTemp = 0;
    std::shared_ptr<ConfigAntHillData> selectAnt;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Sizes the piece and sets its figures, then starts the scale counting.
    void CalculateVolume();
    // The piece is finished: into the stock, saved, off to the shop.
    void MeasurePanelNext();

private:
    void Subscribe(bool on);
    void SetDown();
    void ShowReading(float value);

    bool subscribed_ = false;
    bool finished_ = false;
};

}  // namespace af
