// Must not compile: mini-games talk to the shop only through the bus and the logic centre.
#include "shop/logic/install_shop_rules.h"
