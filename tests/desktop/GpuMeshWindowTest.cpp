// A mesh's draws in a hidden window: many instances unrolled into one plain draw, and a list of
// its indices drawn at once, give the very pixels of the instanced draws they stand for, with
// the instances or the list changed between draws and the same ones drawn again. Skipped without
// a display.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/GlApi.h"
#include "desktop/GpuMesh.h"
#include "desktop/MeshData.h"
#include "desktop/Screenshot.h"
#include "desktop/Shader.h"
#include "desktop/ShaderConstants.h"
#include "desktop/Shaders3D.h"
#include "desktop/Window.h"

namespace fh {
namespace {

// The instance's matrix and colour on the mesh's corners, blended half over what is there, so a
// triangle drawn in another order, twice or not at all shows.
constexpr const char* kVertex = R"(
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = vec4(aColor, 1.0) * iColor;
  gl_Position = uViewProj * InstanceMatrix() * vec4(aPos, 1.0);
}
)";
constexpr const char* kFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, 0.5); }
)";

class GpuMeshWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = std::make_unique<Window>("GpuMeshWindowTest", std::filesystem::path(), true);
    if (!window_->IsOpen()) GTEST_SKIP() << "no OpenGL 3.3 window";
    const std::string defines = shaders::Defines();
    ASSERT_TRUE(shader_.Build("instances", defines + shaders::kInstanceInputs + kVertex, kFragment));
    cube_ = MakeBaseMesh(BaseMesh::Cube);
    mesh_ = std::make_unique<GpuMesh>();
    mesh_->Upload(cube_, true);
  }
  void TearDown() override {
    mesh_.reset();  // while its context is there
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The pixels of one draw over a grey background.
  template <class DrawFn>
  PixelImage Picture(DrawFn&& draw) {
    const int w = window_->Width(), h = window_->Height();
    glViewport(0, 0, w, h);
    glClearColor(0.4f, 0.4f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    const glm::mat4 viewProj = glm::perspective(0.9f, static_cast<float>(w) / static_cast<float>(h), 0.1f, 100.0f) *
                               glm::lookAt(Vec3(0.0f, 2.0f, 9.0f), Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f));
    glUniformMatrix4fv(shader_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    draw();
    glDisable(GL_BLEND);
    return ReadFramebuffer(w, h);
  }

  // `count` overlapping cubes in a row, turned and coloured each its own way, from `seed`.
  static std::vector<Instance> Row(int count, float seed) {
    std::vector<Instance> row;
    for (int i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) + seed;
      glm::mat4 m = glm::translate(glm::mat4(1.0f), {-4.0f + 8.0f * static_cast<float>(i) / static_cast<float>(count), 0.3f * std::sin(t), 0.0f});
      m = glm::rotate(m, 0.7f * t, glm::normalize(Vec3(1.0f, 1.0f, 0.3f)));
      row.push_back({glm::scale(m, Vec3(1.2f)), {0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::cos(1.3f * t), 0.3f, 1.0f}});
    }
    return row;
  }

  std::unique_ptr<Window> window_;
  Shader shader_;
  MeshData cube_;
  std::unique_ptr<GpuMesh> mesh_;
};

TEST_F(GpuMeshWindowTest, UnrolledInstancesDrawTheInstancedPixels) {
  // Rows of as many and of fewer instances in turn, one drawn twice: the instance stream follows
  // what is drawn.
  for (const std::vector<Instance>& row : {Row(40, 0.0f), Row(40, 3.0f), Row(40, 3.0f), Row(25, 1.0f)}) {
    const PixelImage instanced = Picture([&] { mesh_->Draw(row); });
    FrameGlStats() = {};
    const PixelImage unrolled = Picture([&] { mesh_->DrawUnrolled(row); });
    EXPECT_EQ(FrameGlStats().drawCalls, 1);
    EXPECT_EQ(FrameGlStats().triangles, static_cast<long>(cube_.indices.size() / 3 * row.size()));
    ASSERT_EQ(unrolled.rgba.size(), instanced.rgba.size());
    EXPECT_TRUE(unrolled.rgba == instanced.rgba) << row.size() << " instances";
  }
  // A row too long for the copies the mesh keeps draws instanced, as Draw does.
  const std::vector<Instance> crowd = Row(4000, 1.0f);
  EXPECT_TRUE(Picture([&] { mesh_->DrawUnrolled(crowd); }).rgba == Picture([&] { mesh_->Draw(crowd); }).rgba);
}

TEST_F(GpuMeshWindowTest, AnIndexListDrawsTheRangesItWasCopiedFrom) {
  const Instance one = Row(1, 0.5f)[0];
  const std::size_t faces = cube_.indices.size() / 6;  // a face's two triangles
  for (const std::vector<IndexRange>& ranges :
       {std::vector<IndexRange>{{faces * 4, faces}, {0, faces * 2}}, std::vector<IndexRange>{{faces, faces * 3}},
        std::vector<IndexRange>{{faces * 4, faces}, {0, faces * 2}}}) {
    std::vector<std::uint32_t> list;
    for (const IndexRange& r : ranges)
      list.insert(list.end(), cube_.indices.begin() + static_cast<std::ptrdiff_t>(r.first),
                  cube_.indices.begin() + static_cast<std::ptrdiff_t>(r.first + r.count));
    const PixelImage runs = Picture([&] { mesh_->Draw(std::span(&one, 1), ranges); });
    FrameGlStats() = {};
    const PixelImage listed = Picture([&] { mesh_->DrawIndices(one, list); });
    EXPECT_EQ(FrameGlStats().drawCalls, 1);
    EXPECT_TRUE(listed.rgba == runs.rgba) << ranges.size() << " ranges";
  }
}

}  // namespace
}  // namespace fh
