#pragma once
// A skinned creature mesh (art/Quadruped.h) in GL buffers with a per-instance stream: a model
// matrix, a colour and where the instance's bone matrices start in the frame's bone texture, so
// every animal of one kind is one draw call.
//
// Attribute locations: 0 position, 1 normal, 2 vertex colour, 3..6 the model matrix, 7 the
// instance colour (as GpuMesh.h), 8 the vertex's tint share, 9 its two bones, 10 the first
// bone's weight, 11 the instance's first bone.
#include <span>

#include "art/Quadruped.h"
#include "desktop/GlApi.h"
#include "platform/Math.h"

namespace fh {

struct SkinnedInstance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  float boneBase = 0.0f;  // the index of its first bone matrix in the bone texture
};

class SkinnedGpuMesh {
 public:
  SkinnedGpuMesh() = default;
  ~SkinnedGpuMesh();
  SkinnedGpuMesh(const SkinnedGpuMesh&) = delete;
  SkinnedGpuMesh& operator=(const SkinnedGpuMesh&) = delete;

  void Upload(const art::CreatureMesh& mesh);
  void Draw(std::span<const SkinnedInstance> instances);

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, instances_ = 0;
  GLsizei indexCount_ = 0;
  std::size_t instanceCapacity_ = 0;
};

}  // namespace fh
