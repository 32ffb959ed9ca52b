// Must not compile: game code never sees the window backend.
#include "platform/sdl/sdl_backend.h"
