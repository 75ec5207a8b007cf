#pragma once
// GLSL sources of the 3D passes (no version line: Shader.h adds it). Kept to what GLSL 3.30 and
// GLSL ES 3.00 share.
namespace fh::shaders {

// A program's stages are joined from these parts (Renderer3D::Init): the shared constants'
// #defines (ShaderConstants.h), the shared heads, then the stage's own part.

// The head of every instanced vertex stage: the mesh's vertex and the instance's model matrix and
// colour (GpuMesh.h).
inline constexpr const char* kInstanceInputs = R"(
layout(location = POSITION_ATTRIB) in vec3 aPos;
layout(location = NORMAL_ATTRIB) in vec3 aNormal;
layout(location = COLOR_ATTRIB) in vec3 aColor;
layout(location = MODEL_ATTRIB0) in vec4 iM0;
layout(location = MODEL_ATTRIB1) in vec4 iM1;
layout(location = MODEL_ATTRIB2) in vec4 iM2;
layout(location = MODEL_ATTRIB3) in vec4 iM3;
layout(location = INSTANCE_COLOR_ATTRIB) in vec4 iColor;
mat4 InstanceMatrix() { return mat4(iM0, iM1, iM2, iM3); }
)";

// The sun and sky on a surface, shared by both stages: per pixel at MED and HIGH, per vertex at
// LOW (kVertexLit).
inline constexpr const char* kLighting = R"(
uniform vec3 uSunDir;      // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCamPos;
// A faceted program's normal and colour are its facet's, read from one corner (kFlatFacets).
#ifdef FLAT_FACETS
#define FACET flat
#else
#define FACET
#endif
// What the light makes of a surface of unit normal n at `world`, `shadow` being the sun's share
// that reaches it: its colour is multiplied by `lit`, then `added` is laid over it.
void SurfaceLight(vec3 n, vec3 world, float shadow, out vec3 lit, out vec3 added) {
  // Wrapped diffuse: the side away from the sun still gets a little of it, as under a bright sky.
  float diffuse = max((dot(n, uSunDir) + 0.3) / 1.3, 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uCamPos - world);
  // The powers as products: a software renderer works pow out as an exponential of a logarithm,
  // each a long polynomial, on every pixel.
  float h = max(dot(n, normalize(uSunDir + toEye)), 0.0);
  float h2 = h * h;
  float h4 = h2 * h2;
  float h8 = h4 * h4;
  float spec = h8 * h8 * h8 * 0.08;  // the 24th power
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * edge * 0.12;
  lit = ambient + uSunColor * diffuse * shadow;
  added = uSunColor * spec * shadow + uSkyAmbient * rim;
}
// How far the ground's grain turns from clumps to cracks as it steepens.
float Rocky(vec3 n) { return clamp((1.0 - n.y) * 14.0, 0.0, 1.0); }
)";

// Put before both stages of a lit program to light its vertices instead of its pixels (LOW): a
// software renderer then shades each pixel with a multiply, an add and the fog's mix. Such a
// program never reads a shadow map.
inline constexpr const char* kVertexLit = "#define VERTEX_LIT\n#define NO_SHADOW_MAP\n";

// Put before both stages of a lit program whose meshes are flat facets with shared corners
// (art/FacetCorners.h): the normal and the colour are not interpolated but taken from each
// triangle's last corner, which is the facet's own.
inline constexpr const char* kFlatFacets = "#define FLAT_FACETS\n";
// The same for plants and rocks that give way to the view (MeshVisual::seeThrough): a pixel is
// kept only where the instance colour's alpha passes a fixed 4 x 4 pattern's threshold, so a
// piece of cover shows as a screen of dots the wolf reads through.
inline constexpr const char* kDitheredFacets = "#define FLAT_FACETS\n#define DITHER\n";

// What the lit fragment stage reads of a surface, from a vertex stage that calls EmitSurface
// (after kFog and kLighting).
inline constexpr const char* kSurfaceOutputs = R"(
uniform mat4 uViewProj;
out vec3 vWorld;
FACET out vec3 vNormal;
FACET out vec4 vColor;
#ifdef VERTEX_LIT
uniform float uTwoSided;   // 1 while drawing meshes seen from both sides (blades of grass)
#ifdef GROUND_DETAIL
uniform sampler2D uDetail;   // art/Textures.h MakeGroundDetail
out vec3 vLit;
out vec3 vAdded;
out float vFog;
out float vRocky;
#endif
#endif
// A normal carried into the world by m, up to its length: m's cofactors (its inverse's transpose
// times its determinant), signed so a mirroring m does not turn the normal inwards.
vec3 WorldNormal(mat3 m, vec3 n) {
  mat3 c = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  return c * n * sign(dot(m[0], c[0]));
}
void EmitSurface(mat4 m, vec4 color) {
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = WorldNormal(mat3(m), aNormal);
  vColor = color;
#ifdef VERTEX_LIT
  vec3 n = normalize(vNormal);
  // A blade seen from behind is lit on the side that faces the eye, as the pixel stage's
  // gl_FrontFacing does.
  if (uTwoSided > 0.5 && dot(n, uCamPos - w.xyz) < 0.0) n = -n;
  vec3 lit, added;
  SurfaceLight(n, w.xyz, 1.0, lit, added);
  float fog = FogAmount(length(w.xyz - uCamPos));
#ifdef GROUND_DETAIL
  // The ground's fine grain is laid on per pixel, under this light and its broad patches, which
  // are read here from the mip level as coarse as the nearest cells (GROUND_PATCH_CORNER_LOD).
  vLit = lit * (0.55 + 0.9 * textureLod(uDetail, w.xz * GROUND_PATCH_SCALE, GROUND_PATCH_CORNER_LOD).g);
  vAdded = added;
  vFog = fog;
  vRocky = Rocky(n);
#else
  vColor = vec4(mix(min(color.rgb, vec3(1.0)) * lit + added, uFogColor, fog), color.a);
#endif
#endif
  gl_Position = uViewProj * w;
}
)";

// Every instanced mesh (kInstanceInputs + kSurfaceOutputs + this): the lit, fogged surface.
inline constexpr const char* kLitVertex = R"(
void main() { EmitSurface(InstanceMatrix(), vec4(aColor, 1.0) * iColor); }
)";

// The distance fog every lit surface and the water fade into (the horizon's colour).
inline constexpr const char* kFog = R"(
uniform vec3 uFogColor;
uniform float uFogDensity;
float FogAmount(float toCamera) {
  float d = toCamera * uFogDensity;
  return clamp(1.0 - exp(-d * d), 0.0, 1.0);
}
vec3 Fogged(vec3 color, float toCamera) { return mix(color, uFogColor, FogAmount(toCamera)); }
)";

// Put before the lit fragment stage where there is never a shadow map.
inline constexpr const char* kNoShadowMap = "#define NO_SHADOW_MAP\n";
// Put before both stages of the ground's program: its colour is broken up by the
// detail map. Everything else is drawn without those lookups (a software renderer would pay for
// them on every pixel of every mesh, behind a uniform's branch too).
// The fine grain's and the broad patches' tiling (per metre), and the mip level a corner reads
// the patches from at LOW (the nearest cells are 2.5 m apart: about 15 of the 256 texels).
inline constexpr const char* kGroundDetail =
    "#define GROUND_DETAIL\n#define GROUND_GRAIN_SCALE 0.35\n#define GROUND_PATCH_SCALE 0.023\n"
    "#define GROUND_PATCH_CORNER_LOD 4.0\n";

// The lit surface (after kFog and kLighting), shared by the instanced meshes and the skinned
// creatures, with optional shadow-map lookups.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
FACET in vec3 vNormal;
FACET in vec4 vColor;
#if defined(VERTEX_LIT) && defined(GROUND_DETAIL)
in vec3 vLit;
in vec3 vAdded;
in float vFog;
in float vRocky;
#endif
uniform int uShadows;
uniform mat4 uLightViewProj;
uniform float uShadowTexel;     // one texel of the map, in texture units
uniform float uShadowOffset;    // metres the lookup is pushed off the surface along its normal
uniform float uShadowBias;      // the depth test's bias, in the map's depth units
uniform vec2 uShadowFade;       // metres from the camera over which shadows fade out
uniform sampler2DShadow uShadowMap;
#ifdef GROUND_DETAIL
uniform sampler2D uDetail;   // art/Textures.h MakeGroundDetail
#endif
out vec4 fragColor;

// The sun's share that reaches this point. The lookup is pushed off the surface along its normal
// (most where the sun grazes it), so a surface never shadows itself and only a sliver of depth
// bias is needed: shadows stay at their casters' feet. They fade out towards the map's edge and
// with distance, so the shadowed square's border never shows.
// A program built with NO_SHADOW_MAP (kNoShadowMap) has no lookups at all: a software renderer
// runs a branch's code even when a uniform skips it, and pays for it on every pixel.
float Shadow(vec3 n, float toCamera) {
#ifdef NO_SHADOW_MAP
  return 1.0;
#else
  if (uShadows == 0) return 1.0;
  float grazing = 1.0 - abs(dot(n, uSunDir));
  vec4 l = uLightViewProj * vec4(vWorld + n * uShadowOffset * (0.5 + grazing), 1.0);
  vec3 p = l.xyz / l.w * 0.5 + 0.5;
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float reach = smoothstep(0.0, 0.06, min(edge.x, edge.y)) * (1.0 - smoothstep(uShadowFade.x, uShadowFade.y, toCamera));
  if (reach <= 0.0 || p.z >= 1.0) return 1.0;
  float s = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      s += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - uShadowBias));
  return mix(1.0, s / 9.0, reach);
#endif
}

#ifdef DITHER
const float kPattern[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
#endif

void main() {
#ifdef DITHER
  ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
  if (vColor.a <= (kPattern[cell.y * 4 + cell.x] + 0.5) / 16.0) discard;
#endif
#if defined(VERTEX_LIT) && !defined(GROUND_DETAIL)
  fragColor = vColor;  // lit and fogged per vertex
#else
  vec3 base = min(vColor.rgb, vec3(1.0));
#ifdef GROUND_DETAIL
  {
    // Two scales of the same tiling picture, so neither repeat shows: fine grain (clumps on the
    // flat, cracks where it steepens) and broad patches.
    vec3 fine = texture(uDetail, vWorld.xz * GROUND_GRAIN_SCALE).rgb;
#ifdef VERTEX_LIT
    // The broad patches came with the corners' light (one lookup a pixel fewer at LOW).
    base *= 2.0 * mix(fine.r, fine.b, vRocky);
#else
    float broad = texture(uDetail, vWorld.xz * GROUND_PATCH_SCALE).g;
    base *= 2.0 * mix(fine.r, fine.b, Rocky(normalize(vNormal))) * (0.55 + 0.9 * broad);
#endif
  }
#endif
#ifdef VERTEX_LIT
  // The ground's grain under the light and fog of its vertices.
  fragColor = vec4(mix(base * vLit + vAdded, uFogColor, vFog), vColor.a);
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float toCamera = length(vWorld - uCamPos);
  vec3 lit, added;
  SurfaceLight(n, vWorld, Shadow(n, toCamera), lit, added);
  fragColor = vec4(Fogged(base * lit + added, toCamera), vColor.a);
#endif
#endif
#ifdef DITHER
  fragColor.a = 1.0;  // what it keeps is solid
#endif
}
)";

// The shadow map: depth only (kInstanceInputs + this).
inline constexpr const char* kDepthVertex = R"(
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * InstanceMatrix() * vec4(aPos, 1.0); }
)";
inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky: a gradient by view direction with the sun's glow and, above the horizon, a drifting
// cloud deck. The view ray is linear over the screen (uRay: its value at the centre and its
// change along x and y). Everything but the cloud picture's lookup is smooth over the screen, so it is
// worked out at the corners of a grid of SKY_COLUMNS x SKY_ROWS cells over the screen (drawn
// from gl_VertexID, six corners a cell, with no vertex buffer) and interpolated: a pixel costs a
// lookup and a mix, where a software renderer used to pay the whole sum on every pixel. Where
// a cell lies wholly below the horizon it has no clouds: drawn with SKY_CLOUDS 0, its pixels
// cost only the interpolated colour.
inline constexpr const char* kSkyVertex = R"(
uniform mat3 uRay;           // the view ray through the screen's centre, and its change per unit of x and y
uniform vec3 uSunDir;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunColor;
uniform float uCloudCover;   // 0..1
uniform float uTime;
out vec3 vSky;
#if SKY_CLOUDS
out vec3 vCloud;
out vec3 vCloudUvWeight;    // the cloud picture's coordinates and how much of it shows
#endif
void main() {
  const ivec2 kCorners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
  int cellIndex = gl_VertexID / 6;
  ivec2 cell = ivec2(cellIndex % SKY_COLUMNS, cellIndex / SKY_COLUMNS);
  vec2 perCell = 2.0 / vec2(SKY_COLUMNS, SKY_ROWS);
  vec2 p = vec2(cell + kCorners[gl_VertexID % 6]) * perCell - 1.0;
  // A ray's height is linear over the screen, so a cell reaches above the horizon exactly when
  // one of its corners does.
  vec2 low = vec2(cell) * perCell - 1.0;
  vec2 highestCorner = low + perCell * step(0.0, vec2(uRay[1].y, uRay[2].y));
  float highest = uRay[0].y + uRay[1].y * highestCorner.x + uRay[2].y * highestCorner.y;
  bool mine = SKY_CLOUDS == 1 ? highest > 0.0 : highest <= 0.0;
  // On the far plane: drawn after the opaque pass with the depth test, it fills only the pixels
  // nothing else covered. A cell the other form draws collapses to a point.
  gl_Position = mine ? vec4(p, 1.0, 1.0) : vec4(2.0, 2.0, 1.0, 1.0);

  vec3 dir = normalize(uRay * vec3(1.0, p));
  float up = dir.y;
  vec3 sky = up >= 0.0 ? mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.55)) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  float sun = max(dot(dir, uSunDir), 0.0);
  vSky = sky + vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 1.2 + pow(sun, 12.0) * 0.18);
#if SKY_CLOUDS
  // Flattened towards the horizon, brighter towards the sun; none below the horizon.
  float above = max(up, 0.0);
  vCloudUvWeight = vec3(dir.xz / (above + 0.12) * 0.16 + vec2(uTime * 0.004, uTime * 0.0015), smoothstep(0.0, 0.25, up));
  vCloud = mix(uHorizon * 0.92, min(uSunColor + 0.35, vec3(1.0)), 0.45 + 0.55 * pow(sun, 4.0));
#endif
}
)";
inline constexpr const char* kSkyFragment = R"(
in vec3 vSky;
#if SKY_CLOUDS
in vec3 vCloud;
in vec3 vCloudUvWeight;
uniform sampler2D uClouds;   // art/Textures.h MakeCloudMap
uniform float uCloudCover;   // 0..1
#endif
out vec4 fragColor;
void main() {
  vec3 sky = vSky;
#if SKY_CLOUDS
  float c = clamp(texture(uClouds, vCloudUvWeight.xy).r * (0.35 + 1.1 * uCloudCover), 0.0, 1.0) * vCloudUvWeight.z;
  sky = mix(sky, vCloud, c * 0.85);
#endif
  fragColor = vec4(sky, 1.0);
}
)";

// Water: a grid whose waves run in the vertex stage (kInstanceInputs + this); fresnel towards the
// sky colour (kFog + kWaterFragment).
inline constexpr const char* kWaterVertex = R"(
uniform mat4 uViewProj;
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vec4 w = InstanceMatrix() * vec4(aPos, 1.0);
  float a = 0.9 * w.x + 1.3 * uTime, b = 0.7 * w.z + 1.1 * uTime, c = 0.45 * (w.x + w.z) + 0.8 * uTime;
  w.y += 0.05 * sin(a) + 0.05 * sin(b) + 0.04 * sin(c);
  vec3 n = vec3(-0.045 * cos(a) - 0.018 * cos(c), 1.0, -0.035 * cos(b) - 0.018 * cos(c));
  vWorld = w.xyz;
  vNormal = normalize(n);
  vColor = iColor;
  gl_Position = uViewProj * w;
}
)";
inline constexpr const char* kWaterFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uSunDir;
uniform vec3 uCamPos;
uniform vec3 uSkyColor;
uniform float uTime;
uniform sampler2D uDetail;   // the ground's detail map, reused as ripples
uniform vec2 uAxis;          // the water's long axis in the world (x, z), unit length
uniform float uFlow;         // how far the current has carried the ripples, in texture units
out vec4 fragColor;
void main() {
  // Ripples carried along the long axis by the current, crossed by a slower second set.
  vec2 local = vec2(dot(vWorld.xz, uAxis), dot(vWorld.xz, vec2(-uAxis.y, uAxis.x)));
  vec2 uv = local * vec2(0.25, 0.4);
  vec3 r1 = texture(uDetail, uv + vec2(uFlow, 0.0)).rgb;
  vec3 r2 = texture(uDetail, uv * 1.9 + vec2(uFlow * 0.6, 0.37)).rgb;
  vec2 tilt = (r1.rg - r2.gr) * 1.2;
  vec3 n = normalize(vNormal + vec3(tilt.x * uAxis.x - tilt.y * uAxis.y, 0.0, tilt.x * uAxis.y + tilt.y * uAxis.x) +
                     vec3(0.03 * sin(vWorld.x * 3.1 + uTime * 2.0), 0.0, 0.03 * sin(vWorld.z * 2.7 - uTime * 1.7)));
  float streak = smoothstep(0.56, 0.66, r1.r * 0.5 + r2.g * 0.5);
  vec3 toEye = normalize(uCamPos - vWorld);
  float fresnel = 0.15 + 0.75 * pow(1.0 - max(dot(n, toEye), 0.0), 4.0);
  float spec = pow(max(dot(reflect(-uSunDir, n), toEye), 0.0), 90.0);
  vec3 deep = vColor.rgb * (0.55 + 0.45 * max(dot(n, uSunDir), 0.0));
  vec3 color = mix(deep, uSkyColor, fresnel) + vec3(1.0, 0.95, 0.85) * spec * 0.8 + vec3(0.16) * streak;
  fragColor = vec4(Fogged(color, length(vWorld - uCamPos)), clamp(vColor.a * (0.75 + 0.25 * fresnel), 0.0, 1.0));
}
)";

// Blob shadows: a soft dark disc on the ground under each object (kInstanceInputs + this).
inline constexpr const char* kBlobVertex = R"(
uniform mat4 uViewProj;
out vec2 vLocal;
void main() {
  vLocal = aPos.xz;
  gl_Position = uViewProj * InstanceMatrix() * vec4(aPos, 1.0);
}
)";
inline constexpr const char* kBlobFragment = R"(
in vec2 vLocal;
out vec4 fragColor;
void main() {
  // A dark core under the body and a soft rim, dark enough to show on bright grass and snow.
  float r = length(vLocal) * 2.0;
  fragColor = vec4(0.04, 0.05, 0.07, 0.72 * (1.0 - smoothstep(0.45, 1.0, r)));
}
)";

// Skinned creatures: two bones a vertex, their matrices read from the frame's bone texture (four
// texels a matrix, BONE_TEXTURE_WIDTH texels a row), then the instance's model matrix. Feeds the
// lit fragment stage; the vertex colour is the coat's shade (tinted by the instance colour) or a
// fixed colour, by the vertex's tint share.
// The skinned programs are kInstanceInputs and kSkinning followed by their own part.
inline constexpr const char* kSkinning = R"(
layout(location = TINT_ATTRIB) in float aTint;
layout(location = BONES_ATTRIB) in vec2 aBones;
layout(location = WEIGHT_ATTRIB) in float aWeight;
layout(location = BONE_BASE_ATTRIB) in float iBoneBase;
uniform highp sampler2D uBones;
mat4 Bone(float index) {
  int t = int(iBoneBase + index + 0.5) * 4;
  ivec2 c = ivec2(t % BONE_TEXTURE_WIDTH, t / BONE_TEXTURE_WIDTH);
  return mat4(texelFetch(uBones, c, 0), texelFetch(uBones, c + ivec2(1, 0), 0), texelFetch(uBones, c + ivec2(2, 0), 0),
              texelFetch(uBones, c + ivec2(3, 0), 0));
}
mat4 Skin() { return Bone(aBones.x) * aWeight + Bone(aBones.y) * (1.0 - aWeight); }
)";

// After kSurfaceOutputs.
inline constexpr const char* kSkinnedVertex = R"(
void main() { EmitSurface(InstanceMatrix() * Skin(), vec4(mix(aColor, aColor * iColor.rgb, aTint), iColor.a)); }
)";

inline constexpr const char* kSkinnedDepthVertex = R"(
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * InstanceMatrix() * Skin() * vec4(aPos, 1.0); }
)";

}  // namespace fh::shaders
