// The renderer's programs, in GLSL ES 3.00 only so the same code runs on WebGL2: the lit world
// (with the sun's shadow map), the crowd (lit at its corners), the shadow pass, the sky and the flat
// screen layer; and the small GL helpers that build them. Needs a current GL context.
#pragma once

#include <string>

#include "shell/gl.h"

namespace tl {

// How a world program paints its draws: each is built for one (its MODE), so that a pixel runs only
// the work of its own kind; likewise for the shadow map's taps (its TAPS).
enum WorldMode : int {
  kModePlain = 0,
  kModeGrass = 1,  // mown stripes across the pitch
  kModeNet = 4,    // a mesh of cords from uv, the gaps dropped
};

struct ShaderSources {
  const char* vertex;
  const char* fragment;
};

extern const ShaderSources kWorldShader;
extern const ShaderSources kCrowdShader;
extern const ShaderSources kShadowShader;
extern const ShaderSources kSkyShader;
extern const ShaderSources kScreenShader;

// The linked program, or 0 with `error` set; `defines` (lines of #define) go before both sources.
GLuint LinkProgram(const ShaderSources& sources, std::string* error, const std::string& defines = "");
// The defines of the world program that paints `mode` with `taps` reads of the shadow map.
std::string WorldDefines(WorldMode mode, int taps);
inline GLint Uniform(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

}  // namespace tl
