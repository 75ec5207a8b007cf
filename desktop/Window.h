#pragma once
// The game's desktop window: SDL2, resizable, with an OpenGL 3.3 core context (the renderers keep
// to what OpenGL ES 3.0 shares). The full-screen action (F11 unless the player chose another
// key, InputMapper) toggles full screen. The window's size and full-screen state are remembered
// in "window.txt" beside the save file and restored at the next start, with the player's
// headphones setting (a fourth number, 1: the sound is placed for headphones, OpenAL Soft's
// HRTF; 0 or absent: for speakers), which only the player's own edit changes and the window
// keeps as it found it.
#include <filesystem>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace fh {

// The remembered window state. Parse and Format are pure so a broken file can be tested: any
// line that does not parse leaves the defaults, with a log line.
struct WindowPrefs {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool headphones = false;

  static WindowPrefs Parse(const std::string& text);
  std::string Format() const;
  static WindowPrefs Load(const std::filesystem::path& file);
  void Save(const std::filesystem::path& file) const;
};

class Window {
 public:
  // `prefsFile` may be empty (nothing remembered). `hidden` makes an invisible window for tests.
  Window(std::string title, std::filesystem::path prefsFile, bool hidden = false);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False when no window or GL 3.3 context could be made (the reason is logged).
  bool IsOpen() const { return window_ != nullptr && context_ != nullptr; }

  // Drawable size in pixels (may differ from the window size on high-density screens).
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HasFocus() const { return focused_; }
  bool Headphones() const { return prefs_.headphones; }

  // Handles window events (resize, focus). True when the event was the window's own.
  bool HandleEvent(const SDL_Event& event);
  void ToggleFullscreen();
  void Swap();
  SDL_Window* Handle() const { return window_; }

 private:
  void RefreshSize();
  void RememberSize();

  std::filesystem::path prefsFile_;
  WindowPrefs prefs_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool focused_ = true;
};

}  // namespace fh
