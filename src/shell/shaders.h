// The renderer's programs, in GLSL ES 3.00 only so the same code runs on WebGL2: the lit world
// (with the sun's shadow map), the crowd (lit at its corners), the shadow pass, the sky and the flat
// screen layer; and the small GL helpers that build them. Needs a current GL context.
#pragma once

#include <string>

#include "shell/gl.h"

namespace tl {

// How the world program paints a draw (its uMode).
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

// The linked program, or 0 with `error` set.
GLuint LinkProgram(const ShaderSources& sources, std::string* error);
inline GLint Uniform(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

}  // namespace tl
