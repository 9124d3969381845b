#include "shell/shaders.h"

namespace tl {

namespace {

const char* const kWorldVertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uTime;
uniform int uMode;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
  vec3 p = aPosition;
  if (uMode == 3) {
    // A supporter bobs up (never down) by his own phase (uv.x, of a turn) and reach (uv.y).
    const float kTwoPi = 6.2831853;
    const float kBobHeight = 0.12;  // units at a reach of 1
    float wave = sin(uTime * (2.0 + aUv.y) + aUv.x * kTwoPi);
    p.y += max(wave, 0.0) * kBobHeight * aUv.y;
  }
  vec4 world = uModel * vec4(p, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uModel) * aNormal;
  vUv = aUv;
  vColor = aColor;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

const char* const kWorldFragmentSource = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform vec3 uSunDirection;
uniform vec4 uTint;
uniform int uMode;
uniform vec3 uCameraPosition;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uStripeStart;  // x of the first stripe's edge
uniform float uStripeWidth;  // units
out vec4 fragColor;
float Sunlit() {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      lit += texture(uShadowMap, vec3(p.xy + vec2(float(i), float(j)) * uShadowTexel, p.z - 0.0012));
  return lit / 9.0;
}
void main() {
  vec4 base = vColor * uTint;
  if (uMode == 1) {
    float band = mod(floor((vWorld.x - uStripeStart) / uStripeWidth), 2.0);
    float fine = fract(sin(dot(floor(vWorld.xz * 4.0), vec2(12.9898, 78.233))) * 43758.5453);
    base.rgb *= mix(0.9, 1.06, band) * (0.985 + 0.025 * fine);
  }
  if (uMode == 4) {
    vec2 cell = abs(fract(vUv) - 0.5);
    if (max(cell.x, cell.y) < 0.40) discard;
  }
  vec3 n = normalize(vNormal);
  float direct = max(dot(n, -uSunDirection), 0.0) * Sunlit();
  vec3 sky = mix(vec3(0.30, 0.31, 0.33), vec3(0.52, 0.60, 0.72), n.y * 0.5 + 0.5);
  vec3 color = base.rgb * (sky * 0.62 + vec3(1.0, 0.96, 0.86) * direct * 0.78);
  float haze = clamp((length(vWorld - uCameraPosition) - 90.0) / 260.0, 0.0, 0.45);
  color = mix(color, vec3(0.70, 0.78, 0.86), haze);
  fragColor = vec4(color, base.a);
}
)";

const char* const kShadowVertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragmentSource = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kSkyVertexSource = R"(#version 300 es
out float vHeight;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = corner.y * 0.5;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.999, 1.0);
}
)";

const char* const kSkyFragmentSource = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vHeight * 1.4, 0.0, 1.0)); }
)";

const char* const kScreenVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kScreenFragmentSource = R"(#version 300 es
precision mediump float;
precision mediump int;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = clamp(t * vColor, 0.0, 1.0);
}
)";

GLuint Compile(GLenum type, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

const ShaderSources kWorldShader{kWorldVertexSource, kWorldFragmentSource};
const ShaderSources kShadowShader{kShadowVertexSource, kShadowFragmentSource};
const ShaderSources kSkyShader{kSkyVertexSource, kSkyFragmentSource};
const ShaderSources kScreenShader{kScreenVertexSource, kScreenFragmentSource};

GLuint LinkProgram(const ShaderSources& sources, std::string* error) {
  const char* vertex = sources.vertex;
  const char* fragment = sources.fragment;
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    if (error) *error = std::string("shader link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace tl
