// The real game under a display: its first screen is drawn, its splash fades, and an input script
// drives it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backends/Png.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const PngImage& image, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4;
  return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

bool Near(Rgb a, Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// The unit tests check the game's own memory; a whole game run would only report the GL driver's,
// which it leaves behind when it unloads.
int RunGame(const std::string& arguments) {
  const int status = std::system(
      (std::string("ASAN_OPTIONS=detect_leaks=0 \"") + BRIVANTIX_GAME_BINARY + "\" " + arguments).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY; run under xvfb-run";
  }
  std::optional<PngImage> Shot(int frames) {
    const auto file = world.DataFolder() / ("shot" + std::to_string(frames) + ".png");
    const std::string arguments = "--frames " + std::to_string(frames) + " --screenshot '" + file.string() +
                                  "' --data-folder '" + (world.DataFolder() / "saves").string() +
                                  "' 2>/dev/null";
    if (RunGame(arguments) != 0) return std::nullopt;
    return ReadPng(file);
  }
  TestWorld world;
};

TEST_F(GameWindowTest, TheSplashShowsTheNameOverItsBackdropAndThenFades) {
  const auto early = Shot(10);
  ASSERT_TRUE(early);
  ASSERT_EQ(early->width, 1280);
  ASSERT_EQ(early->height, 720);
  const Rgb backdrop{13, 82, 46};
  EXPECT_TRUE(Near(PixelAt(*early, 20, 20), backdrop));
  EXPECT_TRUE(Near(PixelAt(*early, 1260, 700), backdrop));
  int white = 0;
  for (int x = 400; x < 880; ++x) white += Near(PixelAt(*early, x, 360), {255, 255, 255}, 40) ? 1 : 0;
  EXPECT_GT(white, 20) << "the name is drawn across the middle";

  // The hold is 1.5 s once the menu has loaded, then the backdrop fades out over a second. Each frame
  // of a counted run is 1/60 s of game time whatever loading costs, so frame 240 (4 s) is past it.
  const auto faded = Shot(240);
  ASSERT_TRUE(faded);
  const Rgb canvas{18, 28, 41};
  EXPECT_TRUE(Near(PixelAt(*faded, 20, 20), canvas, 16));
}

// A scripted run: each frame is 1/60 s, so the screenshots catch the splash and, after its fade, the
// menu; the quit at the end is a clean one, which saves the preferences.
TEST_F(GameWindowTest, AnInputScriptDrivesTheGameAndTakesItsScreenshots) {
  const auto folder = world.DataFolder();
  std::ofstream(folder / "run.script") << "# the splash, then the menu\n"
                                       << "at 0.2 screenshot " << (folder / "splash.png").string() << "\n"
                                       << "at 1 swipe -200 0 200 0 0.25\n"
                                       << "at 1.5 key escape\n"
                                       << "at 4.5 screenshot " << (folder / "menu.png").string() << "\n"
                                       << "at 4.6 quit\n";
  ASSERT_EQ(RunGame("--input-script '" + (folder / "run.script").string() + "' --data-folder '" +
                    (folder / "saves").string() + "' 2>/dev/null"),
            0);
  const auto splash = ReadPng(folder / "splash.png");
  const auto menu = ReadPng(folder / "menu.png");
  ASSERT_TRUE(splash && menu);
  EXPECT_TRUE(Near(PixelAt(*splash, 20, 20), {13, 82, 46}));
  int white = 0;
  for (int x = 400; x < 880; ++x) white += Near(PixelAt(*splash, x, 360), {255, 255, 255}, 40) ? 1 : 0;
  EXPECT_GT(white, 20) << "the name is drawn across the middle";
  EXPECT_TRUE(Near(PixelAt(*menu, 20, 20), {18, 28, 41}, 16));
  EXPECT_TRUE(std::filesystem::exists(folder / "saves" / "preferences.txt"));
}

TEST_F(GameWindowTest, AScriptedTapOnNothingStopsTheGameNamingItsLine) {
  const auto folder = world.DataFolder();
  std::ofstream(folder / "tap.script") << "at 0.5 key back\nat 1 tap UI Root/Camera/Anchor/Nothing Here\n";
  EXPECT_EQ(RunGame("--input-script '" + (folder / "tap.script").string() + "' --data-folder '" +
                    (folder / "saves").string() + "' 2>'" + (folder / "err").string() + "'"),
            3);
  std::ifstream err(folder / "err");
  const std::string told((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(told.find((folder / "tap.script").string() +
                      ":2: no active widget at UI Root/Camera/Anchor/Nothing Here"),
            std::string::npos)
      << told;
}

// The viewer draws one prefab as the game would and starts nothing else: no manager runs, so the
// career's save files never appear.
TEST_F(GameWindowTest, TheViewerShowsOnePrefabAloneAndStartsNoGame) {
  const auto folder = world.DataFolder();
  const auto file = folder / "viewer.png";
  ASSERT_EQ(RunGame("--prefab Screens/Splash --frames 30 --screenshot '" + file.string() +
                    "' --data-folder '" + (folder / "saves").string() + "' 2>/dev/null"),
            0);
  const auto shot = ReadPng(file);
  ASSERT_TRUE(shot);
  EXPECT_TRUE(Near(PixelAt(*shot, 20, 20), {13, 82, 46}));
  int white = 0;
  for (int x = 400; x < 880; ++x) white += Near(PixelAt(*shot, x, 360), {255, 255, 255}, 40) ? 1 : 0;
  EXPECT_GT(white, 20) << "the name is drawn across the middle";
  EXPECT_FALSE(std::filesystem::exists(folder / "saves" / "PlayerStats.txt"));
}

// A career in progress opens on the home screen: a script taps every tab of the bar and the back key.
// Each tab shows a screen of its own, and the back key asks whether to leave.
TEST_F(GameWindowTest, EveryTabShowsItsScreenAndTheBackKeyAsksBeforeLeaving) {
  const auto folder = world.DataFolder();
  const auto saves = folder / "saves";
  std::filesystem::create_directories(saves);
  std::ofstream(saves / "PlayerStats.txt") << "100,1,0,100,250,Rafa,JPN,10,Normal,\n";
  std::ofstream(saves / "preferences.txt") << "brivantix-preferences 1\ns\tEquipoSeleccionado\ttrue\nend 1\n";
  const char* tabs[] = {"Skills", "Social", "Ranking", "Store", "Home"};
  std::ofstream script(folder / "tabs.script");
  double at = 4.5;
  for (const char* tab : tabs) {
    script << "at " << at << " tap UI Root/Camera/Anchor/Panel_Menu/" << tab << "\n";
    script << "at " << at + 1.0 << " screenshot " << (folder / (std::string(tab) + ".png")).string() << "\n";
    at += 1.5;
  }
  script << "at " << at << " key back\nat " << at + 0.5 << " screenshot " << (folder / "quit.png").string()
         << "\nat " << at + 0.6 << " quit\n";
  script.close();
  ASSERT_EQ(RunGame("--input-script '" + (folder / "tabs.script").string() + "' --data-folder '" +
                    saves.string() + "' 2>/dev/null"),
            0);

  std::vector<PngImage> shots;
  for (const char* tab : tabs) {
    auto shot = ReadPng(folder / (std::string(tab) + ".png"));
    ASSERT_TRUE(shot) << tab;
    shots.push_back(std::move(*shot));
  }
  for (std::size_t a = 0; a < shots.size(); ++a) {
    for (std::size_t b = a + 1; b < shots.size(); ++b)
      EXPECT_NE(shots[a].rgba, shots[b].rgba) << tabs[a] << " " << tabs[b];
  }
  const auto quit = ReadPng(folder / "quit.png");
  ASSERT_TRUE(quit);
  const Rgb leave = PixelAt(*quit, 784, 480);
  EXPECT_TRUE(leave.r > 180 && leave.g < 120) << "the dialog's quit button is drawn";
}

TEST(GameWithoutDisplay, SaysSoAndStopsWithAnError) {
  const std::string arguments = "--frames 1 2>/dev/null";
  const int status = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \"" +
                                  std::string(BRIVANTIX_GAME_BINARY) + "\" " + arguments)
                                     .c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace platform::testing
