// The real game under a display: its first screen is drawn, its splash fades, and an input script
// drives it.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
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
// which it leaves behind when it unloads. A first launch picks the device's language: English here,
// whoever runs the tests.
int RunGame(const std::string& arguments) {
  const int status =
      std::system((std::string("ASAN_OPTIONS=detect_leaks=0 LANGUAGE=en BRIVANTIX_NTP_SERVER=none \"") +
                   BRIVANTIX_GAME_BINARY + "\" " + arguments)
                      .c_str());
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

// How many pixels of the rectangle [x0, x1) x [y0, y1) are near the colour.
int CountNear(const PngImage& image, int x0, int y0, int x1, int y1, Rgb colour, int tolerance = 24) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += Near(PixelAt(image, x, y), colour, tolerance) ? 1 : 0;
  }
  return count;
}

// A career some matchdays in: Spain at home to Greece next, goods worn and hired, cans in the slots.
void WriteMidCareer(const std::filesystem::path& saves) {
  std::filesystem::create_directories(saves);
  std::ofstream(saves / "PlayerStats.txt") << "64,12,800,1250,1840,Luis,ESP,100,Normal,\n";
  std::ofstream(saves / "preferences.txt")
      << "brivantix-preferences 1\ns\tEquipoSeleccionado\ttrue\ni\tCategoriaJugador\t1\nend 2\n";
  std::ofstream(saves / "Calendario.txt") << "equipo,ESP\n";
  std::ofstream(saves / "Habilidades.txt") << "72,65,58,0,0,0,3\n";
  std::ofstream(saves / "Items.txt") << "MuneUsingSlot,\nEspiUsingSlot,Espin L2\nBotasUsingSlot,Botas L3\n"
                                        "dItems,Botas L3,4\ndItems,Espin L2,2\n\n";
  std::ofstream(saves / "Bebidas.txt") << "sSlot1,EngMax\nsSlot2,\nsSlot3,EngHab\ndBebidas,EngMax,3\n"
                                          "dBebidas,EngHab,1\n\n";
  std::ofstream(saves / "Agente.txt") << "dAngente,amt_coach,7\nequiped,amt_coach,\n";
  std::ofstream(saves / "Entrenador.txt") << "dEntrenador,TrainAmateur,5\nequiped,TrainAmateur,\n";
}

// The home screen of a career in progress: its numbers, flags and icons are drawn, no text runs out
// of its box, and the rival comparison opens on a tap and closes on the next.
TEST_F(GameWindowTest, TheHomeScreenShowsTheCareerAndItsRivalComparison) {
  const auto folder = world.DataFolder();
  const auto saves = folder / "saves";
  WriteMidCareer(saves);
  const auto shot = [&folder](const char* name) { return (folder / name).string(); };
  std::ofstream script(folder / "home.script");
  script << "at 7.0 screenshot " << shot("home.png") << "\nat 7.1 check-text\n"
         << "at 7.2 tap UI Root/Camera/Anchor/Panel_4Home/TarjetaPartido/ButtonTeamInfo\n"
         << "at 8.0 screenshot " << shot("compare.png") << "\nat 8.1 check-text\n"
         << "at 8.2 tap UI Root/Camera/Anchor/Panel_Menu/Home\n"
         << "at 9.0 screenshot " << shot("closed.png") << "\nat 9.1 quit\n";
  script.close();
  ASSERT_EQ(RunGame("--input-script '" + (folder / "home.script").string() + "' --data-folder '" +
                    saves.string() + "' 2>/dev/null"),
            0);

  const auto home = ReadPng(folder / "home.png");
  const auto compare = ReadPng(folder / "compare.png");
  const auto closed = ReadPng(folder / "closed.png");
  ASSERT_TRUE(home && compare && closed);
  // The next fixture's flags: Spain's red and yellow, Greece's blue and white.
  EXPECT_GT(CountNear(*home, 1000, 120, 1110, 190, {0xAA, 0x15, 0x1B}), 200);
  EXPECT_GT(CountNear(*home, 1000, 120, 1110, 190, {0xF1, 0xBF, 0x00}), 200);
  EXPECT_GT(CountNear(*home, 1150, 120, 1260, 190, {0x0D, 0x5E, 0xAF}), 200);
  // The top bar's coin and the player's flag are drawn too.
  EXPECT_GT(CountNear(*home, 1020, 10, 1070, 66, {0xF2, 0xC2, 0x30}, 48), 100);
  EXPECT_GT(CountNear(*home, 15, 10, 90, 66, {0xF1, 0xBF, 0x00}), 100);
  // The comparison's overall discs: the player's higher (green), the rival's lower (red).
  const Rgb green{99, 208, 90}, red{208, 90, 90};
  EXPECT_GT(CountNear(*compare, 300, 250, 980, 380, green), 1000);
  EXPECT_GT(CountNear(*compare, 300, 250, 980, 380, red), 1000);
  EXPECT_LT(CountNear(*closed, 300, 250, 980, 380, green), 50) << "the tap closed the comparison";
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A first launch from nothing: the player switches the game to Spanish (which restarts it), types a
// name with an accent, picks Spain on the map, sets shirt number 10 and confirms; after the call-up
// the career opens on the home screen, and the saves hold what was chosen.
TEST_F(GameWindowTest, ANewPlayerCreatesACareerFromAFreshFolder) {
  const auto folder = world.DataFolder();
  const auto saves = folder / "saves";
  const auto shot = [&folder](const char* name) { return (folder / name).string(); };
  const std::string screen = "UI Root/Camera/Anchor/Panel_NuevaCarrera/";
  std::ofstream script(folder / "new.script");
  script << "at 4.0 tap " << screen << "PanelIdiomas/Spanish\n"
         << "at 4.5 tap " << screen << "PanelReiniciar/Caja/BotonReiniciar\n"
         << "at 9.0 screenshot " << shot("picker.png") << "\nat 9.1 check-text\n"
         << "at 9.2 tap " << screen << "InputName\nat 9.4 type José\n"
         << "at 9.6 tap " << screen << "FlechaIzquierda\nat 9.8 tap " << screen << "FlechaDerecha\n"
         << "at 10.0 tap " << screen << "Equipos/Grid/ESP\n"
         << "at 10.2 tap " << screen << "DorsalMas\nat 10.4 tap " << screen << "DorsalMenos\n"
         << "at 11.5 screenshot " << shot("preview.png") << "\nat 11.6 check-text\n"
         << "at 11.8 tap " << screen << "OKButton\n"
         << "at 12.3 tap UI Root/Camera/Anchor/Panel_Convocado/Caja/button_OK\n"
         << "at 14.0 screenshot " << shot("home.png") << "\nat 14.1 quit\n";
  script.close();
  ASSERT_EQ(RunGame("--input-script '" + (folder / "new.script").string() + "' --data-folder '" +
                    saves.string() + "' 2>/dev/null"),
            0);

  const auto picker = ReadPng(folder / "picker.png");
  const auto preview = ReadPng(folder / "preview.png");
  const auto home = ReadPng(folder / "home.png");
  ASSERT_TRUE(picker && preview && home);
  // Europe is lit on the map; nothing is picked yet, so the shirt is a plain grey.
  const Rgb lit{90, 126, 208}, spainRed{0xC6, 0x0B, 0x1E};
  EXPECT_GT(CountNear(*picker, 280, 100, 440, 200, lit, 40), 800);
  EXPECT_LT(CountNear(*picker, 860, 130, 1060, 330, spainRed), 50);
  // Spain's red shirt turns round to show the name and the number; the pin drops on the map.
  EXPECT_GT(CountNear(*preview, 860, 130, 1060, 330, spainRed), 5000);
  EXPECT_GT(CountNear(*preview, 20, 95, 630, 330, {0xAA, 0x15, 0x1B}), 100) << "the flag on the pin";
  // The home screen shows the player's flag in the top bar.
  EXPECT_GT(CountNear(*home, 15, 10, 90, 66, {0xF1, 0xBF, 0x00}), 100);

  EXPECT_EQ(ReadAll(saves / "PlayerStats.txt").find(",José,ESP,") != std::string::npos, true)
      << ReadAll(saves / "PlayerStats.txt");
  const std::string prefs = ReadAll(saves / "preferences.txt");
  EXPECT_NE(prefs.find("i\tNumeroCamiseta\t10\n"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("s\tIdioma\tSpanish\n"), std::string::npos);
  EXPECT_NE(prefs.find("s\tEquipoSeleccionado\ttrue\n"), std::string::npos);
  EXPECT_NE(prefs.find("i\tstart_app\t2\n"), std::string::npos) << "two launches of the menu";
}

// A whole match of a career in progress, from the play button through the pre-match standings, the
// map and the comparison, the minute clock at its fastest with the half-time break, to the final
// standings: the saved calendar and standings hold the match's result.
// The career loop twice: home, play, the match, the results pages with the money counting up, home
// again with the match paid; then the coach's call-up notice, a friendly with the effort tutorial at
// half time, its results, and home.
TEST_F(GameWindowTest, TwoFixturesRunThroughTheResultsPagesBackHome) {
  const auto folder = world.DataFolder();
  const auto saves = folder / "saves";
  WriteMidCareer(saves);
  const auto shot = [&folder](const char* name) { return (folder / name).string(); };
  const std::string anchor = "UI Root/Camera/Anchor/";
  const std::string screen = anchor + "Panel_Partido/ButtonContinuar/Button_Continue_0";
  const std::string results = anchor + "Panel_PostPartido/ButtonContinuar";
  const std::string play = anchor + "Panel_Menu/Play/Collider";
  const std::string notice = anchor + "Panel_PrePartido/PopUp/PanelMensajes/ButtonOKMensaje";
  const std::string effort =
      anchor + "Panel_Partido/PanelTutorialEsfuerzo/SliderEsfuerzo/Sprite_BotonEsfuerzo";
  std::ofstream script(folder / "loop.script");
  // The final standings and the friendly's standings show whichever continue variant fits; the
  // map's (2) is left to its own wait.
  const auto anyContinue = [&](double at) {
    script << "at " << at + 0.1 << " tap-if " << screen << "1\nat " << at + 0.2 << " tap-if " << screen
           << "3\n";
  };
  const auto resultsPages = [&](double at, const char* rating, const char* earnings, const char* home) {
    script << "at " << at << " wait-for " << results << "\nat " << at + 0.5 << " screenshot " << shot(rating)
           << "\nat " << at + 0.6 << " check-text\nat " << at + 4.5 << " tap " << results << "\nat "
           << at + 5.1 << " tap " << results << "\nat " << at + 8.4 << " screenshot " << shot(earnings)
           << "\nat " << at + 8.5 << " check-text\nat " << at + 8.6 << " tap " << results << "\nat "
           << at + 9.2 << " tap-if " << results << "\nat " << at + 9.9 << " wait-for " << play << "\nat "
           << at + 10.9 << " screenshot " << shot(home) << "\n";
  };
  script << "at 3 wait-for " << play << "\nat 3.5 tap " << play << "\n"
         << "at 4 wait-for " << screen << "3\nat 4.5 tap " << screen << "3\n"
         << "at 5 wait-for " << screen << "2\nat 5.5 tap " << screen << "2\n"
         << "at 12.5 wait-for " << screen << "3\nat 12.6 tap " << screen << "3\n"
         << "at 13 wait-for " << screen << "1\nat 13.5 tap " << screen << "1\n";
  anyContinue(13.8);
  resultsPages(14.2, "rating1.png", "earnings1.png", "home1.png");
  script << "at 25.5 tap " << play << "\nat 26.5 screenshot " << shot("notice.png") << "\nat 26.6 tap-if "
         << notice << "\nat 27.8 tap-if " << notice << "\n";
  anyContinue(29.0);
  script << "at 30 wait-for " << screen << "2\nat 30.5 tap " << screen << "2\n"
         << "at 31 wait-for " << effort << "\nat 31.5 screenshot " << shot("effort.png")
         << "\nat 31.6 swipe -140 -50 160 -50 0.4\n"
         << "at 32.5 wait-for " << screen << "1\nat 33 tap " << screen << "1\n";
  anyContinue(33.3);
  resultsPages(33.7, "rating2.png", "earnings2.png", "home2.png");
  script << "at 45 quit\n";
  script.close();
  ASSERT_EQ(RunGame("--input-script '" + (folder / "loop.script").string() + "' --data-folder '" +
                    saves.string() + "' 2>/dev/null"),
            0);
  for (const char* name : {"rating1.png", "earnings1.png", "home1.png", "notice.png", "effort.png",
                           "rating2.png", "earnings2.png", "home2.png"}) {
    EXPECT_TRUE(ReadPng(folder / name)) << name;
  }
  // Both matches paid once and counted, and the contracts' matches counted down once each.
  const auto cells = [](const std::string& line) {
    std::vector<std::string> found;
    for (std::size_t from = 0, to; from <= line.size(); from = to + 1) {
      to = std::min(line.find(',', from), line.size());
      found.push_back(line.substr(from, to - from));
    }
    return found;
  };
  const auto stats = cells(ReadAll(saves / "Estadisticas.txt"));
  ASSERT_GE(stats.size(), 11u);
  EXPECT_EQ(stats[10], "2") << "matches played";
  const auto player = cells(ReadAll(saves / "PlayerStats.txt"));
  ASSERT_GE(player.size(), 5u);
  EXPECT_GT(std::stoi(player[4]), 1840) << "coins";
  EXPECT_NE(ReadAll(saves / "Agente.txt").find("amt_coach,5"), std::string::npos)
      << ReadAll(saves / "Agente.txt");
}

TEST_F(GameWindowTest, AMatchIsPlayedFromThePreMatchStandingsToTheFinalStandings) {
  const auto folder = world.DataFolder();
  const auto saves = folder / "saves";
  WriteMidCareer(saves);
  const auto shot = [&folder](const char* name) { return (folder / name).string(); };
  const std::string screen = "UI Root/Camera/Anchor/Panel_Partido/ButtonContinuar/";
  const std::string play = "UI Root/Camera/Anchor/Panel_Menu/Play/Collider";
  std::ofstream script(folder / "match.script");
  // The breaks come when the match says: the script waits for each continue button to show.
  script << "at 3 wait-for " << play << "\nat 3.5 tap " << play << "\n"
         << "at 4 wait-for " << screen << "Button_Continue_03\n"
         << "at 4.5 screenshot " << shot("standings.png") << "\nat 4.6 check-text\n"
         << "at 4.7 tap " << screen << "Button_Continue_03\n"
         << "at 5 wait-for " << screen << "Button_Continue_02\n"
         << "at 6 screenshot " << shot("map.png") << "\nat 6.1 check-text\n"
         << "at 6.2 tap " << screen << "Button_Continue_02\n"
         << "at 12 screenshot " << shot("live.png") << "\n"
         << "at 12.5 wait-for " << screen << "Button_Continue_03\nat 12.6 tap " << screen
         << "Button_Continue_03\n"
         << "at 13 wait-for " << screen << "Button_Continue_01\nat 13.5 tap " << screen
         << "Button_Continue_01\n"
         << "at 14.5 screenshot " << shot("final.png") << "\nat 14.6 check-text\nat 14.7 quit\n";
  script.close();
  ASSERT_EQ(RunGame("--input-script '" + (folder / "match.script").string() + "' --data-folder '" +
                    saves.string() + "' 2>/dev/null"),
            0);

  const auto map = ReadPng(folder / "map.png");
  const auto live = ReadPng(folder / "live.png");
  const auto final = ReadPng(folder / "final.png");
  ASSERT_TRUE(ReadPng(folder / "standings.png") && map && live && final);
  // Europe lit on the map between the cards, Spain's red shirt on the left.
  EXPECT_GT(CountNear(*map, 430, 190, 850, 380, {90, 126, 208}, 40), 500);
  EXPECT_GT(CountNear(*map, 360, 440, 520, 620, {0xC6, 0x0B, 0x1E}), 2000);
  // The feed rows of the home side are blue-grey, the away side's orange; Spain's flag leads the score.
  EXPECT_GT(CountNear(*live, 220, 160, 1060, 620, {83, 100, 141}) +
                CountNear(*live, 220, 160, 1060, 620, {235, 149, 0}),
            3000);
  EXPECT_GT(CountNear(*final, 280, 40, 360, 100, {0xF1, 0xBF, 0x00}), 100);

  // The first fixture is played, and the group's table counts it for Spain with the same score.
  const std::string calendar = ReadAll(saves / "Calendario.txt");
  const std::size_t at = calendar.find("encuentro,1,ESP,");
  ASSERT_NE(at, std::string::npos) << calendar;
  const std::string line = calendar.substr(at, calendar.find('\n', at) - at);
  std::vector<std::string> cells;
  for (std::size_t from = 0, to; from <= line.size(); from = to + 1) {
    to = std::min(line.find(',', from), line.size());
    cells.push_back(line.substr(from, to - from));
  }
  ASSERT_GE(cells.size(), 9u) << line;
  EXPECT_EQ(cells[8], "True") << line;
  const std::string goals = cells[4] + "," + cells[5];
  const std::string standings = ReadAll(saves / "Ranking.txt");
  EXPECT_NE(standings.find(line), std::string::npos) << "the standings store has the same result";
  const std::size_t spain = standings.find("_ESP,");
  ASSERT_NE(spain, std::string::npos);
  const std::string row = standings.substr(spain, standings.find('\n', spain) - spain);
  EXPECT_NE(row.find(",1,"), std::string::npos) << "one match played: " << row << " after " << goals;
}

TEST(GameWithoutDisplay, SaysSoAndStopsWithAnError) {
  const std::string arguments = "--frames 1 2>/dev/null";
  const int status = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \"" +
                                  std::string(BRIVANTIX_GAME_BINARY) + "\" " + arguments)
                                     .c_str());
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// A 3D prefab brings its own camera: the stadium is drawn lit and fogged under the sky, with no
// backdrop over it: sky at the top, the crowd on the stands, mown grass below, and the white of the
// lines and the shirts on it.
TEST_F(GameWindowTest, TheViewerDrawsAStadiumUnderItsSky) {
  const auto folder = world.DataFolder();
  const auto file = folder / "stadium.png";
  ASSERT_EQ(RunGame("--prefab Plays/Stadium --frames 10 --screenshot '" + file.string() +
                    "' --data-folder '" + (folder / "saves").string() + "' 2>/dev/null"),
            0);
  const auto shot = ReadPng(file);
  ASSERT_TRUE(shot);
  const Rgb sky = PixelAt(*shot, 640, 8);
  EXPECT_GT(sky.b, sky.r + 20) << "a blue sky";
  int grass = 0;
  for (int x = 0; x < 1280; x += 8) {
    const Rgb pixel = PixelAt(*shot, x, 600);
    grass += pixel.g > pixel.r + 40 && pixel.g > pixel.b + 40 ? 1 : 0;
  }
  EXPECT_GT(grass, 120) << "the grass fills the bottom of the view";
  EXPECT_GT(CountNear(*shot, 0, 380, 1280, 720, {255, 255, 255}, 40), 400) << "the lines and the shirts";
  // A crowd is many colours side by side, along the rows of its tiers.
  int mostChanges = 0;
  for (int y = 60; y < 320; y += 2) {
    int changes = 0;
    for (int x = 1; x < 1280; ++x)
      changes += Near(PixelAt(*shot, x, y), PixelAt(*shot, x - 1, y), 30) ? 0 : 1;
    mostChanges = std::max(mostChanges, changes);
  }
  EXPECT_GT(mostChanges, 100) << "the stands are full";
}

// The test play scene in a window: a scripted tap on its shoot button, or a swipe from the ball
// towards the goal, sends the ball off its spot and into the goal, which the button's label says.
TEST_F(GameWindowTest, TheTestPlaySceneShootsAtATapOrASwipe) {
  const auto folder = world.DataFolder();
  for (const char* shot : {"tap UI Pruebas/Camera/Anchor/Chutar", "swipe 0 -127 30 70 0.4"}) {
    std::ofstream(folder / "shot.script") << "at 0.8 screenshot " << (folder / "before.png").string() << "\n"
                                          << "at 1 " << shot << "\n"
                                          << "at 2.5 screenshot " << (folder / "after.png").string() << "\n"
                                          << "at 4.5 expect-text GOL UI Pruebas/Camera/Anchor/Chutar/Label\n"
                                          << "at 4.6 quit\n";
    ASSERT_EQ(RunGame("--prefab Plays/TestPlay --input-script '" + (folder / "shot.script").string() +
                      "' --data-folder '" + (folder / "saves").string() + "' 2>/dev/null"),
              0)
        << shot;
    const auto before = ReadPng(folder / "before.png");
    const auto after = ReadPng(folder / "after.png");
    ASSERT_TRUE(before && after);
    // The ball on its spot, seen from behind it.
    const auto onSpot = [](const PngImage& image) {
      return CountNear(image, 620, 465, 660, 505, {235, 235, 235}, 40);
    };
    EXPECT_GT(onSpot(*before), 20) << shot << ": the ball waits on its spot";
    EXPECT_LT(onSpot(*after), onSpot(*before) / 4) << shot << ": and is gone from it";
  }
}

// A two-side play in a window: the user's swipe towards the forward is his pass, the forward takes
// it and shoots it in, which the shoot button's label says; screenshots at the pass, the shot and
// the goal.
TEST_F(GameWindowTest, ATwoSidePlayIsPassedShotAndScored) {
  const auto folder = world.DataFolder();
  const auto shot = [&folder](const char* name) { return (folder / name).string(); };
  std::ofstream(folder / "play.script") << "at 0.8 screenshot " << shot("before.png") << "\n"
                                        << "at 1 swipe 0 -127 250 10 0.4\n"
                                        << "at 1.9 screenshot " << shot("pass.png") << "\n"
                                        << "at 3.4 screenshot " << shot("shot.png") << "\n"
                                        << "at 4.5 screenshot " << shot("goal.png") << "\n"
                                        << "at 4.6 expect-text GOL UI Pruebas/Camera/Anchor/Chutar/Label\n"
                                        << "at 4.7 quit\n";
  ASSERT_EQ(RunGame("--prefab Plays/TestJugada --input-script '" + (folder / "play.script").string() +
                    "' --data-folder '" + (folder / "saves").string() + "' 2>/dev/null"),
            0);
  const auto before = ReadPng(folder / "before.png");
  const auto goal = ReadPng(folder / "goal.png");
  ASSERT_TRUE(before && goal && ReadPng(folder / "pass.png") && ReadPng(folder / "shot.png"));
  const auto onSpot = [](const PngImage& image) {
    return CountNear(image, 620, 465, 660, 505, {235, 235, 235}, 40);
  };
  EXPECT_GT(onSpot(*before), 20) << "the ball waits on its spot";
  EXPECT_LT(onSpot(*goal), onSpot(*before) / 4) << "and is gone from it";
}

}  // namespace
}  // namespace platform::testing
