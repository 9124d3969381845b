// The one place that includes the OpenGL ES 3.0 headers (desktop through SDL/EGL, web through WebGL2).
#pragma once

#include <GLES3/gl3.h>
