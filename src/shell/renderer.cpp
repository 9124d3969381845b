#include "shell/renderer.h"

#include <algorithm>
#include <cstddef>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "shell/shaders.h"
#include "shell/stadium_mesh.h"

namespace tl {

namespace {

const Vector4 kNoCameraClear{0.05f, 0.08f, 0.14f, 1.0f};  // what shows while no camera looks
const Vector4 kSkyTop{0.28f, 0.48f, 0.78f, 1.0f};         // over a stadium
const Vector4 kSkyHorizon{0.72f, 0.82f, 0.92f, 1.0f};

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

// Puts `mesh` into `vbo` (drawn with `usage`) and gives its vertex count.
GLsizei Upload(GLuint vbo, const MeshBuilder& mesh, GLenum usage) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(Vertex)), mesh.vertices().data(),
               usage);
  return static_cast<GLsizei>(mesh.size());
}

void SetTextureFilters(GLenum minFilter, GLenum magFilter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
}

void ClampTexture() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// [SECTION] Set-up
Renderer::Renderer() = default;

Renderer::~Renderer() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  const GLuint programs[] = {worldProgram_,  grassProgram_, netProgram_,   crowdProgram_,
                             shadowProgram_, skyProgram_,   screenProgram_};
  for (GLuint p : programs)
    if (p) glDeleteProgram(p);
  const GLuint buffers[] = {staticVbo_, crowdVbo_, seatsVbo_, netsVbo_, figuresVbo_, propsVbo_, screenVbo_};
  glDeleteBuffers(7, buffers);
  const GLuint arrays[] = {staticVao_, crowdVao_, netsVao_, figuresVao_, propsVao_, screenVao_, skyVao_};
  glDeleteVertexArrays(7, arrays);
  const GLuint textures[] = {shadowTexture_, keptShadowTexture_, whiteTexture_, fontTexture_, jointsTexture_};
  glDeleteTextures(5, textures);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (keptShadowFbo_) glDeleteFramebuffers(1, &keptShadowFbo_);
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  const GLuint renderbuffers[] = {sceneColor_, sceneDepth_};
  glDeleteRenderbuffers(2, renderbuffers);
}

bool Renderer::Init(const Font& font, std::string* error) {
  font_ = &font;
  if (!MakePrograms(error)) return false;
  MakeBuffers();
  MakeTextures(font);
  return MakeShadowTargets(error);
}

void Renderer::SetQuality(RenderQuality quality) {
  if (quality == quality_) return;
  quality_ = quality;
  settings_ = SettingsFor(quality);
  if (settings_.shadowMapSize != shadowMapSize_) MakeShadowTargets(nullptr);
  if (settings_.shadowTaps != worldTaps_) MakeWorldPrograms(nullptr);
  targetSamples_ = -1;  // the targets are made again for the new level
}

bool Renderer::MakePrograms(std::string* error) {
  if (!MakeWorldPrograms(error)) return false;
  crowdProgram_ = LinkProgram(kCrowdShader, error);
  shadowProgram_ = crowdProgram_ ? LinkProgram(kShadowShader, error) : 0;
  skyProgram_ = shadowProgram_ ? LinkProgram(kSkyShader, error) : 0;
  screenProgram_ = skyProgram_ ? LinkProgram(kScreenShader, error) : 0;
  return screenProgram_ != 0;
}

// The world's programs, one a kind of draw, reading the shadow map as often as this level does.
bool Renderer::MakeWorldPrograms(std::string* error) {
  const std::pair<GLuint*, WorldMode> kinds[] = {
      {&worldProgram_, kModePlain}, {&grassProgram_, kModeGrass}, {&netProgram_, kModeNet}};
  for (const auto& [program, mode] : kinds) {
    if (*program) glDeleteProgram(*program);
    *program = LinkProgram(kWorldShader, error, WorldDefines(mode, settings_.shadowTaps));
    if (!*program) return false;
  }
  worldTaps_ = settings_.shadowTaps;
  return true;
}

void Renderer::MakeBuffers() {
  MakeMeshBuffer(staticVao_, staticVbo_);
  MakeMeshBuffer(crowdVao_, crowdVbo_);
  // Each supporter's seat, the way along his row with his sway, and his shirt: one a seat drawn.
  glGenBuffers(1, &seatsVbo_);
  glBindVertexArray(crowdVao_);
  glBindBuffer(GL_ARRAY_BUFFER, seatsVbo_);
  const GLsizei seat = sizeof(Supporter);
  const std::pair<GLuint, size_t> seatParts[] = {
      {3, offsetof(Supporter, seat)}, {4, offsetof(Supporter, place)}, {4, offsetof(Supporter, shirt)}};
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribPointer(4 + i, static_cast<GLint>(seatParts[i].first), GL_FLOAT, GL_FALSE, seat,
                          reinterpret_cast<void*>(seatParts[i].second));
    glVertexAttribDivisor(4 + i, 1);
  }
  glBindVertexArray(0);
  MakeMeshBuffer(netsVao_, netsVbo_);
  MakeMeshBuffer(figuresVao_, figuresVbo_);
  MakeMeshBuffer(propsVao_, propsVbo_);
  glGenVertexArrays(1, &skyVao_);
  // The screen layer's vertices: x, y, u, v, r, g, b, a.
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
}

void Renderer::MakeTextures(const Font& font) {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetTextureFilters(GL_NEAREST, GL_NEAREST);

  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               font.atlas().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glGenerateMipmap(GL_TEXTURE_2D);
  SetTextureFilters(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
  ClampTexture();

  // This frame's joints: floats, read texel by texel.
  glGenTextures(1, &jointsTexture_);
  glBindTexture(GL_TEXTURE_2D, jointsTexture_);
  SetTextureFilters(GL_NEAREST, GL_NEAREST);
  ClampTexture();
}

bool Renderer::EnsureTargets(int width, int height) {
  const int w = std::max(1, static_cast<int>(static_cast<float>(width) * settings_.renderScale + 0.5f));
  const int h = std::max(1, static_cast<int>(static_cast<float>(height) * settings_.renderScale + 0.5f));
  if (w == targetWidth_ && h == targetHeight_ && targetSamples_ == settings_.samples) return sceneFbo_ != 0;
  targetWidth_ = w;
  targetHeight_ = h;
  targetSamples_ = settings_.samples;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::min(settings_.samples, static_cast<int>(maxSamples));
  const bool scaled = w != width || h != height;
  if (samples_ == 0 && !scaled) {  // the world is drawn straight into the window
    if (sceneFbo_) {
      glDeleteFramebuffers(1, &sceneFbo_);
      const GLuint renderbuffers[] = {sceneColor_, sceneDepth_};
      glDeleteRenderbuffers(2, renderbuffers);
      sceneFbo_ = sceneColor_ = sceneDepth_ = 0;
    }
    return false;
  }
  if (scaled) samples_ = 0;  // a multisampled picture copies only at its own size
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenRenderbuffers(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  // A multisampled picture is resolved only into a framebuffer of its own format: the window's has
  // no alpha on most displays (and none in the browser, which is asked for none).
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint alphaBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                        &alphaBits);
  const GLenum format = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
  glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && samples_ > 0) {
    samples_ = 0;  // no multisampling here: draw single-sampled into the same target
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// [SECTION] The stadium (built when a scene first declares it)
void Renderer::UseStadium(const StadiumSizes& sizes) {
  if (stadium_ == sizes) return;
  const StadiumMeshes meshes = BuildStadiumMeshes(sizes);
  staticCount_ = Upload(staticVbo_, meshes.ground, GL_STATIC_DRAW);
  crowdCount_ = Upload(crowdVbo_, meshes.supporter, GL_STATIC_DRAW);
  netsCount_ = Upload(netsVbo_, meshes.nets, GL_DYNAMIC_DRAW);
  stats_.bytesUploaded += static_cast<int64_t>(
      (meshes.ground.size() + meshes.supporter.size() + meshes.nets.size()) * sizeof(Vertex));
  crowd_ = meshes.crowd;
  crowdPercent_ = -1;
  stadiumShadowsKept_ = false;
  netShifts_ = {};
  stadium_ = sizes;
}

// The seats drawn at this level's share of the crowd, handed over when the share changes.
void Renderer::UseCrowd() {
  if (crowdPercent_ == settings_.crowdPercent) return;
  crowdPercent_ = settings_.crowdPercent;
  std::vector<Supporter> drawn;
  for (size_t i = 0; i < crowd_.size(); ++i)
    if (DrawnAt(static_cast<int>(i), crowdPercent_)) drawn.push_back(crowd_[i]);
  glBindBuffer(GL_ARRAY_BUFFER, seatsVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drawn.size() * sizeof(Supporter)), drawn.data(),
               GL_STATIC_DRAW);
  stats_.bytesUploaded += static_cast<int64_t>(drawn.size() * sizeof(Supporter));
  seatsCount_ = static_cast<GLsizei>(drawn.size());
}

// [SECTION] Textures
GLuint Renderer::TextureFor(const TexturePtr& texture) {
  if (!texture || !texture->hasPixels()) return whiteTexture_;
  GpuTexture& entry = textures_[texture.get()];
  if (entry.id && entry.alive.expired()) {  // the address was reused by a new texture
    glDeleteTextures(1, &entry.id);
    entry = GpuTexture{};
  }
  if (!entry.id || entry.version != texture->version()) {
    // The screen's pending quads are drawn with the texture they were batched for, before this
    // upload changes the binding: a picture shown for the first time mid-batch would otherwise
    // turn the quads before it white.
    Flush2D();
    if (!entry.id) glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    stats_.bytesUploaded += static_cast<int64_t>(texture->pixels().size());
    glGenerateMipmap(GL_TEXTURE_2D);
    SetTextureFilters(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    ClampTexture();
    entry.version = texture->version();
    entry.alive = texture;
    boundTexture2D_ = 0;
  }
  return entry.id;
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

// [SECTION] The world pass
void Renderer::DrawWorld(Engine& engine, GLuint target, int width, int height) {
  const Camera* camera = Camera::Current(engine.scene());
  const Vector4 clear = camera ? camera->clearColor : kNoCameraClear;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const glm::mat4 viewProjection = camera->ProjectionMatrix(aspect) * camera->ViewMatrix();
  const glm::mat4 lightViewProjection = SunViewProjection();
  UploadDynamic();
  // Every pass draws its own shadows: a map left from another scene would darken this one's figures.
  DrawShadows(lightViewProjection, target, width, height);
  const Vector3 eye = camera->transform().position();
  if (stadiumScene_) {
    SetSceneUniforms(crowdProgram_, viewProjection, lightViewProjection, eye);
    glUniform1f(Uniform(crowdProgram_, "uTime"), clock_);
  }
  for (const GLuint program : {netProgram_, grassProgram_, worldProgram_}) {
    SetSceneUniforms(program, viewProjection, lightViewProjection, eye);
    SetWorldUniforms(program);
  }
  UseWorldState();
  DrawOpaqueWorld();
  // The sky over a stadium where nothing hides it; elsewhere the camera's background is the clear.
  if (stadiumScene_) {
    DrawSky();
    glUseProgram(netProgram_);
    glBindVertexArray(netsVao_);
    Draw(GL_TRIANGLES, 0, netsCount_);
  }
  glBindVertexArray(0);
}

// This frame's joints (three texels a joint, a figure a row) and any mesh kept for the first time.
void Renderer::UploadDynamic() {
  if (propsChanged_) {
    glBindBuffer(GL_ARRAY_BUFFER, propsVbo_);
    const auto bytes = static_cast<GLsizeiptr>(props_.size() * sizeof(Vertex));
    glBufferData(GL_ARRAY_BUFFER, bytes, props_.vertices().data(), GL_STATIC_DRAW);
    stats_.bytesUploaded += bytes;
    propsChanged_ = false;
  }
  if (figureDraws_.empty()) return;
  constexpr int kTexelsAcross = kFigureJointCount * 3;
  jointTexels_.clear();
  for (const FigureDraw& figure : figureDraws_)
    for (const glm::mat4& joint : figure.joints)
      for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) jointTexels_.push_back(joint[column][row]);
  const int rows = static_cast<int>(figureDraws_.size());
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, jointsTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (rows > jointsRows_) {
    jointsRows_ = std::max(64, rows);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kTexelsAcross, jointsRows_, 0, GL_RGBA, GL_FLOAT, nullptr);
  }
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTexelsAcross, rows, GL_RGBA, GL_FLOAT, jointTexels_.data());
  stats_.bytesUploaded += static_cast<int64_t>(jointTexels_.size() * sizeof(float));
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::Draw(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
  if (count <= 0 || instances <= 0) return;
  if (instances == 1)
    glDrawArrays(mode, first, count);
  else
    glDrawArraysInstanced(mode, first, count, instances);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(count / 3) * instances;
}

// Every kit's figures as instances (their joints in texture unit 2), then the ball and the rings.
void Renderer::DrawMoving(GLuint program) {
  const GLint skinned = Uniform(program, "uSkinned");
  const GLint firstFigure = Uniform(program, "uFirstFigure");
  if (!figureDraws_.empty()) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, jointsTexture_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(Uniform(program, "uJoints"), 2);
    glUniform1i(skinned, 1);
    glBindVertexArray(figuresVao_);
    for (size_t i = 0; i < figureDraws_.size();) {
      size_t end = i;
      while (end < figureDraws_.size() && figureDraws_[end].kind == figureDraws_[i].kind) ++end;
      const FigureKind& kind = kinds_[static_cast<size_t>(figureDraws_[i].kind)];
      glUniform1i(firstFigure, static_cast<GLint>(i));
      Draw(GL_TRIANGLES, kind.first, kind.count, static_cast<GLsizei>(end - i));
      i = end;
    }
    glUniform1i(skinned, 0);
  }
  DrawProps(program, false);
}

// The ball and the rings, or the see-through shade under the ball (which casts no shadow and is
// drawn over the grass it darkens).
void Renderer::DrawProps(GLuint program, bool shades) {
  const GLint model = Uniform(program, "uModel");
  glBindVertexArray(propsVao_);
  for (const PropDraw& prop : propDraws_) {
    if ((prop.prop.first == ballPatch_.first) != shades) continue;
    glUniformMatrix4fv(model, 1, GL_FALSE, &prop.model[0][0]);
    Draw(GL_TRIANGLES, prop.prop.first, prop.prop.count);
  }
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(model, 1, GL_FALSE, &identity[0][0]);
}

// The sky over a stadium, on the far plane: drawn last of what hides, it fills only the pixels that
// nothing else has (the depth test passes there alone).
void Renderer::DrawSky() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(skyProgram_);
  glUniform4fv(Uniform(skyProgram_, "uTop"), 1, &kSkyTop[0]);
  glUniform4fv(Uniform(skyProgram_, "uBottom"), 1, &kSkyHorizon[0]);
  glBindVertexArray(skyVao_);
  Draw(GL_TRIANGLES, 0, 3);
  glEnable(GL_BLEND);
}

void Renderer::SetSceneUniforms(GLuint program, const glm::mat4& viewProjection,
                                const glm::mat4& lightViewProjection, const Vector3& eye) {
  glUseProgram(program);
  const Vector3 sun = SunDirection();
  glUniformMatrix4fv(Uniform(program, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniformMatrix4fv(Uniform(program, "uLightViewProjection"), 1, GL_FALSE, &lightViewProjection[0][0]);
  glUniform3fv(Uniform(program, "uSunDirection"), 1, &sun[0]);
  glUniform3fv(Uniform(program, "uCameraPosition"), 1, &eye[0]);
  glUniform1i(Uniform(program, "uShadowMap"), 1);
}

// What a world program reads besides the scene's: placed by no matrix, the map's texel, the stripes.
void Renderer::SetWorldUniforms(GLuint program) {
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(Uniform(program, "uModel"), 1, GL_FALSE, &identity[0][0]);
  glUniform1f(Uniform(program, "uShadowTexel"), 1.0f / static_cast<float>(shadowMapSize_));
  glUniform1i(Uniform(program, "uSkinned"), 0);
  glUniform4f(Uniform(program, "uTint"), 1, 1, 1, 1);
  if (stadium_) {
    glUniform1f(Uniform(program, "uStripeStart"), -stadium_->halfLength);
    glUniform1f(Uniform(program, "uStripeWidth"), 2.0f * stadium_->halfLength / kGrassStripes);
  }
}

// Opaque faces over the depth, with the sun's map in texture unit 1.
void Renderer::UseWorldState() {
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);
}

// Nearest first, so that the depth test skips the pixels each hides: this frame's figures and ball,
// the crowd (before the steps it sits on), the grass and then everything standing on it (the
// markings lie just over the grass: drawn after it, they win where the two depths come out equal).
// Last the see-through shade under the ball.
void Renderer::DrawOpaqueWorld() {
  glUseProgram(worldProgram_);
  DrawMoving(worldProgram_);
  if (stadiumScene_) {
    glUseProgram(crowdProgram_);  // a supporter a seat
    glBindVertexArray(crowdVao_);
    Draw(GL_TRIANGLES, 0, crowdCount_, seatsCount_);
    glUseProgram(grassProgram_);
    glBindVertexArray(staticVao_);
    Draw(GL_TRIANGLES, 0, StadiumMeshes::kGrassVertices);
    glUseProgram(worldProgram_);
    Draw(GL_TRIANGLES, StadiumMeshes::kGrassVertices, staticCount_ - StadiumMeshes::kGrassVertices);
  }
  DrawProps(worldProgram_, true);
}

// [SECTION] The frame
// The world goes straight into the window's framebuffer, or into a multisampled or smaller target
// copied into it once. The screen layer is drawn at the window's own size: into the target when it
// is that size, else into the window after the copy.
void Renderer::Render(Engine& engine, int width, int height, float realDt) {
  stats_ = RendererStats{};
  clock_ += realDt;
  const bool offscreen = EnsureTargets(width, height);
  stats_.samples = samples_;
  stats_.shadowMapSize = shadowMapSize_;
  stats_.shadowTaps = worldTaps_;
  SweepCaches();
  BuildDynamic(engine, realDt);
  if (stadiumScene_) {
    UseNets(engine.scene());
    UseCrowd();
  }
  const GLuint target = offscreen ? sceneFbo_ : 0;
  const bool scaled = offscreen && (targetWidth_ != width || targetHeight_ != height);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, targetWidth_, targetHeight_);
  DrawWorld(engine, target, targetWidth_, targetHeight_);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, targetWidth_, targetHeight_);
  if (!scaled) DrawScreen(engine, width, height);
  if (offscreen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    ++stats_.fullScreenPasses;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  if (scaled) {
    glViewport(0, 0, width, height);
    DrawScreen(engine, width, height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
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
