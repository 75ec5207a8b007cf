/*
 * Turns a creature mesh into vertex, index and instance buffers under one vertex array, then draws
 * many posed copies with a single call. Upload must run first, with a GL context current: it
 * creates the GL names, fills the mesh buffers and records the attribute layout. Draw then
 * rewrites only the instance buffer, whose storage it also allocates, so the layout stays valid
 * from frame to frame.
 */
#include "desktop/SkinnedGpuMesh.h"

#include <cstddef>
#include <vector>

#include "art/FacetCorners.h"
#include "desktop/ShaderConstants.h"

namespace fh {

namespace {
// What the GPU reads of a vertex: the bones as floats, as GLSL ES 3.00 and 3.30 share them.
struct GpuSkinVertex {
  Vec3 position, normal, color;
  float tint;
  // Indices relative to the instance's boneBase; the vertex stage adds the two and rounds to an
  // integer.
  float bones[2];
  // The share of bones[0]; the shader gives bones[1] the remaining 1 - weight.
  float weight;
};
}  // namespace

SkinnedGpuMesh::~SkinnedGpuMesh() {
  // A zero vao_ means Upload never ran; a null glDeleteBuffers means there are no GL entry points
  // to call.
  if (!vao_ || !glDeleteBuffers) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &instances_);
  glDeleteVertexArrays(1, &vao_);
}

void SkinnedGpuMesh::Upload(const art::CreatureMesh& mesh) {
  // Names are made once, so a second Upload refills the same buffers.
  if (!vao_) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenBuffers(1, &instances_);
  }
  std::vector<GpuSkinVertex> vertices;
  vertices.reserve(mesh.vertices.size());
  for (const art::SkinVertex& v : mesh.vertices)
    vertices.push_back({v.position, v.normal, v.color, v.tint, {static_cast<float>(v.bone[0]), static_cast<float>(v.bone[1])}, v.weight});
  // Flat facets: each triangle's last corner is its own, the others shared with any vertex that
  // stands and moves as they do (the faceted programs read the facet's look from that corner).
  std::vector<std::uint32_t> indices = mesh.indices;
  // Normal, colour and tint stay out of the key, as they reach the pixels only through the facet's
  // last corner. Position, bones and weight must match, or a shared corner would move wrongly when
  // posed.
  art::ShareFacetCorners(vertices, indices, [](const GpuSkinVertex& v) {
    return art::CornerKeyAt(v.position, art::CornerBits(v.bones[0]), art::CornerBits(v.bones[1]), art::CornerBits(v.weight));
  });
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuSkinVertex)), vertices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(GpuSkinVertex));
  // Each pointer captures the buffer bound to GL_ARRAY_BUFFER at this call, so vbo_ must still be
  // bound here.
  auto attrib = [&](int loc, GLint n, std::size_t offset) {
    glEnableVertexAttribArray(static_cast<GLuint>(loc));
    glVertexAttribPointer(static_cast<GLuint>(loc), n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attrib(shaders::kPositionAttrib, 3, offsetof(GpuSkinVertex, position));
  attrib(shaders::kNormalAttrib, 3, offsetof(GpuSkinVertex, normal));
  attrib(shaders::kColorAttrib, 3, offsetof(GpuSkinVertex, color));
  attrib(shaders::kTintAttrib, 1, offsetof(GpuSkinVertex, tint));
  attrib(shaders::kBonesAttrib, 2, offsetof(GpuSkinVertex, bones));
  attrib(shaders::kWeightAttrib, 1, offsetof(GpuSkinVertex, weight));
  // The vertex array remembers this binding, so it must be made while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  indexCount_ = static_cast<GLsizei>(indices.size());

  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const auto istride = static_cast<GLsizei>(sizeof(SkinnedInstance));
  auto instanced = [&](int loc, GLint n, std::size_t offset) {
    glEnableVertexAttribArray(static_cast<GLuint>(loc));
    glVertexAttribPointer(static_cast<GLuint>(loc), n, GL_FLOAT, GL_FALSE, istride, reinterpret_cast<void*>(offset));
    // Advances once per instance instead of once per vertex.
    glVertexAttribDivisor(static_cast<GLuint>(loc), 1);
  };
  // A matrix takes four vec4 attributes: column 2 goes to location 5, 32 bytes into model.
  for (int c = 0; c < 4; ++c)
    instanced(shaders::kModelColumnsAttrib + c, 4, offsetof(SkinnedInstance, model) + sizeof(glm::vec4) * static_cast<std::size_t>(c));
  instanced(shaders::kInstanceColorAttrib, 4, offsetof(SkinnedInstance, color));
  instanced(shaders::kBoneBaseAttrib, 1, offsetof(SkinnedInstance, boneBase));
  glBindVertexArray(0);
}

void SkinnedGpuMesh::Draw(std::span<const SkinnedInstance> instances) {
  if (instances.empty() || !vao_) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  if (instances.size() > instanceCapacity_) {
    // Doubling spares reallocations: 10 instances reserve 20, and the next growth comes at 21.
    instanceCapacity_ = instances.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(SkinnedInstance)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(SkinnedInstance)), instances.data());
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
  ++FrameGlStats().drawCalls;
  FrameGlStats().triangles += static_cast<long>(indexCount_ / 3) * static_cast<long>(instances.size());
  glBindVertexArray(0);
}

}  // namespace fh
