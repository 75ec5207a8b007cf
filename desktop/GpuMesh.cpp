/*
 * Draws a mesh many times over from GL buffers, by one of three routes. Draw streams the instances
 * into one buffer and issues an instanced call per index run; DrawUnrolled repeats a small mesh in
 * buffers of its own and draws the copies as one instance; DrawIndices draws one instance from a
 * list of indices. Upload must come first and resets what the other two remember of their last
 * draw. Draw and DrawIndices share the instance buffer, so each has to undo the other's
 * assumptions about it.
 */
#include "desktop/GpuMesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "desktop/ShaderConstants.h"

namespace fh {

namespace {
// The unrolled form is kept for meshes of at most this many vertices, and used while the copies
// drawn at once stay within the second figure (the per-vertex stream is 80 bytes a vertex).
constexpr std::size_t kMostUnrolledMeshVertices = 512;
// A mesh of 512 vertices can thus be unrolled for up to 64 instances, and one of 100 vertices for
// up to 327.
constexpr std::size_t kMostUnrolledVertices = 32768;

// The instance's matrix columns and colour as attributes of the bound GL_ARRAY_BUFFER, read per
// instance (divisor 1) or per vertex (0).
void InstanceAttributes(GLuint divisor) {
  const auto istride = static_cast<GLsizei>(sizeof(Instance));
  for (int c = 0; c < 4; ++c) {
    // A mat4 attribute fills four locations in a row, one per column; column c starts 16 * c bytes
    // into the matrix.
    const auto loc = static_cast<GLuint>(shaders::kModelColumnsAttrib + c);
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, istride,
                          reinterpret_cast<void*>(offsetof(Instance, model) + sizeof(glm::vec4) * static_cast<std::size_t>(c)));
    glVertexAttribDivisor(loc, divisor);
  }
  constexpr auto kColor = static_cast<GLuint>(shaders::kInstanceColorAttrib);
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(kColor, divisor);
}

// The mesh vertex's position, normal and colour as attributes of the bound GL_ARRAY_BUFFER.
void VertexAttributes() {
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto attrib = [&](int loc, std::size_t offset) {
    glEnableVertexAttribArray(static_cast<GLuint>(loc));
    glVertexAttribPointer(static_cast<GLuint>(loc), 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attrib(shaders::kPositionAttrib, offsetof(MeshVertex, position));
  attrib(shaders::kNormalAttrib, offsetof(MeshVertex, normal));
  attrib(shaders::kColorAttrib, offsetof(MeshVertex, color));
}
}  // namespace

GpuMesh::~GpuMesh() {
  // The pointer is null when GL was never loaded; then no buffer can exist and there is nothing to
  // call.
  if (!glDeleteBuffers) return;
  // Each vertex array is created together with its buffers, so its id alone tells whether the
  // group exists.
  if (copiesVao_) {
    glDeleteBuffers(1, &copiesVbo_);
    glDeleteBuffers(1, &copiesIbo_);
    glDeleteBuffers(1, &copiesStream_);
    glDeleteVertexArrays(1, &copiesVao_);
  }
  if (listVao_) {
    glDeleteBuffers(1, &listIbo_);
    glDeleteVertexArrays(1, &listVao_);
  }
  if (!vao_) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &instances_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const MeshData& data, bool unrollable) {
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
  VertexAttributes();
  // The index buffer's binding is stored in the bound vertex array, so this must happen while vao_
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  indexCount_ = static_cast<GLsizei>(data.indices.size());

  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // The attributes remember the buffer's name, not its store, so Draw may allocate the store later
  // without setting them again.
  InstanceAttributes(1);
  glBindVertexArray(0);
  // A new shape: the copies of the old one are made again when next drawn.
  listFrom_.clear();
  listInstance_.reset();
  // A mesh that is not kept leaves kept_ empty, which DrawUnrolled takes as the sign to use Draw
  // instead.
  kept_ = unrollable && data.vertices.size() <= kMostUnrolledMeshVertices ? data : MeshData{};
  // With no copies counted, the next unrolled draw rebuilds them from the new shape.
  copies_ = 0;
  streamFrom_.clear();
}

void GpuMesh::Draw(std::span<const Instance> instances) {
  const IndexRange all{0, static_cast<std::size_t>(indexCount_)};
  Draw(instances, std::span(&all, 1));
}

void GpuMesh::Draw(std::span<const Instance> instances, std::span<const IndexRange> ranges) {
  if (instances.empty() || !vao_) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // The buffer is about to be overwritten, so DrawIndices must not believe its last instance is
  // still there.
  listInstance_.reset();
  const std::size_t bytes = instances.size() * sizeof(Instance);
  // Capacity counts instances, not bytes, and doubles the need: 10 instances with room for 4 make
  // room for 20, so a slowly growing list seldom reallocates.
  if (instances.size() > instanceCapacity_) {
    instanceCapacity_ = instances.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
  for (const IndexRange& r : ranges) {
    if (r.count == 0) continue;
    // The run's start is passed as a byte offset into the index buffer: first = 6 becomes 24.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(r.first * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(instances.size()));
    ++FrameGlStats().drawCalls;
    FrameGlStats().triangles += static_cast<long>(r.count / 3 * instances.size());
  }
  glBindVertexArray(0);
}

// Fills the buffers with `copies` repeats of the kept mesh, replacing the former ones. The mesh
// must have been kept by Upload.
void GpuMesh::GrowCopies(std::size_t copies) {
  if (!copiesVao_) {
    glGenVertexArrays(1, &copiesVao_);
    glGenBuffers(1, &copiesVbo_);
    glGenBuffers(1, &copiesIbo_);
    glGenBuffers(1, &copiesStream_);
  }
  const std::size_t vertices = kept_.vertices.size();
  std::vector<MeshVertex> repeated;
  repeated.reserve(vertices * copies);
  std::vector<std::uint32_t> indices;
  indices.reserve(kept_.indices.size() * copies);
  for (std::size_t c = 0; c < copies; ++c) {
    repeated.insert(repeated.end(), kept_.vertices.begin(), kept_.vertices.end());
    // Indices move on by a whole mesh per copy: with 24 vertices, index 5 of copy 2 becomes 53.
    const auto base = static_cast<std::uint32_t>(c * vertices);
    for (const std::uint32_t i : kept_.indices) indices.push_back(base + i);
  }
  glBindVertexArray(copiesVao_);
  glBindBuffer(GL_ARRAY_BUFFER, copiesVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(repeated.size() * sizeof(MeshVertex)), repeated.data(), GL_STATIC_DRAW);
  VertexAttributes();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copiesIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, copiesStream_);
  // Divisor 0 reads the matrix and colour per vertex, so each copy's vertices need their instance
  // repeated in the stream.
  InstanceAttributes(0);
  glBindVertexArray(0);
  copies_ = copies;
  // Forgetting the stream's source makes the draw that follows fill it again.
  streamFrom_.clear();
}

void GpuMesh::DrawUnrolled(std::span<const Instance> instances) {
  const std::size_t vertices = kept_.vertices.size();
  if (instances.size() < 2 || vertices == 0 || instances.size() * vertices > kMostUnrolledVertices) {
    Draw(instances);
    return;
  }
  // Doubling leaves room for growth, and the cap keeps to the limit: 200 instances of 100 vertices
  // make 327 copies, not 400. The test above ensures the cap never falls below the number asked
  // for.
  if (instances.size() > copies_) GrowCopies(std::min(instances.size() * 2, kMostUnrolledVertices / vertices));
  glBindVertexArray(copiesVao_);
  // The sizes are compared first, so memcmp never reads past the shorter list.
  const bool same = streamFrom_.size() == instances.size() &&
                    std::memcmp(streamFrom_.data(), instances.data(), instances.size_bytes()) == 0;
  if (!same) {
    streamFrom_.assign(instances.begin(), instances.end());
    stream_.clear();
    // One entry per vertex, in the order GrowCopies laid the copies out: 3 instances of 24
    // vertices give 72 entries.
    for (const Instance& i : instances) stream_.insert(stream_.end(), vertices, i);
    // A new store each time: a buffer the frame's earlier draws still read is never written.
    glBindBuffer(GL_ARRAY_BUFFER, copiesStream_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(Instance)), stream_.data(), GL_STREAM_DRAW);
  }
  // The buffers may hold more copies than the stream has entries for; the index count stops at the
  // last instance's copy.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(kept_.indices.size() * instances.size()), GL_UNSIGNED_INT,
                          nullptr, 1);
  ++FrameGlStats().drawCalls;
  FrameGlStats().triangles += static_cast<long>(kept_.indices.size() / 3 * instances.size());
  glBindVertexArray(0);
}

void GpuMesh::DrawIndices(const Instance& instance, std::span<const std::uint32_t> indices) {
  if (indices.empty() || !vao_) return;
  if (!listVao_) {
    glGenVertexArrays(1, &listVao_);
    glGenBuffers(1, &listIbo_);
    glBindVertexArray(listVao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    VertexAttributes();
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    InstanceAttributes(1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, listIbo_);
  }
  // This also brings back listIbo_ as the index buffer, which the list's upload below relies on.
  glBindVertexArray(listVao_);
  if (!listInstance_ || std::memcmp(&*listInstance_, &instance, sizeof instance) != 0) {
    listInstance_ = instance;
    // A new store: a draw of the frame before may still read the old one.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof instance), &instance, GL_STREAM_DRAW);
    // The new store holds a single instance, so a later Draw of two or more must see that it has
    // to allocate.
    instanceCapacity_ = 1;
  }
  if (listFrom_.size() != indices.size() || std::memcmp(listFrom_.data(), indices.data(), indices.size_bytes()) != 0) {
    listFrom_.assign(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
  }
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr, 1);
  ++FrameGlStats().drawCalls;
  FrameGlStats().triangles += static_cast<long>(indices.size() / 3);
  glBindVertexArray(0);
}

}  // namespace fh
