// The sun's shadows: a depth map of the stadium's goals, boards and stands and this frame's figures
// and ball seen from the sun, which the world program samples to darken what lies behind them.
#include <glm/gtc/matrix_transform.hpp>

#include "shell/renderer.h"
#include "shell/shaders.h"
#include "shell/stadium_mesh.h"

namespace tl {

namespace {

// The sun's view: from this far up its beam, a box this wide, high and deep round the pitch (units).
constexpr float kSunDistance = 120.0f;
constexpr float kSunHalfWidth = 80.0f;
constexpr float kSunHalfHeight = 60.0f;
constexpr float kSunNear = 1.0f;
constexpr float kSunFar = 260.0f;

}  // namespace

Vector3 Renderer::SunDirection() {
  return glm::normalize(Vector3(0.35f, -1.0f, 0.5f));
}

glm::mat4 Renderer::SunViewProjection() {
  const glm::mat4 view = glm::lookAtLH(-SunDirection() * kSunDistance, Vector3(0.0f), Vector3(0, 0, 1));
  const glm::mat4 projection =
      glm::orthoLH_NO(-kSunHalfWidth, kSunHalfWidth, -kSunHalfHeight, kSunHalfHeight, kSunNear, kSunFar);
  return projection * view;
}

bool Renderer::MakeShadowTarget(int size, std::string* error) {
  if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // A comparison sampler with linear filtering: one read gives the share of the four nearest texels
  // nearer the sun than the point.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowMapSize_ = size;
  if (!complete && error) *error = "the shadow map framebuffer is not complete";
  return complete;
}

// Draws what stands on the grass (the goals' frames, the boards, the stands and their roofs; the
// grass and its markings lie flat and the nets are too fine to shade) and this frame's figures and
// ball into the shadow map, then hands the picture's target back.
void Renderer::DrawShadows(const glm::mat4& lightViewProjection, GLuint target, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(shadowProgram_);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(Uniform(shadowProgram_, "uModel"), 1, GL_FALSE, &identity[0][0]);
  glUniformMatrix4fv(Uniform(shadowProgram_, "uLightViewProjection"), 1, GL_FALSE,
                     &lightViewProjection[0][0]);
  glUniform1i(Uniform(shadowProgram_, "uSkinned"), 0);
  if (stadiumScene_) {
    glBindVertexArray(staticVao_);
    Draw(GL_TRIANGLES, StadiumMeshes::kGrassVertices, staticCount_ - StadiumMeshes::kGrassVertices);
  }
  DrawMoving(shadowProgram_, true);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
}

}  // namespace tl
