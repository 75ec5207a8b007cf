#pragma once
// A mesh in GL buffers with a per-instance stream (a model matrix and a colour per instance), so
// every object of one shape is one draw call.
//
// Its attributes: the vertex's position, normal and colour, the instance's model matrix columns
// and colour, at the locations every 3D shader uses (ShaderConstants.h).
#include <cstddef>
#include <span>

#include "desktop/GlApi.h"
#include "desktop/MeshData.h"
#include "platform/Color.h"
#include "platform/Math.h"

namespace fh {

struct Instance {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
};

// A run of a mesh's indices: `count` of them from the `first`.
struct IndexRange {
  std::size_t first = 0, count = 0;
};

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const MeshData& data);
  // One instanced draw of every instance given (nothing when the list is empty).
  void Draw(std::span<const Instance> instances);
  // The same, drawing only the given runs of its indices (one draw call each).
  void Draw(std::span<const Instance> instances, std::span<const IndexRange> ranges);
  std::size_t IndexCount() const { return static_cast<std::size_t>(indexCount_); }

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, instances_ = 0;
  GLsizei indexCount_ = 0;
  std::size_t instanceCapacity_ = 0;
};

}  // namespace fh
