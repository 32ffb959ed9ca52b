#pragma once
// The smelting panel. First the shelf (`selectPanel`): one button per smelt record and the count of
// picked objects; it hides a moment after the third pick. Then the gauge (`smeltPanel`): while the
// player holds a finger on the scene the needle swings from one end to the other and the furnace
// flame roars; letting go lets it fall back. At the end the panel closes and melting is done.
#include <cstdint>
#include <vector>

#include "framework/ui/ui_base.h"
#include "platform/core/scene_object.h"
#include "platform/math/vector.h"
#include "workshop/smelt/smelt_rules.h"

namespace af {

class ModelAllData;
class ParticleSystem;
class SmeltObjectItem;
class Text;

class SmeltPanel : public UIBase {
public:
    static constexpr float kShelfHideDelay = 1.0f;
    static constexpr float kPulseSeconds = 0.2f;

    Ref<SceneObject> selectPanel;
    Ref<Transform> smeltObjectBase;
    Ref<Text> objectCountText;
    Ref<SceneObject> smeltPanel;
    Ref<Transform> pointer;
    std::vector<Ref<SmeltObjectItem>> smeltObjectItems;
    Ref<ParticleSystem> luzi_yan;
    ModelAllData* allData = nullptr;
    bool isSmeltPointerUp = false;
    bool isShowSmeltPanel = false;
    bool isPointerRotate = false;
    bool isPSysPlay = true;
    float vibrateCD = 0;
    // How the shelf lays its buttons out: rows of `columns` cells, centred in smeltObjectBase.
    Vector2 cellSize{230, 260};
    int columns = 4;

    int32_t ObjectCount() const { return objectCount_; }
    void ObjectCount(int32_t count);
    float pointerRotate() const { return gauge_.angle(); }

    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void OnDestroy() override;

    void SelectSmeltItemCount(int32_t count);
    void CloseSelectSmeltItem();
    void OpenSmeltPanel();
    void SmeltPointerUp();
    void SmeltPointerDown();

private:
    void Subscribe(bool on);
    void ApplyNeedle();
    void FindFlame();
    void PlaceOnShelf(SceneObject& button, size_t index, size_t count) const;

    SmeltGauge gauge_;
    int32_t objectCount_ = 0;
    bool subscribed_ = false;
};

}  // namespace af
