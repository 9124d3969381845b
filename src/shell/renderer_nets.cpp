// The goals' nets as the game has bent them: each frame the renderer reads the game's nets (the
// meshes its goal-net behaviours bend round a ball lying in them) and draws its own nets bent the
// same way, built again only when one of them has changed.
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/scene.h"
#include "setpieces/goal_script.h"
#include "shell/renderer.h"

namespace tl {

std::array<std::optional<NetBend>, 2> SceneNetBends(const Scene& scene) {
  std::array<std::optional<NetBend>, 2> bends;
  for (const Goal_Script* net : scene.FindObjectsOfType<Goal_Script>()) {
    const MeshFilter* filter = net->red.get();
    if (filter == nullptr || !filter->mesh) continue;
    const std::vector<Vector3>& rest = net->arrayOriginalVertices;
    const std::vector<Vector3>& now = filter->mesh->vertices();
    if (rest.size() < 4 || now.size() != rest.size()) continue;
    // The grid's first row is the run of points as high as its first.
    size_t across = 1;
    while (across < rest.size() && rest[across].y == rest[0].y) ++across;
    if (across < 2 || rest.size() % across != 0) continue;
    const Transform& t = filter->transform();
    NetBend bend;
    bend.columns = static_cast<int>(across) - 1;
    bend.rows = static_cast<int>(rest.size() / across) - 1;
    for (size_t i = 0; i < rest.size(); ++i) {
      bend.rest.push_back(t.TransformPoint(rest[i]));
      bend.shift.push_back(t.TransformPoint(now[i]) - bend.rest.back());
    }
    bends[t.position().x < 0.0f ? 0 : 1] = std::move(bend);
  }
  return bends;
}

void Renderer::UseNets(const Scene& scene) {
  if (!stadium_) return;
  const std::array<std::optional<NetBend>, 2> bends = SceneNetBends(scene);
  std::array<std::vector<Vector3>, 2> shifts;
  for (int k = 0; k < 2; ++k)
    if (bends[k] && bends[k]->bent()) shifts[k] = bends[k]->shift;
  if (shifts == netShifts_) return;  // as drawn last time: hanging, or bent the same
  const NetBend* drawn[2] = {shifts[0].empty() ? nullptr : &*bends[0],
                             shifts[1].empty() ? nullptr : &*bends[1]};
  const MeshBuilder nets = BuildNets(*stadium_, drawn);
  glBindBuffer(GL_ARRAY_BUFFER, netsVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nets.size() * sizeof(Vertex)), nets.vertices().data(),
               GL_DYNAMIC_DRAW);
  stats_.bytesUploaded += static_cast<int64_t>(nets.size() * sizeof(Vertex));
  netsCount_ = static_cast<GLsizei>(nets.size());
  netShifts_ = std::move(shifts);
}

}  // namespace tl
