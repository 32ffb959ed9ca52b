#pragma once
// The end of a game day: a tax of 10 % of the day's earnings in whole hundreds is due. Paying takes
// it (never below 0 money); a rewarded advertisement ("PayTaxes") waives it. Either way the day's
// earnings start again from 0, the workshop is next and the start-of-day panel opens. The pay button
// shows up after 3 s.
#include <cstdint>

#include "framework/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace af {

class ModelAllData;

class PayTaxesPanel : public UIBase {
public:
    Ref<Text> offText, moneyText, afterTaxEarnText;  // layout
    Ref<Button> adButton, noButton;
    ModelAllData* allData = nullptr;
    int32_t offInt = 10;  // percent
    int32_t money = 0;    // the tax due

    // 10 x the whole hundreds earned: 1234 gives 120, 99 gives 0.
    static int32_t TaxDue(int32_t offInt, int32_t dayMoney);

    void Init() override;
    void Show() override;
    void Hide() override;
    void NoButton();
    void AdButton();

private:
    void LeaveForTheWorkshop();
    bool leaving_ = false;
};

}  // namespace af
