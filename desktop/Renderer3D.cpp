#include "desktop/Renderer3D.h"

// Sections: [Frame] the frame's draw list and pools · [Init] · [Gather] the front end: the listed
// visuals culled into draw items, the creatures posed · [Render] the back end: the passes.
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
#include "desktop/MadeAhead.h"
#include "desktop/Models.h"
#include "desktop/ShaderConstants.h"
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
// The share of a piece of cover's pixels that giving way to the view takes away at most: the
// rest stays, so what it covers reads through it and it still reads as there.
constexpr float kMostGivenWay = 0.7f;
constexpr int kTerrainCells = 160;
constexpr int kTerrainChunks = 8;  // per side: 20 cells, 50 m on the hunt's ground

// Texture units: the shadow map, the ground's detail (also the water's ripples), the clouds.
constexpr int kShadowUnit = 0, kDetailUnit = 1, kCloudUnit = 2, kBoneUnit = 3;
// Ground cover: one tuft or flower per cell at most, strewn within the quality's reach of the camera.
constexpr float kCoverCell = 1.1f;

// The sky blends the biome's colours with the camera's background colour, so a scene that sets
// its own sky (the menu's) keeps it; the fog shares the horizon, so far hills melt into it.
Vec3 Zenith(const Color& c, const art::Biome& b) { return glm::mix(Vec3(c.r, c.g, c.b), b.zenith, 0.7f); }
// Render uses this one colour for the clear, the fog, the sky's lower edge and the water's
// reflection, so they have to be changed together.
Vec3 Horizon(const Color& c, const art::Biome& b) { return glm::mix(Vec3(c.r, c.g, c.b), b.horizon, 0.7f); }

MeshData ToMeshData(const art::ArtMesh& a) {
  MeshData m;
  m.vertices.reserve(a.vertices.size());
  for (const art::ArtVertex& v : a.vertices) m.vertices.push_back({v.position, v.normal, v.color});
  m.indices = a.indices;
  return m;
}

// Leaves the new texture bound to the active unit, and the caller unbinds it. The mipmaps are made
// after the pixels are in place because the minifying filter reads them. Both axes repeat, so the
// image can be tiled.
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

// The first three columns are the object's axes in world space, so their lengths are its scales: a
// scale of (1, 3, 2) gives 3. Taking the longest keeps bounding radii large enough under uneven
// scaling.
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

// Packs the three sizes into 21 bits each, in tenths of a metre: 12.34 m becomes 123. Negative
// sizes count as zero, and sizes that round to the same tenth share a key.
std::uint64_t SizeKey(const Vec3& s) {
  auto q = [](float v) { return static_cast<std::uint64_t>(std::lround(std::max(v, 0.0f) * 10.0f)) & 0x1FFFFF; };
  return q(s.x) | (q(s.y) << 21) | (q(s.z) << 42);
}

// The squared distance of an instance's origin from `eye`: the key of the groups drawn nearest first.
float DepthKey(const glm::mat4& model, const Vec3& eye) {
  const Vec3 d = Vec3(model[3]) - eye;
  return glm::dot(d, d);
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

}  // namespace

// A chunk of the ground at its level: its surface and the skirts it needs, in up to three runs
// of the ground's joined indices.
struct Renderer3D::TerrainDraw {
  Terrain* terrain = nullptr;
  Instance instance;
  std::array<IndexRange, 3> ranges{};
  int rangeCount = 0;
  float distance = 0.0f;  // metres from the eye to the chunk's nearest point
};

namespace {

// A water: its placement and colour, the current's texture offset (its material's _MainTex) and
// its mesh draped over the ground (world space), or null for the unit grid.
struct WaterDraw {
  Instance instance;
  float flow = 0.0f;
  GpuMesh* draped = nullptr;
};

}  // namespace

// ---- [Frame] --------------------------------------------------------------------------------

struct Renderer3D::Frame {
  DrawList list;
  // What the items draw, by their groups: the instances of the unit meshes (blobs among them),
  // plants and ground cover; the creatures' (boneBase holds the pose request's index until
  // PoseCreatures places the bones) with their kinds; the ground's chunks in view (nearest
  // first); the waters.
  std::vector<Instance> instances;
  std::vector<SkinnedInstance> skinned;
  std::vector<std::uint32_t> skinnedKinds;
  std::vector<TerrainDraw> terrain;
  std::vector<std::uint32_t> groundIndices;  // a ground run's indices being gathered (DrawGround)
  std::vector<WaterDraw> water;
  // The poses asked for, by creature kind. A pose is the same at either level of detail: both
  // meshes follow the kind's one skeleton.
  std::vector<std::vector<art::PoseRequest>> requests{art::Creatures().size()};
  // By chunk of the ground being gathered: its level (-1 unseen) and its distance from the eye.
  std::vector<int> terrainLevels;
  std::vector<float> terrainDistances;
  // The sorted list's instanced runs laid out in order, and where each run's start.
  std::vector<Instance> runInstances;
  std::vector<SkinnedInstance> runSkinned;
  std::vector<std::uint32_t> runStart;

  void Clear() {
    list.Clear();
    instances.clear();
    skinned.clear();
    skinnedKinds.clear();
    terrain.clear();
    water.clear();
    for (auto& r : requests) r.clear();
  }
};

// ---- [Init] ---------------------------------------------------------------------------------

Renderer3D::Renderer3D() : frame_(std::make_unique<Frame>()) {}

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

bool Renderer3D::Init(bool fullLookOnCpu, const std::filesystem::path& madeAhead) {
  using namespace shaders;
  const std::string name = GlRendererName();
  for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (name.find(cpu) != std::string::npos) software_ = true;
  cpuSavings_ = software_ && !fullLookOnCpu;
  if (cpuSavings_)
    Log("renderer: '" + name + "' draws on the CPU: no multisampling and no shadow map at any quality");
  else if (software_)
    Log("renderer: '" + name + "' draws on the CPU, asked to draw as a graphics card does (slow at MED and HIGH)");
  const char* shadowMap = cpuSavings_ ? kNoShadowMap : "";
  const std::string constants = Defines();
  const char* shared = constants.c_str();
  // Both stages of a lit program, `defines` and `lightAt` ("" for per pixel, or kVertexLit) before
  // each.
  auto build = [&](Shader& s, const std::string& name, const char* defines, const char* lightAt,
                   std::initializer_list<const char*> vertexParts) {
    std::string vertex = Join({constants.c_str(), defines, lightAt, kInstanceInputs, kFog, kLighting});
    for (const char* part : vertexParts) vertex += part;
    return s.Build(name, vertex,
                   Join({constants.c_str(), defines, lightAt, *lightAt ? "" : shadowMap, kFog, kLighting, kLitFragment}));
  };
  // The ground, plants and creatures in both forms. The unit meshes have one program, lit per
  // pixel at every quality: scaled up, their few corners can lie far apart (a 200 m plane), too far
  // for light and fog taken at the corners.
  auto buildLit = [&](LitPrograms& p, const std::string& form, const char* lightAt) {
    return build(p.facets, "facets " + form, kFlatFacets, lightAt, {kSurfaceOutputs, kLitVertex}) &&
           build(p.givenWay, "facets given way " + form, kDitheredFacets, lightAt, {kSurfaceOutputs, kLitVertex}) &&
           build(p.ground, "ground " + form, kGroundDetail, lightAt, {kSurfaceOutputs, kLitVertex}) &&
           build(p.creatures, "skinned " + form, kFlatFacets, lightAt, {kSkinning, kSurfaceOutputs, kSkinnedVertex});
  };
  if (!build(meshes_, "lit", "", "", {kSurfaceOutputs, kLitVertex}) || !buildLit(pixelLit_, "per pixel", "") ||
      !buildLit(vertexLit_, "per vertex", kVertexLit) ||
      !depth_.Build("depth", Join({shared, kInstanceInputs, kDepthVertex}), Join({shared, kDepthFragment})) ||
      !sky_.Build("sky", Join({shared, "#define SKY_CLOUDS 1\n", kSkyVertex}),
                  Join({shared, "#define SKY_CLOUDS 1\n", kSkyFragment})) ||
      !skyBelow_.Build("sky below the horizon", Join({shared, "#define SKY_CLOUDS 0\n", kSkyVertex}),
                       Join({shared, "#define SKY_CLOUDS 0\n", kSkyFragment})) ||
      !water_.Build("water", Join({shared, kInstanceInputs, kWaterVertex}), Join({shared, kFog, kWaterFragment})) ||
      !blob_.Build("blob", Join({shared, kInstanceInputs, kBlobVertex}), Join({shared, kBlobFragment})) ||
      !skinnedDepth_.Build("skinned depth", Join({shared, kInstanceInputs, kSkinning, kSkinnedDepthVertex}),
                           Join({shared, kDepthFragment})))
    return false;
  // The sampler units never change: set once, they stay with the programs. The light is the
  // biome's, set each frame.
  for (Shader* s : {&meshes_, &pixelLit_.facets, &pixelLit_.givenWay, &pixelLit_.ground, &pixelLit_.creatures}) {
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
    base_.back()->Upload(MakeBaseMesh(static_cast<BaseMesh>(i)), software_);
  }
  {
    art::PixelBuffer groundDetail, clouds;
    std::string reason;
    const bool pictures = !madeAhead.empty() && LoadLandscapePictures(madeAhead, groundDetail, clouds, reason);
    if (!madeAhead.empty() && !pictures) Log("renderer: " + reason + "; making the landscape's pictures");
    art::LandscapeArt art = art::BuildLandscapeArt(!pictures);
    if (pictures) {
      art.groundDetail = std::move(groundDetail);
      art.clouds = std::move(clouds);
    }
    for (const art::NamedMesh& m : art.meshes) {
      artIndex_[m.name] = static_cast<int>(art_.size());
      art_.push_back(std::make_unique<GpuMesh>());
      MeshData facets = ToMeshData(m.mesh);
      art::ShareFacetCorners(facets.vertices, facets.indices, [](const MeshVertex& v) { return art::CornerKeyAt(v.position); });
      art_.back()->Upload(facets, software_);
    }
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
  // Every slot a group's key may hold: a unit mesh, a generated mesh, a creature at a level.
  frame_->list.SetSlots(static_cast<std::uint32_t>(
      std::max({static_cast<std::size_t>(kBaseCount), art_.size(), creatures_.size() * art::kDetailCount})));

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
    Log("renderer: no shadow map on this driver; every quality draws blob shadows");
    glDeleteFramebuffers(1, &shadowFbo_);
    shadowFbo_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  ready_ = true;
  return true;
}

// ---- [Gather] -------------------------------------------------------------------------------

Renderer3D::FrameSettings Renderer3D::SettingsFor(const Engine& engine) const {
  FrameSettings f;
  f.profile = &QualityProfileOf(engine.QualityLevel());
  f.shadowMap = f.profile->shadows == ShadowForm::ShadowMap && shadowFbo_;
  f.samples = cpuSavings_ ? 0 : f.profile->samples;
  // A software renderer pays for every blade's pixels on the CPU: the first level's reach at any.
  f.coverReach = cpuSavings_ ? kQualityProfiles[0].coverReach : f.profile->coverReach;
  f.nearestGrainMip = cpuSavings_ && f.profile->nearestGrainMipOnCpu;
  return f;
}

Renderer3D::Terrain& Renderer3D::TerrainChunks(const Vec3& size, const art::Biome& biome) {
  auto& slot = terrains_[SizeKey(size) ^ (static_cast<std::uint64_t>(std::hash<std::string>{}(biome.name)) << 1)];
  if (!slot) {
    slot = std::make_unique<Terrain>();
    MeshData joined;
    for (art::GroundChunk& c : art::MakeGroundChunks(size, kTerrainCells, kTerrainChunks, biome, 1)) {
      TerrainChunk& chunk = slot->chunks.emplace_back();
      chunk.min = c.min;
      chunk.max = c.max;
      for (std::size_t lod = 0; lod < c.lods.size(); ++lod) {
        const MeshData level = ToMeshData(c.lods[lod]);
        const auto base = static_cast<std::uint32_t>(joined.vertices.size());
        joined.vertices.insert(joined.vertices.end(), level.vertices.begin(), level.vertices.end());
        chunk.firstIndex[lod] = joined.indices.size();
        chunk.indexCount[lod] = level.indices.size();
        for (const std::uint32_t i : level.indices) joined.indices.push_back(base + i);
      }
      chunk.surfaceIndices = c.surfaceIndices;
    }
    slot->joined.Upload(joined);
    slot->indices = std::move(joined.indices);
    slot->side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(slot->chunks.size()))));
  }
  return *slot;
}

void Renderer3D::AddTerrain(const Vec3& size, const glm::mat4& world, const glm::vec4& color) {
  // Chunks outside the view are left out; the rest go nearest first, so the ground's near hills
  // hide what lies behind them before it is shaded. A graphics card keeps full cells twice as far.
  Terrain& terrain = TerrainChunks(size, *biome_);
  const float reachScale = cpuSavings_ ? 1.0f : 2.0f;
  const std::size_t first = frame_->terrain.size();
  std::vector<int>& levels = frame_->terrainLevels;
  std::vector<float>& distances = frame_->terrainDistances;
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
    const auto level = static_cast<std::size_t>(lod);
    const std::size_t first = chunk.firstIndex[level];
    const std::size_t surface = chunk.surfaceIndices[level];
    const std::size_t run = (chunk.indexCount[level] - surface) / 4;
    const int ci = static_cast<int>(c) % side, cj = static_cast<int>(c) / side;
    const int neighbours[4][2] = {{ci, cj - 1}, {ci, cj + 1}, {ci - 1, cj}, {ci + 1, cj}};
    TerrainDraw draw{&terrain, {world, color}, {}, 1, distances[c]};
    draw.ranges[0] = {first, surface};
    for (int edge = 0; edge < 4; ++edge) {
      const int ni = neighbours[edge][0], nj = neighbours[edge][1];
      const bool inside = ni >= 0 && nj >= 0 && ni < side && nj < side;
      if (inside && levels[static_cast<std::size_t>(nj * side + ni)] == lod) continue;
      const std::size_t start = first + surface + static_cast<std::size_t>(edge) * run;
      IndexRange& last = draw.ranges[static_cast<std::size_t>(draw.rangeCount - 1)];
      if (last.first + last.count == start) {
        last.count += run;
      } else {
        draw.ranges[static_cast<std::size_t>(draw.rangeCount++)] = {start, run};
      }
    }
    frame_->terrain.push_back(draw);
  }
  std::stable_sort(frame_->terrain.begin() + static_cast<std::ptrdiff_t>(first), frame_->terrain.end(),
                   [](const TerrainDraw& a, const TerrainDraw& b) { return a.distance < b.distance; });
  for (std::size_t t = first; t < frame_->terrain.size(); ++t) {
    const auto ref = static_cast<std::uint32_t>(t);
    frame_->list.Add(DrawPass::Opaque, DrawGroup::Ground, 0, ref);
    if (settings_.shadowMap) frame_->list.Add(DrawPass::Shadow, DrawGroup::Ground, 0, ref);
  }
}

// Returns -1 for an unknown name, which callers test before they index art_ or its lists.
int Renderer3D::ArtIndex(const std::string& name) const {
  const auto it = artIndex_.find(name);
  return it == artIndex_.end() ? -1 : it->second;
}

// Height of the ground under a world point, or `fallback` when there is no terrain or the point is
// beyond its edge. It reads what Gather found, so it is meaningful only once the terrain search of
// the frame is done.
float Renderer3D::GroundHeight(const Vec3& world, float fallback) const {
  if (!terrainObject_) return fallback;
  const Vec3 local = terrainObject_->InverseTransformPoint(world);
  // The terrain is centred on its object, so a 100 m side reaches from -50 to 50 and a point at 51
  // gets the fallback.
  if (std::abs(local.x) > terrainSize_.x * 0.5f || std::abs(local.z) > terrainSize_.z * 0.5f) return fallback;
  // The relief is evaluated in the terrain's own frame and then taken back to world space, so a
  // moved or scaled terrain gives correct heights.
  return terrainObject_->TransformPoint({local.x, TerrainRelief(local.x, local.z, terrainSize_), local.z}).y;
}

Renderer3D::ModelTarget Renderer3D::TargetOf(const std::string& name) const {
  ModelTarget t;
  if ((t.creature = art::FindCreature(name)) >= 0) return t;
  if ((t.art = ArtIndex(name)) >= 0) return t;
  t.prop = FindModel(name);
  return t;
}

const Renderer3D::ModelTarget& Renderer3D::OwnTarget(Resolved& r, const MeshVisual& visual) const {
  if (!r.known || r.model != visual.model) {
    r.model = visual.model;
    r.own = TargetOf(visual.model);
    r.known = true;
  }
  return r.own;
}

void Renderer3D::Gather(const Engine& engine, const SceneView& view, const Frustum& frustum, float seconds) {
  frame_->Clear();
  ++frameCount_;
  eyeView_ = view;
  frustum_ = &frustum;
  // Object ids count from 1 in every engine: the UI's shots (desktop/SceneShots) are drawn from
  // engines of their own, whose objects must not take over the motion of the scene's.
  engineKey_ = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&engine)) * 0x9E3779B97F4A7C15ull;
  VisualRegistry& visuals = engine.Visuals();
  const std::span<const VisualRegistry::Entry> shown = visuals.Shown();
  if (visuals.Generation() != resolvedGeneration_) {
    resolved_.assign(shown.size(), Resolved{});
    resolvedGeneration_ = visuals.Generation();
  }
  // The ground first, so blob shadows can sit on it.
  terrainObject_ = nullptr;
  biome_ = &art::BiomeForEnv(1);
  for (const VisualRegistry::Entry& e : shown)
    if (e.visual && !e.visual->IsDestroyed() && e.visual->Enabled() && e.visual->shape == Shape::Terrain) {
      terrainObject_ = e.object;
      terrainSize_ = e.visual->size;
      biome_ = &art::BiomeNamed(e.visual->model);
      break;
    }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const VisualRegistry::Entry& e = shown[i];
    const MeshVisual* visual = e.visual;
    if (!visual || visual->IsDestroyed() || !visual->Enabled() || visual->color.a <= 0.001f) continue;
    const glm::mat4& world = visuals.WorldMatrix(i);
    const GameObject& object = *e.object;
    Resolved& r = resolved_[i];
    const bool large = visual->shape == Shape::Terrain || visual->shape == Shape::Water;
    const float radius = 0.5f * glm::length(visual->size) * MaxAxis(world);
    // A creature is drawn as far as the ground it stands on; the lookup runs only for what its
    // layer's distance would cull. With the shadow map, what stands just beside the view still
    // casts into it.
    if (!large && !IsVisible(view, frustum, Vec3(world[3]), radius, object.Layer()) &&
        !(visual->shape == Shape::Model && OwnTarget(r, *visual).creature >= 0 &&
          IsCreatureVisible(view, frustum, Vec3(world[3]), radius)) &&
        !(settings_.shadowMap && visual->castsShadow &&
          ShadowCanShow(view, frustum, biome_->sunDir, Vec3(world[3]), radius, object.Layer())))
      continue;
    // A skinned mesh draws its named model in its coat; a mesh renderer tints the visual.
    const SkinnedMeshRenderer* skinned = e.skinned && !e.skinned->IsDestroyed() ? e.skinned : nullptr;
    const MeshRenderer* renderer = e.renderer && !e.renderer->IsDestroyed() ? e.renderer : nullptr;
    Look look{visual->shape, &visual->model, nullptr, visual->size, visual->color, visual->castsShadow};
    if (skinned && skinned->Enabled()) {
      const Material& coat = skinned->GetMaterial();
      if (!r.dressedKnown || r.skinnedModel != skinned->model || r.coat != coat.name) {
        r.skinnedModel = skinned->model;
        r.coat = coat.name;
        r.dressedModel = CoatModel(skinned->model, coat.name);
        // The coat's name is kept here: a pointer into the renderer's own copy stays valid.
        if (r.dressedModel == &skinned->model) r.dressedModel = &r.skinnedModel;
        r.dressed = TargetOf(*r.dressedModel);
        r.dressedKnown = true;
      }
      look.shape = Shape::Model;
      look.model = r.dressedModel;
      look.target = &r.dressed;
      look.color = coat.color.WithAlpha(visual->color.a * coat.color.a);
    } else {
      if (visual->shape == Shape::Model) look.target = &OwnTarget(r, *visual);
      if (renderer && renderer->Enabled()) {
        const Color& t = renderer->material.color;
        look.color = {visual->color.r * t.r, visual->color.g * t.g, visual->color.b * t.b, visual->color.a * t.a};
      }
    }
    AddVisual(e, look, world, seconds);
  }
  // Forget the motion of objects no longer drawn.
  for (auto it = motion_.begin(); it != motion_.end();)
    it = frameCount_ - it->second.seenFrame > 120 ? motion_.erase(it) : std::next(it);
}

void Renderer3D::AddUnit(BaseMesh mesh, const glm::mat4& m, const glm::vec4& color, bool castsShadow) {
  const auto slot = static_cast<std::uint32_t>(mesh);
  const auto ref = static_cast<std::uint32_t>(frame_->instances.size());
  frame_->instances.push_back({m, color});
  const bool opaque = color.a >= 0.99f;
  frame_->list.Add(opaque ? DrawPass::Opaque : DrawPass::Translucent, DrawGroup::UnitMeshes, slot, ref);
  if (castsShadow && opaque && settings_.shadowMap) frame_->list.Add(DrawPass::Shadow, DrawGroup::UnitMeshes, slot, ref);
}

void Renderer3D::AddVisual(const VisualRegistry::Entry& entry, const Look& visual, const glm::mat4& world,
                           float seconds) {
  const GameObject& object = *entry.object;
  const glm::vec4 color = ToVec4(visual.color);
  const Vec3 s = visual.size;
  const bool shadow = visual.castsShadow;
  auto scaled = [&](const Vec3& v) { return world * glm::scale(glm::mat4(1.0f), v); };
  switch (visual.shape) {
    case Shape::Box: AddUnit(BaseMesh::Cube, scaled(s), color, shadow); break;
    case Shape::Sphere: AddUnit(BaseMesh::Sphere, scaled(s), color, shadow); break;
    case Shape::Cylinder: AddUnit(BaseMesh::Cylinder, scaled(s), color, shadow); break;
    case Shape::Cone: AddUnit(BaseMesh::Cone, scaled(s), color, shadow); break;
    case Shape::Plane: AddUnit(BaseMesh::Quad, scaled({s.x, 1.0f, s.z}), color, false); break;
    case Shape::Capsule: {
      // A cylinder between two half-buried spheres keeps round ends at any height.
      const float r = 0.5f * std::min(s.x, s.z);
      const float body = std::max(s.y - 2.0f * r, 0.0f);
      AddUnit(BaseMesh::Cylinder, scaled({s.x, body, s.z}), color, shadow);
      for (float end : {-0.5f * body, 0.5f * body})
        AddUnit(BaseMesh::Sphere,
                world * glm::translate(glm::mat4(1.0f), {0.0f, end, 0.0f}) * glm::scale(glm::mat4(1.0f), {s.x, 2.0f * r, s.z}),
                color, shadow);
      break;
    }
    case Shape::Terrain:
      AddTerrain(s, world, color);
      break;
    case Shape::Water: {
      const MeshRenderer* r = entry.renderer && !entry.renderer->IsDestroyed() ? entry.renderer : nullptr;
      WaterDraw w{{scaled({s.x, 1.0f, s.z}), color}, r ? -r->material.TextureOffset(Material::kMainTex).x : 0.0f, nullptr};
      if (terrainObject_) w.draped = DrapedWaterMesh(object, w.instance.model);
      frame_->list.Add(DrawPass::Water, DrawGroup::Water, 0, static_cast<std::uint32_t>(frame_->water.size()));
      frame_->water.push_back(w);
      break;
    }
    case Shape::Model: {
      const ModelTarget& target = *visual.target;
      if (target.creature >= 0) {
        AddCreature(entry, target.creature, visual, world, seconds);
      } else if (target.art >= 0) {
        // Plants are always opaque (a fading one pops out at once); one giving way to the view
        // keeps a dithered share of its pixels, the instance alpha.
        const auto slot = static_cast<std::uint32_t>(target.art);
        const auto ref = static_cast<std::uint32_t>(frame_->instances.size());
        const float seeThrough = std::clamp(entry.visual->seeThrough, 0.0f, 1.0f);
        frame_->instances.push_back({scaled(s), seeThrough > 0.0f ? glm::vec4(Vec3(color), 1.0f - kMostGivenWay * seeThrough) : color});
        if (seeThrough > 0.0f)
          frame_->list.Add(DrawPass::Opaque, DrawGroup::GivenWay, slot, ref);
        else
          frame_->list.Add(DrawPass::Opaque, DrawGroup::Plants, slot, ref, DepthKey(frame_->instances.back().model, eyeView_.position));
        if (shadow && settings_.shadowMap) frame_->list.Add(DrawPass::Shadow, DrawGroup::Plants, slot, ref);
      } else if (target.prop) {
        AddModel(object, *target.prop, visual, world, seconds);
      } else {
        static std::set<std::string> warned;
        if (warned.insert(*visual.model).second)
          Log("renderer: no model named '" + *visual.model + "'; drawing a box in its place");
        AddUnit(BaseMesh::Cube, scaled(s), color, shadow);
      }
      break;
    }
  }
  const bool blobbable = visual.shape != Shape::Terrain && visual.shape != Shape::Water && visual.shape != Shape::Plane;
  if (shadow && blobbable && !settings_.shadowMap && s.y < 8.0f) AddBlob(object, s, world);
}

void Renderer3D::AddModel(const GameObject& object, const Model& model, const Look& visual,
                          const glm::mat4& world, float seconds) {
  glm::mat4 base = world;
  const float phaseOffset = static_cast<float>(object.Id() % 17);
  if (model.floats) base = base * glm::translate(glm::mat4(1.0f), {0.0f, 0.08f * visual.size.y * std::sin(seconds * 2.2f + phaseOffset), 0.0f});
  if (model.spins) base = base * glm::rotate(glm::mat4(1.0f), seconds * 2.4f, kUp);
  base = base * glm::scale(glm::mat4(1.0f), ModelScale(model, visual.size));

  for (const ModelPart& part : model.parts) {
    const Color c = part.tinted ? Color{visual.color.r * part.color.r, visual.color.g * part.color.g,
                                        visual.color.b * part.color.b, visual.color.a}
                                : part.color.WithAlpha(visual.color.a);
    AddUnit(part.mesh, base * part.local, ToVec4(c), visual.castsShadow);
  }
}

void Renderer3D::AddCreature(const VisualRegistry::Entry& entry, int index, const Look& visual,
                             const glm::mat4& world, float seconds) {
  const GameObject& object = *entry.object;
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
  m.seenFrame = frameCount_;
  if (dt > 0.0f) m.speed = glm::mix(m.speed, moved / dt, std::min(1.0f, dt * 10.0f));
  // What the game says it does: the Animator's clip on the object or the one it belongs to.
  const Animator* animator = entry.animator && !entry.animator->IsDestroyed() ? entry.animator : nullptr;
  const std::string_view clip = animator && animator->Enabled() ? animator->CurrentClip() : std::string_view{};
  const float modelMetres = moved / std::max(glm::length(Vec3(model[2])), 1e-4f);
  m.clips.Advance(art::ChooseClip(clip, m.speed, creature.mesh.params), dt, modelMetres, creature.clips);

  auto& requests = frame_->requests[static_cast<std::size_t>(index)];
  const auto ref = static_cast<std::uint32_t>(frame_->skinned.size());
  frame_->skinned.push_back({model, ToVec4(visual.color), static_cast<float>(requests.size())});
  frame_->skinnedKinds.push_back(static_cast<std::uint32_t>(index));
  requests.push_back(m.clips.Request());
  const auto slot = static_cast<std::uint32_t>(index) * art::kDetailCount + static_cast<std::uint32_t>(DetailIndex(detail));
  frame_->list.Add(visual.color.a < 0.99f ? DrawPass::Translucent : DrawPass::Opaque, DrawGroup::Creatures, slot, ref);
  if (visual.castsShadow && visual.color.a >= 0.99f && settings_.shadowMap)
    frame_->list.Add(DrawPass::Shadow, DrawGroup::Creatures, slot, ref);
}

void Renderer3D::PoseCreatures() {
  std::size_t total = 0;
  for (const auto& r : frame_->requests) total += r.size();
  bones_.clear();
  if (total == 0) return;
  constexpr std::size_t kPerRow = shaders::kBoneTextureWidth / 4;
  const std::size_t rows = (total * art::kBoneCount + kPerRow - 1) / kPerRow;
  bones_.resize(rows * kPerRow);
  std::vector<std::size_t>& firsts = poseFirsts_;  // by kind: its first request's place
  firsts.assign(frame_->requests.size(), 0);
  std::size_t first = 0;  // in requests
  const auto creatures = art::Creatures();
  for (std::size_t k = 0; k < frame_->requests.size(); ++k) {
    const auto& requests = frame_->requests[k];
    firsts[k] = first;
    if (requests.empty()) continue;
    art::ComputeSkinning(creatures[k].mesh, creatures[k].clips, requests,
                         std::span(bones_).subspan(first * art::kBoneCount, requests.size() * art::kBoneCount));
    first += requests.size();
  }
  for (std::size_t i = 0; i < frame_->skinned.size(); ++i) {
    SkinnedInstance& s = frame_->skinned[i];
    s.boneBase = static_cast<float>((firsts[frame_->skinnedKinds[i]] + static_cast<std::size_t>(s.boneBase)) * art::kBoneCount);
  }
}

void Renderer3D::UploadBones() {
  if (bones_.empty()) return;
  const std::size_t rows = bones_.size() / (shaders::kBoneTextureWidth / 4);
  glBindTexture(GL_TEXTURE_2D, boneTex_);
  // The texture is given new storage with as many rows as this frame needs, so its height follows
  // the number of creatures.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, shaders::kBoneTextureWidth, static_cast<GLsizei>(rows), 0, GL_RGBA, GL_FLOAT,
               bones_.data());
  glBindTexture(GL_TEXTURE_2D, 0);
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
  frame_->list.Add(DrawPass::Blobs, DrawGroup::UnitMeshes, static_cast<std::uint32_t>(BaseMesh::Quad),
                   static_cast<std::uint32_t>(frame_->instances.size()));
  frame_->instances.push_back({m, glm::vec4(1.0f)});
}

// Builds a water surface that follows the ground where it rises above the water's level. The mesh
// is kept per object until the placement changes, so resting water is built once, while moving
// water is rebuilt and uploaded in each frame it moves.
GpuMesh* Renderer3D::DrapedWaterMesh(const GameObject& object, const glm::mat4& placement) {
  DrapedWater& w = waters_[object.Id()];
  if (w.mesh && w.placement == placement) return w.mesh.get();
  constexpr float kAboveGround = 0.12f;  // clear of the ground's facets and the waves' troughs
  constexpr float kCellMetres = 1.5f;
  const float lengthX = glm::length(Vec3(placement[0])), lengthZ = glm::length(Vec3(placement[2]));
  // About one cell per 1.5 m: 30 m gives 20 cells. Small water gets at least one cell, and past
  // 384 m the count stays at 256 and the cells grow.
  const int cellsX = std::clamp(static_cast<int>(lengthX / kCellMetres), 1, 256);
  const int cellsZ = std::clamp(static_cast<int>(lengthZ / kCellMetres), 1, 256);
  MeshData m;
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cellsX) - 0.5f;
      const float v = static_cast<float>(j) / static_cast<float>(cellsZ) - 0.5f;
      Vec3 p = Vec3(placement * glm::vec4(u, 0.0f, v, 1.0f));
      // Only raises a point: with the water at 0, ground at 0.5 lifts it to 0.62 and ground at -2
      // leaves it at 0.
      p.y = std::max(p.y, GroundHeight(p, p.y) + kAboveGround);
      m.vertices.push_back({p, kUp, Vec3(1.0f)});
    }
  // A row has one vertex more than cells, which makes this the step from a vertex to the one in
  // the next row.
  const auto n = static_cast<std::uint32_t>(cellsX + 1);
  for (int j = 0; j < cellsZ; ++j)
    for (int i = 0; i < cellsX; ++i) {
      const auto a = static_cast<std::uint32_t>(j) * n + static_cast<std::uint32_t>(i);
      // Two triangles per cell. With 2 cells across, n is 3 and the first cell of the second row
      // starts at 3, giving 3, 6, 4 and 4, 6, 7.
      m.indices.insert(m.indices.end(), {a, a + n, a + 1, a + 1, a + n, a + n + 1});
    }
  w.placement = placement;
  w.mesh = std::make_unique<GpuMesh>();
  w.mesh->Upload(m);
  return w.mesh.get();
}

bool Renderer3D::UnderWater(float x, float z) const {
  for (const WaterDraw& w : frame_->water) {
    const glm::vec4 local = glm::inverse(w.instance.model) * glm::vec4(x, 0.0f, z, 1.0f);
    if (std::abs(local.x) <= 0.55f && std::abs(local.z) <= 0.55f) return true;
  }
  return false;
}

void Renderer3D::AddGroundCover(const SceneView& view, const Frustum& frustum, float reach) {
  const art::Biome& biome = *biome_;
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
      frame_->list.Add(DrawPass::Opaque, DrawGroup::GroundCover, flower ? 1 : 0,
                       static_cast<std::uint32_t>(frame_->instances.size()), DepthKey(m, view.position));
      frame_->instances.push_back({m, glm::vec4(1.0f)});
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
  // Render chooses its target by these being nonzero, so stale names here would send the pass to
  // deleted framebuffers.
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
  // With 0 samples this allocates ordinary single-sample storage, so one call serves both kinds of
  // target.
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
  // Zero names tell PrepareTargets and Render that the target is not there.
  fbo = color = depth = 0;
  return false;
}
}  // namespace

void Renderer3D::PrepareTargets(int width, int height, int samples, bool scaled) {
  if (samples != targetSamples_ || width != targetWidth_ || height != targetHeight_) {
    FreeTargets();
    targetSamples_ = samples;
    targetWidth_ = width;
    targetHeight_ = height;
    targetScaled_ = false;
    GLint maxSamples = 0;
    if (samples > 1) glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (std::min(samples, static_cast<int>(maxSamples)) > 1 &&
        !MakeTarget(width, height, std::min(samples, static_cast<int>(maxSamples)), msaaFbo_, msaaColor_, msaaDepth_))
      Log("renderer: multisampling is not available; drawing without anti-aliasing");
  }
  if (!scaled || targetScaled_) return;
  targetScaled_ = true;
  if (!MakeTarget(width, height, 0, scaledFbo_, scaledColor_, scaledDepth_))
    Log("renderer: no off-screen target; the 3D pass draws at the window's size");
}

glm::mat4 Renderer3D::ShadowLightViewProj(const SceneView& view) const {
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
  return proj * lightView;
}

void Renderer3D::Prepare(const Engine& engine, const SceneView& view, float aspect, int passHeight, float seconds) {
  settings_ = SettingsFor(engine);
  lit_ = settings_.profile->lighting == LightingForm::PerVertex ? &vertexLit_ : &pixelLit_;
  passHeight_ = passHeight;
  const Frustum frustum(view.Projection(aspect) * view.View());
  Gather(engine, view, frustum, seconds);
  if (terrainObject_) AddGroundCover(view, frustum, settings_.coverReach);
  PoseCreatures();
  // The list in drawing order, and each instanced run's instances laid out in that order.
  Frame& f = *frame_;
  f.list.Sort();
  f.runInstances.clear();
  f.runSkinned.clear();
  f.runStart.clear();
  const std::span<const DrawItem> items = f.list.Sorted();
  for (const DrawRun& run : f.list.Runs()) {
    const std::span<const DrawItem> its = items.subspan(run.first, run.count);
    if (run.group == DrawGroup::Creatures) {
      f.runStart.push_back(static_cast<std::uint32_t>(f.runSkinned.size()));
      for (const DrawItem& i : its) f.runSkinned.push_back(f.skinned[i.ref]);
    } else if (run.group == DrawGroup::Ground || run.group == DrawGroup::Water) {
      f.runStart.push_back(0);  // drawn item by item
    } else {
      f.runStart.push_back(static_cast<std::uint32_t>(f.runInstances.size()));
      for (const DrawItem& i : its) f.runInstances.push_back(f.instances[i.ref]);
    }
  }
}

void Renderer3D::SetFrameUniforms(const SceneView& view, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                                  float seconds) {
  const art::Biome& biome = *biome_;
  const Vec3 horizon = Horizon(view.background, biome);
  const float fogEnd = std::min(view.farClip, 320.0f);
  const float fogDensity = 1.6f / fogEnd * biome.fogDensityScale;
  for (Shader* s : {&meshes_, &lit_->facets, &lit_->givenWay, &lit_->ground, &lit_->creatures})
    UseLit(*s, biome, viewProj, lightViewProj, view, horizon, fogDensity, settings_.shadowMap);
  for (Shader* s : {&depth_, &skinnedDepth_}) {
    s->Use();
    glUniformMatrix4fv(s->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  }
  const Vec3 zenith = Zenith(view.background, biome);
  // The view ray through a point of the screen, from the near plane to the far one: linear over
  // the screen, so three of them give it everywhere.
  const glm::mat4 invViewProj = glm::inverse(viewProj);
  auto ray = [&invViewProj](float x, float y) {
    const glm::vec4 a = invViewProj * glm::vec4(x, y, -1.0f, 1.0f), b = invViewProj * glm::vec4(x, y, 1.0f, 1.0f);
    return glm::vec3(b) / b.w - glm::vec3(a) / a.w;
  };
  const glm::vec3 centre = ray(0.0f, 0.0f);
  const glm::mat3 rays(centre, ray(1.0f, 0.0f) - centre, ray(0.0f, 1.0f) - centre);
  for (Shader* s : {&sky_, &skyBelow_}) {
    s->Use();
    glUniformMatrix3fv(s->Uniform("uRay"), 1, GL_FALSE, glm::value_ptr(rays));
    glUniform3f(s->Uniform("uZenith"), zenith.r, zenith.g, zenith.b);
    glUniform3f(s->Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
    glUniform3f(s->Uniform("uGround"), biome.below.r, biome.below.g, biome.below.b);
    glUniform3f(s->Uniform("uSunDir"), biome.sunDir.x, biome.sunDir.y, biome.sunDir.z);
    glUniform3f(s->Uniform("uSunColor"), biome.sunColor.r, biome.sunColor.g, biome.sunColor.b);
    glUniform1f(s->Uniform("uCloudCover"), biome.cloudCover);
    glUniform1f(s->Uniform("uTime"), seconds);
  }
  blob_.Use();
  glUniformMatrix4fv(blob_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  water_.Use();
  glUniformMatrix4fv(water_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1f(water_.Uniform("uTime"), seconds);
  glUniform3f(water_.Uniform("uCamPos"), view.position.x, view.position.y, view.position.z);
  glUniform3f(water_.Uniform("uSkyColor"), horizon.r, horizon.g, horizon.b);
  glUniform3f(water_.Uniform("uFogColor"), horizon.r, horizon.g, horizon.b);
  glUniform1f(water_.Uniform("uFogDensity"), fogDensity);
  glUniform3f(water_.Uniform("uSunDir"), biome.sunDir.x, biome.sunDir.y, biome.sunDir.z);
}

Shader& Renderer3D::ProgramFor(DrawPass pass, DrawGroup group) {
  if (pass == DrawPass::Shadow) return group == DrawGroup::Creatures ? skinnedDepth_ : depth_;
  if (pass == DrawPass::Blobs) return blob_;
  switch (group) {
    case DrawGroup::UnitMeshes: return meshes_;
    case DrawGroup::Plants:
    case DrawGroup::GroundCover: return lit_->facets;
    case DrawGroup::GivenWay: return lit_->givenWay;
    case DrawGroup::Ground: return lit_->ground;
    case DrawGroup::Creatures: return lit_->creatures;
    case DrawGroup::Water:
    case DrawGroup::kCount: break;
  }
  return water_;
}

void Renderer3D::RunPass(DrawPass pass) {
  const std::span<const DrawRun> runs = frame_->list.Runs(pass);
  if (runs.empty()) return;
  const std::size_t firstRun = static_cast<std::size_t>(runs.data() - frame_->list.Runs().data());
  auto group = DrawGroup::kCount;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const DrawRun& run = runs[r];
    if (run.group != group) {
      group = run.group;
      state_.Apply(GroupRenderState(pass, group));
      Shader& program = ProgramFor(pass, group);
      program.Use();
      // The plants' program draws the ground cover's blades from both sides.
      if (pass == DrawPass::Opaque &&
          (group == DrawGroup::Plants || group == DrawGroup::GivenWay || group == DrawGroup::GroundCover))
        glUniform1f(program.Uniform("uTwoSided"), group == DrawGroup::GroundCover ? 1.0f : 0.0f);
    }
    DrawRunItems(run, firstRun + r);
  }
}

void Renderer3D::DrawRunItems(const DrawRun& run, std::size_t runIndex) {
  Frame& f = *frame_;
  const std::uint32_t start = f.runStart[runIndex];
  const std::span<const DrawItem> items = f.list.Sorted().subspan(run.first, run.count);
  // A software renderer sets up each instance as a draw of its own: there, many instances of a
  // small mesh go as one plain draw of its copies.
  auto instanced = [&](GpuMesh& mesh) {
    const std::span<const Instance> instances = std::span(f.runInstances).subspan(start, run.count);
    if (software_) {
      mesh.DrawUnrolled(instances);
    } else {
      mesh.Draw(instances);
    }
  };
  switch (run.group) {
    case DrawGroup::UnitMeshes:
      instanced(*base_[run.slot]);
      break;
    case DrawGroup::Plants:
    case DrawGroup::GivenWay:
      instanced(*art_[run.slot]);
      break;
    case DrawGroup::GroundCover:
      if (const int mesh = ArtIndex(art::PlantModelName(run.slot == 0 ? "grass" : "flower", *biome_)); mesh >= 0)
        instanced(*art_[static_cast<std::size_t>(mesh)]);
      break;
    case DrawGroup::Ground:
      DrawGround(items);
      break;
    case DrawGroup::Creatures:
      creatures_[run.slot / art::kDetailCount][run.slot % art::kDetailCount]->Draw(
          std::span(f.runSkinned).subspan(start, run.count));
      break;
    case DrawGroup::Water:
      // One draw per water, each with its own current along its long side.
      for (const DrawItem& i : items) {
        const WaterDraw& w = f.water[i.ref];
        const glm::mat4& m = w.instance.model;
        const Vec3 across(m[0]), along(m[2]);
        const Vec3 axis = glm::length(along) >= glm::length(across) ? along : across;
        const glm::vec2 flat = glm::length(glm::vec2(axis.x, axis.z)) > 1e-6f ? glm::normalize(glm::vec2(axis.x, axis.z))
                                                                              : glm::vec2(1.0f, 0.0f);
        glUniform2f(water_.Uniform("uAxis"), flat.x, flat.y);
        glUniform1f(water_.Uniform("uFlow"), w.flow);
        if (w.draped) {
          const Instance inWorld{glm::mat4(1.0f), w.instance.color};
          w.draped->Draw(std::span(&inWorld, 1));
        } else {
          grid_.Draw(std::span(&w.instance, 1));
        }
      }
      break;
    case DrawGroup::kCount: break;
  }
}

void Renderer3D::DrawGround(std::span<const DrawItem> items) {
  std::vector<std::uint32_t>& indices = frame_->groundIndices;
  for (std::size_t k = 0; k < items.size();) {
    const TerrainDraw& head = frame_->terrain[items[k].ref];
    indices.clear();
    for (; k < items.size(); ++k) {
      const TerrainDraw& d = frame_->terrain[items[k].ref];
      if (d.terrain != head.terrain || d.instance.model != head.instance.model || d.instance.color != head.instance.color) break;
      for (int r = 0; r < d.rangeCount; ++r) {
        const IndexRange& range = d.ranges[static_cast<std::size_t>(r)];
        const auto from = head.terrain->indices.begin() + static_cast<std::ptrdiff_t>(range.first);
        indices.insert(indices.end(), from, from + static_cast<std::ptrdiff_t>(range.count));
      }
    }
    head.terrain->joined.DrawIndices(head.instance, indices);
  }
}

void Renderer3D::SkyPass() {
  state_.Apply(PassRenderState(DrawPass::Sky));
  glBindVertexArray(emptyVao_);
  // The grid twice: each form draws its own cells and collapses the other's.
  for (Shader* s : {&skyBelow_, &sky_}) {
    s->Use();
    glDrawArrays(GL_TRIANGLES, 0, 6 * shaders::kSkyColumns * shaders::kSkyRows);
    ++FrameGlStats().drawCalls;
  }
  ++FrameGlStats().fullScreenPasses;
  glBindVertexArray(0);
}

void Renderer3D::ResolvePass(int passWidth, int passHeight, int width, int height, bool scaled, GLuint into) {
  // The samples (at the pass's size), then a scaled pass stretched over the window.
  if (msaaFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaled ? scaledFbo_ : into);
    glBlitFramebuffer(0, 0, passWidth, passHeight, 0, 0, passWidth, passHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++FrameGlStats().fullScreenPasses;
  }
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    glBlitFramebuffer(0, 0, passWidth, passHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ++FrameGlStats().fullScreenPasses;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer3D::Render(const Engine& engine, const SceneView& view, int width, int height, float seconds,
                        float scale, GLuint into) {
  if (!ready_ || width <= 0 || height <= 0) return;
  const FrameSettings settings = SettingsFor(engine);
  scale = std::clamp(scale, 0.25f, 1.0f);
  const bool scaled = scale < 0.999f;
  const int sceneWidth = scaled ? std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))) : width;
  const int sceneHeight = scaled ? std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale))) : height;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const glm::mat4 viewProj = view.Projection(aspect) * view.View();
  PrepareTargets(width, height, settings.samples, scaled);
  // Without a scaled target (refused by the driver) the pass falls back to the window's size.
  const bool stretched = scaled && scaledFbo_;
  const int passWidth = stretched ? sceneWidth : width;
  const int passHeight = stretched ? sceneHeight : height;
  Prepare(engine, view, aspect, passHeight, seconds);
  UploadBones();
  const glm::mat4 lightViewProj = settings_.shadowMap ? ShadowLightViewProj(view) : glm::mat4(1.0f);
  state_.Reset();
  SetFrameUniforms(view, viewProj, lightViewProj, seconds);
  glActiveTexture(GL_TEXTURE0 + kBoneUnit);
  glBindTexture(GL_TEXTURE_2D, boneTex_);
  glActiveTexture(GL_TEXTURE0);

  if (settings_.shadowMap) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    state_.Apply(PassRenderState(DrawPass::Shadow));
    glClear(GL_DEPTH_BUFFER_BIT);
    RunPass(DrawPass::Shadow);
  }

  const GLuint target = msaaFbo_ ? msaaFbo_ : stretched ? scaledFbo_ : into;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, passWidth, passHeight);
  FrameGlStats().scenePixels = static_cast<long>(passWidth) * passHeight;
  state_.Apply(PassRenderState(DrawPass::Opaque));
  const Vec3 horizon = Horizon(view.background, *biome_);
  glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
  glClearDepth(1.0);
  // Only the pass's corner of a target made at the window's size.
  const bool corner = passWidth < targetWidth_ || passHeight < targetHeight_;
  if (corner) glEnable(GL_SCISSOR_TEST), glScissor(0, 0, passWidth, passHeight);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (corner) glDisable(GL_SCISSOR_TEST);
  if (overdrawQueries_[0]) {
    glBeginQuery(GL_SAMPLES_PASSED, overdrawQueries_[overdrawSlot_]);
    overdrawSamples_[overdrawSlot_] = static_cast<long>(passWidth) * passHeight * std::max(settings_.samples, 1);
  }
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glActiveTexture(GL_TEXTURE0 + kDetailUnit);
  glBindTexture(GL_TEXTURE_2D, detailTex_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, settings_.nearestGrainMip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
  glActiveTexture(GL_TEXTURE0 + kCloudUnit);
  glBindTexture(GL_TEXTURE_2D, cloudTex_);
  glActiveTexture(GL_TEXTURE0);
  RunPass(DrawPass::Opaque);
  SkyPass();
  if (!settings_.shadowMap) RunPass(DrawPass::Blobs);
  RunPass(DrawPass::Translucent);
  RunPass(DrawPass::Water);
  state_.Leave();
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
  ResolvePass(passWidth, passHeight, width, height, stretched, into);
}

}  // namespace fh
