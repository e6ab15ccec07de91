#pragma once
// `brivantix --input-script FILE`: a script of timed taps, swipes, keys, typing, screenshots and a quit that
// drives the real game, frame-exactly. Frame N (1 is the first) happens at N/60 s of game time and an
// event at time T runs on the first frame whose time is T or later, so a script shows the same
// moments on any machine.
//
//   # a comment; blank lines are allowed too
//   at 2.0 tap UI Root/Camera/Anchor/Panel_4Home/Boton_Jugar   (the path is the rest of the line)
//   at 2.5 tap-if UI Root/.../Boton (the same, only when that widget can be tapped then; otherwise
//                                     nothing, for a screen that shows only sometimes)
//   at 3.5 swipe -300 0 300 0 0.5    (canvas units: origin at the centre, y up; over 0.5 s)
//   at 4 key back                    (also "key escape", which the game takes as back)
//   at 4.5 type José                 (UTF-8 text into the focused text field, the rest of the line)
//   at 5 wait-for UI Root/.../Boton  (holds the rest of the script until that widget could be
//                                     tapped, so what follows runs that much later; fails after
//                                     kLongestWaitSeconds)
//   at 5 screenshot shots/menu.png   (that frame, as PNG)
//   at 6 check-text                  (stops the run as a missed tap does when any shown label's text
//                                     overflows its box, naming each; headless, text is measured by
//                                     the built-in approximation rather than the real fonts)
//   at 7 expect-text GOL UI Pruebas/.../Label  (stops the run as a missed tap does unless that label
//                                     shows the word given, then the path as the rest of the line)
//   at 9 quit                        (a clean quit, which saves)
//
// The whole script is checked before the game starts. Times never go backwards, nothing follows the
// quit, and a tap or swipe lets go of the pointer before the next begins (a key press of the key
// likewise), so no two gestures fight over one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"

namespace brivantix {

inline constexpr double kScriptFrameRate = 60.0;
inline constexpr double kLongestWaitSeconds = 120.0;

// The first frame (1 or later) whose time, frame / 60 s, is `seconds` or later.
std::int64_t FirstFrameAt(double seconds);

struct ScriptEvent {
  enum class Kind { Tap, TapIf, Swipe, Back, Type, WaitFor, Screenshot, CheckText, ExpectText, Quit };

  Kind kind = Kind::Quit;
  int line = 0;
  double at = 0.0;
  std::int64_t frame = 1;  // FirstFrameAt(at)
  // The object path (tap, tap-if, wait-for, expect-text), the typed text, the screenshot's file.
  std::string text;
  std::string expected;    // the label's text that expect-text wants
  platform::Vector2 from;  // a swipe's ends, in canvas units
  platform::Vector2 to;
  int moves = 0;  // a swipe's frames of movement, one move each

  // The last frame the event acts in: a tap and a key let go in the frame after they press, a
  // swipe in the frame after its last move.
  std::int64_t LastFrame() const;
};

struct InputScript {
  std::string file;  // as named on the command line, for messages
  std::vector<ScriptEvent> events;

  // The first screenshot event, which needs the window; nullptr when there is none.
  const ScriptEvent* FirstScreenshot() const;
};

// The script, or nullopt with "FILE:LINE: what is wrong" in `error`.
std::optional<InputScript> ParseInputScript(std::string_view text, std::string file, std::string& error);
// The same from a file; one that cannot be read gives "FILE: cannot read it (why)".
std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string& error);

// Plays a script into the input state, one frame at a time, as the window's event pump does.
class InputScriptPlayer {
 public:
  // What one frame asks of the game loop besides its input.
  struct Frame {
    std::vector<std::string> screenshots;  // files to write once the frame is drawn
    bool quit = false;                     // quit cleanly after the frame
    std::string failure;                   // "FILE:LINE: ...": stop now, without the quit's saves
  };

  // The systems are the engine's; they outlive the player.
  InputScriptPlayer(InputScript script, platform::Engine& engine, platform::Input& input,
                    platform::UISystem& ui);

  // Queues frame `frame`'s input; call before the frame runs, frames counted from 1 without gaps.
  Frame Before(std::int64_t frame);
  // Every event has run and the last gesture has let go.
  bool Finished() const { return next_ == script_.events.size() && gestures_.empty(); }

 private:
  struct Gesture {
    std::size_t event = 0;   // in script_.events
    std::int64_t begun = 0;  // the frame it began in
    int touchId = 0;
    platform::Vector2 at;  // a tap's point, in canvas units
  };

  // False, with the failure set, when the gesture cannot begin.
  bool Begin(std::size_t index, std::int64_t frame, Frame& result);
  // False while the widget of a wait cannot be tapped yet; the failure is set once it waited too long.
  bool Waited(const ScriptEvent& event, std::int64_t frame, Frame& result);
  // False, with the failure set, when a label's text does not fit its box.
  bool CheckText(const ScriptEvent& event, Frame& result);
  // False, with the failure set, when the label does not show the expected text.
  bool ExpectText(const ScriptEvent& event, Frame& result);
  // The gesture's input in a frame after its first; false once it has let go.
  bool Step(const Gesture& gesture, std::int64_t frame);

  InputScript script_;
  platform::Engine& engine_;
  platform::Input& input_;
  platform::UISystem& ui_;
  std::size_t next_ = 0;
  // Frames the script has been held by its waits; every later event runs that much later.
  std::int64_t held_ = 0;
  std::int64_t waitingSince_ = -1;  // the frame the current wait began; -1 while none waits
  std::vector<Gesture> gestures_;
  int nextTouchId_;
};

}  // namespace brivantix
