#pragma once
// The one place the OpenGL API is included. Desktop builds load GL 3.3 core (or GLES 3.0) entry points
// through libepoxy, which works under GLX and EGL alike; an Android build defines AF_GLES_NATIVE and
// takes the system's GLES 3 header instead. Every shader is written in the GLES 3.00 / GL 3.3 common
// subset, and GlslHeader() prepends the matching #version line.
#if defined(AF_GLES_NATIVE)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
