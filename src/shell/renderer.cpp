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
  const GLuint programs[] = {worldProgram_, shadowProgram_, skyProgram_, screenProgram_};
  for (GLuint p : programs)
    if (p) glDeleteProgram(p);
  const GLuint buffers[] = {staticVbo_, crowdVbo_, netsVbo_, dynamicVbo_, screenVbo_};
  glDeleteBuffers(5, buffers);
  const GLuint arrays[] = {staticVao_, crowdVao_, netsVao_, dynamicVao_, screenVao_, skyVao_};
  glDeleteVertexArrays(6, arrays);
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
  if (!MakePrograms(error)) return false;
  MakeBuffers();
  MakeTextures(font);
  return MakeShadowTarget(error);
}

bool Renderer::MakePrograms(std::string* error) {
  worldProgram_ = LinkProgram(kWorldShader, error);
  shadowProgram_ = worldProgram_ ? LinkProgram(kShadowShader, error) : 0;
  skyProgram_ = shadowProgram_ ? LinkProgram(kSkyShader, error) : 0;
  screenProgram_ = skyProgram_ ? LinkProgram(kScreenShader, error) : 0;
  return screenProgram_ != 0;
}

void Renderer::MakeBuffers() {
  MakeMeshBuffer(staticVao_, staticVbo_);
  MakeMeshBuffer(crowdVao_, crowdVbo_);
  MakeMeshBuffer(netsVao_, netsVbo_);
  MakeMeshBuffer(dynamicVao_, dynamicVbo_);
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

// [SECTION] The stadium (built when a scene first declares it)
void Renderer::UseStadium(const StadiumSizes& sizes) {
  if (stadium_ == sizes) return;
  const StadiumMeshes meshes = BuildStadiumMeshes(sizes);
  staticCount_ = Upload(staticVbo_, meshes.ground, GL_STATIC_DRAW);
  crowdCount_ = Upload(crowdVbo_, meshes.crowd, GL_STATIC_DRAW);
  netsCount_ = Upload(netsVbo_, meshes.nets, GL_DYNAMIC_DRAW);
  netShifts_ = {};
  stadium_ = sizes;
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
void Renderer::DrawWorld(Engine& engine, int width, int height) {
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
  DrawShadows(lightViewProjection, width, height);
  DrawSky(clear);
  UseWorldProgram(viewProjection, lightViewProjection, camera->transform().position());
  DrawStadiumAndDynamic();
  glBindVertexArray(0);
}

void Renderer::UploadDynamic() {
  dynamicCount_ = Upload(dynamicVbo_, dynamic_, GL_STREAM_DRAW);
}

// Behind everything: a sky over a stadium, the camera's own background elsewhere.
void Renderer::DrawSky(const Vector4& clear) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(skyProgram_);
  const Vector4 top = stadiumScene_ ? kSkyTop : clear;
  const Vector4 bottom = stadiumScene_ ? kSkyHorizon : clear;
  glUniform4fv(Uniform(skyProgram_, "uTop"), 1, &top[0]);
  glUniform4fv(Uniform(skyProgram_, "uBottom"), 1, &bottom[0]);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

void Renderer::UseWorldProgram(const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                               const Vector3& eye) {
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(worldProgram_);
  const glm::mat4 identity(1.0f);
  const Vector3 sun = SunDirection();
  glUniformMatrix4fv(Uniform(worldProgram_, "uModel"), 1, GL_FALSE, &identity[0][0]);
  glUniformMatrix4fv(Uniform(worldProgram_, "uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniformMatrix4fv(Uniform(worldProgram_, "uLightViewProjection"), 1, GL_FALSE, &lightViewProjection[0][0]);
  glUniform3fv(Uniform(worldProgram_, "uSunDirection"), 1, &sun[0]);
  glUniform3fv(Uniform(worldProgram_, "uCameraPosition"), 1, &eye[0]);
  glUniform1f(Uniform(worldProgram_, "uTime"), clock_);
  glUniform1f(Uniform(worldProgram_, "uShadowTexel"), 1.0f / static_cast<float>(kShadowMapSize));
  glUniform4f(Uniform(worldProgram_, "uTint"), 1, 1, 1, 1);
  if (stadium_) {
    glUniform1f(Uniform(worldProgram_, "uStripeStart"), -stadium_->halfLength);
    glUniform1f(Uniform(worldProgram_, "uStripeWidth"), 2.0f * stadium_->halfLength / kGrassStripes);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glUniform1i(Uniform(worldProgram_, "uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE0);
}

// The grass, then everything standing on it, the crowd, this frame's figures and ball, and last the
// nets: they are see-through.
void Renderer::DrawStadiumAndDynamic() {
  const GLint mode = Uniform(worldProgram_, "uMode");
  const auto draw = [&](WorldMode m, GLuint vao, GLint first, GLsizei count) {
    if (count <= 0) return;
    glUniform1i(mode, m);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, first, count);
    ++stats_.drawCalls;
  };
  if (stadiumScene_) {
    draw(kModeGrass, staticVao_, 0, StadiumMeshes::kGrassVertices);
    draw(kModePlain, staticVao_, StadiumMeshes::kGrassVertices, staticCount_ - StadiumMeshes::kGrassVertices);
    draw(kModeCrowd, crowdVao_, 0, crowdCount_);
  }
  draw(kModePlain, dynamicVao_, 0, dynamicCount_);
  if (stadiumScene_) draw(kModeNet, netsVao_, 0, netsCount_);
}

// [SECTION] The frame
void Renderer::Render(Engine& engine, int width, int height, float realDt) {
  stats_ = RendererStats{};
  clock_ += realDt;
  EnsureTargets(width, height);
  stats_.samples = samples_;
  SweepCaches();
  BuildDynamic(engine, realDt);
  if (stadiumScene_) UseNets(engine.scene());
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
