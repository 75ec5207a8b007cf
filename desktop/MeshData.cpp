/*
 * Builds vertex and index lists for the unit primitives and the flat grid. The Make functions
 * start from an empty MeshData and let the Add helpers append to it; a helper that adds its own
 * vertices offsets its indices by the vertex count it found, so several can fill one mesh.
 * Vertices are shared only where the normal is the same, which keeps edges such as a cylinder's
 * rim sharp.
 */
#include "desktop/MeshData.h"

#include <cmath>


namespace fh {

namespace {

constexpr float kPi = 3.14159265358979f;

// Two triangles per cell of a grid of (columns + 1) * (rows + 1) vertices laid out row by row.
void AddGridIndices(MeshData& m, int columns, int rows) {
  // One row's length in vertices, so a + n lies directly below a in the next row. With 2 by 2
  // cells n is 3, and the last cell (a = 4) gives 4, 7, 5 and 5, 7, 8.
  const auto n = static_cast<std::uint32_t>(columns + 1);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const auto a = static_cast<std::uint32_t>(j) * n + static_cast<std::uint32_t>(i);
      m.indices.insert(m.indices.end(), {a, a + n, a + 1, a + 1, a + n, a + n + 1});
    }
  }
}

// The corners must run counter-clockwise seen from the side n points to; n is stored as given, not
// derived from them.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  for (const Vec3& p : {a, b, c, d}) m.vertices.push_back({p, n});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A ring of `slices` side quads from radius r0 at y0 to r1 at y1, with outward normals.
void AddSide(MeshData& m, int slices, float r0, float y0, float r1, float y1) {
  // How far the normal leans upwards: 0 for a cylinder, 0.5 for the unit cone, whose radius
  // shrinks by 0.5 over a height of 1. y0 and y1 must differ.
  const float slope = (r0 - r1) / (y1 - y0);
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  // The last column repeats the first one's position, so the quads can index straight on without
  // wrapping round.
  for (int i = 0; i <= slices; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
    const float c = std::cos(a), s = std::sin(a);
    const Vec3 n = glm::normalize(Vec3(s, slope, c));
    m.vertices.push_back({{s * r0, y0, c * r0}, n});
    m.vertices.push_back({{s * r1, y1, c * r1}, n});
  }
  for (int i = 0; i < slices; ++i) {
    const std::uint32_t k = base + static_cast<std::uint32_t>(2 * i);
    m.indices.insert(m.indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
  }
}

void AddDisc(MeshData& m, int slices, float r, float y, bool up) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  const Vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
  m.vertices.push_back({{0.0f, y, 0.0f}, n});
  for (int i = 0; i <= slices; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
    m.vertices.push_back({{std::sin(a) * r, y, std::cos(a) * r}, n});
  }
  for (int i = 0; i < slices; ++i) {
    const std::uint32_t k = centre + 1 + static_cast<std::uint32_t>(i);
    // The rim runs from +z towards +x, which is counter-clockwise from above; the lower face swaps
    // two corners to face down.
    if (up)
      m.indices.insert(m.indices.end(), {centre, k, k + 1});
    else
      m.indices.insert(m.indices.end(), {centre, k + 1, k});
  }
}

}  // namespace

MeshData MakeCube() {
  MeshData m;
  const float h = 0.5f;
  AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  return m;
}

MeshData MakeSphere(int slices, int stacks) {
  MeshData m;
  for (int j = 0; j <= stacks; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(stacks);
    const float phi = v * kPi;
    for (int i = 0; i <= slices; ++i) {
      const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
      // phi runs from the top pole down and theta from +z towards +x, the order that makes
      // AddGridIndices wind outwards. At the poles a whole row falls on one point, so one triangle
      // of each cell there has no area.
      const Vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
      m.vertices.push_back({n * 0.5f, n});
    }
  }
  AddGridIndices(m, slices, stacks);
  return m;
}

MeshData MakeCylinder(int slices) {
  MeshData m;
  AddSide(m, slices, 0.5f, -0.5f, 0.5f, 0.5f);
  AddDisc(m, slices, 0.5f, 0.5f, true);
  AddDisc(m, slices, 0.5f, -0.5f, false);
  return m;
}

MeshData MakeCone(int slices) {
  MeshData m;
  // The top radius of 0 puts the upper ring on the tip, yet each of its vertices keeps its own
  // normal for smooth shading around the side.
  AddSide(m, slices, 0.5f, -0.5f, 0.0f, 0.5f);
  AddDisc(m, slices, 0.5f, -0.5f, false);
  return m;
}

MeshData MakeQuad() {
  MeshData m;
  AddQuad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f}, {0, 1, 0});
  return m;
}

// Uses the default slice and stack counts; Count, which is no shape, gives an empty mesh.
MeshData MakeBaseMesh(BaseMesh mesh) {
  switch (mesh) {
    case BaseMesh::Cube: return MakeCube();
    case BaseMesh::Sphere: return MakeSphere();
    case BaseMesh::Cylinder: return MakeCylinder();
    case BaseMesh::Cone: return MakeCone();
    case BaseMesh::Quad: return MakeQuad();
    case BaseMesh::Count: break;
  }
  return {};
}

MeshData MakeGrid(int cells) {
  MeshData m;
  // One more vertex than cells along each side: 4 cells put them at -0.5, -0.25, 0, 0.25 and 0.5.
  // cells must be at least 1, since positions divide by it.
  const int n = cells + 1;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      m.vertices.push_back({{static_cast<float>(i) / static_cast<float>(cells) - 0.5f, 0.0f,
                             static_cast<float>(j) / static_cast<float>(cells) - 0.5f},
                            {0, 1, 0}});
  AddGridIndices(m, cells, cells);
  return m;
}

}  // namespace fh
