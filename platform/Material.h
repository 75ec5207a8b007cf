#pragma once
// What a surface looks like beyond its shape: a tint, and per named texture property ("_MainTex"
// is the main one) a texture name, an offset and a tiling in texture units (1 = one texture
// width). A Material is a value: copying it makes an independent instance.
//
// MeshRenderer holds its own instance by value, so changing a renderer's material changes that
// renderer only (a scrolling river never moves the lake that was built from the same material).
// The front end tints the object's MeshVisual with the colour and scrolls the named texture.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace fh {

struct TextureSlot {
  std::string texture;  // the front end's texture name; "" draws the plain colour
  Vec2 offset{0.0f};    // texture units
  Vec2 scale{1.0f};     // repeats across the surface
};

class Material {
 public:
  static constexpr std::string_view kMainTex = "_MainTex";

  Material() = default;
  // A material with the main texture property (its texture may be "").
  explicit Material(std::string materialName, Color tint = {}, std::string mainTexture = {})
      : name(std::move(materialName)), color(tint) {
    textures_[std::string(kMainTex)].texture = std::move(mainTexture);
  }

  std::string name;
  Color color{};

  bool HasProperty(std::string_view property) const { return textures_.find(property) != textures_.end(); }
  // Adds the property when the material does not have it yet.
  void SetTexture(std::string_view property, std::string texture) { Slot(property).texture = std::move(texture); }
  // The texture of a property; "" when it has none or the property is absent.
  const std::string& Texture(std::string_view property) const;
  // False (nothing changed) when the material has no such property: a shader without it has
  // nothing to scroll. Allocation-free for an existing property (per-frame callers).
  bool SetTextureOffset(std::string_view property, Vec2 offset);
  // (0, 0) for an absent property.
  Vec2 TextureOffset(std::string_view property) const;

 private:
  TextureSlot& Slot(std::string_view property);
  std::map<std::string, TextureSlot, std::less<>> textures_;
};

// The renderer of its object's MeshVisual, with its own material instance.
class MeshRenderer : public Component {
  FH_COMPONENT(MeshRenderer)
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(Material m) : material(std::move(m)) {}

  Material material;  // this renderer's own instance
};

inline const std::string& Material::Texture(std::string_view property) const {
  static const std::string kNone;
  auto it = textures_.find(property);
  return it == textures_.end() ? kNone : it->second.texture;
}

inline bool Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  auto it = textures_.find(property);
  if (it == textures_.end()) return false;
  it->second.offset = offset;
  return true;
}

inline Vec2 Material::TextureOffset(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? Vec2{0.0f} : it->second.offset;
}

inline TextureSlot& Material::Slot(std::string_view property) {
  auto it = textures_.find(property);
  if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
  return it->second;
}

}  // namespace fh
