#pragma once
// Draws the 3D side of the active scene: every enabled MeshVisual the engine lists as shown
// (platform/VisualRegistry.h), through the main camera (SceneView.h), as instanced draws (one per
// unit mesh and pass, so a frame stays far under 100 draw calls however many trees the forest
// has).
//
// The look of the ground, the light and the sky comes from the biome the ground names (its
// MeshVisual's `model`: "forest", "snow", "autumn"; art/Biome.h); plants named "<kind>@<biome>"
// are drawn from the meshes art/LandscapeArt.h generates, and grass tufts and flowers are strewn
// on the ground around the camera (one instanced draw each). The ground is drawn as the chunks of
// it in view (art/Terrain.h MakeGroundChunks), one draw each, coarser with distance.
//
// A frame is a front end and a back end. The front end (Prepare: gather the listed visuals, cull
// them, pose the creatures) fills one draw list (DrawList.h) of items with a sort key; the back
// end runs the named passes over it, each with its state set once (RenderState.h): shadow (the
// sun's depth map) -> opaque (meshes, plants, ground cover, the ground, creatures) -> sky (depth
// tested on the far plane, so only uncovered pixels pay for it) -> blobs -> translucent -> water
// -> resolve (the samples, then a scaled pass stretched over the window).
//
// The engine's quality level picks its row of kinds/QualityProfiles.h, which chooses the passes
// and their settings: the shadow map or blob shadows, lighting per vertex or per pixel,
// multisampling, the ground cover's reach and the draw distances' share (SceneView.h). On a
// software renderer (Mesa's llvmpipe, SwiftShader), where every pixel is paid for on the CPU,
// there is no multisampling and no shadow map at any quality, and the ground cover keeps the
// first level's reach, unless Init is asked for the full look.
//
// The 3D pass renders at `scale` of the window (the front end's RenderScale picks it against a
// frame budget) and is stretched to the window; the UI is drawn after it at full size.
#include <filesystem>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "art/Biome.h"
#include "art/Clips.h"
#include "art/Terrain.h"
#include "desktop/DrawList.h"
#include "desktop/GpuMesh.h"
#include "desktop/RenderState.h"
#include "desktop/SceneView.h"
#include "desktop/Shader.h"
#include "desktop/SkinnedGpuMesh.h"
#include "kinds/QualityProfiles.h"
#include "platform/MeshVisual.h"
#include "platform/VisualRegistry.h"

namespace fh {

class Engine;
class GameObject;
struct Model;

class Renderer3D {
 public:
  Renderer3D();
  ~Renderer3D();
  Renderer3D(const Renderer3D&) = delete;
  Renderer3D& operator=(const Renderer3D&) = delete;

  // Compiles the shaders and uploads the unit meshes. False when the GL context cannot.
  // `fullLookOnCpu`: a software renderer draws what a graphics card does (the shadow map and
  // multisampling at quality 2 and 3, the ground cover's full reach), so that look can be seen and
  // tested on a machine without one, at many times the frame time. `madeAhead`: where the
  // landscape's pictures were made ahead (MadeAhead.h; empty: made here, as they are when they
  // cannot be read there, with a log line).
  bool Init(bool fullLookOnCpu = false, const std::filesystem::path& madeAhead = {});
  // Draws the scene through `view` (FindSceneView of this frame) into framebuffer `into` (0: the
  // window's; another must have a depth buffer), `width` by `height` pixels. `seconds` drives the
  // water, the spinning coins and the floating ghosts (real time, so a paused hunt still moves).
  void Render(const Engine& engine, const SceneView& view, int width, int height, float seconds,
              float scale = 1.0f, GLuint into = 0);
  // The CPU side of a frame, which Render begins with: reads the engine's list of visuals, culls,
  // fills and sorts the draw list and poses every visible creature (no GL call once the scene's
  // terrain mesh is made). `aspect` is width / height; `passHeight` the 3D pass's height in
  // pixels, which a creature's size on screen is measured against to choose its level of detail.
  void Prepare(const Engine& engine, const SceneView& view, float aspect, int passHeight, float seconds);
  // Draws every creature at `detail` whatever its size on screen (the gallery's look at the
  // coarse mesh up close); nullopt, as at start: each at the level its size chooses.
  void ForceCreatureDetail(std::optional<art::Detail> detail) { forcedDetail_ = detail; }
  // Counts the 3D pass's overdraw from the next frame on: the samples its passes shaded (those
  // that passed the depth test: the sky's among them, hidden surfaces drawn after what hides them
  // not) per sample of its target, so 1 is every pixel shaded once. Read a frame late, so that
  // asking never waits for the GPU: each Render reports the frame before's in FrameGlStats.
  // Desktop GL only (OpenGL ES counts no samples); elsewhere the figure stays -1.
  void CountOverdraw();
  // Whether the GL driver renders on the CPU (read from its renderer string at Init).
  bool SoftwareRenderer() const { return software_; }
  // Whether the quality levels differ only in draw distance: a software renderer not asked for
  // the full look.
  bool QualityIsDrawDistanceOnly() const { return cpuSavings_; }

 private:
  struct Frame;
  struct TerrainDraw;
  struct Motion {
    Vec3 last{0.0f};
    float speed = 0.0f;
    std::uint64_t seenFrame = 0;
    float lastSeconds = -1.0f;
    art::ClipPlayer clips;  // a creature's clips
  };

  // What a frame draws with: the quality level's row and what this driver gave of it.
  struct FrameSettings {
    const QualityProfile* profile = &kQualityProfiles[0];
    bool shadowMap = false;  // the shadow pass runs; otherwise the blob pass
    int samples = 0;
    float coverReach = 0.0f;
    bool nearestGrainMip = false;
  };
  FrameSettings SettingsFor(const Engine& engine) const;

  // What a model name draws as: a skinned creature, a generated plant or a prop (an index or
  // the model), or none of them (a box in its place).
  struct ModelTarget {
    int creature = -1;
    int art = -1;
    const Model* prop = nullptr;
  };
  ModelTarget TargetOf(const std::string& name) const;
  // What a listed visual's names came to, kept by entry while the names stay the same: its own
  // model's target and, dressed by a skinned mesh, that mesh's model in its coat.
  struct Resolved {
    bool known = false, dressedKnown = false;
    std::string model;  // the visual's, as resolved
    ModelTarget own;
    std::string skinnedModel, coat;  // the skinned mesh's model and coat, as resolved
    const std::string* dressedModel = nullptr;
    ModelTarget dressed;
  };
  const ModelTarget& OwnTarget(Resolved& r, const MeshVisual& visual) const;

  // What one MeshVisual draws as, after its object's SkinnedMeshRenderer or MeshRenderer dressed it.
  struct Look {
    Shape shape;
    const std::string* model;  // the model's name, for Shape::Model
    const ModelTarget* target; // and what it draws as
    Vec3 size;
    Color color;
    bool castsShadow;
  };

  void Gather(const Engine& engine, const SceneView& view, const Frustum& frustum, float seconds);
  void AddVisual(const VisualRegistry::Entry& entry, const Look& visual, const glm::mat4& world, float seconds);
  // A unit mesh's instance: opaque or translucent by its colour's alpha, and a shadow caster.
  void AddUnit(BaseMesh mesh, const glm::mat4& m, const glm::vec4& color, bool castsShadow);
  void AddModel(const GameObject& object, const Model& model, const Look& visual, const glm::mat4& world,
                float seconds);
  // A skinned creature (art/Creatures.h): its clip from its Animator's clip and its speed.
  void AddCreature(const VisualRegistry::Entry& entry, int creature, const Look& visual, const glm::mat4& world,
                   float seconds);
  // Every creature's pose in one pass per kind, packed into bones_; the instances learn where
  // their bones start. UploadBones hands them to the bone texture.
  void PoseCreatures();
  void UploadBones();
  // A soft dark footprint on the ground under an object of `size` placed by `world`.
  void AddBlob(const GameObject& object, const Vec3& size, const glm::mat4& world);
  // The tufts and flowers within `reach` metres of the camera.
  void AddGroundCover(const SceneView& view, const Frustum& frustum, float reach);
  bool UnderWater(float x, float z) const;
  float GroundHeight(const Vec3& world, float fallback) const;
  // The ground of that size and biome cut into chunks at every level of detail (art/Terrain.h),
  // made once and kept.
  struct TerrainChunk {
    Vec3 min{0.0f}, max{0.0f};  // in the ground's space
    // Each level's indices in the ground's joined mesh: where they start, how many there are.
    std::array<std::size_t, art::kGroundLods> firstIndex{}, indexCount{};
    std::array<std::size_t, art::kGroundLods> surfaceIndices{};  // see art::GroundChunk
  };
  struct Terrain {
    std::vector<TerrainChunk> chunks;  // `side` by `side`, in rows of x then z
    int side = 0;
    // Every chunk at every level in one mesh, and its indices, from which a pass's chunks in
    // view are copied into one draw (DrawGround).
    GpuMesh joined;
    std::vector<std::uint32_t> indices;
  };
  // A pass's run of ground chunks, nearest first, as one draw per ground: their index runs
  // copied in that order, so the same triangles are drawn in the same order as chunk by chunk.
  void DrawGround(std::span<const DrawItem> items);
  Terrain& TerrainChunks(const Vec3& size, const art::Biome& biome);
  // The chunks of the ground placed by `world` that this frame's view sees, at their levels.
  void AddTerrain(const Vec3& size, const glm::mat4& world, const glm::vec4& color);
  // The generated mesh of that name (LandscapeArt's), or -1.
  int ArtIndex(const std::string& name) const;
  // The targets of a 3D pass in a window of width x height pixels: a multisampled one when
  // `samples` > 1, and, once a pass is scaled, a single-sampled one to resolve or render into.
  // They are made at the window's size and a scaled pass draws into their lower left corner, so a
  // change of the 3D scale never makes a target anew (on a software renderer the first frame
  // into a new target stalls the game).
  void PrepareTargets(int width, int height, int samples, bool scaled);
  void FreeTargets();

  // The back end. The light's view and projection for this frame's shadow map.
  glm::mat4 ShadowLightViewProj(const SceneView& view) const;
  // Every program's uniforms for this frame (the light, the fog, the views), set once.
  void SetFrameUniforms(const SceneView& view, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                        float seconds);
  // The program a group draws with in a pass.
  Shader& ProgramFor(DrawPass pass, DrawGroup group);
  // The draws of a pass's runs, each group with its state and program.
  void RunPass(DrawPass pass);
  void DrawRunItems(const DrawRun& run, std::size_t runIndex);
  void SkyPass();
  // The samples resolved and a scaled pass (`scaled`) stretched over the window's `into`.
  void ResolvePass(int passWidth, int passHeight, int width, int height, bool scaled, GLuint into);

  bool ready_ = false;
  Shader meshes_;  // the unit meshes, lit per pixel at every quality
  // The programs that light the generated plants and rocks (flat facets), the ground and the
  // creatures (flat facets), in one form per way of lighting.
  struct LitPrograms {
    Shader facets, ground, creatures, givenWay;
  };
  LitPrograms pixelLit_;   // MED and HIGH: light and fog per pixel, with the shadow map's lookups
  LitPrograms vertexLit_;  // LOW: light and fog per vertex
  Shader depth_, water_, blob_, skinnedDepth_;
  // The sky's cells that reach above the horizon (with the clouds) and those wholly below it.
  Shader sky_, skyBelow_;
  // By art::Creatures() index, then level of detail (full, coarse).
  std::vector<std::array<std::unique_ptr<SkinnedGpuMesh>, art::kDetailCount>> creatures_;
  // The names the listed visuals resolved to, by entry, for the registry's Generation().
  std::vector<Resolved> resolved_;
  std::uint64_t resolvedGeneration_ = 0;
  std::optional<art::Detail> forcedDetail_;
  int passHeight_ = 720;  // this frame's 3D pass, pixels
  std::vector<glm::mat4> bones_;                            // this frame's, packed by kind
  std::vector<std::size_t> poseFirsts_;                     // by kind: its first pose in bones_, in poses
  GLuint boneTex_ = 0;
  std::vector<std::unique_ptr<GpuMesh>> base_;
  GpuMesh grid_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Terrain>> terrains_;  // by quantised size and biome
  // Each water laid over the ground under it: its surface never sinks below the ground, so a
  // river on rolling ground shows as a stream along it. By object, with the placement it was made for.
  struct DrapedWater {
    glm::mat4 placement{0.0f};
    std::unique_ptr<GpuMesh> mesh;
  };
  GpuMesh* DrapedWaterMesh(const GameObject& object, const glm::mat4& placement);
  std::unordered_map<std::uint64_t, DrapedWater> waters_;
  std::vector<std::unique_ptr<GpuMesh>> art_;
  std::unordered_map<std::string, int> artIndex_;
  const art::Biome* biome_ = nullptr;  // this frame's: the ground's, else the forest
  SceneView eyeView_;                  // this frame's view
  const Frustum* frustum_ = nullptr;   // and its frustum, while Gather runs
  FrameSettings settings_;             // this frame's
  LitPrograms* lit_ = nullptr;         // this frame's lit programs (the profile's lighting form)
  StateCache state_;
  std::unique_ptr<Frame> frame_;
  std::unordered_map<std::uint64_t, Motion> motion_;  // by object id ^ engineKey_
  std::uint64_t engineKey_ = 0;                       // this frame's engine's
  std::uint64_t frameCount_ = 0;
  const GameObject* terrainObject_ = nullptr;
  Vec3 terrainSize_{0.0f};
  bool software_ = false;
  bool cpuSavings_ = false;  // a software renderer that was not asked for the full look

  GLuint emptyVao_ = 0;
  GLuint detailTex_ = 0, cloudTex_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  GLuint scaledFbo_ = 0, scaledColor_ = 0, scaledDepth_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0, targetSamples_ = 0;
  // The overdraw count's two queries, this frame's and the last one's, with the samples each
  // frame's target had (0: that query holds no frame yet).
  GLuint overdrawQueries_[2] = {0, 0};
  long overdrawSamples_[2] = {0, 0};
  int overdrawSlot_ = 0;
  bool targetScaled_ = false;  // the scaled target was asked for (made, or refused)
};

}  // namespace fh
