/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's events into calls on the
 * engine, the input queue and the UI. Open fills an Impl step by step, and its destructor unwinds
 * whatever was reached when a step fails. PumpEvents passes on the window size and then drains the
 * event queue. Pointer positions are in window units with y up, while the drawable sizes and
 * ReadPixels count real pixels, which can be more on a dense display.
 */
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/backends/Window.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace platform {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Whether touch 0, which the left button stands in for, is held. It keeps that touch's downs and
  // ups paired.
  bool mouseDown = false;
  // When false, losing focus or being minimised neither pauses the engine nor ends touches.
  bool followFocus = true;
  // Stays set until TakeContextLoss collects it.
  bool contextLost = false;

  // The context goes before the window it was made for. The checks let a half-built Impl be
  // destroyed too.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Window coordinates have y down; the game's pixels have y up.
  Vector2 Flip(int x, int y) const {
    // The size is asked for each time because the window can be resized. In a window 600 high, y
    // 10 becomes 590.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {static_cast<float>(x), static_cast<float>(height - y)};
  }
};

namespace {

// Without a display SDL falls back to drivers that show nothing; only a user who names one
// (SDL_VIDEODRIVER, a comma-separated list) means to play unseen.
bool ShowsNothingUnasked(std::string_view driver) {
  if (driver != "offscreen" && driver != "dummy") return false;
  // SDL_GetHint also reads the environment variable of the same name.
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  std::string_view list = wanted ? wanted : "";
  while (!list.empty()) {
    // With "x11,dummy" the first round sees "x11" and drops four characters, and the second sees
    // "dummy". Without a comma, find returns npos and the minimum cuts it to the rest of the list,
    // so the loop ends after that name.
    const std::size_t comma = std::min(list.find(','), list.size());
    const std::string_view named = list.substr(0, comma);
    // The comparison is bounded by the driver's length, so without the size check a longer name
    // that merely begins with it would match.
    if (named.size() == driver.size() && SDL_strncasecmp(named.data(), driver.data(), driver.size()) == 0) {
      return false;
    }
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return true;
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // The game handles SIGINT and SIGTERM itself, the same way with a window or without.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return nullptr;
  }
  // From here the Impl's destructor balances the SDL_InitSubSystem call on each early return.
  auto impl = std::make_unique<Impl>();
  impl->followFocus = options.followFocus;
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string_view driver = current ? current : "";
  if (ShowsNothingUnasked(driver)) {
    error = "no display (SDL found only its '" + std::string(driver) + "' video driver)";
    return nullptr;
  }
  // SDL picks the pixel format when it creates the window, so these attributes have to be set
  // before that.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The 3D world needs its depth; the interface draws without it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                       options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    error = std::string("the window could not be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string("OpenGL 3.3 is not available (") + SDL_GetError() + ")";
    return nullptr;
  }
  // The loop paces itself to 60 frames a second; waiting for the display would fight it.
  SDL_GL_SetSwapInterval(0);
  // Makes SDL send the SDL_TEXTINPUT events that PumpEvents turns into typed text.
  SDL_StartTextInput();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::PumpEvents(Engine& engine, Input& input, UISystem& ui) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(impl_->window, &width, &height);
  // The size is read once per call and also scales the finger positions below; a resize that
  // arrives during the loop reaches these two systems on the next call.
  ui.ScreenSize(width, height);
  if (RenderSystem::IsInstalled()) RenderSystem::Current().ScreenSize(width, height);

  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        engine.Quit();
        break;
      // A phone may take the graphics memory while the game is in the background.
      case SDL_RENDER_DEVICE_RESET:
        impl_->contextLost = true;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!impl_->followFocus) break;
            input.QueueFocusLost();
            // The held touch counts as over, so a button release that arrives later queues no
            // touch up.
            impl_->mouseDown = false;
            engine.Pause(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            engine.Pause(false);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
        const Vector2 at = impl_->Flip(event.button.x, event.button.y);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const MouseButton button = event.button.button == SDL_BUTTON_RIGHT    ? MouseButton::Right
                                   : event.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                                              : MouseButton::Left;
        input.QueueMouseButton(button, down, at);
        // The left button is the first touch on a desktop.
        if (button == MouseButton::Left && down != impl_->mouseDown) {
          impl_->mouseDown = down;
          if (down) {
            input.QueueTouchDown(0, at);
          } else {
            input.QueueTouchUp(0, at);
          }
        }
        break;
      }
      case SDL_MOUSEMOTION: {
        // SDL also makes mouse events out of touches; taking both would move one finger twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        const Vector2 at = impl_->Flip(event.motion.x, event.motion.y);
        input.QueueMouseMove(at);
        // A touch exists only while the button is held, so plain hovering moves just the mouse.
        if (impl_->mouseDown) input.QueueTouchMove(0, at);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Finger positions are 0..1 of the window, y down.
        const Vector2 at{event.tfinger.x * static_cast<float>(width),
                         (1.0f - event.tfinger.y) * static_cast<float>(height)};
        // For finger ids from zero up this gives 1 to 1000000, which fits an int and leaves 0 to
        // the left button: finger 0 becomes touch 1.
        const int id = static_cast<int>(event.tfinger.fingerId % 1000000) + 1;
        if (event.type == SDL_FINGERDOWN) input.QueueTouchDown(id, at);
        if (event.type == SDL_FINGERMOTION) input.QueueTouchMove(id, at);
        if (event.type == SDL_FINGERUP) input.QueueTouchUp(id, at);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool down = event.type == SDL_KEYDOWN;
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
          // Both the press and the release are passed on, but key repeats are dropped, so holding
          // the key counts as one press.
          if (!event.key.repeat) input.QueueBackKey(down);
          break;
        }
        // The editing keys act on the press alone. Repeats are let through, so a held Backspace
        // keeps queueing.
        if (!down) break;
        switch (key) {
          case SDLK_BACKSPACE:
            input.QueueKey(Key::Backspace);
            break;
          case SDLK_DELETE:
            input.QueueKey(Key::Delete);
            break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            input.QueueKey(Key::Enter);
            break;
          case SDLK_LEFT:
            input.QueueKey(Key::Left);
            break;
          case SDLK_RIGHT:
            input.QueueKey(Key::Right);
            break;
          case SDLK_HOME:
            input.QueueKey(Key::Home);
            break;
          case SDLK_END:
            input.QueueKey(Key::End);
            break;
          default:
            break;
        }
        break;
      }
      case SDL_TEXTINPUT:
        // SDL delivers UTF-8 text with the keyboard layout already applied, which is why the key
        // switch above has no cases for letters.
        input.QueueText(event.text.text);
        break;
      default:
        break;
    }
  }
}

// Reads and clears the flag in one step, so a loss is reported once; several losses between two
// calls count as one.
bool Window::TakeContextLoss() { return std::exchange(impl_->contextLost, false); }

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

int Window::DrawableWidth() const {
  int width = 0;
  // SDL accepts null for the dimension that is not wanted.
  SDL_GL_GetDrawableSize(impl_->window, &width, nullptr);
  return width;
}

int Window::DrawableHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(impl_->window, nullptr, &height);
  return height;
}

std::vector<unsigned char> Window::ReadPixels() const {
  const int width = DrawableWidth();
  const int height = DrawableHeight();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The finished frame is in the back buffer only until Present; after a swap its contents are
  // undefined, so pixels must be read before it.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL reads bottom row first.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Swaps rows from both ends towards the middle. With 5 rows it swaps 0 with 4 and 1 with 3, and
  // row 2 stays where it is.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
  }
  return pixels;
}

}  // namespace platform
