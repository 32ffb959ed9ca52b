#pragma once
// The main progress record ("ConfigMainData.txt").
#include "data/config_data_base.h"
#include "data/money.h"

#include <string>

namespace af {

// A wall-clock date and time (no id): when the shop manager's countdown started.
struct TimeTextClass {
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;

    bool operator==(const TimeTextClass&) const = default;
};
AF_JSON_DEFINE_TYPE_NON_INTRUSIVE(TimeTextClass, hour, minute, second, year, month, day)

struct ConfigMainData : ConfigDataBase {
    int32_t sceneID = 0;         // set to 2 when a workshop piece is finished; nothing reads it
    bool isSelectAD = false;     // the current piece's ant was taken through a rewarded ad
    std::string sceneName;       // where the game returns next: "ShopScene" or "ExcavateScene"
    int32_t money = 0;           // the player's money
    int32_t dayMoney = 0;        // taken in since the last tax payment
    int32_t day = 0;             // day number shown; a new game starts at 1
    int32_t shopCount = 0;       // shop days finished
    int32_t excavateCount = 0;   // pieces made since the last smelt-object unlock
    TimeTextClass timeManager;   // when the shop manager's countdown started
    bool isShopManager = false;  // a shop manager has been hired
    int32_t shopManagerMoney = 0;
    bool isFirstTime = false;    // the game has not left its first-run path yet
    float measureNowNum = 0.0f;  // unlock progress, target fill 0..1
    float measureEndNum = 0.0f;  // unlock progress, shown fill 0..1
    int32_t measureIndex = 0;    // index of the last unlocked smelt object
    int32_t pullSceneCount = 1;  // number of the next pull-the-pin level ("Scene_0" + this)
    int32_t minGameIndex = 0;    // next mini-game offered: 0 pull-the-pin, 1 step on the ant, 2 ant crowd

    // Not stored: whether the start-of-day play button has been pressed in this run.
    bool IsGamePlay() const { return _isPlay; }
    void IsGamePlay(bool value) { _isPlay = value; }

    // money += amount, saturating instead of wrapping.
    void AddMoney(int32_t amount) { money = SaturatingAdd(money, amount); }

    bool operator==(const ConfigMainData&) const = default;

private:
    bool _isPlay = false;
};
AF_JSON_DEFINE_DERIVED_TYPE_NON_INTRUSIVE(ConfigMainData, ConfigDataBase, sceneID, isSelectAD, sceneName,
                                          money, dayMoney, day, shopCount, excavateCount, timeManager,
                                          isShopManager, shopManagerMoney, isFirstTime, measureNowNum,
                                          measureEndNum, measureIndex, pullSceneCount, minGameIndex)

}  // namespace af
