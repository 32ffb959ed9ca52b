#pragma once
// The interface kit lives in the framework, where every panel module can reach it; its pictures are
// the SVG files in this folder. Kept for panel code that included it from here.
#include "framework/ui/kit/ui_kit.h"
