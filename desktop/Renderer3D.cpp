#include "desktop/Renderer3D.h"

// Sections: [Lists] per-frame instance lists · [Init] · [Gather] walking the scene ·
// [Render] the passes.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/Models.h"
#include "desktop/Shaders3D.h"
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
constexpr int kShadowMapSize = 2048;
constexpr float kShadowHalfExtent = 45.0f;  // metres around the view's focus that get shadows
constexpr int kTerrainCells = 160;

// The day's light. The sun stands high behind a camera that looks along +z (the hunt's start);
// ambient comes from a blue sky and a green-brown ground.
const Vec3 kSunDir = glm::normalize(Vec3(-0.45f, 0.80f, -0.40f));
const Vec3 kSunColor{0.86f, 0.80f, 0.68f};
const Vec3 kSkyAmbient{0.46f, 0.52f, 0.60f};
const Vec3 kGroundAmbient{0.30f, 0.28f, 0.21f};
const Vec3 kBelow{0.55f, 0.62f, 0.52f};

// The sky from the camera's background colour: a deeper zenith, a paler horizon that the fog
// shares, so far hills melt into it.
Vec3 Zenith(const Color& c) { return glm::mix(Vec3(c.r, c.g, c.b), Vec3(0.16f, 0.36f, 0.78f), 0.45f); }
Vec3 Horizon(const Color& c) { return glm::mix(Vec3(c.r, c.g, c.b), Vec3(0.95f, 0.96f, 0.94f), 0.45f); }

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

glm::mat4 LocalMatrix(const GameObject& o) {
  return glm::translate(glm::mat4(1.0f), o.LocalPosition()) * glm::mat4_cast(o.LocalRotation()) *
         glm::scale(glm::mat4(1.0f), o.LocalScale());
}

float MaxAxis(const glm::mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

std::uint64_t SizeKey(const Vec3& s) {
  auto q = [](float v) { return static_cast<std::uint64_t>(std::lround(std::max(v, 0.0f) * 10.0f)) & 0x1FFFFF; };
  return q(s.x) | (q(s.y) << 21) | (q(s.z) << 42);
}

}  // namespace

// ---- [Lists] --------------------------------------------------------------------------------

struct Renderer3D::Lists {
  std::vector<Instance> opaque[kBaseCount];
  std::vector<Instance> translucent[kBaseCount];
  std::vector<Instance> casters[kBaseCount];
  std::vector<std::pair<GpuMesh*, Instance>> terrain;
  std::vector<Instance> water;
  std::vector<Instance> blobs;
  void Clear() {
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
  FreeTargets();
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool Renderer3D::Init() {
  using namespace shaders;
  const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = rendererName ? rendererName : "";
  for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (name.find(cpu) != std::string::npos) software_ = true;
  if (software_)
    Log("renderer: '" + name + "' draws on the CPU: no multisampling and no shadow map at any quality");
  if (!lit_.Build("lit", kLitVertex, kLitFragment) || !depth_.Build("depth", kDepthVertex, kDepthFragment) ||
      !sky_.Build("sky", kSkyVertex, kSkyFragment) || !water_.Build("water", kWaterVertex, kWaterFragment) ||
      !blob_.Build("blob", kBlobVertex, kBlobFragment))
    return false;
  // The day's light and the sampler units never change: set once, they stay with the programs.
  lit_.Use();
  glUniform3f(lit_.Uniform("uSunDir"), kSunDir.x, kSunDir.y, kSunDir.z);
  glUniform3f(lit_.Uniform("uSunColor"), kSunColor.r, kSunColor.g, kSunColor.b);
  glUniform3f(lit_.Uniform("uSkyAmbient"), kSkyAmbient.r, kSkyAmbient.g, kSkyAmbient.b);
  glUniform3f(lit_.Uniform("uGroundAmbient"), kGroundAmbient.r, kGroundAmbient.g, kGroundAmbient.b);
  glUniform1f(lit_.Uniform("uShadowTexel"), 1.0f / static_cast<float>(kShadowMapSize));
  glUniform1i(lit_.Uniform("uShadowMap"), 0);
  sky_.Use();
  glUniform3f(sky_.Uniform("uSunDir"), kSunDir.x, kSunDir.y, kSunDir.z);
  glUniform3f(sky_.Uniform("uGround"), kBelow.r, kBelow.g, kBelow.b);
  water_.Use();
  glUniform3f(water_.Uniform("uSunDir"), kSunDir.x, kSunDir.y, kSunDir.z);
  glUseProgram(0);
  for (int i = 0; i < kBaseCount; ++i) {
    base_.push_back(std::make_unique<GpuMesh>());
    base_.back()->Upload(MakeBaseMesh(static_cast<BaseMesh>(i)));
  }
  grid_.Upload(MakeGrid(96));
  glGenVertexArrays(1, &emptyVao_);

  if (software_) {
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

GpuMesh& Renderer3D::TerrainMesh(const Vec3& size) {
  auto& slot = terrains_[SizeKey(size)];
  if (!slot) {
    slot = std::make_unique<GpuMesh>();
    slot->Upload(MakeTerrain(size, kTerrainCells));
  }
  return *slot;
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
  terrainObject_ = nullptr;
  // The ground first, so blob shadows can sit on it.
  walk_.assign(engine.Roots().rbegin(), engine.Roots().rend());
  while (!walk_.empty() && !terrainObject_) {
    const GameObject* o = walk_.back();
    walk_.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    if (const auto* v = o->GetComponent<MeshVisual>(); v && v->Enabled() && v->shape == Shape::Terrain) {
      terrainObject_ = o;
      terrainSize_ = v->size;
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
    if (!large && !IsVisible(view, frustum, Vec3(world[3]), radius, object.Layer())) continue;
    if (!looked) {
      skinned = object.GetComponent<SkinnedMeshRenderer>();
      renderer = object.GetComponent<MeshRenderer>();
      looked = true;
    }
    Look look{visual->shape, &visual->model, visual->size, visual->color, visual->castsShadow};
    if (skinned && skinned->Enabled()) {
      look.shape = Shape::Model;
      look.model = &skinned->model;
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
      lists_->terrain.push_back({&TerrainMesh(s), {world, color}});
      break;
    case Shape::Water: lists_->water.push_back({scaled({s.x, 1.0f, s.z}), color}); break;
    case Shape::Model: {
      if (const Model* model = FindModel(*visual.model)) {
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
  if (shadow && blobbable && shadowsMode_ != 2 && s.y < 8.0f) AddBlob(object, s * MaxAxis(world));
}

void Renderer3D::AddModel(const GameObject& object, const Model& model, const Look& visual,
                          const glm::mat4& world, float seconds) {
  // The walk cycle follows how far the object moved since the last frame.
  Motion& m = motion_[object.Id()];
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

void Renderer3D::AddBlob(const GameObject& object, const Vec3& size) {
  const Vec3 pos = object.Position();
  const float bottom = pos.y - 0.5f * size.y;
  const float ground = GroundHeight(pos, bottom);
  if (bottom - ground > 3.0f) return;  // flying high: no shadow on the ground
  const float d = std::max(size.x, size.z) * 1.25f;
  lists_->blobs.push_back(
      {glm::translate(glm::mat4(1.0f), {pos.x, ground + 0.04f, pos.z}) * glm::scale(glm::mat4(1.0f), {d, 1.0f, d}),
       glm::vec4(1.0f)});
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
  const Vec3 focus = view.position + view.Forward() * (kShadowHalfExtent * 0.6f);
  const glm::mat4 lightView = glm::lookAt(kSunDir * 100.0f, Vec3(0.0f), kUp);
  Vec3 f = Vec3(lightView * glm::vec4(focus, 1.0f));
  const float texel = 2.0f * kShadowHalfExtent / static_cast<float>(kShadowMapSize);
  f.x = std::floor(f.x / texel) * texel;
  f.y = std::floor(f.y / texel) * texel;
  const glm::mat4 proj = glm::ortho(f.x - kShadowHalfExtent, f.x + kShadowHalfExtent, f.y - kShadowHalfExtent,
                                    f.y + kShadowHalfExtent, -f.z - 150.0f, -f.z + 150.0f);
  lightViewProj = proj * lightView;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  glUniformMatrix4fv(depth_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  for (int i = 0; i < kBaseCount; ++i) base_[static_cast<std::size_t>(i)]->Draw(lists_->casters[i]);
  for (auto& [mesh, inst] : lists_->terrain) mesh->Draw(std::span(&inst, 1));
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer3D::Render(const Engine& engine, const SceneView& view, int width, int height, float seconds,
                        float scale) {
  if (!ready_ || width <= 0 || height <= 0) return;
  const int quality = engine.QualityLevel();
  shadowsMode_ = quality >= 3 && shadowFbo_ ? 2 : 1;
  scale = std::clamp(scale, 0.25f, 1.0f);
  const bool scaled = scale < 0.999f;
  const int sceneWidth = scaled ? std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))) : width;
  const int sceneHeight = scaled ? std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale))) : height;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const glm::mat4 viewProj = view.Projection(aspect) * view.View();
  Gather(engine, view, Frustum(viewProj), seconds);

  glm::mat4 lightViewProj(1.0f);
  if (shadowsMode_ == 2) RenderShadowMap(view, lightViewProj);

  const int samples = software_ ? 0 : (quality >= 3 ? 4 : (quality == 2 ? 2 : 0));
  PrepareTargets(sceneWidth, sceneHeight, samples, scaled);
  // Without a scaled target (refused by the driver) the pass falls back to the window's size.
  const int passWidth = scaled && !scaledFbo_ ? width : sceneWidth;
  const int passHeight = scaled && !scaledFbo_ ? height : sceneHeight;
  const GLuint target = msaaFbo_ ? msaaFbo_ : scaledFbo_;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, passWidth, passHeight);
  FrameGlStats().scenePixels = static_cast<long>(passWidth) * passHeight;
  const Vec3 zenith = Zenith(view.background), horizon = Horizon(view.background);
  glDepthMask(GL_TRUE);
  glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);

  // Opaque meshes and the ground.
  const float fogEnd = std::min(view.farClip, 320.0f);
  const float fogDensity = 1.6f / fogEnd;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // see SceneView::View: the view mirrors x
  lit_.Use();
  glUniformMatrix4fv(lit_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniformMatrix4fv(lit_.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
  glUniform3f(lit_.Uniform("uCamPos"), view.position.x, view.position.y, view.position.z);
  glUniform3f(lit_.Uniform("uFogColor"), horizon.r, horizon.g, horizon.b);
  glUniform1f(lit_.Uniform("uFogDensity"), fogDensity);
  glUniform1i(lit_.Uniform("uShadows"), shadowsMode_ == 2 ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  for (int i = 0; i < kBaseCount; ++i) base_[static_cast<std::size_t>(i)]->Draw(lists_->opaque[i]);
  for (auto& [mesh, inst] : lists_->terrain) mesh->Draw(std::span(&inst, 1));

  // Sky: on the far plane, depth tested and never written, so it shades only what is left.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  sky_.Use();
  glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
  glUniform3f(sky_.Uniform("uZenith"), zenith.r, zenith.g, zenith.b);
  glUniform3f(sky_.Uniform("uHorizon"), horizon.r, horizon.g, horizon.b);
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
  lit_.Use();
  for (int i = 0; i < kBaseCount; ++i) base_[static_cast<std::size_t>(i)]->Draw(lists_->translucent[i]);
  if (!lists_->water.empty()) {
    glDisable(GL_CULL_FACE);
    water_.Use();
    glUniformMatrix4fv(water_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1f(water_.Uniform("uTime"), seconds);
    glUniform3f(water_.Uniform("uCamPos"), view.position.x, view.position.y, view.position.z);
    glUniform3f(water_.Uniform("uSkyColor"), horizon.r, horizon.g, horizon.b);
    glUniform3f(water_.Uniform("uFogColor"), horizon.r, horizon.g, horizon.b);
    glUniform1f(water_.Uniform("uFogDensity"), fogDensity);
    grid_.Draw(lists_->water);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);

  // Resolve the samples (at the pass's size), then stretch a scaled pass over the window.
  if (msaaFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scaledFbo_);
    glBlitFramebuffer(0, 0, passWidth, passHeight, 0, 0, passWidth, passHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    ++FrameGlStats().fullScreenPasses;
  }
  if (scaledFbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, passWidth, passHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    ++FrameGlStats().fullScreenPasses;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace fh
