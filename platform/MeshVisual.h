#pragma once
// What a 3D object looks like: a primitive shape (or a named simple model the front end knows)
// of a size and a colour, centred on the object. The front end draws it; the game only switches
// it on and off (Enabled: "mesh drawing") and recolours it. Every visual lists itself with its
// engine (VisualRegistry.h), which the front end draws from.
#include <cstdint>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace fh {

enum class Shape {
  Box,
  Sphere,
  Capsule,
  Cylinder,
  Cone,
  Plane,     // size.x by size.z, facing up
  Terrain,   // the hunt's ground: size.x by size.z with relief up to size.y
  Water,     // a flat, animated surface
  Model,     // a named simple model (model field): "wolf", "rabbit", "bear", "tree", "rock", ...
};

class MeshVisual : public Component {
  FH_COMPONENT(MeshVisual)
 public:
  MeshVisual() = default;
  MeshVisual(Shape s, Vec3 sz, Color c, std::string m = {}) : shape(s), size(sz), color(c), model(std::move(m)) {}
  MeshVisual(const MeshVisual&) = default;
  ~MeshVisual() override;

  Shape shape = Shape::Box;
  Vec3 size{1.0f};
  Color color{};
  std::string model;
  bool castsShadow = true;
  // How far it gives way to the view (0 solid .. 1 as see-through as it goes): the hunt raises
  // it on what stands between the camera and the wolf, and the front end then draws only a
  // dithered share of its pixels, never none.
  float seeThrough = 0.0f;

 protected:
  void Attached() override;

 private:
  friend class VisualRegistry;
  std::uint32_t slot_ = UINT32_MAX;  // its entry in the registry's list, as last made
};

}  // namespace fh
