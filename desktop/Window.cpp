/*
 * Opens the SDL window with its OpenGL context and remembers its size, full screen state and
 * headphones setting in a small text file. The constructor loads the settings before it creates
 * the window, since they give its size and flags; when the window or the context fails it returns
 * early with that member null. From then on size events and ToggleFullscreen refresh the pixel
 * size and save the settings at once.
 */
#include "desktop/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <sstream>

#include "desktop/GlApi.h"
#include "platform/Log.h"
#include "platform/RegularFile.h"

namespace fh {

namespace {
constexpr int kMinWidth = 480;
constexpr int kMinHeight = 270;
constexpr int kMaxSide = 16384;
constexpr std::uintmax_t kMaxPrefsBytes = 4096;  // "1280 720 0 0" and room to spare
}  // namespace

WindowPrefs WindowPrefs::Parse(const std::string& text) {
  WindowPrefs prefs;
  std::istringstream in(text);
  int w = 0, h = 0, full = 0;
  // One bad field throws away all three: "300 720 0" is under the least width and gives the
  // defaults. An empty text does so without a log line.
  if (!(in >> w >> h >> full) || w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide ||
      (full != 0 && full != 1)) {
    if (!text.empty()) Log("window: the remembered window size is unreadable; using 1280 x 720");
    return prefs;
  }
  prefs.width = w;
  prefs.height = h;
  prefs.fullscreen = full == 1;
  // The headphones setting came later: a file without it is for speakers.
  if (int phones = 0; in >> phones) {
    // Any other number is logged but keeps the size read above.
    if (phones == 0 || phones == 1) prefs.headphones = phones == 1;
    else Log("window: the headphones setting in the remembered window state is neither 0 nor 1; sound for speakers");
  }
  return prefs;
}

// The field order has to match what Parse reads, as in "1600 900 0 1".
std::string WindowPrefs::Format() const {
  return std::to_string(width) + " " + std::to_string(height) + " " + (fullscreen ? "1" : "0") + " " +
         (headphones ? "1" : "0") + "\n";
}

WindowPrefs WindowPrefs::Load(const std::filesystem::path& file) {
  if (file.empty()) return {};
  std::string error;
  bool missing = false;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxPrefsBytes, error, &missing);
  if (!text) {
    // A missing file is normal on a first start and stays silent.
    if (!missing) Log("window: the remembered window size in " + file.string() + " cannot be read (" + error + "); using 1280 x 720");
    return {};
  }
  return Parse(*text);
}

void WindowPrefs::Save(const std::filesystem::path& file) const {
  if (file.empty()) return;
  if (std::string error; !WriteRegularFile(file, Format(), error))
    Log("window: could not remember the window size in " + file.string() + " (" + error + ")");
}

// Load reads `prefsFile_`, so that member has to be declared before `prefs_` in the class: members
// are set up in order of declaration.
Window::Window(std::string title, std::filesystem::path prefsFile, bool hidden)
    : prefsFile_(std::move(prefsFile)), prefs_(WindowPrefs::Load(prefsFile_)) {
#if defined(FH_GLES)
  // OpenGL ES 3.0: WebGL 2 in a browser.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  // SDL uses these attributes when the window and context are created, so they are set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  // High DPI lets the drawable have more pixels than the window has units, which is why
  // RefreshSize and RememberSize ask SDL for different sizes.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  if (prefs_.fullscreen && !hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, prefs_.width,
                             prefs_.height, flags);
  if (!window_) {
    Log(std::string("window: could not open a window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Log(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
    return;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (!LoadGl()) {
    SDL_GL_DeleteContext(context_);
    // Null marks the failure and keeps the destructor from deleting the context twice.
    context_ = nullptr;
    return;
  }
  // Vertical sync where the driver offers it; the frame time is measured either way.
  SDL_GL_SetSwapInterval(1);
  RefreshSize();
  Log(std::string("window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
      GlRendererName());
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

void Window::RefreshSize() { SDL_GL_GetDrawableSize(window_, &width_, &height_); }

void Window::RememberSize() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  prefs_.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // A full screen or maximized size is not stored, so the last ordinary size is there to return
  // to.
  if (!prefs_.fullscreen && !(flags & SDL_WINDOW_MAXIMIZED)) {
    SDL_GetWindowSize(window_, &prefs_.width, &prefs_.height);
    prefs_.width = std::max(prefs_.width, kMinWidth);
    prefs_.height = std::max(prefs_.height, kMinHeight);
  }
  prefs_.Save(prefsFile_);
}

bool Window::HandleEvent(const SDL_Event& event) {
  if (!window_) return false;
  if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        RefreshSize();
        RememberSize();
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
      default: break;
    }
    // True for each window event of this window, even one the switch ignores.
    return true;
  }
  return false;
}

void Window::ToggleFullscreen() {
  // Asks SDL, not `prefs_`, so the toggle goes by the real state; a refused change is logged and
  // the state SDL reports is saved.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log(std::string("window: full screen could not be toggled: ") + SDL_GetError());
  RefreshSize();
  RememberSize();
}

// With a swap interval of 1 this can wait for the screen's refresh.
void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace fh
