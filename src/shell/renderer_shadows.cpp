// The sun's shadows: one depth map seen from the sun, which the world program reads once a lit pixel
// to darken what lies behind what it holds. The stadium's goals, boards and stands stand still:
// they are drawn once into a kept map, and each frame starts the sun's map as a copy of it and
// draws this frame's figures and ball over it.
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

// A depth texture that compares (a filtered read gives the share of the four nearest texels nearer
// the sun than the point) and the framebuffer that draws into it and copies from it.
bool MakeDepthTarget(GLuint& texture, GLuint& fbo, int size) {
  if (!texture) glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  if (!fbo) glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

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

bool Renderer::MakeShadowTargets(std::string* error) {
  const bool complete = MakeDepthTarget(shadowTexture_, shadowFbo_, settings_.shadowMapSize) &&
                        MakeDepthTarget(keptShadowTexture_, keptShadowFbo_, settings_.shadowMapSize);
  shadowMapSize_ = settings_.shadowMapSize;
  stadiumShadowsKept_ = false;
  if (!complete && error) *error = "the shadow map framebuffer is not complete";
  return complete;
}

// The kept map when it does not hold this scene's stadium: what stands on the grass (the goals' frames, the
// boards, the stands and their roofs; the grass and its markings lie flat and the nets are too fine to
// shade). Then the sun's map: the kept one copied, or cleared where there is no stadium, with this frame's
// figures and ball drawn over it; and the picture's target back.
void Renderer::DrawShadows(const glm::mat4& lightViewProjection, GLuint target, int width, int height) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glUseProgram(shadowProgram_);
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(Uniform(shadowProgram_, "uModel"), 1, GL_FALSE, &identity[0][0]);
  glUniformMatrix4fv(Uniform(shadowProgram_, "uLightViewProjection"), 1, GL_FALSE,
                     &lightViewProjection[0][0]);
  glUniform1i(Uniform(shadowProgram_, "uSkinned"), 0);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  if (stadiumScene_ && !stadiumShadowsKept_) {
    glBindFramebuffer(GL_FRAMEBUFFER, keptShadowFbo_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindVertexArray(staticVao_);
    Draw(GL_TRIANGLES, StadiumMeshes::kGrassVertices, staticCount_ - StadiumMeshes::kGrassVertices);
    stadiumShadowsKept_ = true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  if (stadiumScene_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptShadowFbo_);
    glBlitFramebuffer(0, 0, shadowMapSize_, shadowMapSize_, 0, 0, shadowMapSize_, shadowMapSize_,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  DrawMoving(shadowProgram_);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
}

}  // namespace tl
