/*
 * Turns a text script of timed input into events and plays them into the engine's input queues
 * frame by frame. Loading reads the file whole, and parsing takes it line by line, checks each
 * event by itself and then against the events before it, and gives up the whole script at the
 * first problem. The player is then asked once before each frame: it first moves on the gestures
 * already under way, then starts every event that has come due. A wait that is not met adds to a
 * shared hold count, which shifts all later events by the same number of frames.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/ui/TextOverflow.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"

namespace brivantix {

namespace {

using platform::Vector2;
namespace text = platform::text;

// Beyond this a script is surely a typo, and frame numbers stay far from overflowing.
constexpr double kLongestSeconds = 1e6;
// Clear of the window's mouse (0) and fingers (1 to 1000000), so a hand on the window cannot end
// a scripted touch.
constexpr int kFirstTouchId = 2000000;

// Gives the word the script itself uses, so a message from Follows matches what its writer typed;
// Back therefore reads "key", even for a line that said "key escape".
const char* KindName(ScriptEvent::Kind kind) {
  switch (kind) {
    case ScriptEvent::Kind::Tap:
      return "tap";
    case ScriptEvent::Kind::TapIf:
      return "tap-if";
    case ScriptEvent::Kind::Swipe:
      return "swipe";
    case ScriptEvent::Kind::Back:
      return "key";
    case ScriptEvent::Kind::Type:
      return "type";
    case ScriptEvent::Kind::WaitFor:
      return "wait-for";
    case ScriptEvent::Kind::Screenshot:
      return "screenshot";
    case ScriptEvent::Kind::CheckText:
      return "check-text";
    case ScriptEvent::Kind::ExpectText:
      return "expect-text";
    case ScriptEvent::Kind::Quit:
      return "quit";
  }
  return "";
}

// What a gesture holds down until it lets go: taps and swipes the pointer, a key press the keys.
enum class Channel { None, Pointer, Keys };

// Two events can clash only when they share a channel. Kinds that hold nothing down give None, so
// a screenshot or a text check may fall in the middle of a swipe.
Channel ChannelOf(ScriptEvent::Kind kind) {
  switch (kind) {
    case ScriptEvent::Kind::Tap:
    case ScriptEvent::Kind::TapIf:
    case ScriptEvent::Kind::Swipe:
      return Channel::Pointer;
    case ScriptEvent::Kind::Back:
      return Channel::Keys;
    default:
      return Channel::None;
  }
}

// Words of one line, and the rest of it for the actions that take a path.
class Words {
 public:
  // Keeps a view and no copy, so the line's characters must outlive this object. Trimming here and
  // after each word means the rest either starts with a word or is empty.
  explicit Words(std::string_view line) : rest_(text::Trim(line)) {}
  std::string_view Next() {
    // With no blank left, find_first_of gives npos, and min cuts that to the length, so the last
    // word takes all that remains. Once the line is used up, Next gives empty words, which the
    // callers read as a missing argument.
    const std::size_t end = std::min(rest_.find_first_of(" \t"), rest_.size());
    const std::string_view word = rest_.substr(0, end);
    rest_ = text::Trim(rest_.substr(end));
    return word;
  }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Both limits are allowed: 0 and 1000000 pass, -0.1 does not.
std::optional<double> Seconds(std::string_view word) {
  const std::optional<double> value = text::ParseDouble(word);
  if (!value || *value < 0.0 || *value > kLongestSeconds) return std::nullopt;
  return value;
}

std::string NotSeconds(std::string_view word) {
  return "'" + text::Printable(word) + "' is not a time in seconds (0 to 1000000)";
}

// The origin is at the centre, so each coordinate may reach half the canvas size either way, edges
// included: x = 640 passes, x = 641 does not.
bool OnCanvas(Vector2 point) {
  return std::abs(point.x) <= platform::UIRoot::kCanvasWidth / 2 &&
         std::abs(point.y) <= platform::UIRoot::kCanvasHeight / 2;
}

// The action after "at TIME"; an empty return is success.
std::string ReadAction(Words& words, ScriptEvent& event) {
  const std::string_view action = words.Next();
  // These actions take the whole rest of the line as one argument, since object paths such as "UI
  // Root/Camera" contain spaces. They return from this branch and so skip the check for leftover
  // words at the end.
  if (action == "tap" || action == "tap-if" || action == "wait-for" || action == "screenshot" ||
      action == "type") {
    event.kind = action == "tap"        ? ScriptEvent::Kind::Tap
                 : action == "tap-if"   ? ScriptEvent::Kind::TapIf
                 : action == "wait-for" ? ScriptEvent::Kind::WaitFor
                 : action == "type"     ? ScriptEvent::Kind::Type
                                        : ScriptEvent::Kind::Screenshot;
    // Copied into a string of its own because the words are views into the script's buffer, which
    // LoadInputScript drops once parsing is done.
    event.text = std::string(words.Rest());
    if (event.text.empty()) {
      return action == "screenshot" ? "screenshot needs a file"
             : action == "type"     ? "type needs the text to type"
                                    : std::string(action) + " needs the object path of a widget";
    }
    return {};
  }
  if (action == "swipe") {
    event.kind = ScriptEvent::Kind::Swipe;
    float numbers[4];
    for (float& number : numbers) {
      const std::string_view word = words.Next();
      // A missing number gets the full argument list as its message, while a word that is present
      // but unreadable is quoted back below.
      if (word.empty()) return "swipe needs X1 Y1 X2 Y2 SECONDS";
      const std::optional<float> value = text::ParseFloat(word);
      if (!value) return "'" + text::Printable(word) + "' is not a number";
      number = *value;
    }
    event.from = {numbers[0], numbers[1]};
    event.to = {numbers[2], numbers[3]};
    // Checking the two ends is enough: the swipe runs straight between them and the canvas is a
    // rectangle, so every point on the way is inside too.
    if (!OnCanvas(event.from) || !OnCanvas(event.to)) {
      return "the swipe leaves the 1280 x 720 canvas (x from -640 to 640, y from -360 to 360, origin at "
             "the centre, y up)";
    }
    const std::string_view duration = words.Next();
    if (duration.empty()) return "swipe needs X1 Y1 X2 Y2 SECONDS";
    const std::optional<double> seconds = Seconds(duration);
    if (!seconds) return NotSeconds(duration);
    // One move per frame: 0.5 s gives 30 moves. A swipe of 0 s still gets one, which keeps Step
    // from dividing by zero, and the longest time allowed gives 60 million, which fits an int.
    event.moves = static_cast<int>(std::max(1.0, std::round(*seconds * kScriptFrameRate)));
  } else if (action == "key") {
    event.kind = ScriptEvent::Kind::Back;
    const std::string_view key = words.Next();
    if (key != "back" && key != "escape")
      return "unknown key '" + text::Printable(key) + "' (back or escape)";
  } else if (action == "check-text") {
    event.kind = ScriptEvent::Kind::CheckText;
  } else if (action == "expect-text") {
    event.kind = ScriptEvent::Kind::ExpectText;
    // The expected text is a single word and the path is everything after it: "GOL UI
    // Pruebas/Label" splits into "GOL" and "UI Pruebas/Label".
    event.expected = std::string(words.Next());
    event.text = std::string(words.Rest());
    if (event.expected.empty() || event.text.empty())
      return "expect-text needs the text, then the object path of a label";
    return {};
  } else if (action == "quit") {
    event.kind = ScriptEvent::Kind::Quit;
  } else if (action.empty()) {
    return "'at TIME' needs an action: tap, tap-if, swipe, key, type, wait-for, screenshot, check-text, "
           "expect-text or quit";
  } else {
    return "unknown action '" + text::Printable(action) +
           "' (tap, tap-if, swipe, key, type, wait-for, screenshot, check-text, expect-text or quit)";
  }
  // Reached by the actions with a fixed number of arguments: swipe, key, check-text and quit.
  // Anything left over is refused rather than ignored.
  if (!words.Rest().empty()) {
    return std::string(action) + " takes nothing more, not '" + text::Printable(words.Rest()) + "'";
  }
  return {};
}

// One line that is neither blank nor a comment; an empty return is success.
std::string ReadEvent(std::string_view line, ScriptEvent& event) {
  Words words(line);
  if (words.Next() != "at")
    return "expected 'at TIME ACTION', not '" + text::Printable(text::Trim(line)) + "'";
  const std::string_view time = words.Next();
  const std::optional<double> at = Seconds(time);
  if (!at) return time.empty() ? "'at' needs a time in seconds" : NotSeconds(time);
  event.at = *at;
  // Times turn into frames here, once, and the player goes by the frame alone; the time itself is
  // kept for the order check and its message.
  event.frame = FirstFrameAt(*at);
  return ReadAction(words, event);
}

// The rules between events; an empty return is success.
std::string Follows(const ScriptEvent& event, const std::vector<ScriptEvent>& before) {
  // Every event in the list has already passed these same rules, so comparing with the last one is
  // enough for the quit and for the order of times. Equal times are allowed, and such events run
  // in script order.
  if (before.empty()) return {};
  const ScriptEvent& last = before.back();
  if (last.kind == ScriptEvent::Kind::Quit) {
    return "nothing can follow the quit on line " + std::to_string(last.line);
  }
  if (event.at < last.at) {
    return "at " + text::FormatDouble(event.at) + " goes back in time: line " + std::to_string(last.line) +
           " is at " + text::FormatDouble(last.at);
  }
  const Channel channel = ChannelOf(event.kind);
  if (channel == Channel::None) return {};
  // Searches backwards for the latest gesture on the same channel. Older ones need no look,
  // because that gesture was itself accepted only after they had let go.
  const auto gesture = std::find_if(before.rbegin(), before.rend(), [&](const ScriptEvent& earlier) {
    return ChannelOf(earlier.kind) == channel;
  });
  // The new gesture must begin after the frame of the release, not in it. A tap at 2 s presses in
  // frame 120 and lets go in 121, so the next tap can begin in frame 122 at the earliest.
  if (gesture == before.rend() || event.frame > gesture->LastFrame()) return {};
  return std::string("the ") + KindName(event.kind) + " begins in frame " + std::to_string(event.frame) +
         ", before the " + KindName(gesture->kind) + " on line " + std::to_string(gesture->line) +
         " lets go in frame " + std::to_string(gesture->LastFrame());
}

}  // namespace

std::int64_t FirstFrameAt(double seconds) {
  // The tolerance keeps 0.5 s on frame 30 although 0.5 * 60 may come out a hair above 30.
  const double frame = std::ceil(seconds * kScriptFrameRate - 1e-6);
  // Time 0 comes out as frame 0, but frames count from 1, so it is raised to the first frame.
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(frame));
}

// Must agree with what Step does, since Follows relies on it to keep gestures apart.
std::int64_t ScriptEvent::LastFrame() const {
  switch (kind) {
    case Kind::Tap:
    case Kind::TapIf:
    case Kind::Back:
      return frame + 1;
    case Kind::Swipe:
      // A swipe that begins in frame 210 with 30 moves has them in frames 211 to 240 and lets go
      // in 241.
      return frame + moves + 1;
    default:
      return frame;
  }
}

// The pointer leads into the events vector, so it holds only while the script is alive and its
// events are unchanged.
const ScriptEvent* InputScript::FirstScreenshot() const {
  const auto found = std::find_if(events.begin(), events.end(), [](const ScriptEvent& event) {
    return event.kind == ScriptEvent::Kind::Screenshot;
  });
  return found == events.end() ? nullptr : &*found;
}

std::optional<InputScript> ParseInputScript(std::string_view script, std::string file, std::string& error) {
  InputScript parsed;
  parsed.file = std::move(file);
  int number = 0;
  for (std::string_view line : text::Split(script, '\n')) {
    // Counted before blank lines and comments are skipped, so the number in a message is the
    // line's place in the file.
    ++number;
    const std::string_view content = text::Trim(line);
    // A # starts a comment only as the first character of the trimmed line; further on it is part
    // of a path or of typed text.
    if (content.empty() || content.front() == '#') continue;
    ScriptEvent event;
    event.line = number;
    std::string problem = ReadEvent(content, event);
    // Runs only on an event that was read without a problem, because it needs the kind and the
    // frame filled in.
    if (problem.empty()) problem = Follows(event, parsed.events);
    if (!problem.empty()) {
      error = parsed.file + ":" + std::to_string(number) + ": " + problem;
      return std::nullopt;
    }
    parsed.events.push_back(std::move(event));
  }
  return parsed;
}

std::optional<InputScript> LoadInputScript(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot read it (" + std::generic_category().message(errno) + ")";
    return std::nullopt;
  }
  // The extra parentheses round the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseInputScript(content, file.string(), error);
}

InputScriptPlayer::InputScriptPlayer(InputScript script, platform::Engine& engine, platform::Input& input,
                                     platform::UISystem& ui)
    : script_(std::move(script)), engine_(engine), input_(input), ui_(ui), nextTouchId_(kFirstTouchId) {}

// Stepping the old gestures comes before starting new ones, so a gesture begun in this frame gets
// its first Step in the next one, and a press and its release fall in different frames.
InputScriptPlayer::Frame InputScriptPlayer::Before(std::int64_t frame) {
  Frame result;
  // Gestures begun in earlier frames; one that lets go leaves the list.
  std::erase_if(gestures_, [&](const Gesture& gesture) { return !Step(gesture, frame); });
  // Several events can run in one frame. The hold count shifts them all: if a wait due in frame
  // 300 is met in frame 330, the count is 30, and an event written for frame 360 runs in frame
  // 390.
  while (next_ < script_.events.size() && script_.events[next_].frame + held_ <= frame) {
    const ScriptEvent& event = script_.events[next_];
    // Leaving the loop without moving next_ on keeps the wait at the head of the script, so the
    // next frame tries it again.
    if (event.kind == ScriptEvent::Kind::WaitFor && !Waited(event, frame, result)) break;
    // Moves on before the event acts, so an event that fails is not run a second time.
    const std::size_t index = next_++;
    if (event.kind == ScriptEvent::Kind::WaitFor) {
      continue;
    } else if (event.kind == ScriptEvent::Kind::Screenshot) {
      result.screenshots.push_back(event.text);
    } else if (event.kind == ScriptEvent::Kind::Quit) {
      result.quit = true;
    } else if (event.kind == ScriptEvent::Kind::Type) {
      input_.QueueText(event.text);
    } else if (event.kind == ScriptEvent::Kind::CheckText) {
      if (!CheckText(event, result)) break;
    } else if (event.kind == ScriptEvent::Kind::ExpectText) {
      if (!ExpectText(event, result)) break;
    } else if (!Begin(index, frame, result)) {
      break;
    }
  }
  return result;
}

// Uses the same test as a tap, so a tap on that path right after the wait, in the same frame,
// finds its widget.
bool InputScriptPlayer::Waited(const ScriptEvent& event, std::int64_t frame, Frame& result) {
  if (ui_.TapPoint(engine_.Find(event.text))) {
    // Cleared so that a later wait measures its own time from the start.
    waitingSince_ = -1;
    return true;
  }
  if (waitingSince_ < 0) waitingSince_ = frame;
  // Adding one per frame makes the waiting event due again exactly in the next frame, and keeps
  // the spacing of the events after it.
  ++held_;
  // 120 s at 60 frames a second is 7200 frames, so the failure comes when the wait is 7201 frames
  // old.
  if (static_cast<double>(frame - waitingSince_) > kLongestWaitSeconds * kScriptFrameRate) {
    result.failure = script_.file + ":" + std::to_string(event.line) + ": waited " +
                     text::FormatDouble(kLongestWaitSeconds) + " s for " + event.text;
  }
  return false;
}

bool InputScriptPlayer::Begin(std::size_t index, std::int64_t frame, Frame& result) {
  const ScriptEvent& event = script_.events[index];
  // Each gesture gets a fresh touch id, so its moves and its release cannot be taken for those of
  // an earlier touch.
  Gesture gesture{index, frame, nextTouchId_++, {}};
  switch (event.kind) {
    case ScriptEvent::Kind::Tap:
    case ScriptEvent::Kind::TapIf: {
      const std::optional<Vector2> point = ui_.TapPoint(engine_.Find(event.text));
      // Counts as done although nothing was pressed: no gesture is stored, so there is nothing to
      // let go later.
      if (!point && event.kind == ScriptEvent::Kind::TapIf) return true;
      if (!point) {
        result.failure =
            script_.file + ":" + std::to_string(event.line) + ": no active widget at " + event.text;
        return false;
      }
      // Remembered so that the touch lifts where it went down, even if the widget has moved or
      // vanished by the next frame.
      gesture.at = *point;
      input_.QueueTouchDown(gesture.touchId, ui_.CanvasToScreen(*point));
      break;
    }
    case ScriptEvent::Kind::Swipe:
      input_.QueueTouchDown(gesture.touchId, ui_.CanvasToScreen(event.from));
      break;
    // Only the back key gets here, since Before handles the other kinds itself. The press is
    // queued now and Step queues the release.
    default:
      input_.QueueBackKey(true);
      break;
  }
  gestures_.push_back(gesture);
  return true;
}

// Runs before the frame does, so it judges the labels as the previous frame left them. Every
// overflow goes both to the log and into the failure text.
bool InputScriptPlayer::CheckText(const ScriptEvent& event, Frame& result) {
  const std::vector<platform::TextOverflow> overflows = platform::FindTextOverflows(engine_);
  if (overflows.empty()) return true;
  result.failure =
      script_.file + ":" + std::to_string(event.line) + ": " + std::to_string(overflows.size()) +
      (overflows.size() == 1 ? " label's text overflows its box:" : " labels' texts overflow their boxes:");
  for (const platform::TextOverflow& overflow : overflows) {
    platform::LogWarning("Text overflows its box: " + overflow.Describe());
    result.failure += "\n  " + overflow.Describe();
  }
  return false;
}

bool InputScriptPlayer::ExpectText(const ScriptEvent& event, Frame& result) {
  const platform::GameObject* object = engine_.Find(event.text);
  const platform::UILabel* label = object ? object->GetComponent<platform::UILabel>() : nullptr;
  // The whole text must match exactly, case included. A missing object and an object without a
  // label both end in the "no label" message.
  if (label && label->Text() == event.expected) return true;
  result.failure = script_.file + ":" + std::to_string(event.line) + ": " +
                   (label ? "the label " + event.text + " shows '" + text::Printable(label->Text()) +
                                "', not '" + text::Printable(event.expected) + "'"
                          : "no label " + event.text);
  return false;
}

bool InputScriptPlayer::Step(const Gesture& gesture, std::int64_t frame) {
  const ScriptEvent& event = script_.events[gesture.event];
  // At least 1, because the first Step comes in the frame after the gesture began.
  const std::int64_t step = frame - gesture.begun;
  if (event.kind == ScriptEvent::Kind::Swipe && step <= event.moves) {
    // With 30 moves, step 1 is 1/30 of the way and step 30 gives exactly 1, the far end. Step 31
    // fails the test above and falls through to the release.
    const float t = static_cast<float>(step) / static_cast<float>(event.moves);
    input_.QueueTouchMove(gesture.touchId, ui_.CanvasToScreen(Vector2::Lerp(event.from, event.to, t)));
    return true;
  }
  if (event.kind == ScriptEvent::Kind::Back) {
    input_.QueueBackKey(false);
  } else {
    // A touch lifts at its last position: the end of the swipe, or the point where the tap went
    // down.
    const Vector2 end = event.kind == ScriptEvent::Kind::Swipe ? event.to : gesture.at;
    input_.QueueTouchUp(gesture.touchId, ui_.CanvasToScreen(end));
  }
  return false;
}

}  // namespace brivantix
