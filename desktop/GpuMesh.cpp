#include "desktop/GpuMesh.h"

#include <cstddef>
#include <cstdint>

#include "desktop/ShaderConstants.h"

namespace fh {

GpuMesh::~GpuMesh() {
  if (!vao_ || !glDeleteBuffers) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &instances_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const MeshData& data) {
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenBuffers(1, &instances_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto attrib = [&](int loc, std::size_t offset) {
    glEnableVertexAttribArray(static_cast<GLuint>(loc));
    glVertexAttribPointer(static_cast<GLuint>(loc), 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attrib(shaders::kPositionAttrib, offsetof(MeshVertex, position));
  attrib(shaders::kNormalAttrib, offsetof(MeshVertex, normal));
  attrib(shaders::kColorAttrib, offsetof(MeshVertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  indexCount_ = static_cast<GLsizei>(data.indices.size());

  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const auto istride = static_cast<GLsizei>(sizeof(Instance));
  for (int c = 0; c < 4; ++c) {
    const auto loc = static_cast<GLuint>(shaders::kModelColumnsAttrib + c);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, istride,
                          reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(glm::vec4) * static_cast<std::size_t>(c)));
    glVertexAttribDivisor(loc, 1);
  }
  constexpr auto kColor = static_cast<GLuint>(shaders::kInstanceColorAttrib);
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(kColor, 1);
  glBindVertexArray(0);
}

void GpuMesh::Draw(std::span<const Instance> instances) {
  const IndexRange all{0, static_cast<std::size_t>(indexCount_)};
  Draw(instances, std::span(&all, 1));
}

void GpuMesh::Draw(std::span<const Instance> instances, std::span<const IndexRange> ranges) {
  if (instances.empty() || !vao_) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const std::size_t bytes = instances.size() * sizeof(Instance);
  if (instances.size() > instanceCapacity_) {
    instanceCapacity_ = instances.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
  for (const IndexRange& r : ranges) {
    if (r.count == 0) continue;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(r.first * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(instances.size()));
    ++FrameGlStats().drawCalls;
    FrameGlStats().triangles += static_cast<long>(r.count / 3 * instances.size());
  }
  glBindVertexArray(0);
}

}  // namespace fh
