// Must not compile: the digging engine may not see the widget model.
#include "platform/ui/canvas.h"
