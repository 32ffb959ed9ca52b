// Must not compile: save records do not depend on the framework.
#include "framework/bus/msg_manager.h"
