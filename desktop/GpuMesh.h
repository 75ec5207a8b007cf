#pragma once
// A mesh in GL buffers with a per-instance stream (a model matrix and a colour per instance), so
// every object of one shape is one draw call.
//
// Its attributes: the vertex's position, normal and colour, the instance's model matrix columns
// and colour, at the locations every 3D shader uses (ShaderConstants.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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

  // `unrollable`: the mesh keeps a copy of its data for DrawUnrolled.
  void Upload(const MeshData& data, bool unrollable = false);
  // One instanced draw of every instance given (nothing when the list is empty).
  void Draw(std::span<const Instance> instances);
  // The same, drawing only the given runs of its indices (one draw call each).
  void Draw(std::span<const Instance> instances, std::span<const IndexRange> ranges);
  // What Draw(instances) draws, the same triangles in the same order from the same vertex
  // stage's inputs, as one plain draw: the mesh copied once per instance, each copy's vertices
  // carrying their instance's matrix and colour. A software renderer (SwiftShader among them)
  // sets up every instance of an instanced draw as a draw of its own, so many instances of a
  // small mesh cost more in set-up than in vertices. Meshes too large for it to pay, and a
  // single instance, draw as Draw does.
  void DrawUnrolled(std::span<const Instance> instances);
  // One instance drawn from a list of the mesh's indices, in one draw call: a list the same as
  // the last one drawn is not uploaded again.
  void DrawIndices(const Instance& instance, std::span<const std::uint32_t> indices);
  std::size_t IndexCount() const { return static_cast<std::size_t>(indexCount_); }

 private:
  void GrowCopies(std::size_t copies);

  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0, instances_ = 0;
  GLsizei indexCount_ = 0;
  std::size_t instanceCapacity_ = 0;
  // The unrolled form (small meshes only): the mesh's own data, its copies in buffers of their
  // own, and the per-vertex instance stream with the instances it was last filled from (a run
  // drawn again from the same instances, as still plants are from frame to frame, uploads
  // nothing).
  MeshData kept_;
  GLuint copiesVao_ = 0, copiesVbo_ = 0, copiesIbo_ = 0, copiesStream_ = 0;
  std::size_t copies_ = 0;
  std::vector<Instance> streamFrom_;
  std::vector<Instance> stream_;
  // DrawIndices' own vertex array (the mesh's buffers with a list's index buffer) and what it
  // last uploaded.
  GLuint listVao_ = 0, listIbo_ = 0;
  std::vector<std::uint32_t> listFrom_;
  std::optional<Instance> listInstance_;
};

}  // namespace fh
