#pragma once
// A skinned creature mesh (art/Quadruped.h) in GL buffers with a per-instance stream: a model
// matrix, a colour and where the instance's bone matrices start in the frame's bone texture, so
// every animal of one kind is one draw call.
//
// Its attributes: GpuMesh.h's, then the vertex's tint share, its two bones, the first bone's
// weight and the instance's first bone (locations in ShaderConstants.h).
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
