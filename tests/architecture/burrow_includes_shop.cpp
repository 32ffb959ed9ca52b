// Must not compile: the digging engine may not see game code.
#include "shop/logic/install_shop_rules.h"
