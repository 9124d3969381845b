/*
 * Holds the GLSL ES 3.00 text of five programs (the lit world, the crowd, the shadow map, the sky
 * and flat screen drawing) and turns such text into linked GL programs. LinkProgram compiles a
 * pair's two stages through Compile, which slips the caller's defines in below the #version line;
 * WorldDefines writes those the world's pixels need. World and shadow vertices share one placing
 * function, so a figure's shadow follows its pose, while world pixels and crowd corners share the
 * lighting and the shadow lookup.
 */
#include "shell/shaders.h"

namespace tl {

namespace {

// A figure's vertex hangs on the joint its uv.x names: the joints of this frame's figures are rows of
// uJoints, three texels (the rows of the joint's placing matrix) a joint, a figure a row, and the
// figures of one kit are drawn as instances from row uFirstFigure on.
#define TL_JOINTS                                                             \
  "uniform highp sampler2D uJoints;\n"                                        \
  "uniform int uFirstFigure;\n"                                               \
  "uniform int uSkinned;\n"                                                   \
  "void Place(vec3 p, vec3 n, out vec3 world, out vec3 normal) {\n"           \
  "  if (uSkinned == 0) {\n"                                                  \
  "    world = (uModel * vec4(p, 1.0)).xyz;\n"                                \
  "    normal = mat3(uModel) * n;\n"                                          \
  "    return;\n"                                                             \
  "  }\n"                                                                     \
  "  ivec2 at = ivec2(int(aUv.x + 0.5) * 3, uFirstFigure + gl_InstanceID);\n" \
  "  vec4 r0 = texelFetch(uJoints, at, 0);\n"                                 \
  "  vec4 r1 = texelFetch(uJoints, at + ivec2(1, 0), 0);\n"                   \
  "  vec4 r2 = texelFetch(uJoints, at + ivec2(2, 0), 0);\n"                   \
  "  vec4 q = vec4(p, 1.0);\n"                                                \
  "  world = vec3(dot(r0, q), dot(r1, q), dot(r2, q));\n"                     \
  "  normal = vec3(dot(r0.xyz, n), dot(r1.xyz, n), dot(r2.xyz, n));\n"        \
  "}\n"

// The joints' text is pasted in after aUv and uModel because Place uses both. With uSkinned 0 a
// vertex goes through uModel; otherwise uv.x picks the joint, with 0.5 added so that a float just
// under a whole number still lands on it: joint 5 reads texels 15, 16 and 17 of the figure's row.
// Those are the top three rows of its matrix, and the fourth is taken as 0, 0, 0, 1. Normals go
// through the same matrix, which keeps them square to the surface only while it scales evenly.
// vLight skips the divide by w, which a square-on view leaves at 1.
const char* const kWorldVertexSource =
    "#version 300 es\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "uniform mat4 uModel;\n" TL_JOINTS R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
void main() {
  vec3 world;
  vec3 normal;
  Place(aPosition, aNormal, world, normal);
  vColor = aColor;
  vWorld = world;
  vNormal = normal;
  vUv = aUv;
  vLight = (uLightViewProjection * vec4(world, 1.0)).xyz * 0.5 + 0.5;  // the sun's view is square-on
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The light on a face (the sky's from above, the sun's where the map lets it through) and the haze
// of the distance, shared by the world's pixels and the crowd's corners; and how much of the sun
// the map lets through to a point of it (x, y across the map, z its depth from the sun): the
// filtered comparison of the four nearest texels, and all of it off the map.
#define TL_LIGHTING                                                                         \
  "uniform vec3 uSunDirection;\n"                                                           \
  "uniform vec3 uCameraPosition;\n"                                                         \
  "vec3 Lit(vec3 base, vec3 n, float sunlit, vec3 world) {\n"                               \
  "  float direct = max(dot(n, -uSunDirection), 0.0) * sunlit;\n"                           \
  "  vec3 sky = mix(vec3(0.30, 0.31, 0.33), vec3(0.52, 0.60, 0.72), n.y * 0.5 + 0.5);\n"    \
  "  vec3 color = base * (sky * 0.62 + vec3(1.0, 0.96, 0.86) * direct * 0.78);\n"           \
  "  float haze = clamp((length(world - uCameraPosition) - 90.0) / 260.0, 0.0, 0.45);\n"    \
  "  return mix(color, vec3(0.70, 0.78, 0.86), haze);\n"                                    \
  "}\n"                                                                                     \
  "uniform highp sampler2DShadow uShadowMap;\n"                                             \
  "float Through(vec3 p) {\n"                                                               \
  "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n" \
  "  return texture(uShadowMap, vec3(p.xy, p.z - 0.0012));\n"                               \
  "}\n"

// MODE 1 paints stripes: with a width of 5, a point 7 units past uStripeStart is in band 1 and
// brightened by 1.06, and one 12 units past is in band 2, which wraps to 0 and darkens to 0.9. A
// hash of each quarter-unit square then varies the shade slightly. MODE 4 keeps only the outer
// tenth on each side of a uv cell and discards the middle, leaving a net. The small depth offset
// in Through keeps a lit face from shading itself. Haze starts 90 units from the camera and stops
// growing at 207, where 117 / 260 reaches the 0.45 cap.
const char* const kWorldFragmentSource =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n" TL_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;  // the point in the sun's map: x, y across it, z its depth
// MODE (a WorldMode) and TAPS (1, or 4 round the point) are defined for each program built.
uniform vec4 uTint;
uniform float uShadowTexel;
uniform float uStripeStart;  // x of the first stripe's edge
uniform float uStripeWidth;  // units
out vec4 fragColor;
// How much of the sun the map lets through to this point: its filtered comparison, read once (or
// four times round the point, for softer edges); all of it off the map. The map holds the stadium
// and this frame's players and ball, so one read tells every shadow that falls here.
float Sunlit() {
#if TAPS > 1
  float lit = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 corner = vec2(float(i & 1), float(i >> 1)) * 2.0 - 1.0;
    lit += Through(vLight + vec3(corner * uShadowTexel, 0.0));
  }
  return lit * 0.25;
#else
  return Through(vLight);
#endif
}
void main() {
  vec4 base = vColor * uTint;
#if MODE == 1
  float band = mod(floor((vWorld.x - uStripeStart) / uStripeWidth), 2.0);
  float fine = fract(sin(dot(floor(vWorld.xz * 4.0), vec2(12.9898, 78.233))) * 43758.5453);
  base.rgb *= mix(0.9, 1.06, band) * (0.985 + 0.025 * fine);
#elif MODE == 4
  vec2 cell = abs(fract(vUv) - 0.5);
  if (max(cell.x, cell.y) < 0.40) discard;
#endif
  vec3 n = normalize(vNormal);
  // Only a face turned to the sun can be shaded from it: the map is read there and nowhere else.
  float sunlit = dot(n, -uSunDirection) > 0.0 ? Sunlit() : 0.0;
  fragColor = vec4(Lit(base.rgb, n, sunlit, vWorld), base.a);
}
)";

// The crowd: one supporter drawn in every seat. A supporter is a few pixels tall, so he is lit at
// his corners (the sun's map read there) and his pixels only take the colour between them.
const char* const kCrowdVertexSource =
    "#version 300 es\n"
    "precision highp float;\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 1) in vec3 aNormal;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "layout(location = 3) in vec4 aColor;\n"
    "layout(location = 4) in vec3 aSeat;\n"
    "layout(location = 5) in vec4 aPlace;\n"
    "layout(location = 6) in vec4 aShirt;\n" TL_LIGHTING R"(
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uTime;
out vec3 vColor;
void main() {
  // His row runs along aPlace.xy, he faces the pitch, and he bobs up (never down) by his own phase
  // (aPlace.z, of a turn) and reach (aPlace.w).
  const float kTwoPi = 6.2831853;
  const float kBobHeight = 0.12;  // units at a reach of 1
  vec3 across = vec3(aPlace.x, 0.0, aPlace.y);
  vec3 facing = vec3(-aPlace.y, 0.0, aPlace.x);
  float wave = sin(uTime * (2.0 + aPlace.w) + aPlace.z * kTwoPi);
  vec3 world = aSeat + across * aPosition.x + vec3(0.0, aPosition.y, 0.0) + facing * aPosition.z;
  world.y += max(wave, 0.0) * kBobHeight * aPlace.w;
  vec3 n = normalize(across * aNormal.x + vec3(0.0, aNormal.y, 0.0) + facing * aNormal.z);
  vec3 base = aUv.x > 0.5 ? aShirt.rgb : aColor.rgb;
  float sunlit = Through((uLightViewProjection * vec4(world, 1.0)).xyz * 0.5 + 0.5);
  vColor = Lit(base, n, sunlit, world);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The light is already in vColor, so there is no map read or normal here, and each pixel is
// opaque.
const char* const kCrowdFragmentSource = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The attribute locations match the world's, so the same vertex layout serves both passes. Place
// wants a normal, but the depth pass has no use for one, so it gets a constant and the result is
// dropped. A change to how the world places its vertices must be made here too, or shadows part
// from their casters.
const char* const kShadowVertexSource =
    "#version 300 es\n"
    "layout(location = 0) in vec3 aPosition;\n"
    "layout(location = 2) in vec2 aUv;\n"
    "uniform mat4 uModel;\n" TL_JOINTS R"(
uniform mat4 uLightViewProjection;
void main() {
  vec3 world;
  vec3 normal;
  Place(aPosition, vec3(0.0, 1.0, 0.0), world, normal);
  gl_Position = uLightViewProjection * vec4(world, 1.0);
}
)";

// The colour carries nothing: the lighting compares against the depth.
const char* const kShadowFragmentSource = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer: vertices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), one triangle
// reaching from -1 to 3 in clip space and so covering the whole screen. Depth comes out at exactly
// 1, so over a buffer cleared to 1 the depth test has to accept equal values. vHeight runs from 0
// at the bottom edge to 0.5 at the top edge.
const char* const kSkyVertexSource = R"(#version 300 es
out float vHeight;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = corner.y * 0.5;
  // On the far plane: drawn after the world, only where nothing else was.
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// At the top edge 0.5 * 1.4 gives 0.7, so the highest visible row is seven tenths uTop.
const char* const kSkyFragmentSource = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = mix(uBottom, uTop, clamp(vHeight * 1.4, 0.0, 1.0)); }
)";

// Positions are pixels from the top left, so y is flipped: on a 1280 by 720 screen (0, 0) goes to
// (-1, 1) and (640, 180) to (0, 0.5). uScreen must not be zero.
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

// With uAlphaOnly 1 the red channel is read as coverage and the colour comes from the vertex: a
// texel of 0.5 under a vertex alpha of 0.8 draws at 0.4.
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

// `defines` go in just after the source's first line (its #version).
GLuint Compile(GLenum type, const char* source, const std::string& defines, std::string* error) {
  const GLuint shader = glCreateShader(type);
  std::string text(source);
  // GLSL ES wants #version on the very first line, so the defines cannot simply go in front. A
  // source without a line break would get them there, as npos + 1 is 0.
  text.insert(text.find('\n') + 1, defines);
  const char* full = text.c_str();
  glShaderSource(shader, 1, &full, nullptr);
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

// Within a pair, the outs of the vertex stage and the ins of the fragment stage must agree in name
// and type, or the link fails. Only the world's fragment text tests MODE and TAPS; the other pairs
// build with empty defines.
const ShaderSources kWorldShader{kWorldVertexSource, kWorldFragmentSource};
const ShaderSources kCrowdShader{kCrowdVertexSource, kCrowdFragmentSource};
const ShaderSources kShadowShader{kShadowVertexSource, kShadowFragmentSource};
const ShaderSources kSkyShader{kSkyVertexSource, kSkyFragmentSource};
const ShaderSources kScreenShader{kScreenVertexSource, kScreenFragmentSource};

// The enum's number goes straight into the text, where the shader tests for 1 and 4, so
// renumbering WorldMode changes what is drawn without any compile error. Mode 1 with 4 taps gives
// "#define MODE 1" and "#define TAPS 4", each ending its own line so the source after them starts
// afresh.
std::string WorldDefines(WorldMode mode, int taps) {
  return "#define MODE " + std::to_string(static_cast<int>(mode)) + "\n#define TAPS " + std::to_string(taps) +
         "\n";
}

// Needs a current GL context. Returns a program the caller owns, or 0 with the reason in `error`
// if one was passed; each failing path deletes what it had made.
GLuint LinkProgram(const ShaderSources& sources, std::string* error, const std::string& defines) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, sources.vertex, defines, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, sources.fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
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
