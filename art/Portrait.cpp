#include "art/Portrait.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace fh::art {

namespace {

// The light of the portrait: from above, behind the viewer's right shoulder, as the hunt's sun
// lights the wolf the player follows; the shadowed side keeps a share of ambient light.
const Vec3 kLight = glm::normalize(Vec3(0.5f, 0.8f, 0.6f));
constexpr float kAmbient = 0.45f;
// The view: three-quarter front, a little above the eyes. The model faces +Z.
const Vec3 kViewFrom = glm::normalize(Vec3(-0.8f, 0.3f, 1.0f));
// The head: the front share of the body's length, above the share of its height where the legs end.
constexpr float kHeadShare = 0.35f;
constexpr float kHeadAbove = 0.55f;

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float Edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

PortraitImage DrawPortrait(const CreatureMesh& mesh, const PortraitView& view) {
  const int n = std::max(view.size, 1);
  PortraitImage out;
  out.size = n;
  out.rgba.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4, 0);

  // An orthographic camera looking at the head along -kViewFrom; the frame fits the head's vertices.
  const Vec3 length = mesh.boundsMax - mesh.boundsMin;
  const float headFrom = mesh.boundsMax.z - kHeadShare * length.z;
  const float headOver = mesh.boundsMin.y + kHeadAbove * length.y;
  auto inHead = [&](const Vec3& p) { return p.z >= headFrom && p.y >= headOver; };
  Vec3 headLo(std::numeric_limits<float>::max()), headHi(std::numeric_limits<float>::lowest());
  for (const SkinVertex& v : mesh.vertices) {
    if (!inHead(v.position)) continue;
    headLo = glm::min(headLo, v.position);
    headHi = glm::max(headHi, v.position);
  }
  if (headLo.x > headHi.x) headLo = mesh.boundsMin, headHi = mesh.boundsMax;
  const Vec3 centre = (headLo + headHi) * 0.5f;
  const glm::mat4 look = glm::lookAt(centre + kViewFrom * 10.0f, centre, kUp);
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const SkinVertex& v : mesh.vertices) {
    if (!inHead(v.position)) continue;
    const glm::vec2 p(look * glm::vec4(v.position, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const float extent = std::max(hi.x - lo.x, hi.y - lo.y) / std::max(1.0f - 2.0f * view.margin, 0.1f);
  const glm::vec2 mid = (lo + hi) * 0.5f;
  const float scale = static_cast<float>(n) / std::max(extent, 1e-4f);
  auto toPixels = [&](const Vec3& p, float& depth) {
    const glm::vec3 v(look * glm::vec4(p, 1.0f));
    depth = -v.z;
    return glm::vec2((v.x - mid.x) * scale + 0.5f * static_cast<float>(n), (mid.y - v.y) * scale + 0.5f * static_cast<float>(n));
  };

  std::vector<float> depth(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), std::numeric_limits<float>::max());
  std::vector<Vec3> colour(depth.size(), Vec3(view.backdrop.r, view.backdrop.g, view.backdrop.b));
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const SkinVertex* v[3] = {&mesh.vertices[mesh.indices[t]], &mesh.vertices[mesh.indices[t + 1]],
                              &mesh.vertices[mesh.indices[t + 2]]};
    float d[3];
    const glm::vec2 p[3] = {toPixels(v[0]->position, d[0]), toPixels(v[1]->position, d[1]), toPixels(v[2]->position, d[2])};
    const float area = Edge(p[0], p[1], p[2]);
    if (std::abs(area) < 1e-6f) continue;
    // One colour per facet (flat shading): the coat's shade by the tint share, lit by its normal.
    const Vec3 coat(view.coat.r, view.coat.g, view.coat.b);
    const Vec3 base = glm::mix(v[0]->color, v[0]->color * coat, v[0]->tint);
    const float lit = kAmbient + (1.0f - kAmbient) * std::max(glm::dot(glm::normalize(v[0]->normal), kLight), 0.0f);
    const Vec3 shade = base * lit;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float w0 = Edge(p[1], p[2], c) / area, w1 = Edge(p[2], p[0], c) / area, w2 = Edge(p[0], p[1], c) / area;
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        const float z = w0 * d[0] + w1 * d[1] + w2 * d[2];
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + static_cast<std::size_t>(x);
        if (z >= depth[i]) continue;
        depth[i] = z;
        colour[i] = shade;
      }
    }
  }

  for (std::size_t i = 0; i < colour.size(); ++i) {
    out.rgba[i * 4 + 0] = Channel(colour[i].r);
    out.rgba[i * 4 + 1] = Channel(colour[i].g);
    out.rgba[i * 4 + 2] = Channel(colour[i].b);
    out.rgba[i * 4 + 3] = 255;
  }
  return out;
}

}  // namespace fh::art
