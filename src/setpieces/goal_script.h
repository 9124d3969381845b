// A goal net that gives: on a trigger volume over the net, each physics step while a collider
// tagged "Ball" stays inside (OnTriggerStay), the net's vertices near it are pulled towards it on
// the side their normals face and the ball's body is slowed with a drag of 3. The net keeps its
// last shape when the ball leaves. Callbacks: Start, OnTriggerStay. No match fields.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/object.h"

namespace tl {

class MeshFilter;

class Goal_Script : public Behaviour {
 public:
  Ref<MeshFilter> red;  // the net's mesh
  // The net's vertices in the mesh's own space as they were at the start.
  std::vector<Vector3> arrayOriginalVertices;

  void Start() override;
  void OnTriggerStay(Collider& other) override;

 private:
  std::vector<Vector3> deformed_;  // the shape being worked out; swapped with the mesh's each step
};

}  // namespace tl
