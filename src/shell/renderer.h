// The OpenGL ES 3.0 renderer: the active camera's view of what the scene declares it looks like
// (content/looks.h: the stadium, the figures posed by their clips, the ball, the marker) lit by a
// sun with a shadow map, then the screen layer (retained images and texts by drawing order, the GUI
// display list, the house adverts) on top. It reads the engine and never changes the game. GLSL ES
// 3.00 only, so the same code runs on WebGL2. Needs a current GL context for every call.
//
// What moves is uploaded as little as can be: a figure's triangles are kept once per kit and drawn
// as instances moved by each figure's joints (a few hundred bytes a figure a frame), the ball and
// the marker are kept meshes placed by a matrix, and the crowd is one supporter drawn in every seat.
// How much each pixel costs (the shadow map, multisampling, the crowd, the scale the world is drawn
// at) follows the quality level (render_quality).
//
// Its parts: renderer.cpp sets up and draws the frame and the world pass; renderer_figures.cpp
// reads the scene's looks into the frame's figures, ball and marker (their meshes in figure_mesh,
// their poses in content/figure_pose: the game's own for the figures with bodies for the ball);
// renderer_shadows.cpp is the sun's shadow map; renderer_nets.cpp the nets as the game bends them;
// renderer_screen.cpp the screen layer. The
// stadium's meshes come from stadium_mesh, the programs from shaders.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/figure_pose.h"
#include "content/looks.h"
#include "platform/maths.h"
#include "platform/object.h"
#include "platform/texture.h"
#include "shell/figure_mesh.h"
#include "shell/font.h"
#include "shell/gl.h"
#include "shell/mesh_builder.h"
#include "shell/render_quality.h"
#include "shell/stadium_mesh.h"

namespace tl {

class Engine;
class GameObject;
class Scene;
struct GuiCommand;

// What the last frame cost the GPU.
struct RendererStats {
  int drawCalls = 0;
  int64_t triangles = 0;      // drawn, instances and the shadow pass counted
  int64_t bytesUploaded = 0;  // vertices, joints and pictures handed to the GPU
  int fullScreenPasses = 0;   // copies of the whole picture (a resolve, a scaling) beyond drawing it
  int screenQuads = 0;
  int figures = 0;  // drawn as instances
  int samples = 0;  // multisampling in use; 0 without
  int shadowMapSize = 0;
  int shadowTaps = 0;  // reads of the shadow map a lit pixel, as the world's programs were built
};

// How the game has bent the scene's goal nets: [0] the goal at -x, [1] the one at +x; none for a goal
// without a net the game bends (renderer_nets.cpp).
std::array<std::optional<NetBend>, 2> SceneNetBends(const Scene& scene);

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders and makes the fixed meshes and the font atlas; false with `error` on failure.
  bool Init(const Font& font, std::string* error);
  // Draws one frame of `engine` into the default framebuffer of `width` × `height` pixels.
  // `realDt` (real seconds since the last frame) drives pose blends and the crowd.
  void Render(Engine& engine, int width, int height, float realDt);
  // The pixels of the frame just drawn, rows from the top, RGBA.
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  // A line of developer text drawn at the top left over everything (F3 overlay); empty draws none.
  void SetOverlay(std::string text) { overlay_ = std::move(text); }
  const RendererStats& stats() const { return stats_; }
  // The level the following frames are drawn at (high until told).
  void SetQuality(RenderQuality quality);
  RenderQuality quality() const { return quality_; }
  // The last frame drew a stadium (a match, not a menu).
  bool drewStadium() const { return stadiumScene_; }

 private:
  struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
    std::weak_ptr<Texture> alive;
  };
  struct FigureState {
    std::weak_ptr<Object> alive;
    PoseBlender blender;
  };

  // ---- set-up and the frame (renderer.cpp) ----
  bool MakePrograms(std::string* error);
  bool MakeWorldPrograms(std::string* error);
  void MakeBuffers();
  void MakeTextures(const Font& font);
  // Makes the target the world is drawn into when the level multisamples or scales it (true), or
  // leaves the world to the window's own framebuffer (false).
  bool EnsureTargets(int width, int height);
  void UseCrowd();
  GLuint TextureFor(const TexturePtr& texture);
  void SweepCaches();
  // Builds the stadium's meshes when the scene declares sizes other than those built.
  void UseStadium(const StadiumSizes& sizes);
  // Draws the nets bent as the game's nets are this frame (renderer_nets.cpp).
  void UseNets(const Scene& scene);

  // ---- the scene's looks, read every frame (renderer_figures.cpp) ----
  void BuildDynamic(Engine& engine, float realDt);
  void AddFigure(const GameObject& object, const FigureLook& look, float realDt);
  void AddBall(const GameObject& ball, const BallLook& look);
  void AddMarker(const Vector3& position, float radius, float width);
  // The kept triangles of a figure in `kit`, added when first worn.
  int KindOf(const KitColors& kit, bool gloves);
  const KitColors& KitOf(const GameObject& object, const FigureLook& look);
  const KitColors& KitFrom(const TexturePtr& texture, const KitColors& fallback);

  // ---- the world pass (renderer.cpp) and the sun's shadows (renderer_shadows.cpp) ----
  void DrawWorld(Engine& engine, GLuint target, int width, int height);
  void UploadDynamic();
  // The figures by kit, as instances, and the ball and the marker: with `program`'s uniforms.
  void DrawMoving(GLuint program);
  void DrawProps(GLuint program, bool shades);
  void Draw(GLenum mode, GLint first, GLsizei count, GLsizei instances = 1);
  void DrawSky();
  // The sun, the camera and the shadow map, as `program` (the world's or the crowd's) reads them.
  void SetSceneUniforms(GLuint program, const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                        const Vector3& eye);
  void SetWorldUniforms(GLuint program);
  void UseWorldState();
  // Everything that hides what lies behind it; then the sky, then the nets, which are see-through.
  void DrawOpaqueWorld();
  bool MakeShadowTargets(std::string* error);
  static Vector3 SunDirection();  // the way sunlight travels
  static glm::mat4 SunViewProjection();
  void DrawShadows(const glm::mat4& lightViewProjection, GLuint target, int width, int height);

  // ---- the screen layer (renderer_screen.cpp) ----
  void DrawScreen(Engine& engine, int width, int height);
  void DrawRetained(Engine& engine, int width, int height);
  void DrawOverlay(int height);
  // The banners (under the game's screen), or the interstitial (over everything).
  void DrawAdverts(Engine& engine, int width, int height, bool interstitial);
  void Quad2D(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Vector4& color, float rotation = 0.0f, Vector2 pivot = {0, 0});
  void Text2D(const std::string& text, int fontSize, float x, float y, float align, const Vector4& color,
              float rotation = 0.0f, Vector2 pivot = {0, 0});
  void UseTexture2D(GLuint texture, bool alphaOnly);
  void UseScissor(bool on, float x, float y, float w, float h, int screenHeight);
  void Flush2D();
  void DrawGuiCommand(const GuiCommand& c, int screenHeight);

  // ---- GL objects ----
  GLuint worldProgram_ = 0, grassProgram_ = 0, netProgram_ = 0;  // the world's plain faces, grass, nets
  int worldTaps_ = 0;                                            // of the shadow map they read
  GLuint crowdProgram_ = 0, shadowProgram_ = 0, skyProgram_ = 0, screenProgram_ = 0;
  GLuint staticVao_ = 0, staticVbo_ = 0;
  GLsizei staticCount_ = 0;
  GLuint crowdVao_ = 0, crowdVbo_ = 0, seatsVbo_ = 0;  // the supporter, and where each sits
  GLsizei crowdCount_ = 0, seatsCount_ = 0;
  GLuint netsVao_ = 0, netsVbo_ = 0;
  GLsizei netsCount_ = 0;
  GLuint figuresVao_ = 0, figuresVbo_ = 0;  // every kit's figure worn so far
  GLuint propsVao_ = 0, propsVbo_ = 0;      // the ball, the patch under it and the markers' rings
  GLuint jointsTexture_ = 0;
  int jointsRows_ = 0;  // figures the joints' texture holds
  GLuint screenVao_ = 0, screenVbo_ = 0;
  GLuint skyVao_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;          // the sun's map: the stadium and this frame's players
  GLuint keptShadowFbo_ = 0, keptShadowTexture_ = 0;  // the stadium alone, drawn once and copied a frame
  bool stadiumShadowsKept_ = false;                   // the kept map holds the stadium built
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // multisampled or scaled; copied once
  GLuint whiteTexture_ = 0, fontTexture_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0, targetSamples_ = -1;
  int samples_ = 0;
  int shadowMapSize_ = 0;
  RenderQuality quality_ = RenderQuality::High;
  QualitySettings settings_ = SettingsFor(RenderQuality::High);
  int crowdPercent_ = -1;  // of the crowd in seatsVbo_

  const Font* font_ = nullptr;
  // A kit's figure in figuresVbo_.
  struct FigureKind {
    KitColors kit;
    bool gloves = false;
    GLint first = 0;
    GLsizei count = 0;
  };
  std::vector<FigureKind> kinds_;
  std::vector<Vertex> kindVertices_;  // figuresVbo_'s contents
  struct FigureDraw {
    int kind = 0;
    FigureJoints joints;
  };
  std::vector<FigureDraw> figureDraws_;  // this frame's
  std::vector<float> jointTexels_;       // this frame's joints, as uploaded
  // A kept mesh in propsVbo_ placed by a matrix.
  struct Prop {
    GLint first = 0;
    GLsizei count = 0;
  };
  struct PropDraw {
    Prop prop;
    glm::mat4 model{1.0f};
  };
  Prop ball_, ballPatch_;
  std::vector<std::pair<float, Prop>> rings_;  // a marker's ring by its width over its radius
  MeshBuilder props_;                          // propsVbo_'s contents
  bool propsChanged_ = false;
  std::vector<PropDraw> propDraws_;                // this frame's
  std::optional<StadiumSizes> stadium_;            // the sizes the stadium's meshes were built from
  std::vector<Supporter> crowd_;                   // every seat taken
  std::array<std::vector<Vector3>, 2> netShifts_;  // how the drawn nets are bent (empty: hanging)
  bool stadiumScene_ = false;                      // this frame's scene declares a stadium
  std::vector<float> screenVertices_;              // x, y, u, v, r, g, b, a per vertex
  GLuint boundTexture2D_ = 0;
  bool alphaOnly2D_ = false;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  struct KitEntry {
    std::weak_ptr<Texture> alive;
    uint32_t version = 0;
    KitColors kit;
  };
  std::unordered_map<const Texture*, KitEntry> kits_;  // the kit pictures read, by picture
  std::unordered_map<const Object*, FigureState> figures_;
  std::unordered_map<const Object*, Quaternion> ballSpin_;
  std::unordered_map<const Object*, Vector3> ballLast_;
  float clock_ = 0.0f;  // real seconds, for the crowd's sway
  std::string overlay_;
  RendererStats stats_;
};

}  // namespace tl
