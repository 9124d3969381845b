#include "shell/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "match/game_manager.h"
#include "platform/ad_service.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/gui.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/screen.h"

namespace tl {

// [SECTION] Constants of the stadium (world units) and the look
namespace {

constexpr float kHalfLength = 55.0f;  // pitch from x = -55 to 55
constexpr float kHalfWidth = 37.5f;   // and from z = -37.5 to 37.5
constexpr float kLineWidth = 0.14f;
constexpr float kLineHeight = 0.012f;    // markings float just above the grass
constexpr float kGoalHalfWidth = 3.66f;  // 7.32 between the posts
constexpr float kGoalHeight = 2.44f;
constexpr float kGoalDepth = 2.0f;
constexpr float kPostRadius = 0.07f;
constexpr float kBoardGapX = 4.5f;  // from the end lines to the advertising boards
constexpr float kBoardGapZ = 4.0f;  // from the touch lines to the advertising boards
constexpr float kBoardHeight = 0.9f;
constexpr float kStandGap = 3.0f;  // from the boards to the first row
constexpr int kStandRows = 14;
constexpr float kRowDepth = 0.85f;
constexpr float kRowRise = 0.5f;
constexpr float kSeatSpacing = 0.62f;
constexpr float kBallRadius = 0.16f;
constexpr float kFigureScale = 1.0f;  // a figure is 1.8 units tall

const Vector3 kSunDirection = glm::normalize(Vector3(0.35f, -1.0f, 0.5f));  // the way sunlight travels
const Vector4 kWhite{1, 1, 1, 1};
const Vector4 kGrass{0.22f, 0.52f, 0.2f, 1.0f};
const Vector4 kLineColor{0.96f, 0.97f, 0.95f, 1.0f};
const Vector4 kSkin{0.86f, 0.64f, 0.48f, 1.0f};
const Vector4 kHair{0.12f, 0.08f, 0.05f, 1.0f};
const Vector4 kBoots{0.06f, 0.06f, 0.07f, 1.0f};
const Vector4 kConcrete{0.52f, 0.53f, 0.56f, 1.0f};

enum Mode : int {
  kModePlain = 0,
  kModeGrass = 1,  // mown stripes by x
  kModeCrowd = 3,  // sways by the phase kept in uv
  kModeNet = 4,    // a mesh of cords from uv, the gaps dropped
};

// [SECTION] Shaders (GLSL ES 3.00)
const char* kWorldVertex = R"(#version 300 es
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
    float wave = sin(uTime * (2.0 + aUv.y) + aUv.x * 6.2831);
    p.y += max(wave, 0.0) * 0.12 * aUv.y;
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

const char* kWorldFragment = R"(#version 300 es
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
    float band = mod(floor((vWorld.x + 55.0) / 7.857), 2.0);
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

const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kShadowFragment = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* kSkyVertex = R"(#version 300 es
out float vHeight;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = corner.y * 0.5;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.999, 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vHeight * 1.4, 0.0, 1.0)); }
)";

const char* kScreenVertex = R"(#version 300 es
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

const char* kScreenFragment = R"(#version 300 es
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

GLuint Link(const char* vertex, const char* fragment, std::string* error) {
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

GLint U(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

void VertexLayout() {
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
}

void MakeMeshBuffer(GLuint& vao, GLuint& vbo) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  VertexLayout();
  glBindVertexArray(0);
}

glm::mat4 Translate(const Vector3& v) {
  return glm::translate(glm::mat4(1.0f), v);
}
glm::mat4 Scale(const Vector3& v) {
  return glm::scale(glm::mat4(1.0f), v);
}
// Swings a limb hanging along -y forward (towards +z) by `degrees`.
glm::mat4 Swing(float degrees) {
  return glm::rotate(glm::mat4(1.0f), -degrees * kDegToRad, Vector3(1, 0, 0));
}
// Raises a limb hanging along -y out towards +x by `degrees`.
glm::mat4 Spread(float degrees) {
  return glm::rotate(glm::mat4(1.0f), degrees * kDegToRad, Vector3(0, 0, 1));
}

// A limb from a joint: a box of `length` hanging down from the joint frame `joint`.
void Limb(MeshBuilder& mesh, const glm::mat4& joint, float length, float thickness, const Vector4& color) {
  mesh.Box(joint * Translate({0, -length * 0.5f, 0}) * Scale({thickness, length, thickness}), color);
}

// The ball's classic panels: dark patches around the twelve corners of an icosahedron.
Vector4 BallPanels(const Vector3& d, const Vector4& base) {
  static const float g = 1.618034f;
  static const Vector3 corners[12] = {glm::normalize(Vector3(-1, g, 0)),  glm::normalize(Vector3(1, g, 0)),
                                      glm::normalize(Vector3(-1, -g, 0)), glm::normalize(Vector3(1, -g, 0)),
                                      glm::normalize(Vector3(0, -1, g)),  glm::normalize(Vector3(0, 1, g)),
                                      glm::normalize(Vector3(0, -1, -g)), glm::normalize(Vector3(0, 1, -g)),
                                      glm::normalize(Vector3(g, 0, -1)),  glm::normalize(Vector3(g, 0, 1)),
                                      glm::normalize(Vector3(-g, 0, -1)), glm::normalize(Vector3(-g, 0, 1))};
  for (const Vector3& c : corners)
    if (glm::dot(d, c) > 0.93f) return {0.08f, 0.08f, 0.1f, 1.0f};
  return base;
}

bool IsFigureTag(const std::string& tag) {
  return tag == "Player" || tag == "AIStriker" || tag == "AIMidfiielder" || tag == "AIDefender";
}
bool IsComputerTag(const std::string& tag) {
  return tag == "AIStriker" || tag == "AIMidfiielder" || tag == "AIDefender" || tag == "ComputerPlayer";
}

}  // namespace

// [SECTION] Set-up
Renderer::Renderer() = default;

Renderer::~Renderer() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  const GLuint programs[] = {worldProgram_, shadowProgram_, skyProgram_, screenProgram_};
  for (GLuint p : programs)
    if (p) glDeleteProgram(p);
  const GLuint buffers[] = {staticVbo_, crowdVbo_, dynamicVbo_, screenVbo_};
  glDeleteBuffers(4, buffers);
  const GLuint arrays[] = {staticVao_, crowdVao_, dynamicVao_, screenVao_, skyVao_};
  glDeleteVertexArrays(5, arrays);
  const GLuint textures[] = {shadowTexture_, whiteTexture_, fontTexture_};
  glDeleteTextures(3, textures);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  const GLuint renderbuffers[] = {msaaColor_, msaaDepth_, resolveColor_};
  glDeleteRenderbuffers(3, renderbuffers);
}

bool Renderer::Init(const Font& font, std::string* error) {
  font_ = &font;
  worldProgram_ = Link(kWorldVertex, kWorldFragment, error);
  shadowProgram_ = worldProgram_ ? Link(kShadowVertex, kShadowFragment, error) : 0;
  skyProgram_ = shadowProgram_ ? Link(kSkyVertex, kSkyFragment, error) : 0;
  screenProgram_ = skyProgram_ ? Link(kScreenVertex, kScreenFragment, error) : 0;
  if (!screenProgram_) return false;

  MakeMeshBuffer(staticVao_, staticVbo_);
  MakeMeshBuffer(crowdVao_, crowdVbo_);
  MakeMeshBuffer(dynamicVao_, dynamicVbo_);
  glGenVertexArrays(1, &skyVao_);

  glGenVertexArrays(1, &screenVao_);
  glGenBuffers(1, &screenVbo_);
  glBindVertexArray(screenVao_);
  glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               font.atlas().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  const bool shadowOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!shadowOk) {
    if (error) *error = "the shadow map framebuffer is not complete";
    return false;
  }

  BuildStadium();
  return true;
}

void Renderer::EnsureTargets(int width, int height) {
  if (width == targetWidth_ && height == targetHeight_ && msaaFbo_) return;
  targetWidth_ = width;
  targetHeight_ = height;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::min(kWantedSamples, static_cast<int>(maxSamples));
  if (!msaaFbo_) {
    glGenFramebuffers(1, &msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glGenFramebuffers(1, &resolveFbo_);
    glGenRenderbuffers(1, &resolveColor_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && samples_ > 0) {
    samples_ = 0;  // no multisampling here: draw single-sampled into the same target
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  stats_.samples = samples_;
}

// [SECTION] The stadium: grass, markings, goals, boards, stands and the crowd (built once)
void Renderer::BuildStadium() {
  MeshBuilder& m = stadiumScratch_;
  m.Clear();
  // Grass to the foot of the stands, striped by the shader.
  const float outerX = kHalfLength + kBoardGapX + kStandGap, outerZ = kHalfWidth + kBoardGapZ + kStandGap;
  m.GroundQuad(-outerX, -outerZ, outerX, outerZ, 0.0f, kGrass);

  // Markings.
  const float w = kLineWidth, h = kLineHeight;
  const Vector4& c = kLineColor;
  m.GroundQuad(-kHalfLength - w / 2, kHalfWidth - w / 2, kHalfLength + w / 2, kHalfWidth + w / 2, h, c);
  m.GroundQuad(-kHalfLength - w / 2, -kHalfWidth - w / 2, kHalfLength + w / 2, -kHalfWidth + w / 2, h, c);
  for (float sx : {-1.0f, 1.0f}) {
    const float x = sx * kHalfLength;
    m.GroundQuad(x - w / 2, -kHalfWidth, x + w / 2, kHalfWidth, h, c);  // end line
    const float box = x - sx * 16.5f, small = x - sx * 5.5f;
    m.GroundQuad(std::min(x, box), 20.16f - w / 2, std::max(x, box), 20.16f + w / 2, h, c);  // penalty area
    m.GroundQuad(std::min(x, box), -20.16f - w / 2, std::max(x, box), -20.16f + w / 2, h, c);
    m.GroundQuad(box - w / 2, -20.16f, box + w / 2, 20.16f, h, c);
    m.GroundQuad(std::min(x, small), 9.16f - w / 2, std::max(x, small), 9.16f + w / 2, h, c);  // goal area
    m.GroundQuad(std::min(x, small), -9.16f - w / 2, std::max(x, small), -9.16f + w / 2, h, c);
    m.GroundQuad(small - w / 2, -9.16f, small + w / 2, 9.16f, h, c);
    const float spot = x - sx * 11.0f;
    m.GroundArc(spot, 0.0f, 0.08f, 0.16f, 0.0f, 6.2832f, h, c, 12);  // penalty spot
    // The arc outside the penalty area: the part of the 9.15 circle round the spot beyond the box.
    const float reach = std::acos(5.5f / 9.15f);
    const float facing = sx > 0 ? 3.14159265f : 0.0f;
    m.GroundArc(spot, 0.0f, 9.15f, w, facing - reach, facing + reach, h, c, 24);
    for (float sz : {-1.0f, 1.0f}) {  // corner arcs
      const float a0 = sx > 0 ? 3.14159265f : 0.0f;
      const float start = sz > 0 ? (sx > 0 ? 3.14159265f : 4.712389f) : (sx > 0 ? 1.5707963f : 0.0f);
      (void)a0;
      m.GroundArc(x, sz * kHalfWidth, 1.0f, w, start, start + 1.5707963f, h, c, 8);
    }
  }
  m.GroundQuad(-w / 2, -kHalfWidth, w / 2, kHalfWidth, h, c);  // halfway line
  m.GroundArc(0.0f, 0.0f, 9.15f, w, 0.0f, 6.2832f, h, c, 72);
  m.GroundArc(0.0f, 0.0f, 0.1f, 0.2f, 0.0f, 6.2832f, h, c, 12);

  // Goals: posts and bar, the frame at the back.
  for (float sx : {-1.0f, 1.0f}) {
    const float x = sx * (kHalfLength + kPostRadius);
    for (float sz : {-1.0f, 1.0f}) {
      m.Cylinder(Translate({x, 0, sz * kGoalHalfWidth}) * Scale({kPostRadius, kGoalHeight, kPostRadius}),
                 kWhite);
      const float back = sx * (kHalfLength + kGoalDepth);
      m.Box(Translate({(x + back) * 0.5f, 0.03f, sz * kGoalHalfWidth}) * Scale({kGoalDepth, 0.05f, 0.05f}),
            kWhite);
      m.Box(Translate({back, kGoalHeight * 0.4f, sz * kGoalHalfWidth}) *
                Scale({0.05f, kGoalHeight * 0.8f, 0.05f}),
            kWhite);
    }
    m.Box(Translate({x, kGoalHeight, 0}) *
              Scale({kPostRadius * 2, kPostRadius * 2, kGoalHalfWidth * 2 + kPostRadius * 2}),
          kWhite);
  }

  // Advertising boards, in alternating colours.
  const Vector4 boardColors[3] = {{0.1f, 0.25f, 0.65f, 1}, {0.92f, 0.92f, 0.9f, 1}, {0.75f, 0.12f, 0.12f, 1}};
  const float bx = kHalfLength + kBoardGapX, bz = kHalfWidth + kBoardGapZ;
  int k = 0;
  for (float x = -bx; x < bx; x += 6.0f, ++k)
    for (float sz : {-1.0f, 1.0f})
      m.Box(Translate({x + 3.0f, kBoardHeight / 2, sz * bz}) * Scale({6.0f, kBoardHeight, 0.12f}),
            boardColors[k % 3]);
  for (float z = -bz; z < bz; z += 6.0f, ++k)
    for (float sx : {-1.0f, 1.0f})
      m.Box(Translate({sx * bx, kBoardHeight / 2, z + 3.0f}) * Scale({0.12f, kBoardHeight, 6.0f}),
            boardColors[k % 3]);

  // Stands: rows of concrete steps on all four sides.
  const float sxStart = bx + kStandGap, szStart = bz + kStandGap;
  for (int row = 0; row < kStandRows; ++row) {
    const float out = static_cast<float>(row) * kRowDepth, top = static_cast<float>(row + 1) * kRowRise;
    const Vector4 step = row % 2 ? kConcrete : kConcrete * 0.9f + Vector4(0, 0, 0, 0.1f);
    const float lenX = (sxStart + out) * 2.0f + kRowDepth * 2.0f, lenZ = (szStart + out) * 2.0f;
    for (float s : {-1.0f, 1.0f}) {
      m.Box(Translate({0, top / 2, s * (szStart + out + kRowDepth / 2)}) * Scale({lenX, top, kRowDepth}),
            step);
      m.Box(Translate({s * (sxStart + out + kRowDepth / 2), top / 2, 0}) * Scale({kRowDepth, top, lenZ}),
            step);
    }
  }
  const float roofOut = static_cast<float>(kStandRows) * kRowDepth;
  for (float s : {-1.0f, 1.0f}) {
    m.Box(Translate({0, kStandRows * kRowRise + 1.5f, s * (szStart + roofOut + 0.3f)}) *
              Scale({(sxStart + roofOut) * 2 + 1.2f, 3.0f, 0.6f}),
          {0.32f, 0.33f, 0.38f, 1});
    m.Box(Translate({s * (sxStart + roofOut + 0.3f), kStandRows * kRowRise + 1.5f, 0}) *
              Scale({0.6f, 3.0f, (szStart + roofOut) * 2}),
          {0.32f, 0.33f, 0.38f, 1});
  }
  glBindBuffer(GL_ARRAY_BUFFER, staticVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.size() * sizeof(Vertex)), m.vertices().data(),
               GL_STATIC_DRAW);
  staticCount_ = static_cast<GLsizei>(m.size());

  // The crowd: one upright quad a spectator, in shirts of every colour, swaying by its own phase.
  MeshBuilder crowd;
  Random random(7);
  const Vector4 shirts[8] = {{0.85f, 0.15f, 0.15f, 1}, {0.15f, 0.3f, 0.8f, 1}, {0.95f, 0.85f, 0.2f, 1},
                             {0.95f, 0.95f, 0.95f, 1}, {0.2f, 0.65f, 0.3f, 1}, {0.9f, 0.5f, 0.15f, 1},
                             {0.35f, 0.35f, 0.4f, 1},  {0.6f, 0.2f, 0.6f, 1}};
  const auto person = [&](const Vector3& base, const Vector3& across, const Vector3& facing) {
    if (random.Range(0, 100) < 18) return;  // empty seats
    const Vector4 shirt = shirts[random.Range(0, 8)];
    const float phase = random.Range(0.0f, 1.0f), reach = random.Range(0.5f, 1.5f);
    const Vector3 halfWidth = across * 0.22f;
    const Vector3 a = base - halfWidth, b = base + halfWidth;
    const Vector3 up(0, 0.62f, 0), head(0, 0.86f, 0);
    const Vector3 lean = facing * 0.05f;
    crowd.Quad(a, b, b + up + lean, a + up + lean, shirt, {phase, reach}, {phase, reach}, {phase, reach},
               {phase, reach});
    const Vector3 hw = across * 0.11f;
    crowd.Quad(base - hw + up + lean, base + hw + up + lean, base + hw + head + lean, base - hw + head + lean,
               kSkin, {phase, reach}, {phase, reach}, {phase, reach}, {phase, reach});
  };
  for (int row = 0; row < kStandRows; ++row) {
    const float out = static_cast<float>(row) * kRowDepth + kRowDepth * 0.45f;
    const float seat = static_cast<float>(row + 1) * kRowRise;
    for (float s : {-1.0f, 1.0f}) {
      const float z = s * (szStart + out);
      for (float x = -sxStart - out + 0.4f; x < sxStart + out - 0.4f; x += kSeatSpacing)
        person({x, seat, z}, {s < 0 ? 1.0f : -1.0f, 0, 0}, {0, 0, -s});
      const float xx = s * (sxStart + out);
      for (float zz = -szStart - out + 0.4f; zz < szStart + out - 0.4f; zz += kSeatSpacing)
        person({xx, seat, zz}, {0, 0, s < 0 ? -1.0f : 1.0f}, {-s, 0, 0});
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, crowdVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(crowd.size() * sizeof(Vertex)),
               crowd.vertices().data(), GL_STATIC_DRAW);
  crowdCount_ = static_cast<GLsizei>(crowd.size());
  m.Clear();
}

// [SECTION] Textures and kits
GLuint Renderer::TextureFor(const TexturePtr& texture) {
  if (!texture || !texture->hasPixels()) return whiteTexture_;
  GpuTexture& entry = textures_[texture.get()];
  if (entry.id && entry.alive.expired()) {  // the address was reused by a new texture
    glDeleteTextures(1, &entry.id);
    entry = GpuTexture{};
  }
  if (!entry.id || entry.version != texture->version()) {
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.version = texture->version();
    entry.alive = texture;
    boundTexture2D_ = 0;
  }
  return entry.id;
}

Renderer::Kit Renderer::KitFrom(const TexturePtr& texture, const Kit& fallback) {
  if (!texture || !texture->hasPixels()) return fallback;
  if (auto it = kits_.find(texture.get()); it != kits_.end()) return it->second;
  // The shirt is the average of the kit picture's upper part, the shorts of its lowest quarter.
  const auto average = [&](int rowFrom, int rowTo) {
    Vector4 sum(0.0f);
    int n = 0;
    const auto& px = texture->pixels();
    for (int y = rowFrom; y < rowTo; ++y)
      for (int x = 0; x < texture->width(); x += 2) {
        const size_t i = (static_cast<size_t>(y) * texture->width() + x) * 4;
        sum += Vector4(px[i], px[i + 1], px[i + 2], 255.0f);
        ++n;
      }
    return n ? sum / (255.0f * static_cast<float>(n)) : fallback.shirt;
  };
  const int h = texture->height();
  Kit kit;
  kit.shirt = average(0, std::max(1, h * 6 / 10));
  kit.shorts = average(h * 3 / 4, h);
  kit.socks = kit.shirt;
  kit.shirt.a = kit.shorts.a = kit.socks.a = 1.0f;
  kits_[texture.get()] = kit;
  return kit;
}

void Renderer::SweepCaches() {
  for (auto it = textures_.begin(); it != textures_.end();)
    if (it->second.alive.expired()) {
      glDeleteTextures(1, &it->second.id);
      kits_.erase(it->first);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  for (auto it = figures_.begin(); it != figures_.end();)
    it = it->second.alive.expired() ? figures_.erase(it) : std::next(it);
}

// [SECTION] Figures, the ball and markers (built every frame)
void Renderer::AddFigure(const GameObject& object, const Kit& kit, bool keeper, float realDt) {
  FigureState& state = figures_[&object];
  if (state.alive.expired()) {
    state = FigureState{};
    state.alive = std::const_pointer_cast<Object>(object.shared_from_this());
  }
  const auto pose = AnimationSystem::PoseOf(object);
  const FigurePose p = state.blender.Next(
      pose ? std::string_view(pose->clip) : std::string_view(keeper ? "portero_guardia_reposo" : ""),
      pose ? pose->normalizedTime : 0.0f, realDt);

  const Transform& t = object.transform();
  Vector3 position = t.position();
  position.y = 0.0f;
  // Only the heading of the object turns the figure; the pose leans and rolls it.
  const Vector3 forward = t.forward();
  const float yaw = std::atan2(forward.x, forward.z);
  glm::mat4 root = Translate(position) * glm::rotate(glm::mat4(1.0f), yaw, Vector3(0, 1, 0)) *
                   Scale(Vector3(kFigureScale));
  root = root * Translate({p.shift, std::max(p.lift, -0.7f), 0}) *
         glm::rotate(glm::mat4(1.0f), -p.roll * kDegToRad, Vector3(0, 0, 1));

  const Vector3 hip(0, 0.95f, 0);
  const glm::mat4 upper =
      root * Translate(hip) * glm::rotate(glm::mat4(1.0f), p.lean * kDegToRad, Vector3(1, 0, 0));
  MeshBuilder& m = dynamic_;
  // Legs from the hips.
  for (int side = -1; side <= 1; side += 2) {
    const float hipAngle = side < 0 ? p.hipLeft : p.hipRight, knee = side < 0 ? p.kneeLeft : p.kneeRight;
    const glm::mat4 thigh = root * Translate(hip + Vector3(0.11f * side, 0, 0)) * Swing(hipAngle);
    Limb(m, thigh, 0.24f, 0.19f, kit.shorts);
    Limb(m, thigh * Translate({0, -0.24f, 0}), 0.22f, 0.15f, kSkin);
    const glm::mat4 shin = thigh * Translate({0, -0.46f, 0}) * Swing(-knee);
    Limb(m, shin, 0.42f, 0.13f, kit.socks);
    m.Box(shin * Translate({0, -0.45f, 0.06f}) * Scale({0.12f, 0.08f, 0.27f}), kBoots);
  }
  // Body, head and arms from the leaning upper frame.
  m.Box(upper * Translate({0, 0.1f, 0}) * Scale({0.4f, 0.22f, 0.22f}), kit.shorts);
  m.Box(upper * Translate({0, 0.34f, 0}) * Scale({0.44f, 0.5f, 0.24f}), kit.shirt);
  m.Sphere(upper * Translate({0, 0.74f, 0}) * Scale(Vector3(0.12f)), kSkin, 6, 8);
  m.Box(upper * Translate({0, 0.82f, -0.02f}) * Scale({0.2f, 0.08f, 0.2f}), kHair);
  for (int side = -1; side <= 1; side += 2) {
    const float swing = side < 0 ? p.shoulderLeft : p.shoulderRight;
    const float spread = side < 0 ? -p.armSpreadLeft : p.armSpreadRight;
    const float elbow = side < 0 ? p.elbowLeft : p.elbowRight;
    const glm::mat4 shoulder = upper * Translate({0.28f * side, 0.55f, 0}) * Spread(spread) * Swing(swing);
    Limb(m, shoulder, 0.3f, 0.11f, keeper ? kit.shirt : kit.shirt);
    const glm::mat4 forearm = shoulder * Translate({0, -0.3f, 0}) * Swing(elbow);
    Limb(m, forearm, 0.27f, 0.09f, keeper ? Vector4(0.95f, 0.95f, 0.95f, 1) : kSkin);
  }
}

void Renderer::AddBall(const GameObject& ball) {
  const Transform& t = ball.transform();
  const Vector3 position = t.position();
  float radius = kBallRadius;
  if (const auto* sphere = ball.GetComponent<SphereCollider>()) {
    const Vector3 s = t.localScale();
    radius = sphere->radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  }
  // The ball is drawn rolling along the way it moved since the last frame, whatever the physics
  // did to its rotation, so a pass visibly rolls.
  Quaternion& spin = ballSpin_.try_emplace(&ball, Quaternion(1, 0, 0, 0)).first->second;
  auto [last, fresh] = ballLast_.try_emplace(&ball, position);
  const Vector3 moved = position - last->second;
  last->second = position;
  const Vector3 flat(moved.x, 0.0f, moved.z);
  const float distance = glm::length(flat);
  if (!fresh && distance > 1e-4f && distance < 5.0f) {
    const Vector3 axis = glm::normalize(glm::cross(Vector3(0, 1, 0), flat));
    // Left-handed frame: rolling forward turns about up × direction by the negative angle.
    spin = glm::normalize(glm::angleAxis(-distance / radius, axis) * spin);
  }
  dynamic_.Sphere(Translate(position) * glm::mat4_cast(spin) * Scale(Vector3(radius)),
                  {0.96f, 0.96f, 0.96f, 1}, 12, 18, BallPanels);
  // A soft dark patch under the ball keeps it on the grass when the sun's shadow falls away from it.
  dynamic_.GroundArc(position.x, position.z, radius * 0.5f, radius, 0.0f, 6.2832f, 0.006f, {0, 0, 0, 0.35f},
                     12);
}

void Renderer::AddMeshLines(const GameObject& object) {
  const Mesh& mesh = *object.GetComponent<MeshFilter>()->mesh;
  if (!mesh.IsValid()) return;
  sceneHasNets_ = true;
  const Transform& t = object.transform();
  const auto& v = mesh.vertices();
  const auto& tri = mesh.triangles();
  const Vector4 cord{0.95f, 0.95f, 0.95f, 0.8f};
  // Each triangle's first two edges: a grid's cells then show as their cords, once each.
  for (size_t i = 0; i + 2 < tri.size(); i += 3) {
    const Vector3 a = t.TransformPoint(v[tri[i]]), b = t.TransformPoint(v[tri[i + 1]]);
    const Vector3 c = t.TransformPoint(v[tri[i + 2]]);
    for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, c}}) {
      lines_.push_back(MakeVertex(p, {0, 1, 0}, {0, 0}, cord));
      lines_.push_back(MakeVertex(q, {0, 1, 0}, {0, 0}, cord));
    }
  }
}

void Renderer::BuildDynamic(Engine& engine, float realDt) {
  dynamic_.Clear();
  lines_.clear();
  sceneHasNets_ = false;
  stadiumScene_ = false;
  const GameManager& match = GameManager::SharedObject();
  const Kit userFallback{{0.12f, 0.3f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.12f, 0.3f, 0.85f, 1}};
  const Kit computerFallback{{0.85f, 0.12f, 0.12f, 1}, {0.1f, 0.1f, 0.12f, 1}, {0.85f, 0.12f, 0.12f, 1}};
  const Kit userKit = KitFrom(match.cloth, userFallback);
  const Kit computerKit = KitFrom(match.opcloth, computerFallback);
  const Kit userKeeper{{0.15f, 0.75f, 0.3f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.15f, 0.75f, 0.3f, 1}};
  const Kit computerKeeper{{0.95f, 0.75f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.95f, 0.75f, 0.1f, 1}};
  const Kit crowdKit{{0.8f, 0.8f, 0.82f, 1}, {0.2f, 0.2f, 0.25f, 1}, {0.2f, 0.2f, 0.25f, 1}};

  for (const auto& holder : engine.scene().objects()) {
    const GameObject& o = *holder;
    if (o.destroyRequested() || !o.activeInHierarchy()) continue;
    if (o.CompareTag("TheSoccerBall")) {
      stadiumScene_ = true;
      AddBall(o);
      continue;
    }
    if (o.name() == "Highlight") {
      const Vector3 p = o.transform().position();
      dynamic_.GroundArc(p.x, p.z, 0.7f, 0.12f, 0.0f, 6.2832f, 0.02f, {1.0f, 0.85f, 0.1f, 1}, 32);
      continue;
    }
    if (const auto* filter = o.GetComponent<MeshFilter>(); filter && filter->mesh) {
      const auto* look = o.GetComponent<MeshRenderer>();
      if (!look || look->enabled) AddMeshLines(o);
      continue;
    }
    const auto* animation = o.GetComponent<Animation>();
    if (animation == nullptr) continue;
    // Keepers wear their own colours so they stand out from both teams; everyone else wears the kit
    // on his material (dressed by the kick-off screen), or his side's colours without one.
    if (animation->HasClip("portero_guardia_reposo")) {
      AddFigure(o, o.transform().position().x < 0.0f ? userKeeper : computerKeeper, true, realDt);
      continue;
    }
    const std::string& tag = o.tag();
    Kit kit = IsFigureTag(tag) ? (IsComputerTag(tag) ? computerKit : userKit) : crowdKit;
    if (const auto* look = o.GetComponent<MeshRenderer>();
        look && look->material() && look->material()->mainTexture)
      kit = KitFrom(look->material()->mainTexture, kit);
    AddFigure(o, kit, false, realDt);
  }
  stats_.worldVertices = static_cast<int>(dynamic_.size()) + staticCount_ + crowdCount_;
}

// [SECTION] The world pass
void Renderer::DrawWorld(Engine& engine, int width, int height) {
  const Camera* camera = Camera::Current(engine.scene());
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  Vector4 clear = camera ? camera->clearColor : Vector4(0.05f, 0.08f, 0.14f, 1.0f);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
  const glm::mat4 lightView = glm::lookAtLH(-kSunDirection * 120.0f, Vector3(0.0f), Vector3(0, 0, 1));
  const glm::mat4 lightProjection = glm::orthoLH_NO(-80.0f, 80.0f, -60.0f, 60.0f, 1.0f, 260.0f);
  const glm::mat4 lightViewProjection = lightProjection * lightView;
  const glm::mat4 identity(1.0f);

  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamic_.size() * sizeof(Vertex)),
               dynamic_.vertices().data(), GL_STREAM_DRAW);
  const GLsizei dynamicCount = static_cast<GLsizei>(dynamic_.size());

  // Shadows of the players, the ball and the goals on the grass.
  if (stadiumScene_) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(U(shadowProgram_, "uModel"), 1, GL_FALSE, &identity[0][0]);
    glUniformMatrix4fv(U(shadowProgram_, "uLightViewProjection"), 1, GL_FALSE, &lightViewProjection[0][0]);
    glBindVertexArray(dynamicVao_);
    glDrawArrays(GL_TRIANGLES, 0, dynamicCount);
    ++stats_.drawCalls;
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glViewport(0, 0, width, height);
  }

  // Sky behind everything.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(skyProgram_);
  const Vector4 top = stadiumScene_ ? Vector4(0.28f, 0.48f, 0.78f, 1) : clear;
  const Vector4 bottom = stadiumScene_ ? Vector4(0.72f, 0.82f, 0.92f, 1) : clear;
  glUniform4fv(U(skyProgram_, "uTop"), 1, &top[0]);
  glUniform4fv(U(skyProgram_, "uBottom"), 1, &bottom[0]);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  glUseProgram(worldProgram_);
  const Vector3 eye = camera->transform().position();
  glUniformMatrix4fv(U(worldProgram_, "uModel"), 1, GL_FALSE, &identity[0][0]);
  glUniformMatrix4fv(U(worldProgram_, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniformMatrix4fv(U(worldProgram_, "uLightViewProjection"), 1, GL_FALSE, &lightViewProjection[0][0]);
  glUniform3fv(U(worldProgram_, "uSunDirection"), 1, &kSunDirection[0]);
  glUniform3fv(U(worldProgram_, "uCameraPosition"), 1, &eye[0]);
  glUniform1f(U(worldProgram_, "uTime"), clock_);
  glUniform1f(U(worldProgram_, "uShadowTexel"), 1.0f / static_cast<float>(kShadowMapSize));
  glUniform4f(U(worldProgram_, "uTint"), 1, 1, 1, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glUniform1i(U(worldProgram_, "uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE0);
  const GLint mode = U(worldProgram_, "uMode");

  if (stadiumScene_) {
    glUniform1i(mode, kModeGrass);
    glBindVertexArray(staticVao_);
    // The grass first (its first six vertices), then everything else on it.
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glUniform1i(mode, kModePlain);
    glDrawArrays(GL_TRIANGLES, 6, staticCount_ - 6);
    glUniform1i(mode, kModeCrowd);
    glBindVertexArray(crowdVao_);
    glDrawArrays(GL_TRIANGLES, 0, crowdCount_);
    stats_.drawCalls += 3;
    // Nets: cords over the sides, back and top of each goal.
    MeshBuilder nets;
    const Vector4 cord{0.95f, 0.95f, 0.95f, 0.85f};
    for (float sx : {-1.0f, 1.0f}) {
      const float front = sx * kHalfLength, back = sx * (kHalfLength + kGoalDepth);
      const float cells = 7.0f;
      for (float sz : {-1.0f, 1.0f}) {
        const float z = sz * kGoalHalfWidth;
        nets.Quad({front, 0, z}, {back, 0, z}, {back, kGoalHeight * 0.8f, z}, {front, kGoalHeight, z}, cord,
                  {0, 0}, {kGoalDepth * cells, 0}, {kGoalDepth * cells, kGoalHeight * cells},
                  {0, kGoalHeight * cells});
      }
      nets.Quad({back, 0, -kGoalHalfWidth}, {back, 0, kGoalHalfWidth},
                {back, kGoalHeight * 0.8f, kGoalHalfWidth}, {back, kGoalHeight * 0.8f, -kGoalHalfWidth}, cord,
                {0, 0}, {kGoalHalfWidth * 2 * cells, 0}, {kGoalHalfWidth * 2 * cells, kGoalHeight * cells},
                {0, kGoalHeight * cells});
      nets.Quad({front, kGoalHeight, -kGoalHalfWidth}, {front, kGoalHeight, kGoalHalfWidth},
                {back, kGoalHeight * 0.8f, kGoalHalfWidth}, {back, kGoalHeight * 0.8f, -kGoalHalfWidth}, cord,
                {0, 0}, {kGoalHalfWidth * 2 * cells, 0}, {kGoalHalfWidth * 2 * cells, kGoalDepth * cells},
                {0, kGoalDepth * cells});
    }
    glUniform1i(mode, kModePlain);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBindVertexArray(dynamicVao_);
    glDrawArrays(GL_TRIANGLES, 0, dynamicCount);
    ++stats_.drawCalls;
    // The nets go after the figures: they are see-through.
    glUniform1i(mode, kModeNet);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nets.size() * sizeof(Vertex)),
                 nets.vertices().data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(nets.size()));
    ++stats_.drawCalls;
  } else if (dynamicCount > 0) {
    glUniform1i(mode, kModePlain);
    glBindVertexArray(dynamicVao_);
    glDrawArrays(GL_TRIANGLES, 0, dynamicCount);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
}

// [SECTION] The screen layer
void Renderer::UseTexture2D(GLuint texture, bool alphaOnly) {
  if (texture == boundTexture2D_ && alphaOnly == alphaOnly2D_) return;
  Flush2D();
  boundTexture2D_ = texture;
  alphaOnly2D_ = alphaOnly;
}

void Renderer::UseScissor(bool on, float x, float y, float w, float h, int screenHeight) {
  Flush2D();
  if (!on) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  const int sx = static_cast<int>(std::floor(x)), sy = static_cast<int>(std::floor(screenHeight - (y + h)));
  glScissor(sx, sy, std::max(0, static_cast<int>(std::ceil(w))), std::max(0, static_cast<int>(std::ceil(h))));
}

void Renderer::Quad2D(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                      const Vector4& color, float rotation, Vector2 pivot) {
  Vector2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const Vector2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  if (rotation != 0.0f) {
    // Clockwise on the screen: y grows downwards, so the usual turn reads clockwise.
    const float c = std::cos(rotation * kDegToRad), s = std::sin(rotation * kDegToRad);
    for (Vector2& p : corners) {
      const Vector2 d = p - pivot;
      p = pivot + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
  }
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) {
    const float v[8] = {corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, color.r, color.g, color.b, color.a};
    screenVertices_.insert(screenVertices_.end(), v, v + 8);
  }
  ++stats_.screenQuads;
}

void Renderer::Text2D(const std::string& text, int fontSize, float x, float y, float align,
                      const Vector4& color, float rotation, Vector2 pivot) {
  if (text.empty() || !font_ || !font_->loaded()) return;
  UseTexture2D(fontTexture_, true);
  for (const GlyphQuad& g : font_->Layout(text, fontSize, align))
    Quad2D(x + g.x0, y + g.y0, x + g.x1, y + g.y1, g.u0, g.v0, g.u1, g.v1, color, rotation, pivot);
}

void Renderer::Flush2D() {
  if (screenVertices_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, boundTexture2D_ ? boundTexture2D_ : whiteTexture_);
  glUniform1i(U(screenProgram_, "uAlphaOnly"), alphaOnly2D_ ? 1 : 0);
  glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(screenVertices_.size() * sizeof(float)),
               screenVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(screenVertices_.size() / 8));
  ++stats_.drawCalls;
  screenVertices_.clear();
}

namespace {
// Where a text of `size` sits in `rect` for an anchor, and how its lines align.
Vector2 Anchored(const Rect& rect, const Vector2& size, TextAnchor anchor, float* align) {
  const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  *align = column * 0.5f;
  const float x = rect.x + (rect.width - size.x) * 0.5f * static_cast<float>(column);
  const float y = rect.y + (rect.height - size.y) * 0.5f * static_cast<float>(row);
  return {x, y};
}
}  // namespace

void Renderer::DrawGuiCommand(const GuiCommand& c, int screenHeight) {
  UseScissor(true, c.clip.x, c.clip.y, c.clip.width, c.clip.height, screenHeight);
  const Vector2 pivot = c.rect.center();
  const Rect& r = c.rect;
  if (c.texture) {
    UseTexture2D(TextureFor(c.texture), false);
    Quad2D(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, c.color, c.rotation, pivot);
  } else if (c.kind == GuiCommandKind::Box || c.kind == GuiCommandKind::Button) {
    // No background given: the plain dark panel of the default skin.
    UseTexture2D(whiteTexture_, false);
    const Vector4 shade = c.pressed ? Vector4(0.25f, 0.25f, 0.3f, 0.85f) : Vector4(0.1f, 0.1f, 0.12f, 0.7f);
    Quad2D(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, shade * c.color, c.rotation, pivot);
  }
  if (!c.text.empty()) {
    const int size = c.fontSize > 0 ? c.fontSize : ScreenText::kDefaultFontSize;
    const Vector2 extent = font_->Measure(c.text, size);
    float align = 0.0f;
    const Vector2 at = Anchored(r, extent, c.alignment, &align);
    Text2D(c.text, size, at.x, at.y, align, c.textColor * c.color, c.rotation, pivot);
  }
}

void Renderer::DrawAdverts(Engine& engine, int width, int height, bool interstitial) {
  const AdService& ads = engine.ads();
  const float s = static_cast<float>(height) / 640.0f;
  const auto banner = [&](float x, float y, float w, float h, const char* line) {
    UseTexture2D(whiteTexture_, false);
    Quad2D(x, y, x + w, y + h, 0, 0, 1, 1, {0.98f, 0.82f, 0.18f, 0.95f});
    Quad2D(x + 2 * s, y + 2 * s, x + w - 2 * s, y + h - 2 * s, 0, 0, 1, 1, {0.1f, 0.12f, 0.2f, 0.95f});
    const int size = static_cast<int>(std::max(10.0f, h * 0.32f));
    const Vector2 extent = font_->Measure(line, size);
    Text2D(line, size, x + (w - extent.x) / 2, y + (h - extent.y) / 2, 0.5f, {0.98f, 0.82f, 0.18f, 1});
  };
  // House banners are kept small: they share the corners with the HUD and the joystick.
  const float smallW = 200 * s, smallH = 30 * s, largeW = 220 * s, largeH = 56 * s;
  if (interstitial) {
    if (!ads.interstitialShowing()) return;
    UseTexture2D(whiteTexture_, false);
    Quad2D(0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, 1, 1,
           {0.02f, 0.03f, 0.08f, 0.92f});
    banner(width * 0.2f, height * 0.3f, width * 0.6f, height * 0.3f, "Touchline Pro");
    const char* close = "Tap anywhere to close";
    const int size = static_cast<int>(22 * s);
    const Vector2 e = font_->Measure(close, size);
    Text2D(close, size, (width - e.x) / 2, height * 0.7f, 0.5f, {1, 1, 1, 0.9f});
    return;
  }
  if (ads.IsDrawn(Banner::SmallTopLeft)) banner(0, 0, smallW, smallH, "Touchline Pro - no ads");
  if (ads.IsDrawn(Banner::SmallTopRight)) banner(width - smallW, 0, smallW, smallH, "Rate Touchline!");
  if (ads.IsDrawn(Banner::SmallBottomLeft))
    banner(0, height - smallH, smallW, smallH, "Touchline Pro - no ads");
  if (ads.IsDrawn(Banner::LargeBottomLeft)) banner(0, height - largeH, largeW, largeH, "Play the Cup!");
  if (ads.IsDrawn(Banner::LargeBottomRight))
    banner(width - largeW, height - largeH, largeW, largeH, "Touchline Pro");
}

void Renderer::DrawScreen(Engine& engine, int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(screenProgram_);
  glUniform2f(U(screenProgram_, "uScreen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(U(screenProgram_, "uTexture"), 0);
  glBindVertexArray(screenVao_);
  boundTexture2D_ = 0;
  alphaOnly2D_ = false;
  const float h = static_cast<float>(height);

  // Retained images and texts, back to front. The house banners go in just above the backdrops
  // (drawn below depth 0): the game's own buttons and HUD stay visible and usable over them.
  UseScissor(false, 0, 0, 0, 0, height);
  bool bannersDrawn = false;
  for (ScreenElement* element : engine.screen().DrawOrder()) {
    if (!bannersDrawn && element->depth() >= 0.0f) {
      DrawAdverts(engine, width, height, false);
      bannersDrawn = true;
    }
    const Rect box = element->guiRect();
    if (const auto* image = dynamic_cast<const ScreenImage*>(element)) {
      if (!image->texture) continue;
      UseTexture2D(TextureFor(image->texture), false);
      Quad2D(box.x, box.y, box.xMax(), box.yMax(), 0, 0, 1, 1, image->color * 2.0f);
    } else if (const auto* text = dynamic_cast<const ScreenText*>(element)) {
      const float align = text->alignment == TextAlignment::Left     ? 0.0f
                          : text->alignment == TextAlignment::Center ? 0.5f
                                                                     : 1.0f;
      Text2D(text->text, text->effectiveFontSize(), box.x, box.y, align, text->color);
    }
  }
  if (!bannersDrawn) DrawAdverts(engine, width, height, false);
  // The immediate-mode GUI of this frame.
  for (const GuiCommand& c : engine.gui().displayList()) DrawGuiCommand(c, height);
  UseScissor(false, 0, 0, 0, 0, height);
  DrawAdverts(engine, width, height, true);
  if (!overlay_.empty()) {
    UseTexture2D(whiteTexture_, false);
    const Vector2 e = font_->Measure(overlay_, 16);
    Quad2D(4, h * 0.12f, 12 + e.x, h * 0.12f + e.y + 8, 0, 0, 1, 1, {0, 0, 0, 0.6f});
    Text2D(overlay_, 16, 8, h * 0.12f + 4, 0.0f, {0.6f, 1.0f, 0.6f, 1});
  }
  Flush2D();
  glBindVertexArray(0);
}

// [SECTION] The frame
void Renderer::Render(Engine& engine, int width, int height, float realDt) {
  stats_ = RendererStats{};
  clock_ += realDt;
  EnsureTargets(width, height);
  stats_.samples = samples_;
  SweepCaches();
  BuildDynamic(engine, realDt);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glViewport(0, 0, width, height);
  DrawWorld(engine, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
  glViewport(0, 0, width, height);
  DrawScreen(engine, width, height);
  // Resolve the multisampled picture, keep it for screenshots, and show it in the window.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom; pictures start at the top.
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(y * row), row,
                flipped.begin() + static_cast<ptrdiff_t>((height - 1 - y) * row));
  return flipped;
}

}  // namespace tl
