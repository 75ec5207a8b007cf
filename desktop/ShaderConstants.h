#pragma once
// The numbers the 3D programs and the C++ that feeds them must agree on, written once: the C++
// reads the constants, and every 3D stage gets them as #defines (Defines(), put before each
// stage's source by Renderer3D), so a GLSL text never writes one of them as a literal.
#include <string>

namespace fh::shaders {

// Vertex attribute locations: the mesh's vertex, the instance's model matrix (four columns from
// kModelColumnsAttrib) and colour (GpuMesh), and the skinned mesh's own (SkinnedGpuMesh).
inline constexpr int kPositionAttrib = 0;
inline constexpr int kNormalAttrib = 1;
inline constexpr int kColorAttrib = 2;
inline constexpr int kModelColumnsAttrib = 3;  // to 6
inline constexpr int kInstanceColorAttrib = 7;
inline constexpr int kTintAttrib = 8;
inline constexpr int kBonesAttrib = 9;
inline constexpr int kWeightAttrib = 10;
inline constexpr int kBoneBaseAttrib = 11;

// The frame's bone texture: a matrix is four RGBA float texels in a row of this many.
inline constexpr int kBoneTextureWidth = 1024;
static_assert(kBoneTextureWidth % 4 == 0, "a bone matrix never straddles two rows");

// The sky's grid over the screen (Shaders3D.h kSkyVertex): its cells, across and down, each
// about 20 pixels of a 1280 x 720 window.
inline constexpr int kSkyColumns = 64;
inline constexpr int kSkyRows = 36;

// "#define NAME value" for each constant above, as the stages name them.
inline std::string Defines() {
  std::string d;
  auto define = [&d](const char* name, int value) {
    d += "#define ";
    d += name;
    d += ' ';
    d += std::to_string(value);
    d += '\n';
  };
  define("POSITION_ATTRIB", kPositionAttrib);
  define("NORMAL_ATTRIB", kNormalAttrib);
  define("COLOR_ATTRIB", kColorAttrib);
  define("MODEL_ATTRIB0", kModelColumnsAttrib);
  define("MODEL_ATTRIB1", kModelColumnsAttrib + 1);
  define("MODEL_ATTRIB2", kModelColumnsAttrib + 2);
  define("MODEL_ATTRIB3", kModelColumnsAttrib + 3);
  define("INSTANCE_COLOR_ATTRIB", kInstanceColorAttrib);
  define("TINT_ATTRIB", kTintAttrib);
  define("BONES_ATTRIB", kBonesAttrib);
  define("WEIGHT_ATTRIB", kWeightAttrib);
  define("BONE_BASE_ATTRIB", kBoneBaseAttrib);
  define("BONE_TEXTURE_WIDTH", kBoneTextureWidth);
  define("SKY_COLUMNS", kSkyColumns);
  define("SKY_ROWS", kSkyRows);
  return d;
}

}  // namespace fh::shaders
