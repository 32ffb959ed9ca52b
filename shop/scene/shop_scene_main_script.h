#pragma once
// The main script of "ShopScene": lays the display pieces out on their stands, starts the shop day,
// spawns the day's customers, answers the end of each deal, flies the camera for the close-ups
// (stand choice, demand search, stock view) and ends the day.
//
// A visit: laid out -> either waiting on the start-of-day panel (the day is already over) or one
// shop day: customers spawned -> deals in queue order, each ending in a hand-over or a refusal ->
// last deal closed -> end of day (tax panel on a tax day, else the start-of-day panel); sceneName
// then names the workshop.
//
// Scene objects it uses by name: "All Ant Position Base" (its children are the twelve display
// slots, key = child index), "ShowAntTrans" (close-up holding point, first child a particle effect),
// "ShowAntCamera", "Role Position" (the counter spot), "NpcEnxtPosition 1" / "2" (exits),
// "MainCameraAntPosition", "Ant Check Out Position" (first child a particle effect),
// "SelectAntBasePosition", "LookAntArt", "emoji_failure/emoji_1", "emoji_success/emoji_1".
// Assets: Ants/<dig-site name> (ant models), Ants/"Ant Base N" (stands), Ants/"Ant <metal>"
// (materials), Roles/"NPC" (the customer figure).
//
// A standing piece is an object "Ant" with two children: 0 the ant model, 1 the stand; scaled to
// 0.25 and placed at its slot, the model on the stand's first child (its socket).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/show_ant_data.h"
#include "framework/app/level_base.h"
#include "framework/logic/logic_types.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/vector.h"

namespace af {

class ModelAllData;
class NpcController;

class ShopSceneMainScript : public LevelBase {
public:
    // The stock view's state, sent with ShowStockData.
    class ShowStockData {
    public:
        int32_t count = 1;      // 1-based position of the piece shown; -1 when nothing stands
        int32_t listCount = 0;  // pieces standing
        int32_t listKey = -1;   // display key of the piece shown
        ShowAntData antData;
    };

    static constexpr float kCameraSeconds = 1.0f;
    static constexpr float kCameraSettleSeconds = 1.1f;

    // --- fields ---
    Ref<Transform> cameraTransform;  // the shop camera; its first child is the close-up holding point
    ModelAllData* allData = nullptr;
    Vector3 originPosition, originRotate;
    std::map<int32_t, Ref<Transform>> antArtTransformList;  // standing pieces by display key
    std::map<int32_t, Ref<Transform>> antPositionList;      // display slots by key
    Ref<Transform> showAntTrans;
    Ref<Transform> showAntCamera;
    std::vector<Ref<NpcController>> npcControllers;  // index = customer id; gone ones read null
    std::shared_ptr<ShopInitDataClass> shopInitDataClass;
    std::shared_ptr<NpcClosedTradeClass> npcClosedTrade;
    bool isNotCustomers = false;
    float waitLoadNextScene = 0;
    bool isLoadNext = true;
    Ref<Transform> tempGetAntTransform;
    std::shared_ptr<NpcData> findDemandAntData;
    Ref<Transform> tempAnt;
    int32_t antListCount = 0;
    std::shared_ptr<ShowStockData> showStockData;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- used by customers and panels ---
    Transform* GetAntTransform(int32_t key, bool isRemove);
    void SetAntTransform(int32_t key, Transform* ant, std::function<void()> fun, bool isMove);
    bool IsHaveAnt() const;
    bool GetNpcType() const;
    void CameraMoveOrigin(std::function<void()> fun);
    void CameraMoveFindAnt(int32_t key, std::function<void()> fun);
    void FindAllAntPositionBase(bool isReset);

    // --- answers and bus keys ---
    void ShopInit(const std::shared_ptr<ShopInitDataClass>& data);
    void NpcClosedTrade(const std::shared_ptr<NpcClosedTradeClass>& data);
    void FindDemandAnt(const std::shared_ptr<NpcData>& data);
    void NotDemandGetNewAnt(int32_t moneyRandom);
    void NotDemandNextNpc();
    void SelectAntArtButton();
    void SelectAntDataUp();
    void SelectAntDataDown();
    void OpenStockPanel();
    void StockUpButton();
    void StockDownButton();
    void StockSoldButton();
    void StockCloseButton();
    void HereyouGo();
    void ReemplazarAntBase_Next(std::string baseName);
    void ReemplazarAntBase_Selset();

private:
    void Subscribe(bool on);
    void LayOutDisplay();
    void SpawnCustomer(const std::shared_ptr<NpcData>& data, int32_t id, Vector3 at);
    NpcController* Customer(int32_t id) const;
    void NextCustomers();
    void LoadNextScene();
    void EndOfDay();
    void ShowCandidate();
    void StepCandidate(int32_t step);
    void MoveCameraTo(Transform* pose, float seconds);
    void ShowStock();
    void PlaceOnSlot(int32_t key, Transform& piece);
    void PlayEffect(const char* path);
    void FadePanels(bool in);
    // The counter computer's card belongs to the counter view, not to the display's.
    void ShowCounterCard(bool on);
    // Keys of the standing pieces that are still on display, in display order.
    std::vector<int32_t> StandingKeysInDisplayOrder() const;

    bool subscribed_ = false;
    bool dayEnding_ = false;
    mutable bool demandAtCounter_ = false;  // a demand customer has stood at the head of the queue
    int32_t cameraMoves_ = 0;               // camera flights started so far
};

}  // namespace af
