/*
 * Hands LogicCenter a factory that builds a new ShopLogicRules on each call.
 */
#include "shop/logic/install_shop_rules.h"

#include <memory>

#include "framework/logic/logic_center.h"
#include "shop/logic/shop_logic_rules.h"

namespace af {

void InstallShopRules() {
    LogicCenter::SetRulesFactory([] { return std::make_unique<ShopLogicRules>(); });
}

}  // namespace af
