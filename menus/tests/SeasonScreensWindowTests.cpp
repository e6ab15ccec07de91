// The season's screens in the real game under a display, on a career saved in the middle of a
// world cup: a script opens each screen and tab, takes its screenshot and checks that every label
// on it fits its box.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/tests/MenuWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "season/Calendario.h"
#include "season/EstadisticasJugadorMNG.h"
#include "season/LogrosMNG.h"
#include "season/tests/CampaignDriver.h"

namespace {

namespace fs = std::filesystem;

// A whole game run would only report the GL driver's memory, which it leaves behind when it unloads.
int RunGame(const std::string& arguments) {
  const int status =
      std::system((std::string("ASAN_OPTIONS=detect_leaks=0 LANGUAGE=en BRIVANTIX_NTP_SERVER=none \"") +
                   BRIVANTIX_GAME_BINARY + "\" " + arguments)
                      .c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Spain in the quarter-final of the under-17 world cup, with a career's numbers behind it, played in
// `language`.
void SaveMidWorldCup(MenuWorld& menu, const char* language) {
  menu.LoadCareer();
  Calendario& calendario = *Calendario::Instance();
  calendario.CreateCalendario("ESP");
  PlayUntil(calendario, [](const Calendario& c) { return c.IdGrupo().rfind("92", 0) == 0; });
  EstadisticasJugadorMNG& stats = *EstadisticasJugadorMNG::Instance();
  stats.iPartidos = 14;
  stats.iGoles = 11;
  stats.iAsistencias = 6;
  stats.MejorGol = 27.4f;
  stats.iRematesLejanos = 35;
  stats.iPasesCortos = -20;
  stats.SaveData();
  menu.Logros().SumarEtapaClaves({"Logro_MarcaPrimerGol", "Logro_1Asistencia", "Logro_15Asistencias"});
  menu.world.Frame();
  MenuWorld::Prefs().SetString("Idioma", language);
  MenuWorld::Prefs().Save();
  MenuWorld::Folder().Flush();
}

struct Screen {
  const char* name;
  std::vector<std::string> taps;  // from where the last screen left the game
};

class SeasonScreensWindow : public ::testing::TestWithParam<const char*> {};

// In English, and in German, whose words run longest.
TEST_P(SeasonScreensWindow, EveryScreenOfAMidCampaignSaveOpensWithItsLabelsInTheirBoxes) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no DISPLAY; run under xvfb-run";
  // The save is made and its world closed before the game opens the folder, which it locks.
  const ScratchFolder saves;
  const fs::path& folder = saves.Path();
  {
    MenuWorld menu(saves.Existing());
    SaveMidWorldCup(menu, GetParam());
  }

  const std::string anchor = "UI Root/Camera/Anchor/";
  const std::string panel = anchor + "Panel_Clasificacion/";
  const std::string ranking = panel + "Tab1_Ranking/PestanasRanking/";
  const std::vector<Screen> screens = {
      {"bracket", {anchor + "Panel_Menu/Ranking"}},
      {"friendlies", {ranking + "BotonAmist"}},
      {"qualifiers", {ranking + "BotonClasi"}},
      {"groups", {ranking + "BotonGrupo"}},
      {"career", {panel + "2TabsFondo/BotonCarrera"}},
      {"contracts", {panel + "2TabsFondo/BotonContratos"}},
      {"achievements", {panel + "2TabsFondo/BotonLogros"}},
      {"cups", {anchor + "Panel_Menu/Home", anchor + "Panel_4Home/TarjetaCategoria/ButtonCategory"}},
  };
  std::ofstream script(folder / "season.script");
  double at = 6.0;
  for (const Screen& screen : screens) {
    for (const std::string& tap : screen.taps) {
      script << "at " << at << " tap " << tap << "\n";
      at += 1.5;
    }
    script << "at " << at << " screenshot " << (folder / (std::string(screen.name) + ".png")).string()
           << "\n";
    script << "at " << at + 0.1 << " check-text\n";
    at += 0.3;
  }
  script << "at " << at << " quit\n";
  script.close();

  EXPECT_EQ(RunGame("--input-script '" + (folder / "season.script").string() + "' --data-folder '" +
                    folder.string() + "' 2>" + (folder / "game.log").string()),
            0)
      << "a tap found nothing or a label overflows:\n"
      << ReadAll(folder / "game.log");
  for (const Screen& screen : screens) {
    EXPECT_TRUE(fs::exists(folder / (std::string(screen.name) + ".png"))) << screen.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SeasonScreensWindow, ::testing::Values("English", "German"),
                         [](const ::testing::TestParamInfo<const char*>& language) {
                           return std::string(language.param);
                         });

}  // namespace
