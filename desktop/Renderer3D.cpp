#include "desktop/Renderer3D.h"

// Sections: [Lists] per-frame instance lists · [Init] · [Gather] walking the scene ·
// [Render] the passes.
#include <algorithm>
#include <cmath>
#include <array>
#include <initializer_list>
#include <set>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "art/Creatures.h"
#include "art/FacetCorners.h"
#include "art/LandscapeArt.h"
#include "art/Noise.h"
#include "art/Terrain.h"
#include "desktop/Models.h"
#include "desktop/Shaders3D.h"
#include "kinds/WolfCoats.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshVisual.h"
#include "platform/SkinnedMesh.h"
#include "platform/TerrainRelief.h"

namespace fh {

namespace {

constexpr int kBaseCount = static_cast<int>(BaseMesh::Count);
std::size_t DetailIndex(art::Detail d) { return static_cast<std::size_t>(d); }
constexpr int kShadowMapSize = 2048;
constexpr float kShadowHalfExtent = 45.0f;  // metres around the view's focus that get shadows
constexpr float kShadowFocusAhead = 0.6f * kShadowHalfExtent;  // the focus's distance ahead of the camera
constexpr float kShadowDepthReach = 150.0f;  // metres towards and away from the sun that the map holds
// The lookup's push off the surface (about two texels) and the sliver of depth bias left.
constexpr float kShadowNormalOffset = 2.0f * 2.0f * kShadowHalfExtent / static_cast<float>(kShadowMapSize);
constexpr float kShadowBiasMetres = 0.03f;
// Shadows fade out with distance from the camera, inside the map's reach everywhere in view
// (the view's corners within kShadowFadeTo lie within kShadowHalfExtent of the focus).
constexpr float kShadowFadeFrom = 40.0f, kShadowFadeTo = 55.0f;
constexpr int kTerrainCells = 160;
constexpr int kTerrainChunks = 8;  // per side: 20 cells, 50 m on the hunt's ground

// Texture units: the shadow map, the ground's detail (also the water's ripples), the clouds.
constexpr int kShadowUnit = 0, kDetailUnit = 1, kCloudUnit = 2, kBoneUnit = 3;
// Ground cover: one tuft or flower per cell at most, strewn within `reach` metres of the camera.
constexpr float kCoverCell = 1.1f;
constexpr float kCoverReach[4] = {0.0f, 14.0f, 20.0f, 28.0f};  // by quality

// The sky blends the biome's colours with the camera's background colour, so a scene that sets
// its own sky (the menu's) keeps it; the fog shares the horizon, so far hills melt into it.
Vec3 Zenith(const Color& c, const art::Biome& b) { return glm::mix(Vec3(c.r, c.g, c.b), b.zenith, 0.7f); }
Vec3 Horizon(const Color& c, const art::Biome& b) { return glm::mix(Vec3(c.r, c.g, c.b), b.horizon, 0.7f); }

MeshData ToMeshData(const art::ArtMesh& a) {
  MeshData m;
  m.vertices.reserve(a.vertices.size());
  for (const art::ArtVertex& v : a.vertices) m.vertices.push_back({v.position, v.normal, v.color});
  m.indices = a.indices;
  return m;
}

GLuint UploadTexture(const art::PixelBuffer& p) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return t;
}

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// A stage's source from its parts (Shaders3D.h), in order.
std::string Join(std::initializer_list<const char*> parts) {
  std::string source;
  for (const char* part : parts) source += part;
  return source;
}

glm::mat4 LocalMatrix(const GameObject& o) {
  return glm::translate(glm::mat4(1.0f), o.LocalPosition()) * glm::mat4_cast(o.LocalRotation()) *
         glm::scale(glm::mat4(1.0f), o.LocalScale());
}

float MaxAxis(const glm::mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// A skinned wolf in coat "CoatN" draws as the creature "wolfN": the coat's marks are in its mesh.
const std::string* CoatModel(const std::string& model, const std::string& material) {
  static const std::array<std::string, kWolfCoatCount> coats = [] {
    std::array<std::string, kWolfCoatCount> names;
    for (int n = 1; n <= kWolfCoatCount; ++n) names[static_cast<std::size_t>(n - 1)] = WolfCoatModel(n);
    return names;
  }();
  if (model != "wolf" || material.rfind("Coat", 0) != 0) return &model;
  for (std::size_t i = 0; i < coats.size(); ++i)
    if (material.compare(4, std::string::npos, coats[i], 4, std::string::npos) == 0) return &coats[i];
  return &model;
}

// Whether the shadow of something (a sphere standing on the ground) can fall into view, so a
// tree just beside the view still casts its shadow into it and never pops in with it: the sphere
// moved half its shadow's length away from the sun, grown by as much.
bool ShadowCanShow(const SceneView& view, const Frustum& frustum, const Vec3& sunDir, const Vec3& centre, float radius,
                   int layer) {
  const glm::vec2 flat(sunDir.x, sunDir.z);
  if (glm::length(flat) < 1e-4f) return false;
  const float half = radius * glm::length(flat) / std::max(sunDir.y, 0.2f);
  const glm::vec2 away = -glm::normalize(flat) * half;
  return IsVisible(view, frustum, centre + Vec3(away.x, 0.0f, away.y), radius + half, layer);
}

// Whether a box (world bounds) can be seen: not wholly behind any of the frustum's planes.
bool BoxInFrustum(const Frustum& frustum, const Vec3& lo, const Vec3& hi) {
  for (const glm::vec4& p : frustum.planes) {
    const Vec3 far(p.x >= 0.0f ? hi.x : lo.x, p.y >= 0.0f ? hi.y : lo.y, p.z >= 0.0f ? hi.z : lo.z);
    if (glm::dot(Vec3(p), far) + p.w < 0.0f) return false;
  }
  return true;
}

// Instances ordered by their origin's distance from `eye`, nearest first.
void SortNearestFirst(std::vector<Instance>& instances, const Vec3& eye) {
  if (instances.size() < 2) return;
  auto key = [&eye](const Instance& i) {
    const Vec3 d = Vec3(i.model[3]) - eye;
    return glm::dot(d, d);
  };
  std::sort(instances.begin(), instances.end(), [&key](const Instance& a, const Instance& b) { return key(a) < key(b); });
}

std::uint64_t SizeKey(const Vec3& s) {
  auto q = [](float v) { return static_cast<std::uint64_t>(std::lround(std::max(v, 0.0f) * 10.0f)) & 0x1FFFFF; };
  return q(s.x) | (q(s.y) << 21) | (q(s.z) << 42);
}

// A lit program (the ground's, the creatures') with this frame's view, light and fog.
void UseLit(Shader& s, const art::Biome& biome, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                const SceneView& view, const Vec3& fogColor, float fogDensity, bool shadows) {
  s.Use();
  glUniform3f(s.Uniform("uSunDir"), biome.sunDir.x, biome.sunDir.y, biome.sunDir.z);
  glUniform3f(s.Uniform("uSunColor"), biome.sunColor.r, biome.sunColor.g, biome.sunColor.b);
  glUniform3f(s.Uniform("uSkyAmbient"), biome.skyAmbient.r, biome.skyAmbient.g, biome.skyAmbient.b);
  glUniform3f(s.Uniform("uGroundAmbient"), biome.groundAmbient.r, biome.groundAmbient.g, biome.groundAmbient.b);
  glUniformMatrix4fv(s.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(s.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  glUniform3f(s.Uniform("uCamPos"), view.position.x, view.position.y, view.position.z);
  glUniform3f(s.Uniform("uFogColor"), fogColor.r, fogColor.g, fogColor.b);
  glUniform1f(s.Uniform("uFogDensity"), fogDensity);
  glUniform1i(s.Uniform("uShadows"), shadows ? 1 : 0);
}

// A chunk of the ground at its level: its surface and the skirts it needs, in up to three runs.
struct TerrainDraw {
  GpuMesh* mesh = nullptr;
  Instance instance;
  std::array<IndexRange, 3> ranges{};
  int rangeCount = 0;
  float distance = 0.0f;  // metres from the eye to the chunk's nearest point
  void Draw() const { mesh->Draw(std::span(&instance, 1), std::span(ranges.data(), static_cast<std::size_t>(rangeCount))); }
};

}  // namespace

// ---- [Lists] --------------------------------------------------------------------------------

struct Renderer3D::Lists {
  std::vector<Instance> opaque[kBaseCount];
  std::vector<Instance> translucent[kBaseCount];
  std::vector<Instance> casters[kBaseCount];
  std::vector<TerrainDraw> terrain;  // the ground's chunks in view, nearest first
  // By chunk of the ground being gathered: its level (-1 unseen) and its distance from the eye.
  std::vector<int> terrainLevels;
  std::vector<float> terrainDistances;
  std::vector<Instance> water;
  std::vector<float> waterFlow;  // by water: the current's texture offset (its material's _MainTex)
  std::vector<GpuMesh*> waterMesh;  // by water: its draped mesh (world space), or null for the unit grid
  std::vector<Instance> blobs;
  // Per creature kind: the poses asked for and, at each level of detail, the instances drawing
  // them (boneBase holds the request's index until PoseCreatures places the bones). A pose is the
  // same at either level: both meshes follow the kind's one skeleton.
  struct CreatureBatch {
    std::vector<art::PoseRequest> requests;
    struct Level {
      std::vector<SkinnedInstance> opaque, translucent, casters;
    };
    std::array<Level, art::kDetailCount> levels;
  };
  std::vector<CreatureBatch> creatures{art::Creatures().size()};
  std::vector<std::vector<Instance>> artOpaque, artCasters;  // by ArtIndex
  std::vector<Instance> grass, flowers;
  void Clear() {
    for (auto& l : artOpaque) l.clear();
    for (auto& l : artCasters) l.clear();
    grass.clear();
    flowers.clear();
    waterFlow.clear();
    waterMesh.clear();
    for (CreatureBatch& b : creatures) {
      b.requests.clear();
      for (CreatureBatch::Level& l : b.levels) {
        l.opaque.clear();
        l.translucent.clear();
        l.casters.clear();
      }
    }
    for (int i = 0; i < kBaseCount; ++i) {
      opaque[i].clear();
      translucent[i].clear();
      casters[i].clear();
    }
    terrain.clear();
    water.clear();
    blobs.clear();
  }
  void Add(BaseMesh mesh, const glm::mat4& m, const glm::vec4& color, bool castsShadow) {
    const int i = static_cast<int>(mesh);
    (color.a < 0.99f ? translucent[i] : opaque[i]).push_back({m, color});
    if (castsShadow && color.a >= 0.99f) casters[i].push_back({m, color});
  }
};

// ---- [Init] ---------------------------------------------------------------------------------

Renderer3D::Renderer3D() : lists_(std::make_unique<Lists>()) {}

Renderer3D::~Renderer3D() {
  if (!glDeleteFramebuffers) return;
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (detailTex_) glDeleteTextures(1, &detailTex_);
  if (cloudTex_) glDeleteTextures(1, &cloudTex_);
  FreeTargets();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (boneTex_) glDeleteTextures(1, &boneTex_);
  if (overdrawQueries_[0]) glDeleteQueries(2, overdrawQueries_);
}

void Renderer3D::CountOverdraw() {
#if !defined(FH_GLES)
  if (!overdrawQueries_[0]) glGenQueries(2, overdrawQueries_);
#endif
}

bool Renderer3D::Init(bool fullLookOnCpu) {
  using namespace shaders;
  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = rendererName ? rendererName : "";
  for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (name.find(cpu) != std::string::npos) software_ = true;
  cpuSavings_ = software_ && !fullLookOnCpu;
  if (cpuSavings_)
    Log("renderer: '" + name + "' draws on the CPU: no multisampling and no shadow map at any quality");
  else if (software_)
    Log("renderer: '" + name + "' draws on the CPU, asked to draw as a graphics card does (slow at MED and HIGH)");
  const char* shadowMap = cpuSavings_ ? kNoShadowMap : "";
  // Both stages of a lit program, `defines` and `lightAt` ("" for per pixel, or kVertexLit) before
  // each.
  auto build = [&](Shader& s, const std::string& name, const char* defines, const char* lightAt,
                   std::initializer_list<const char*> vertexParts) {
    std::string vertex = Join({defines, lightAt, kInstanceInputs, kFog, kLighting});
    for (const char* part : vertexParts) vertex += part;
    return s.Build(name, vertex, Join({defines, lightAt, *lightAt ? "" : shadowMap, kFog, kLighting, kLitFragment}));
  };
  // The ground, plants and creatures in both forms. The unit meshes have one program, lit per
  // pixel at every quality: scaled up, their few corners can lie far apart (a 200 m plane), too far
  // for light and fog taken at the corners.
  auto buildLit = [&](LitPrograms& p, const std::string& form, const char* lightAt) {
    return build(p.facets, "facets " + form, kFlatFacets, lightAt, {kSurfaceOutputs, kLitVertex}) &&
           build(p.ground, "ground " + form, kGroundDetail, lightAt, {kSurfaceOutputs, kLitVertex}) &&
           build(p.creatures, "skinned " + form, kFlatFacets, lightAt, {kSkinning, kSurfaceOutputs, kSkinnedVertex});
  };
  if (!build(meshes_, "lit", "", "", {kSurfaceOutputs, kLitVertex}) || !buildLit(pixelLit_, "per pixel", "") ||
      !buildLit(vertexLit_, "per vertex", kVertexLit) ||
      !depth_.Build("depth", Join({kInstanceInputs, kDepthVertex}), kDepthFragment) ||
      !sky_.Build("sky", kSkyVertex, kSkyFragment) ||
      !water_.Build("water", Join({kInstanceInputs, kWaterVertex}), Join({kFog, kWaterFragment})) ||
      !blob_.Build("blob", Join({kInstanceInputs, kBlobVertex}), kBlobFragment) ||
      !skinnedDepth_.Build("skinned depth", Join({kInstanceInputs, kSkinning, kSkinnedDepthVertex}), kDepthFragment))
    return false;
  // The sampler units never change: set once, they stay with the programs. The light is the
  // biome's, set each frame.
  for (Shader* s : {&meshes_, &pixelLit_.facets, &pixelLit_.ground, &pixelLit_.creatures}) {
    s->Use();
    glUniform1f(s->Uniform("uShadowTexel"), 1.0f / static_cast<float>(kShadowMapSize));
    glUniform1f(s->Uniform("uShadowOffset"), kShadowNormalOffset);
    glUniform1f(s->Uniform("uShadowBias"), kShadowBiasMetres / (2.0f * kShadowDepthReach));
    glUniform2f(s->Uniform("uShadowFade"), kShadowFadeFrom, kShadowFadeTo);
    glUniform1i(s->Uniform("uShadowMap"), kShadowUnit);
  }
  for (LitPrograms* p : {&pixelLit_, &vertexLit_}) {
    p->ground.Use();
    glUniform1i(p->ground.Uniform("uDetail"), kDetailUnit);
    p->creatures.Use();
    glUniform1i(p->creatures.Uniform("uBones"), kBoneUnit);
  }
  skinnedDepth_.Use();
  glUniform1i(skinnedDepth_.Uniform("uBones"), kBoneUnit);
  sky_.Use();
  glUniform1i(sky_.Uniform("uClouds"), kCloudUnit);
  water_.Use();
  glUniform1i(water_.Uniform("uDetail"), kDetailUnit);
  glUseProgram(0);
  for (int i = 0; i < kBaseCount; ++i) {
    base_.push_back(std::make_unique<GpuMesh>());
    base_.back()->Upload(MakeBaseMesh(static_cast<BaseMesh>(i)));
  }
  {
    const art::LandscapeArt art = art::BuildLandscapeArt();
    for (const art::NamedMesh& m : art.meshes) {
      artIndex_[m.name] = static_cast<int>(art_.size());
      art_.push_back(std::make_unique<GpuMesh>());
      MeshData facets = ToMeshData(m.mesh);
      art::ShareFacetCorners(facets.vertices, facets.indices, [](const MeshVertex& v) { return art::CornerKeyAt(v.position); });
      art_.back()->Upload(facets);
    }
    lists_->artOpaque.resize(art_.size());
    lists_->artCasters.resize(art_.size());
    detailTex_ = UploadTexture(art.groundDetail);
    cloudTex_ = UploadTexture(art.clouds);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  grid_.Upload(MakeGrid(96));
  glGenVertexArrays(1, &emptyVao_);
  for (const art::Creature& c : art::Creatures()) {
    auto& meshes = creatures_.emplace_back();
    for (const art::Detail d : {art::Detail::Full, art::Detail::Coarse}) {
      meshes[DetailIndex(d)] = std::make_unique<SkinnedGpuMesh>();
      meshes[DetailIndex(d)]->Upload(d == art::Detail::Full ? c.mesh : c.coarse);
    }
  }
  glGenTextures(1, &boneTex_);
  glBindTexture(GL_TEXTURE_2D, boneTex_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);

  if (cpuSavings_) {
    ready_ = true;
    return true;
  }
  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log("renderer: no shadow map on this driver; quality 3 draws blob shadows");
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ready_ = true;
  return true;
}

// ---- [Gather] -------------------------------------------------------------------------------

Renderer3D::Terrain& Renderer3D::TerrainChunks(const Vec3& size, const art::Biome& biome) {
  auto& slot = terrains_[SizeKey(size) ^ (static_cast<std::uint64_t>(std::hash<std::string>{}(biome.name)) << 1)];
  if (!slot) {
    slot = std::make_unique<Terrain>();
    for (art::GroundChunk& c : art::MakeGroundChunks(size, kTerrainCells, kTerrainChunks, biome, 1)) {
      TerrainChunk& chunk = slot->chunks.emplace_back();
      chunk.min = c.min;
      chunk.max = c.max;
      for (std::size_t lod = 0; lod < c.lods.size(); ++lod) {
        chunk.lods[lod] = std::make_unique<GpuMesh>();
        chunk.lods[lod]->Upload(ToMeshData(c.lods[lod]));
      }
      chunk.surfaceIndices = c.surfaceIndices;
    }
    slot->side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(slot->chunks.size()))));
  }
  return *slot;
}

void Renderer3D::AddTerrain(const Vec3& size, const glm::mat4& world, const glm::vec4& color) {
  // Chunks outside the view are left out; the rest go nearest first, so the ground's near hills
  // hide what lies behind them before it is shaded. A graphics card keeps full cells twice as far.
  Terrain& terrain = TerrainChunks(size, *biome_);
  const float reachScale = cpuSavings_ ? 1.0f : 2.0f;
  const std::size_t first = lists_->terrain.size();
  std::vector<int>& levels = lists_->terrainLevels;
  std::vector<float>& distances = lists_->terrainDistances;
  levels.assign(terrain.chunks.size(), -1);
  distances.assign(terrain.chunks.size(), 0.0f);
  for (std::size_t c = 0; c < terrain.chunks.size(); ++c) {
    const TerrainChunk& chunk = terrain.chunks[c];
    Vec3 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
      const Vec3 corner((k & 1) ? chunk.max.x : chunk.min.x, (k & 2) ? chunk.max.y : chunk.min.y,
                        (k & 4) ? chunk.max.z : chunk.min.z);
      const Vec3 w(world * glm::vec4(corner, 1.0f));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
    if (!BoxInFrustum(*frustum_, lo, hi)) continue;
    const float distance = glm::length(glm::clamp(eyeView_.position, lo, hi) - eyeView_.position);
    levels[c] = art::GroundChunkLod(distance / std::max(MaxAxis(world), 1e-6f), reachScale);
    distances[c] = distance;
  }
  // Each seen chunk's surface, and the skirts of the borders where its neighbour is drawn at
  // another level or not at all (the runs that follow each other merged into one draw).
  const int side = terrain.side;
  for (std::size_t c = 0; c < terrain.chunks.size(); ++c) {
    const int lod = levels[c];
    if (lod < 0) continue;
    const TerrainChunk& chunk = terrain.chunks[c];
    GpuMesh* mesh = chunk.lods[static_cast<std::size_t>(lod)].get();
    const std::size_t surface = chunk.surfaceIndices[static_cast<std::size_t>(lod)];
    const std::size_t run = (mesh->IndexCount() - surface) / 4;
    const int ci = static_cast<int>(c) % side, cj = static_cast<int>(c) / side;
    const int neighbours[4][2] = {{ci, cj - 1}, {ci, cj + 1}, {ci - 1, cj}, {ci + 1, cj}};
    TerrainDraw draw{mesh, {world, color}, {}, 1, distances[c]};
    draw.ranges[0] = {0, surface};
    for (int edge = 0; edge < 4; ++edge) {
      const int ni = neighbours[edge][0], nj = neighbours[edge][1];
      const bool inside = ni >= 0 && nj >= 0 && ni < side && nj < side;
      if (inside && levels[static_cast<std::size_t>(nj * side + ni)] == lod) continue;
      const std::size_t start = surface + static_cast<std::size_t>(edge) * run;
      IndexRange& last = draw.ranges[static_cast<std::size_t>(draw.rangeCount - 1)];
      if (last.first + last.count == start) {
        last.count += run;
      } else {
        draw.ranges[static_cast<std::size_t>(draw.rangeCount++)] = {start, run};
      }
    }
    lists_->terrain.push_back(draw);
  }
  std::stable_sort(lists_->terrain.begin() + static_cast<std::ptrdiff_t>(first), lists_->terrain.end(),
                   [](const TerrainDraw& a, const TerrainDraw& b) { return a.distance < b.distance; });
}

int Renderer3D::ArtIndex(const std::string& name) const {
  const auto it = artIndex_.find(name);
  return it == artIndex_.end() ? -1 : it->second;
}

float Renderer3D::GroundHeight(const Vec3& world, float fallback) const {
  if (!terrainObject_) return fallback;
  const Vec3 local = terrainObject_->InverseTransformPoint(world);
  if (std::abs(local.x) > terrainSize_.x * 0.5f || std::abs(local.z) > terrainSize_.z * 0.5f) return fallback;
  return terrainObject_->TransformPoint({local.x, TerrainRelief(local.x, local.z, terrainSize_), local.z}).y;
}

void Renderer3D::Gather(const Engine& engine, const SceneView& view, const Frustum& frustum, float seconds) {
  lists_->Clear();
  ++frame_;
  eyeView_ = view;
  frustum_ = &frustum;
  // Object ids count from 1 in every engine: the UI's shots (desktop/SceneShots) are drawn from
  // engines of their own, whose objects must not take over the motion of the scene's.
  engineKey_ = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&engine)) * 0x9E3779B97F4A7C15ull;
  terrainObject_ = nullptr;
  biome_ = &art::BiomeForEnv(1);
  // The ground first, so blob shadows can sit on it.
  walk_.assign(engine.Roots().rbegin(), engine.Roots().rend());
  while (!walk_.empty() && !terrainObject_) {
    const GameObject* o = walk_.back();
    walk_.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    if (const auto* v = o->GetComponent<MeshVisual>(); v && v->Enabled() && v->shape == Shape::Terrain) {
      terrainObject_ = o;
      terrainSize_ = v->size;
      biome_ = &art::BiomeNamed(v->model);
    }
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) walk_.push_back(*it);
  }
  for (const GameObject* root : engine.Roots()) Collect(*root, nullptr, view, frustum, seconds);
  // Forget the motion of objects no longer drawn.
  for (auto it = motion_.begin(); it != motion_.end();)
    it = frame_ - it->second.seenFrame > 120 ? motion_.erase(it) : std::next(it);
}

void Renderer3D::Collect(const GameObject& object, const glm::mat4* parentWorld, const SceneView& view,
                         const Frustum& frustum, float seconds) {
  if (!object.ActiveInHierarchy()) return;
  const glm::mat4 world = parentWorld ? *parentWorld * LocalMatrix(object) : LocalMatrix(object);
  // A skinned mesh draws its named model in its coat; a mesh renderer tints the visual.
  const SkinnedMeshRenderer* skinned = nullptr;
  const MeshRenderer* renderer = nullptr;
  bool looked = false;
  for (const auto& component : object.Components()) {
    const auto* visual = dynamic_cast<const MeshVisual*>(component.get());
    if (!visual || visual->IsDestroyed()) continue;
    if (!visual->Enabled() || visual->color.a <= 0.001f) continue;
    const bool large = visual->shape == Shape::Terrain || visual->shape == Shape::Water;
    const float radius = 0.5f * glm::length(visual->size) * MaxAxis(world);
    // A creature is drawn as far as the ground it stands on; the lookup runs only for what its
    // layer's distance would cull. With the shadow map, what stands just beside the view still
    // casts into it.
    if (!large && !IsVisible(view, frustum, Vec3(world[3]), radius, object.Layer()) &&
        !(visual->shape == Shape::Model && art::FindCreature(visual->model) >= 0 &&
          IsCreatureVisible(view, frustum, Vec3(world[3]), radius)) &&
        !(shadowsMode_ == 2 && visual->castsShadow &&
          ShadowCanShow(view, frustum, biome_->sunDir, Vec3(world[3]), radius, object.Layer())))
      continue;
    if (!looked) {
      skinned = object.GetComponent<SkinnedMeshRenderer>();
      renderer = object.GetComponent<MeshRenderer>();
      looked = true;
    }
    Look look{visual->shape, &visual->model, visual->size, visual->color, visual->castsShadow};
    if (skinned && skinned->Enabled()) {
      look.shape = Shape::Model;
      look.model = CoatModel(skinned->model, skinned->GetMaterial().name);
      look.color = skinned->GetMaterial().color.WithAlpha(visual->color.a * skinned->GetMaterial().color.a);
    } else if (renderer && renderer->Enabled()) {
      const Color& t = renderer->material.color;
      look.color = {visual->color.r * t.r, visual->color.g * t.g, visual->color.b * t.b, visual->color.a * t.a};
    }
    AddVisual(object, look, world, seconds);
  }
  for (const GameObject* child : object.Children()) Collect(*child, &world, view, frustum, seconds);
}

void Renderer3D::AddVisual(const GameObject& object, const Look& visual, const glm::mat4& world, float seconds) {
  const glm::vec4 color = ToVec4(visual.color);
  const Vec3 s = visual.size;
  const bool shadow = visual.castsShadow;
  auto scaled = [&](const Vec3& v) { return world * glm::scale(glm::mat4(1.0f), v); };
  switch (visual.shape) {
    case Shape::Box: lists_->Add(BaseMesh::Cube, scaled(s), color, shadow); break;
    case Shape::Sphere: lists_->Add(BaseMesh::Sphere, scaled(s), color, shadow); break;
    case Shape::Cylinder: lists_->Add(BaseMesh::Cylinder, scaled(s), color, shadow); break;
    case Shape::Cone: lists_->Add(BaseMesh::Cone, scaled(s), color, shadow); break;
    case Shape::Plane: lists_->Add(BaseMesh::Quad, scaled({s.x, 1.0f, s.z}), color, false); break;
    case Shape::Capsule: {
      // A cylinder between two half-buried spheres keeps round ends at any height.
      const float r = 0.5f * std::min(s.x, s.z);
      const float body = std::max(s.y - 2.0f * r, 0.0f);
      lists_->Add(BaseMesh::Cylinder, scaled({s.x, body, s.z}), color, shadow);
      for (float end : {-0.5f * body, 0.5f * body})
        lists_->Add(BaseMesh::Sphere,
                    world * glm::translate(glm::mat4(1.0f), {0.0f, end, 0.0f}) * glm::scale(glm::mat4(1.0f), {s.x, 2.0f * r, s.z}),
                    color, shadow);
      break;
    }
    case Shape::Terrain:
      AddTerrain(s, world, color);
      break;
    case Shape::Water: {
      lists_->water.push_back({scaled({s.x, 1.0f, s.z}), color});
      const MeshRenderer* r = object.GetComponent<MeshRenderer>();
      lists_->waterFlow.push_back(r ? -r->material.TextureOffset(Material::kMainTex).x : 0.0f);
      lists_->waterMesh.push_back(terrainObject_ ? DrapedWaterMesh(object, lists_->water.back().model) : nullptr);
      break;
    }
    case Shape::Model: {
      if (const int creature = art::FindCreature(*visual.model); creature >= 0) {
        AddCreature(object, creature, visual, world, seconds);
      } else if (const int art = ArtIndex(*visual.model); art >= 0) {
        // Plants are always opaque (a fading one pops out at once).
        const auto i = static_cast<std::size_t>(art);
        lists_->artOpaque[i].push_back({scaled(s), color});
        if (shadow) lists_->artCasters[i].push_back({scaled(s), color});
      } else if (const Model* model = FindModel(*visual.model)) {
        AddModel(object, *model, visual, world, seconds);
      } else {
        static std::set<std::string> warned;
        if (warned.insert(*visual.model).second)
          Log("renderer: no model named '" + *visual.model + "'; drawing a box in its place");
        lists_->Add(BaseMesh::Cube, scaled(s), color, shadow);
      }
      break;
    }
  }
  const bool blobbable = visual.shape != Shape::Terrain && visual.shape != Shape::Water && visual.shape != Shape::Plane;
  if (shadow && blobbable && shadowsMode_ != 2 && s.y < 8.0f) AddBlob(object, s, world);
}

void Renderer3D::AddModel(const GameObject& object, const Model& model, const Look& visual,
                          const glm::mat4& world, float seconds) {
  // The walk cycle follows how far the object moved since the last frame.
  Motion& m = motion_[object.Id() ^ engineKey_];
  const Vec3 pos = Vec3(world[3]);
  const float moved = m.seenFrame ? glm::length(Vec3(pos.x - m.last.x, 0.0f, pos.z - m.last.z)) : 0.0f;
  m.last = pos;
  m.seenFrame = frame_;
  m.speed = glm::mix(m.speed, std::min(moved, 1.0f), 0.25f);
  const float stride = std::max(model.nominal.y * 0.5f, 0.1f) * glm::length(Vec3(world[1]));
  m.phase += moved / stride * 3.0f;
  const float swing = glm::radians(32.0f) * std::clamp(m.speed / (0.02f * stride), 0.0f, 1.0f) * std::sin(m.phase);

  glm::mat4 base = world;
  const float phaseOffset = static_cast<float>(object.Id() % 17);
  if (model.floats) base = base * glm::translate(glm::mat4(1.0f), {0.0f, 0.08f * visual.size.y * std::sin(seconds * 2.2f + phaseOffset), 0.0f});
  if (model.spins) base = base * glm::rotate(glm::mat4(1.0f), seconds * 2.4f, kUp);
  base = base * glm::scale(glm::mat4(1.0f), ModelScale(model, visual.size));

  for (const ModelPart& part : model.parts) {
    glm::mat4 p = part.local;
    if (part.swing != 0 && swing != 0.0f)
      p = glm::translate(glm::mat4(1.0f), part.pivot) *
          glm::rotate(glm::mat4(1.0f), swing * static_cast<float>(part.swing), kRight) *
          glm::translate(glm::mat4(1.0f), -part.pivot) * p;
    const Color c = part.tinted ? Color{visual.color.r * part.color.r, visual.color.g * part.color.g,
                                        visual.color.b * part.color.b, visual.color.a}
                                : part.color.WithAlpha(visual.color.a);
    lists_->Add(part.mesh, base * p, ToVec4(c), visual.castsShadow);
  }
}

void Renderer3D::AddCreature(const GameObject& object, int index, const Look& visual, const glm::mat4& world,
                             float seconds) {
  const art::Creature& creature = art::Creatures()[static_cast<std::size_t>(index)];
  const Vec3 fit = FitScale(creature.nominal, visual.size);
  // The fit keeps the kind's proportions within bounds, so the mesh may stand taller or shorter
  // than its box: its feet go on the box's floor. A far one is drawn larger about its feet
  // (CreatureBoost) so small prey stays readable.
  const float drawnHeight = creature.nominal.y * fit.y;
  const float height = drawnHeight * glm::length(Vec3(world[1]));
  const float distance = glm::length(Vec3(world[3]) - eyeView_.position);
  const float boost = CreatureBoost(eyeView_, height, distance);
  const art::Detail detail =
      forcedDetail_ ? *forcedDetail_ : ChooseCreatureDetail(eyeView_, boost * height, distance, passHeight_);
  const glm::mat4 model = world * glm::translate(glm::mat4(1.0f), {0.0f, -0.5f * visual.size.y, 0.0f}) *
                          glm::scale(glm::mat4(1.0f), Vec3(boost)) *
                          glm::translate(glm::mat4(1.0f), {0.0f, 0.5f * drawnHeight, 0.0f}) *
                          glm::scale(glm::mat4(1.0f), fit) * glm::translate(glm::mat4(1.0f), -creature.centre);

  // How far it moved over the ground since it was last drawn, and in what time.
  Motion& m = motion_[object.Id() ^ engineKey_];
  const Vec3 pos = Vec3(world[3]);
  const float moved = m.seenFrame ? glm::length(Vec3(pos.x - m.last.x, 0.0f, pos.z - m.last.z)) : 0.0f;
  const float dt = m.lastSeconds >= 0.0f ? std::clamp(seconds - m.lastSeconds, 0.0f, 0.25f) : 0.0f;
  m.last = pos;
  m.lastSeconds = seconds;
  m.seenFrame = frame_;
  if (dt > 0.0f) m.speed = glm::mix(m.speed, moved / dt, std::min(1.0f, dt * 10.0f));
  // What the game says it does: the Animator's clip on the object or the one it belongs to.
  const Animator* animator = object.GetComponent<Animator>();
  if (!animator && object.Parent()) animator = object.Parent()->GetComponent<Animator>();
  const std::string_view clip = animator && animator->Enabled() ? animator->CurrentClip() : std::string_view{};
  const float modelMetres = moved / std::max(glm::length(Vec3(model[2])), 1e-4f);
  m.clips.Advance(art::ChooseClip(clip, m.speed, creature.mesh.params), dt, modelMetres, creature.clips);

  auto& batch = lists_->creatures[static_cast<std::size_t>(index)];
  auto& level = batch.levels[DetailIndex(detail)];
  const SkinnedInstance instance{model, ToVec4(visual.color), static_cast<float>(batch.requests.size())};
  batch.requests.push_back(m.clips.Request());
  (visual.color.a < 0.99f ? level.translucent : level.opaque).push_back(instance);
  if (visual.castsShadow && visual.color.a >= 0.99f) level.casters.push_back(instance);
}

void Renderer3D::PoseCreatures() {
  std::size_t total = 0;
  for (const auto& b : lists_->creatures) total += b.requests.size();
  bones_.clear();
  if (total == 0) return;
  constexpr std::size_t kPerRow = shaders::kBoneTextureWidth / 4;
  const std::size_t rows = (total * art::kBoneCount + kPerRow - 1) / kPerRow;
  bones_.resize(rows * kPerRow);
  std::size_t first = 0;  // in requests
  const auto creatures = art::Creatures();
  for (std::size_t k = 0; k < lists_->creatures.size(); ++k) {
    auto& b = lists_->creatures[k];
    if (b.requests.empty()) continue;
    art::ComputeSkinning(creatures[k].mesh, creatures[k].clips, b.requests,
                         std::span(bones_).subspan(first * art::kBoneCount, b.requests.size() * art::kBoneCount));
    for (auto& level : b.levels)
      for (auto* list : {&level.opaque, &level.translucent, &level.casters})
        for (SkinnedInstance& i : *list)
          i.boneBase = static_cast<float>((first + static_cast<std::size_t>(i.boneBase)) * art::kBoneCount);
    first += b.requests.size();
  }
}

void Renderer3D::UploadBones() {
  if (bones_.empty()) return;
  const std::size_t rows = bones_.size() / (shaders::kBoneTextureWidth / 4);
  glBindTexture(GL_TEXTURE_2D, boneTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, shaders::kBoneTextureWidth, static_cast<GLsizei>(rows), 0, GL_RGBA, GL_FLOAT,
               bones_.data());
  glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer3D::DrawCreatures(bool translucent, bool casters) {
  glActiveTexture(GL_TEXTURE0 + kBoneUnit);
  glBindTexture(GL_TEXTURE_2D, boneTex_);
  for (std::size_t k = 0; k < lists_->creatures.size(); ++k)
    for (std::size_t d = 0; d < art::kDetailCount; ++d) {
      const auto& l = lists_->creatures[k].levels[d];
      creatures_[k][d]->Draw(casters ? l.casters : translucent ? l.translucent : l.opaque);
    }
  glActiveTexture(GL_TEXTURE0);
}

void Renderer3D::AddBlob(const GameObject& object, const Vec3& size, const glm::mat4& world) {
  const Vec3 pos = object.Position();
  const float scale = MaxAxis(world);
  const float bottom = pos.y - 0.5f * size.y * scale;
  const float ground = GroundHeight(pos, bottom);
  if (bottom - ground > 3.0f) return;  // flying high: no shadow on the ground
  // The footprint turned with the object: a long animal lies on a long shadow, a little wider than
  // its body so the dark rim shows round its feet.
  glm::vec2 along(world[2].x, world[2].z), across(world[0].x, world[0].z);
  along = glm::length(along) > 1e-4f ? glm::normalize(along) : glm::vec2(0.0f, 1.0f);
  across = glm::length(across) > 1e-4f ? glm::normalize(across) : glm::vec2(1.0f, 0.0f);
  const float length = std::max(size.z * glm::length(Vec3(world[2])), 0.6f * size.x * scale) * 1.15f;
  const float width = std::max(size.x * glm::length(Vec3(world[0])), 0.6f * length) * 1.25f;
  // Tilted to the ground's slope under it (sampled at the footprint's ends), so no rise of the
  // ground cuts a hard edge into it.
  const Vec3 x = Vec3(across.x, 0.0f, across.y) * width, z = Vec3(along.x, 0.0f, along.y) * length;
  auto at = [&](const Vec3& d) { return GroundHeight(pos + 0.5f * d, ground); };
  const float right = at(x), left = at(-x), ahead = at(z), behind = at(-z);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(x.x, right - left, x.z, 0.0f);
  m[2] = glm::vec4(z.x, ahead - behind, z.z, 0.0f);
  m[3] = glm::vec4(pos.x, std::max(ground, 0.25f * (right + left + ahead + behind)) + 0.05f, pos.z, 1.0f);
  lists_->blobs.push_back({m, glm::vec4(1.0f)});
}

GpuMesh* Renderer3D::DrapedWaterMesh(const GameObject& object, const glm::mat4& placement) {
  DrapedWater& w = waters_[object.Id()];
  if (w.mesh && w.placement == placement) return w.mesh.get();
  constexpr float kAboveGround = 0.12f;  // clear of the ground's facets and the waves' troughs
  constexpr float kCellMetres = 1.5f;
  const float lengthX = glm::length(Vec3(placement[0])), lengthZ = glm::length(Vec3(placement[2]));
  const int cellsX = std::clamp(static_cast<int>(lengthX / kCellMetres), 1, 256);
  const int cellsZ = std::clamp(static_cast<int>(lengthZ / kCellMetres), 1, 256);
  MeshData m;
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cellsX) - 0.5f;
      const float v = static_cast<float>(j) / static_cast<float>(cellsZ) - 0.5f;
      Vec3 p = Vec3(placement * glm::vec4(u, 0.0f, v, 1.0f));
      p.y = std::max(p.y, GroundHeight(p, p.y) + kAboveGround);
      m.vertices.push_back({p, kUp, Vec3(1.0f)});
    }
  const auto n = static_cast<std::uint32_t>(cellsX + 1);
  for (int j = 0; j < cellsZ; ++j)
    for (int i = 0; i < cellsX; ++i) {
      const auto a = static_cast<std::uint32_t>(j) * n + static_cast<std::uint32_t>(i);
      m.indices.insert(m.indices.end(), {a, a + n, a + 1, a + 1, a + n, a + n + 1});
    }
  w.placement = placement;
  w.mesh = std::make_unique<GpuMesh>();
  w.mesh->Upload(m);
  return w.mesh.get();
}

bool Renderer3D::UnderWater(float x, float z) const {
  for (const Instance& w : lists_->water) {
    const glm::vec4 local = glm::inverse(w.model) * glm::vec4(x, 0.0f, z, 1.0f);
    if (std::abs(local.x) <= 0.55f && std::abs(local.z) <= 0.55f) return true;
  }
  return false;
}

void Renderer3D::AddGroundCover(const SceneView& view, const Frustum& frustum, int quality) {
  const art::Biome& biome = *biome_;
  // A software renderer pays for every blade's pixels on the CPU: LOW's reach at any quality.
  const float reach = kCoverReach[cpuSavings_ ? 1 : std::clamp(quality, 1, 3)];
  const float grassShare = 0.8f * biome.grassDensity, flowerShare = 0.07f * biome.grassDensity;
  // Cells are fixed in the world, so tufts stay put as the camera moves; the hash of the cell
  // decides what stands in it.
  const auto ci = static_cast<int>(std::floor(view.position.x / kCoverCell));
  const auto cj = static_cast<int>(std::floor(view.position.z / kCoverCell));
  const int cells = static_cast<int>(reach / kCoverCell) + 1;
  for (int j = cj - cells; j <= cj + cells; ++j)
    for (int i = ci - cells; i <= ci + cells; ++i) {
      const float pick = art::Hash01(i, j, 71);
      const bool flower = pick < flowerShare;
      if (!flower && pick >= flowerShare + grassShare) continue;
      const float x = (static_cast<float>(i) + art::Hash01(i, j, 72)) * kCoverCell;
      const float z = (static_cast<float>(j) + art::Hash01(i, j, 73)) * kCoverCell;
      const float d = glm::length(glm::vec2(x - view.position.x, z - view.position.z));
      if (d > reach) continue;
      const float y = GroundHeight({x, 0.0f, z}, -1e9f);
      if (y < -1e8f || UnderWater(x, z)) continue;
      // Shrinking into the ground at the edge of reach, so the ring is never a line.
      const float size = (0.8f + 0.5f * art::Hash01(i, j, 74)) * (1.0f - glm::smoothstep(0.7f * reach, reach, d));
      // A tuft (under 0.4 m tall and 0.25 m across at size 1) out of the view is left out: most
      // of the ring lies behind or beside the camera, and each blade costs vertex work anyway.
      if (!IsCreatureVisible(view, frustum, {x, y + 0.25f * size, z}, 0.5f * size)) continue;
      const glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, y - 0.02f, z}) *
                          glm::rotate(glm::mat4(1.0f), art::Hash01(i, j, 75) * 6.2831853f, kUp) *
                          glm::scale(glm::mat4(1.0f), Vec3(size));
      (flower ? lists_->flowers : lists_->grass).push_back({m, glm::vec4(1.0f)});
    }
}

// ---- [Render] -------------------------------------------------------------------------------

void Renderer3D::FreeTargets() {
  const GLuint fbos[] = {msaaFbo_, scaledFbo_};
  const GLuint rbos[] = {msaaColor_, msaaDepth_, scaledColor_, scaledDepth_};
  for (const GLuint f : fbos)
    if (f) glDeleteFramebuffers(1, &f);
  for (const GLuint r : rbos)
    if (r) glDeleteRenderbuffers(1, &r);
  msaaFbo_ = msaaColor_ = msaaDepth_ = scaledFbo_ = scaledColor_ = scaledDepth_ = 0;
}

namespace {
// A framebuffer of a colour and a depth renderbuffer with `samples` samples (0: single); false
// (everything deleted) when the driver refuses it.
bool MakeTarget(int width, int height, int samples, GLuint& fbo, GLuint& color, GLuint& depth) {
  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (complete) return true;
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  fbo = color = depth = 0;
  return false;
}
}  // namespace

void Renderer3D::PrepareTargets(int width, int height, int samples, bool scaled) {
  if (samples == targetSamples_ && width == targetWidth_ && height == targetHeight_ && scaled == targetScaled_) return;
  FreeTargets();
  targetSamples_ = samples;
  targetWidth_ = width;
  targetHeight_ = height;
  targetScaled_ = scaled;
  if (scaled && !MakeTarget(width, height, 0, scaledFbo_, scaledColor_, scaledDepth_))
    Log("renderer: no off-screen target; the 3D pass draws at the window's size");
  if (samples <= 1) return;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::min(samples, static_cast<int>(maxSamples));
  if (samples <= 1) return;
  if (!MakeTarget(width, height, samples, msaaFbo_, msaaColor_, msaaDepth_))
    Log("renderer: multisampling is not available; drawing without anti-aliasing");
}

void Renderer3D::RenderShadowMap(const SceneView& view, glm::mat4& lightViewProj) {
  // The shadowed square follows a point ahead of the camera; snapping it to whole texels keeps
  // shadow edges from crawling as the camera moves.
  const Vec3 focus = view.position + view.Forward() * kShadowFocusAhead;
  const glm::mat4 lightView = glm::lookAt(biome_->sunDir * 100.0f, Vec3(0.0f), kUp);
  Vec3 f = Vec3(lightView * glm::vec4(focus, 1.0f));
  const float texel = 2.0f * kShadowHalfExtent / static_cast<float>(kShadowMapSize);
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  const glm::mat4 proj = glm::ortho(f.x - kShadowHalfExtent, f.x + kShadowHalfExtent, f.y - kShadowHalfExtent,
                                    f.y + kShadowHalfExtent, -f.z - kShadowDepthReach, -f.z + kShadowDepthReach);
  lightViewProj = proj * lightView;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.0f, 1.0f);
  depth_.Use();
  glUniformMatrix4fv(depth_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  for (int i = 0; i < kBaseCount; ++i) base_[static_cast<std::size_t>(i)]->Draw(lists_->casters[i]);
  for (std::size_t i = 0; i < art_.size(); ++i) art_[i]->Draw(lists_->artCasters[i]);
  for (const TerrainDraw& t : lists_->terrain) t.Draw();
  skinnedDepth_.Use();
  glUniformMatrix4fv(skinnedDepth_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  DrawCreatures(false, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer3D::Prepare(const Engine& engine, const SceneView& view, float aspect, int passHeight, float seconds) {
  shadowsMode_ = engine.QualityLevel() >= 2 && shadowFbo_ ? 2 : 1;
  passHeight_ = passHeight;
  const Frustum frustum(view.Projection(aspect) * view.View());
  Gather(engine, view, frustum, seconds);
  if (terrainObject_) AddGroundCover(view, frustum, engine.QualityLevel());
  // Plants and tufts nearest first, so the depth test turns away what they hide before it is shaded.
  for (auto& plants : lists_->artOpaque) SortNearestFirst(plants, view.position);
  SortNearestFirst(lists_->grass, view.position);
  SortNearestFirst(lists_->flowers, view.position);
  PoseCreatures();
}

void Renderer3D::Render(const Engine& engine, const SceneView& view, int width, int height, float seconds,
                        float scale, GLuint into) {
  if (!ready_ || width <= 0 || height <= 0) return;
  const int quality = engine.QualityLevel();
  shadowsMode_ = quality >= 2 && shadowFbo_ ? 2 : 1;
  scale = std::clamp(scale, 0.25f, 1.0f);
  const bool scaled = scale < 0.999f;
  const int sceneWidth = scaled ? std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))) : width;
  const int sceneHeight = scaled ? std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale))) : height;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const glm::mat4 viewProj = view.Projection(aspect) * view.View();
  const int samples = cpuSavings_ ? 0 : (quality >= 3 ? 4 : (quality == 2 ? 2 : 0));
  PrepareTargets(sceneWidth, sceneHeight, samples, scaled);
  // Without a scaled target (refused by the driver) the pass falls back to the window's size.
  const int passWidth = scaled && !scaledFbo_ ? width : sceneWidth;
  const int passHeight = scaled && !scaledFbo_ ? height : sceneHeight;
  Prepare(engine, view, aspect, passHeight, seconds);
  UploadBones();
  const art::Biome& biome = *biome_;

  glm::mat4 lightViewProj(1.0f);
  if (shadowsMode_ == 2) RenderShadowMap(view, lightViewProj);

  const GLuint target = msaaFbo_ ? msaaFbo_ : scaledFbo_ ? scaledFbo_ : into;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, passWidth, passHeight);
  FrameGlStats().scenePixels = static_cast<long>(passWidth) * passHeight;
  const Vec3 zenith = Zenith(view.background, biome), horizon = Horizon(view.background, biome);
  glDepthMask(GL_TRUE);
  glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  if (overdrawQueries_[0]) {
    glBeginQuery(GL_SAMPLES_PASSED, overdrawQueries_[overdrawSlot_]);
    overdrawSamples_[overdrawSlot_] = static_cast<long>(passWidth) * passHeight * std::max(samples, 1);
  }

  // Opaque meshes and the ground.
  const float fogEnd = std::min(view.farClip, 320.0f);
  const float fogDensity = 1.6f / fogEnd * biome.fogDensityScale;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // see SceneView::View: the view mirrors x
  LitPrograms& lit = quality <= 1 ? vertexLit_ : pixelLit_;
  UseLit(meshes_, biome, viewProj, lightViewProj, view, horizon, fogDensity, shadowsMode_ == 2);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glActiveTexture(GL_TEXTURE0 + kDetailUnit);
  glBindTexture(GL_TEXTURE_2D, detailTex_);
  // At LOW on a software renderer the ground's grain is read from the nearest mip level, not
  // blended between two: half the texel reads on most of the screen's pixels, for seams between
  // levels of a grain too fine to show them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  cpuSavings_ && quality <= 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glActiveTexture(GL_TEXTURE0 + kCloudUnit);
  glBindTexture(GL_TEXTURE_2D, cloudTex_);
  glActiveTexture(GL_TEXTURE0);
  for (int i = 0; i < kBaseCount; ++i) base_[static_cast<std::size_t>(i)]->Draw(lists_->opaque[i]);
  UseLit(lit.facets, biome, viewProj, lightViewProj, view, horizon, fogDensity, shadowsMode_ == 2);
  for (std::size_t i = 0; i < art_.size(); ++i) art_[i]->Draw(lists_->artOpaque[i]);
  // Blades are seen from both sides.
  glDisable(GL_CULL_FACE);
  glUniform1f(lit.facets.Uniform("uTwoSided"), 1.0f);
  if (const int grass = ArtIndex(art::PlantModelName("grass", biome)); grass >= 0)
    art_[static_cast<std::size_t>(grass)]->Draw(lists_->grass);
  if (const int flower = ArtIndex(art::PlantModelName("flower", biome)); flower >= 0)
    art_[static_cast<std::size_t>(flower)]->Draw(lists_->flowers);
  glUniform1f(lit.facets.Uniform("uTwoSided"), 0.0f);
  glEnable(GL_CULL_FACE);
  UseLit(lit.ground, biome, viewProj, lightViewProj, view, horizon, fogDensity, shadowsMode_ == 2);
  for (const TerrainDraw& t : lists_->terrain) t.Draw();
  UseLit(lit.creatures, biome, viewProj, lightViewProj, view, horizon, fogDensity, shadowsMode_ == 2);
  DrawCreatures(false, false);

  // Sky: on the far plane, depth tested and never written, so it shades only what is left.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sky_.Use();
  glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
  glUniform3f(sky_.Uniform("uZenith"), zenith.r, zenith.g, zenith.b);
  glUniform3f(sky_.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
  glUniform3f(sky_.Uniform("uGround"), biome.below.r, biome.below.g, biome.below.b);
  glUniform3f(sky_.Uniform("uSunDir"), biome.sunDir.x, biome.sunDir.y, biome.sunDir.z);
  glUniform3f(sky_.Uniform("uSunColor"), biome.sunColor.r, biome.sunColor.g, biome.sunColor.b);
  glUniform1f(sky_.Uniform("uCloudCover"), biome.cloudCover);
  glUniform1f(sky_.Uniform("uTime"), seconds);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++FrameGlStats().drawCalls;
  ++FrameGlStats().fullScreenPasses;
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);

  // Blob shadows lie on the ground: blended, depth tested, never written.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  if (shadowsMode_ == 1 && !lists_->blobs.empty()) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -2.0f);
    blob_.Use();
    glUniformMatrix4fv(blob_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    base_[static_cast<std::size_t>(BaseMesh::Quad)]->Draw(lists_->blobs);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // Translucent meshes (zones, glows), then the water.
  meshes_.Use();
  for (int i = 0; i < kBaseCount; ++i) base_[static_cast<std::size_t>(i)]->Draw(lists_->translucent[i]);
  lit.creatures.Use();
  DrawCreatures(true, false);
  if (!lists_->water.empty()) {
    glDisable(GL_CULL_FACE);
    water_.Use();
    glUniformMatrix4fv(water_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(water_.Uniform("uTime"), seconds);
    glUniform3f(water_.Uniform("uCamPos"), view.position.x, view.position.y, view.position.z);
    glUniform3f(water_.Uniform("uSkyColor"), horizon.r, horizon.g, horizon.b);
    glUniform3f(water_.Uniform("uFogColor"), horizon.r, horizon.g, horizon.b);
    glUniform1f(water_.Uniform("uFogDensity"), fogDensity);
    glUniform3f(water_.Uniform("uSunDir"), biome.sunDir.x, biome.sunDir.y, biome.sunDir.z);
    // One draw per water, each with its own current along its long side.
    for (std::size_t i = 0; i < lists_->water.size(); ++i) {
      const glm::mat4& m = lists_->water[i].model;
      const Vec3 across(m[0]), along(m[2]);
      const Vec3 axis = glm::length(along) >= glm::length(across) ? along : across;
      const glm::vec2 flat = glm::length(glm::vec2(axis.x, axis.z)) > 1e-6f ? glm::normalize(glm::vec2(axis.x, axis.z))
                                                                            : glm::vec2(1.0f, 0.0f);
      glUniform2f(water_.Uniform("uAxis"), flat.x, flat.y);
      glUniform1f(water_.Uniform("uFlow"), lists_->waterFlow[i]);
      if (GpuMesh* draped = lists_->waterMesh[i]) {
        const Instance inWorld{glm::mat4(1.0f), lists_->water[i].color};
        draped->Draw(std::span(&inWorld, 1));
      } else {
        grid_.Draw(std::span(&lists_->water[i], 1));
      }
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  if (overdrawQueries_[0]) {
    glEndQuery(GL_SAMPLES_PASSED);
    // The frame before's count, if the GPU has it: asking never waits.
    overdrawSlot_ ^= 1;
    GLuint ready = 0;
    if (overdrawSamples_[overdrawSlot_] > 0)
      glGetQueryObjectuiv(overdrawQueries_[overdrawSlot_], GL_QUERY_RESULT_AVAILABLE, &ready);
    if (ready) {
      GLuint shaded = 0;
      glGetQueryObjectuiv(overdrawQueries_[overdrawSlot_], GL_QUERY_RESULT, &shaded);
      FrameGlStats().overdraw = static_cast<float>(static_cast<double>(shaded) / static_cast<double>(overdrawSamples_[overdrawSlot_]));
    }
  }

  // Resolve the samples (at the pass's size), then stretch a scaled pass over the window.
  if (msaaFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaledFbo_ ? scaledFbo_ : into);
    glBlitFramebuffer(0, 0, passWidth, passHeight, 0, 0, passWidth, passHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++FrameGlStats().fullScreenPasses;
  }
  if (scaledFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    glBlitFramebuffer(0, 0, passWidth, passHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ++FrameGlStats().fullScreenPasses;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace fh
