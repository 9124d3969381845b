// The sun's shadows: depth maps seen from the sun, which the world program samples to darken what
// lies behind what they hold. The stadium's goals, boards and stands stand still: their map is drawn
// once for the stadium. This frame's figures and ball are drawn every frame into a map of their own
// that covers only the pitch and its surrounds, where they can be.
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
constexpr float kPlayersHighest = 3.0f;  // units: a player's jump, a ball in the air casting on the pitch

// A depth texture that compares (a filtered read gives the share of the four nearest texels nearer
// the sun than the point) and the framebuffer that draws into it.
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

glm::mat4 Renderer::PlayersSunViewProjection() const {
  // The sun's view box round everything within the boards, from the grass up to a jump.
  const StadiumSizes sizes = stadium_ ? *stadium_ : StadiumSizes{};
  const glm::mat4 view = glm::lookAtLH(-SunDirection() * kSunDistance, Vector3(0.0f), Vector3(0, 0, 1));
  Vector2 low(1e9f), high(-1e9f);
  for (const float x : {-sizes.boardsHalfLength, sizes.boardsHalfLength})
    for (const float y : {0.0f, kPlayersHighest})
      for (const float z : {-sizes.boardsHalfWidth, sizes.boardsHalfWidth}) {
        const Vector2 p(view * glm::vec4(x, y, z, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
      }
  // The same depths as the stadium's map, so that a point's margin against its own shadow is too.
  const glm::mat4 projection = glm::orthoLH_NO(low.x, high.x, low.y, high.y, kSunNear, kSunFar);
  return projection * view;
}

bool Renderer::MakeShadowTargets(std::string* error) {
  const bool complete =
      MakeDepthTarget(shadowTexture_, shadowFbo_, settings_.shadowMapSize) &&
      MakeDepthTarget(playersShadowTexture_, playersShadowFbo_, settings_.playersShadowMapSize);
  shadowMapSize_ = settings_.shadowMapSize;
  playersShadowMapSize_ = settings_.playersShadowMapSize;
  stadiumShadows_ = StadiumShadows::Unknown;
  if (!complete && error) *error = "the shadow map framebuffer is not complete";
  return complete;
}

// The stadium's map when it no longer holds this scene's stadium (or holds one where the scene has
// none): what stands on the grass (the goals' frames, the boards, the stands and their roofs; the
// grass and its markings lie flat and the nets are too fine to shade). Then this frame's figures
// and ball into the players' map, and the picture's target back.
void Renderer::DrawShadows(const glm::mat4& lightViewProjection, GLuint target, int width, int height) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glUseProgram(shadowProgram_);
  const glm::mat4 identity(1.0f);
  const GLint model = Uniform(shadowProgram_, "uModel"),
              light = Uniform(shadowProgram_, "uLightViewProjection");
  glUniformMatrix4fv(model, 1, GL_FALSE, &identity[0][0]);
  glUniform1i(Uniform(shadowProgram_, "uSkinned"), 0);
  const StadiumShadows wanted = stadiumScene_ ? StadiumShadows::Drawn : StadiumShadows::None;
  if (stadiumShadows_ != wanted) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowMapSize_, shadowMapSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glUniformMatrix4fv(light, 1, GL_FALSE, &lightViewProjection[0][0]);
    if (stadiumScene_) {
      glBindVertexArray(staticVao_);
      Draw(GL_TRIANGLES, StadiumMeshes::kGrassVertices, staticCount_ - StadiumMeshes::kGrassVertices);
    }
    stadiumShadows_ = wanted;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, playersShadowFbo_);
  glViewport(0, 0, playersShadowMapSize_, playersShadowMapSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  const glm::mat4 players = PlayersSunViewProjection();
  glUniformMatrix4fv(light, 1, GL_FALSE, &players[0][0]);
  DrawMoving(shadowProgram_, true);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, width, height);
}

}  // namespace tl
