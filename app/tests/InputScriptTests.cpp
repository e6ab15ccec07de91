// The input script on its own: what it reads and refuses, and the input it plays into a headless
// world frame by frame.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIHitBox.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace brivantix {
namespace {

using Kind = ScriptEvent::Kind;
using ::testing::ElementsAre;

// A script that does not parse is reported here and comes back empty, so the calling test goes on
// with no events instead of reading an empty optional. Each script is parsed under the name
// "s.txt", which is why the failures expected further down begin with it.
InputScript Parse(std::string_view text) {
  std::string error;
  auto script = ParseInputScript(text, "s.txt", error);
  EXPECT_TRUE(script) << error;
  return script ? *script : InputScript{};
}

// Frames count from 1 and frame n stands at n/60 s, so a time between two frames rounds up: 0.02 s
// is 1.2 frames and gives 2, 0.501 s is 30.06 and gives 31. A time exactly on a frame must stay
// there (0.5 s gives 30), and time 0 gives frame 1, as there is no frame 0.
TEST(InputScriptTiming, AnEventRunsOnTheFirstFrameAtOrAfterItsTime) {
  const std::pair<double, std::int64_t> cases[] = {
      {0.0, 1}, {1.0 / 60.0, 1}, {0.02, 2}, {0.5, 30}, {0.501, 31}, {2.0, 120}, {1e6, 60000000},
  };
  for (const auto& [seconds, frame] : cases) EXPECT_EQ(FirstFrameAt(seconds), frame) << seconds;
}

TEST(InputScriptParse, ReadsEveryActionAndSkipsBlankLinesAndComments) {
  // The text mixes line ends, a tab between words, leading and trailing blanks and a last line
  // without a newline, so each of these is covered by the checks on the events below.
  const InputScript script = Parse(
      "# the menu\r\n"
      "\n"
      "at 2 tap UI Root/Camera/Anchor/Panel 4/Boton Jugar  \r\n"
      "  at 3.5 swipe -300 0 300.5 -360 0.5\n"
      "at 4 key back\n"
      "at 4.1 screenshot shots/menu 1.png\n"
      "at 4.5\tkey escape\n"
      "at 5 type José Núñez \n"
      "at 9 quit");
  ASSERT_EQ(script.events.size(), 7u);
  const ScriptEvent& tap = script.events[0];
  EXPECT_EQ(tap.kind, Kind::Tap);
  EXPECT_EQ(tap.line, 3);
  EXPECT_EQ(tap.frame, 120);
  // The path runs to the end of the line with its inner spaces kept; only the trailing blanks and
  // the carriage return are dropped.
  EXPECT_EQ(tap.text, "UI Root/Camera/Anchor/Panel 4/Boton Jugar");
  const ScriptEvent& swipe = script.events[1];
  EXPECT_EQ(swipe.kind, Kind::Swipe);
  EXPECT_EQ(swipe.from, platform::Vector2(-300, 0));
  EXPECT_EQ(swipe.to, platform::Vector2(300.5f, -360));
  // Half a second at 60 frames a second makes 30 moves. The finger goes down in frame 210 (3.5 s),
  // moves in 211 to 240 and lifts in 241, the last frame the swipe takes up.
  EXPECT_EQ(swipe.moves, 30);
  EXPECT_EQ(swipe.LastFrame(), 210 + 30 + 1);
  EXPECT_EQ(script.events[2].kind, Kind::Back);
  EXPECT_EQ(script.events[3].text, "shots/menu 1.png");
  // The same address, not just an equal event: the pointer leads into the script's own list, so it
  // must not outlive the script.
  EXPECT_EQ(script.FirstScreenshot(), &script.events[3]);
  // "escape" and "back" are two spellings of one action and give the same kind of event.
  EXPECT_EQ(script.events[4].kind, Kind::Back);
  EXPECT_EQ(script.events[5].kind, Kind::Type);
  EXPECT_EQ(script.events[5].text, "José Núñez") << "the rest of the line, as the player would type it";
  EXPECT_EQ(script.events[6].kind, Kind::Quit);
  EXPECT_EQ(script.events[6].line, 9);
}

struct Refusal {
  const char* script;
  const char* error;
};

// The whole message is compared, so a change of wording, of the list of actions or of the canvas
// limits has to be made here too. The last cases cover order: times may not go back, nothing but
// comments may follow a quit, and a touch or a key may not begin until the one before it has let
// go.
TEST(InputScriptParse, RefusesAScriptWithTheFirstWrongLine) {
  // In the overlap cases a swipe at 1 s goes down in frame 60, moves for 30 frames and lifts in
  // 91, so a tap at 1.2 s (frame 72) is refused while the screenshot in that same frame is not. A
  // key takes two frames, 60 and 61, and 1.01 s rounds up to 61, so sharing just the release frame
  // is already too early.
  const Refusal cases[] = {
      {"tap X", "s.txt:1: expected 'at TIME ACTION', not 'tap X'"},
      {"at", "s.txt:1: 'at' needs a time in seconds"},
      {"\nat -1 quit", "s.txt:2: '-1' is not a time in seconds (0 to 1000000)"},
      {"at 2,5 quit", "s.txt:1: '2,5' is not a time in seconds (0 to 1000000)"},
      {"at nan quit", "s.txt:1: 'nan' is not a time in seconds (0 to 1000000)"},
      {"at 1e9 quit", "s.txt:1: '1e9' is not a time in seconds (0 to 1000000)"},
      {"at 1",
       "s.txt:1: 'at TIME' needs an action: tap, tap-if, swipe, key, type, wait-for, screenshot, check-text, "
       "expect-text or quit"},
      {"at 1 jump",
       "s.txt:1: unknown action 'jump' (tap, tap-if, swipe, key, type, wait-for, screenshot, check-text, "
       "expect-text or quit)"},
      {"at 1 type ", "s.txt:1: type needs the text to type"},
      {"at 1 wait-for", "s.txt:1: wait-for needs the object path of a widget"},
      {"at 1 tap  ", "s.txt:1: tap needs the object path of a widget"},
      {"at 1 screenshot", "s.txt:1: screenshot needs a file"},
      {"at 1 swipe 0 0 10", "s.txt:1: swipe needs X1 Y1 X2 Y2 SECONDS"},
      {"at 1 swipe 0 0 10 0", "s.txt:1: swipe needs X1 Y1 X2 Y2 SECONDS"},
      {"at 1 swipe 0 0 a 0 1", "s.txt:1: 'a' is not a number"},
      {"at 1 swipe 0 0 10 0 -1", "s.txt:1: '-1' is not a time in seconds (0 to 1000000)"},
      {"at 1 swipe 100 600 100 100 1",
       "s.txt:1: the swipe leaves the 1280 x 720 canvas (x from -640 to 640, y from -360 to 360, origin at "
       "the centre, y up)"},
      {"at 1 swipe 0 0 10 0 1 2", "s.txt:1: swipe takes nothing more, not '2'"},
      {"at 1 key home", "s.txt:1: unknown key 'home' (back or escape)"},
      {"at 1 quit now", "s.txt:1: quit takes nothing more, not 'now'"},
      {"at 1 check-text all", "s.txt:1: check-text takes nothing more, not 'all'"},
      {"at 1 expect-text GOL", "s.txt:1: expect-text needs the text, then the object path of a label"},
      {"at 2 quit\n# done\nat 3 screenshot a.png", "s.txt:3: nothing can follow the quit on line 1"},
      {"at 2 screenshot a.png\nat 1.5 quit", "s.txt:2: at 1.5 goes back in time: line 1 is at 2"},
      {"at 1 swipe 0 0 100 0 0.5\nat 1.2 screenshot a.png\nat 1.2 tap X",
       "s.txt:3: the tap begins in frame 72, before the swipe on line 1 lets go in frame 91"},
      {"at 1 key back\nat 1.01 key back",
       "s.txt:2: the key begins in frame 61, before the key on line 1 lets go in frame 61"},
  };
  for (const Refusal& c : cases) {
    // A new string for each case, so a message left by the case before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.script, "s.txt", error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
  }
}

// The message has no line number, since no line was read; it carries the system's own reason
// instead.
TEST(InputScriptLoad, AFileThatCannotBeReadSaysWhy) {
  std::string error;
  EXPECT_FALSE(LoadInputScript("/nonexistent/s.txt", error));
  EXPECT_EQ(error, "/nonexistent/s.txt: cannot read it (No such file or directory)");
}

// A 100 x 100 button at (200, 100) on a window of another size than the canvas, so every position
// goes through the canvas mapping.
class InputScriptPlayerTest : public ::testing::Test {
 protected:
  // The window is 1.5 times the 1280 x 720 canvas, so the button's centre lies 300 by 150 pixels
  // from the middle of the screen. A player that took canvas units for pixels would miss it.
  void SetUp() override {
    world.Ui().ScreenSize(1920, 1080);
    platform::GameObject& button = anchor.CreateChild("Boton Jugar");
    button.GetTransform().LocalPosition({200, 100, 0});
    button.AddComponent<platform::UISprite>();
    button.AddComponent<platform::UIHitBox>();
    // The action notes the fixture's current frame, so a click is logged under the frame in which
    // the button fires, which is the one the finger lifts in.
    button.AddComponent<platform::UIButton>().AddAction([this] { clicks.push_back(frame); });
  }

  // Runs frames 1 to `last` of the script; `seen` is called after each frame with what it asked.
  template <class Seen>
  void Play(std::string_view text, std::int64_t last, Seen seen) {
    // Each call gets a new player and counts from frame 1 again, but the world and the recorded
    // clicks carry over from an earlier call in the same test.
    InputScriptPlayer player(Parse(text), world.GetEngine(), world.GetInput(), world.Ui());
    // The counter is the fixture's member, not a local, because the button's action and the `seen`
    // callbacks read it while the frame runs.
    for (frame = 1; frame <= last; ++frame) {
      // The player must go before the world's frame: it puts in the input which that frame then
      // handles. After a failure the world stands still, but the loop goes on asking, so a test
      // also sees whether a failure is told more than once.
      const InputScriptPlayer::Frame asked = player.Before(frame);
      if (asked.failure.empty()) world.Frame();
      seen(asked, player);
    }
  }

  platform::testing::TestWorld world;
  // Built after the world, as members are initialised in the order they are declared. What Create
  // returns is the object the scripts reach as "UI Root/Camera/Anchor", so its children are named
  // straight after that path.
  platform::GameObject& anchor = platform::UIRoot::Create("UI Root");
  std::int64_t frame = 0;
  std::vector<std::int64_t> clicks;
};

TEST_F(InputScriptPlayerTest, PlaysEachActionOnItsFrames) {
  struct Touched {
    std::int64_t frame;
    platform::TouchPhase phase;
    platform::Vector2 at;
  };
  std::vector<Touched> swipe;
  std::vector<std::int64_t> backs, screenshots, quits, finished;
  std::vector<std::string> typed;
  // The times fall on these frames: tap 3, screenshot and swipe 12, key 13 (12.6 rounded up),
  // typing 18 and quit 30. Playing on to frame 32 shows that the quit is asked for once and not
  // repeated.
  Play(
      "at 0.05 tap UI Root/Camera/Anchor/Boton Jugar\n"
      "at 0.2 screenshot a.png\n"
      "at 0.2 swipe -100 0 100 50 0.05\n"
      "at 0.21 key escape\n"
      "at 0.3 type Zoë\n"
      "at 0.5 quit\n",
      32, [&](const InputScriptPlayer::Frame& asked, const InputScriptPlayer& player) {
        const auto& input = world.GetInput();
        if (input.BackPressed()) backs.push_back(frame);
        if (!input.TypedText().empty()) typed.push_back(input.TypedText());
        if (!asked.screenshots.empty()) screenshots.push_back(frame);
        if (asked.quit) quits.push_back(frame);
        if (player.Finished()) finished.push_back(frame);
        // Starting at frame 12 keeps out the touches of the tap in frames 3 and 4. The touch is
        // still counted in the frame it ends, so the lift is recorded as well.
        if (frame >= 12 && input.TouchCount() == 1) {
          const platform::Touch& touch = input.Touches()[0];
          swipe.push_back({frame, touch.phase, world.Ui().ScreenToCanvas(touch.position)});
        }
      });
  EXPECT_THAT(clicks, ElementsAre(4)) << "pressed in frame 3, released in 4";
  EXPECT_THAT(backs, ElementsAre(13)) << "a key press while the swipe goes on";
  EXPECT_THAT(screenshots, ElementsAre(12));
  ASSERT_EQ(swipe.size(), 5u) << "down, three moves, up";
  EXPECT_EQ(swipe[0].frame, 12);
  EXPECT_EQ(swipe[0].phase, platform::TouchPhase::Began);
  EXPECT_NEAR(swipe[0].at.x, -100, 0.01);
  // The second of three moves is two thirds of the way: x is -100 + 200 * 2/3 = 33.3 and y is 50 *
  // 2/3 = 33.3. The last move, in frame 15, reaches the end point before the finger lifts in 16.
  EXPECT_NEAR(swipe[2].at.x, 100 / 3.0, 0.01);
  EXPECT_NEAR(swipe[2].at.y, 50 * 2 / 3.0, 0.01);
  EXPECT_EQ(swipe[3].frame, 15);
  EXPECT_NEAR(swipe[3].at.x, 100, 0.01);
  EXPECT_EQ(swipe[4].phase, platform::TouchPhase::Ended);
  EXPECT_EQ(swipe[4].frame, 16);
  EXPECT_THAT(typed, ElementsAre("Zoë")) << "typed in one frame";
  EXPECT_THAT(quits, ElementsAre(30));
  EXPECT_EQ(finished.front(), 30) << "done once the quit has run";
}

// A wait holds the rest of the script until its widget can be tapped, then the script goes on
// as written from there; a widget that never shows fails the wait on its line.
TEST_F(InputScriptPlayerTest, AWaitHoldsTheRestOfTheScriptUntilItsWidgetShows) {
  platform::GameObject& button = *anchor.FindChild("Boton Jugar");
  button.SetActive(false);
  std::vector<std::int64_t> screenshots;
  Play(
      "at 0.05 wait-for UI Root/Camera/Anchor/Boton Jugar\n"
      "at 0.1 tap UI Root/Camera/Anchor/Boton Jugar\n"
      "at 0.2 screenshot a.png\n",
      40, [&](const InputScriptPlayer::Frame& asked, const auto&) {
        // Waiting is not a failure, so the world keeps running while the script is held; otherwise
        // a widget could never show up.
        EXPECT_TRUE(asked.failure.empty()) << asked.failure;
        if (!asked.screenshots.empty()) screenshots.push_back(frame);
        // This runs after frame 20 has been played, so frame 21 is the first in which the wait can
        // find the button.
        if (frame == 20) button.SetActive(true);
      });
  // Held from frame 3 to 20, 18 frames: the tap of frame 6 presses in 24, the screenshot of 12 in 30.
  EXPECT_THAT(clicks, ElementsAre(25));
  EXPECT_THAT(screenshots, ElementsAre(30));

  button.SetActive(false);
  std::vector<std::string> failures;
  // The limit of 120 s is 7200 frames, and the few more leave room for the failure to come up.
  // These are the world's frames, not real seconds.
  Play("at 0 wait-for UI Root/Camera/Anchor/Boton Jugar\n",
       static_cast<std::int64_t>(kLongestWaitSeconds * 60) + 3,
       [&](const InputScriptPlayer::Frame& asked, const auto&) {
         if (!asked.failure.empty()) failures.push_back(asked.failure);
       });
  ASSERT_FALSE(failures.empty());
  EXPECT_EQ(failures.front(), "s.txt:1: waited 120 s for UI Root/Camera/Anchor/Boton Jugar");
}

// The three cases share one message, as the player does not tell apart a path that leads nowhere,
// an inactive widget and one that is covered.
TEST_F(InputScriptPlayerTest, ATapWithNothingToTapFailsOnItsLine) {
  platform::GameObject& cover = anchor.CreateChild("Cover");
  cover.GetTransform().LocalPosition({200, 100, 0});
  // At the same centre as the button but with a greater depth, so while it is active it takes any
  // touch meant for the button.
  cover.AddComponent<platform::UISprite>().Depth(5);
  cover.AddComponent<platform::UIHitBox>();
  cover.SetActive(false);
  // Missing, inactive, and hidden under another box where a tap would land.
  const std::pair<const char*, bool> cases[] = {{"UI Root/Camera/Anchor/Gone", false},
                                                {"UI Root/Camera/Anchor/Cover", false},
                                                {"UI Root/Camera/Anchor/Boton Jugar", true}};
  for (const auto& [path, covered] : cases) {
    cover.SetActive(covered);
    std::vector<std::string> failures;
    Play(std::string("\nat 0 tap ") + path, 2, [&](const InputScriptPlayer::Frame& asked, const auto&) {
      if (!asked.failure.empty()) failures.push_back(asked.failure);
    });
    EXPECT_THAT(failures, ElementsAre("s.txt:2: no active widget at " + std::string(path)));
  }
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(world.GetInput().TouchCount(), 0u) << "a failed tap presses nothing";
}

TEST_F(InputScriptPlayerTest, ACheckOfTheTextFailsOnItsLineNamingEveryLabelThatOverflows) {
  auto& title = anchor.CreateChild("Title").AddComponent<platform::UILabel>();
  title.OverflowMode(platform::UILabel::Overflow::ClampContent);
  title.Text("JUGAR");
  // The first round is the control, with a box that stays 40 high and lets the script reach its
  // quit in frame 6. In the second the box drops to 20 after frame 1, so the check of frame 1
  // passes and that of frame 3 fails on the 24 high line. The width fits both times but is named
  // as well.
  for (const bool shrink : {false, true}) {
    title.Size(200, 40);
    std::vector<std::string> failures;
    std::vector<std::int64_t> quits;
    Play("at 0 check-text\nat 0.05 check-text\nat 0.1 quit", 6,
         [&](const InputScriptPlayer::Frame& asked, const auto&) {
           // Too short for its line from frame 2 on, after the first check passed.
           if (shrink && frame == 1) title.Size(200, 20);
           if (!asked.failure.empty()) failures.push_back(asked.failure);
           if (asked.quit) quits.push_back(frame);
         });
    if (!shrink) {
      EXPECT_THAT(failures, ::testing::IsEmpty()) << "text that fits passes";
      EXPECT_THAT(quits, ElementsAre(6));
      continue;
    }
    EXPECT_THAT(
        failures,
        ElementsAre("s.txt:2: 1 label's text overflows its box:\n"
                    "  UI Root/Camera/Anchor/Title: 'JUGAR' is 55 wide in a box 200 wide, 24 tall in 20"));
  }
}

// An expected text passes while the label shows it and stops the run, naming what it shows, once it
// does not; a path without a label fails as well.
TEST_F(InputScriptPlayerTest, AnExpectedTextFailsOnItsLineUnlessTheLabelShowsIt) {
  auto& result = anchor.CreateChild("Result").AddComponent<platform::UILabel>();
  result.Text("GOL");
  std::vector<std::string> failures;
  // Both plays below share this callback and its list, so their failures add up in order. The text
  // changes after frame 1, so the first check still sees 'GOL' and the one in frame 3 sees
  // 'FUERA'.
  const auto seen = [&](const InputScriptPlayer::Frame& asked, const auto&) {
    if (frame == 1) result.Text("FUERA");
    if (!asked.failure.empty()) failures.push_back(asked.failure);
  };
  Play(
      "at 0 expect-text GOL UI Root/Camera/Anchor/Result\n"
      "at 0.05 expect-text GOL UI Root/Camera/Anchor/Result\nat 0.2 quit",
      3, seen);
  Play("at 0 expect-text GOL UI Root/Camera/Anchor/Nada\nat 0.2 quit", 1, seen);
  EXPECT_THAT(failures,
              ElementsAre("s.txt:2: the label UI Root/Camera/Anchor/Result shows 'FUERA', not 'GOL'",
                          "s.txt:1: no label UI Root/Camera/Anchor/Nada"));
}

// A conditional tap presses a widget that can be tapped then and passes over one that cannot.
TEST_F(InputScriptPlayerTest, ATapIfTapsOnlyWhatIsThere) {
  std::vector<std::string> failures;
  Play(
      "at 0.05 tap-if UI Root/Camera/Anchor/Gone\n"
      "at 0.1 tap-if UI Root/Camera/Anchor/Boton Jugar\n",
      10, [&](const InputScriptPlayer::Frame& asked, const auto&) {
        if (!asked.failure.empty()) failures.push_back(asked.failure);
      });
  EXPECT_TRUE(failures.empty());
  EXPECT_THAT(clicks, ElementsAre(7)) << "pressed in frame 6, released in 7";
}

}  // namespace
}  // namespace brivantix
