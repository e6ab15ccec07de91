#pragma once
// The game's window with an OpenGL context. Its events reach the input state (the mouse as the
// first touch, y growing upwards, Escape and the Android back key as back), the interface (window
// size) and the engine (focus loss and minimising pause it, closing quits).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

namespace platform {

struct WindowOptions {
  std::string title = "Brivantix";
  int width = 1280;
  int height = 720;
  // Off for a scripted run, which owns its input and its time: another window taking the focus
  // neither pauses it nor lets go of its touches.
  bool followFocus = true;
};

class Window {
 public:
  // nullptr and a reason when no window can be opened: no display (SDL's "offscreen" and "dummy"
  // drivers count as none unless SDL_VIDEODRIVER names them), no OpenGL 3.3. SDL is told to leave
  // SIGINT and SIGTERM to the game.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void PumpEvents(Engine& engine, Input& input, UISystem& ui);
  // Whether the graphics context was lost (its objects gone) since the last call.
  bool TakeContextLoss();
  void Present();
  // The drawable size in pixels (larger than the window on high-density screens).
  int DrawableWidth() const;
  int DrawableHeight() const;
  // The frame drawn so far (call before Present) as RGBA rows, top row first.
  std::vector<unsigned char> ReadPixels() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
