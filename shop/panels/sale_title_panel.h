#pragma once
// The banner over the counter during an offer: "special offer" for a special visitor, "sale at a
// higher price" for everyone else (ShowSaleTitle with false or true).
#include "framework/ui/ui_base.h"
#include "platform/core/scene_object.h"

namespace af {

class SaleTitlePanel : public UIBase {
public:
    Ref<SceneObject> SPECIAL_OFFER;
    Ref<SceneObject> SALE_AS_HIGHER_PRICE;

    void Init() override;
    void OnDestroy() override;
    void ShowSaleTitle(bool higherPrice);

private:
    bool subscribed_ = false;
};

}  // namespace af
