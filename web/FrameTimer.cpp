#include "web/FrameTimer.h"

#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/GlApi.h"

namespace fh {

namespace {
int g_wanted = 0;  // frames still to time
double g_begun = 0.0;
std::vector<double> g_issued;    // ms until the frame's last GL call returned
std::vector<double> g_finished;  // ms until its drawing was done
}  // namespace

void FrameTimer::Begin() {
  if (g_wanted > 0) g_begun = emscripten_get_now();
}

void FrameTimer::End() {
  if (g_wanted <= 0) return;
  g_issued.push_back(emscripten_get_now() - g_begun);
  // WebGL's finish returns at once; reading a pixel back waits for every command before it.
  unsigned char pixel[4];
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  g_finished.push_back(emscripten_get_now() - g_begun);
  --g_wanted;
}

}  // namespace fh

extern "C" EMSCRIPTEN_KEEPALIVE void fh_test_time_frames(int count) {
  fh::g_issued.clear();
  fh::g_finished.clear();
  fh::g_wanted = count > 0 ? count : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* fh_test_timed_frames() {
  static std::string text;
  std::ostringstream out;
  auto list = [&out](const std::vector<double>& times) {
    out << '[';
    for (std::size_t i = 0; i < times.size(); ++i) out << (i ? "," : "") << times[i];
    out << ']';
  };
  out << "{\"issued\":";
  list(fh::g_issued);
  out << ",\"finished\":";
  list(fh::g_finished);
  out << '}';
  return (text = out.str()).c_str();
}
