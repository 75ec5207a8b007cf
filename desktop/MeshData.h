#pragma once
// Triangle meshes built on the CPU: the unit primitives every visual is drawn from and the water
// grid (the ground is art/Terrain's). Pure (no GL), so the shapes can be checked in tests.
//
// Unit primitives fit the box [-0.5, 0.5]^3 centred on the origin; an instance's transform scales
// them to a visual's size. Normals are unit length; triangles wind counter-clockwise seen from
// outside.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace fh {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec3 color{1.0f};  // multiplies the instance colour (terrain shading; white elsewhere)
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// The shared unit meshes, in the order the renderer keeps their buffers.
enum class BaseMesh : int { Cube, Sphere, Cylinder, Cone, Quad, Count };

MeshData MakeCube();
MeshData MakeSphere(int slices = 20, int stacks = 12);
MeshData MakeCylinder(int slices = 20);
MeshData MakeCone(int slices = 20);
MeshData MakeQuad();  // the y = 0 plane, facing +y
MeshData MakeBaseMesh(BaseMesh mesh);

// A flat unit grid (x, z in [-0.5, 0.5]) of `cells` by `cells` quads for the animated water.
MeshData MakeGrid(int cells);

}  // namespace fh
