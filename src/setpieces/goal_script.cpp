#include "setpieces/goal_script.h"

#include <algorithm>

#include "match/scene_contract.h"
#include "platform/game_object.h"
#include "platform/mesh.h"
#include "platform/physics.h"

namespace tl {

namespace {
constexpr float kReach = 3.0f;      // units: vertices nearer the ball than this give
constexpr float kSoftening = 0.1f;  // units added to the distance, so a vertex at the ball stays finite
constexpr float kNetDrag = 3.0f;    // per second, on the ball's body once it pushes the net
constexpr const char* kBallTag = contract::tags::kNetBall;
}  // namespace

void Goal_Script::Start() {
  const MeshFilter* filter = red.get();
  if (filter != nullptr && filter->mesh) arrayOriginalVertices = filter->mesh->vertices();
}

void Goal_Script::OnTriggerStay(Collider& other) {
  if (!other.gameObject().CompareTag(kBallTag)) return;
  MeshFilter* filter = red.get();
  if (filter == nullptr || !filter->mesh) return;
  Mesh& mesh = *filter->mesh;
  const Transform& net = filter->transform();

  std::vector<Vector3>& vertices = deformed_;
  vertices = mesh.vertices();
  const std::vector<Vector3>& normals = mesh.normals();
  const Vector3 b = other.transform().position();
  const Vector3 bLocal = net.InverseTransformPoint(b);
  Rigidbody* body = other.attachedRigidbody();

  // Vertices added to the mesh after the start have no original to return to: they are left alone.
  const size_t count = std::min(vertices.size(), arrayOriginalVertices.size());
  for (size_t i = 0; i < count; ++i) {
    const Vector3 o = arrayOriginalVertices[i];
    const float d = Distance(net.TransformPoint(o), b);
    const bool facing = i < normals.size() && Dot(bLocal - o, normals[i]) > 0.0f;
    if (d < kReach && facing) {
      vertices[i] = o + (bLocal - o) / (d + kSoftening);
      if (body != nullptr) body->drag = kNetDrag;
    } else {
      vertices[i] = o;
    }
  }
  mesh.SwapVertices(vertices);
}

}  // namespace tl
