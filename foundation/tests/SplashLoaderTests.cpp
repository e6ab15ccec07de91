/*
 * Runs the game's start-up from the "IntroLoader" scene and checks what it leaves behind: save
 * files, language setting, loaded scenes and the end of the splash. The StartUp fixture wraps the
 * builders of "NameGen" and "Menu", so each test knows when they were built and how many save
 * files existed then. Tests prepare the data folder or environment first, run until the splash
 * handle goes empty, and then inspect the results. The tests outside the fixture check language
 * detection, the managers in the menu scene and the naming of level scripts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "foundation/IdiomaInicial.h"
#include "foundation/LevelScript.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/NameGen_LS.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SplashLoader.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace {

// The expected counts of 17 and 15 depend on the length of this list, so a new save file changes
// them as well.
const std::vector<std::string> kSaveFiles = {"/Equipos.txt",
                                             "/PlayerStats.txt",
                                             "/Agente.txt",
                                             "/Bebidas.txt",
                                             "/Entrenador.txt",
                                             "/Estadisticas.txt",
                                             "/Habilidades.txt",
                                             "/Items.txt",
                                             "/LogrosSaveDataNew.txt",
                                             "/Lujo.txt",
                                             "/NivelesHabilidades.txt",
                                             "/Recompensas.txt",
                                             "/Relaciones.txt",
                                             "/Sponsors.txt",
                                             "/Calendario.txt",
                                             "/Ranking.txt",
                                             "/Ofertas.txt"};

// Start-up from "IntroLoader" with the moments each scene is built recorded.
class StartUp : public ::testing::Test {
 protected:
  // The builders have to be wrapped before a test loads "IntroLoader", because the splash brings
  // in both scenes by itself.
  StartUp() {
    auto& registry = menu.world.GetEngine().Scenes();
    Record(registry, "NameGen", nameGenAt, filesAtNameGen);
    Record(registry, "Menu", menuAt, filesAtMenu);
  }

  void Record(platform::SceneRegistry& registry, const std::string& name, double& at, int& files) {
    // Copied, not referenced, because registering under the same name replaces the entry that
    // Find() points to. The scene must already be registered, since the result is dereferenced
    // unchecked.
    platform::SceneBuilder original = *registry.Find(name);
    // The lambda writes into fixture members by reference, so these builders may run only while
    // the fixture is alive.
    registry.Register(name, [original, &at, &files](platform::Scene& scene) {
      at = platform::Time::Elapsed();
      files = 0;
      // Counted before the original builder runs, so files written by the scene's own objects are
      // not included. A folder with the name of a save file does not count as existing.
      for (const auto& file : kSaveFiles) files += MenuWorld::Folder().Exists(file) ? 1 : 0;
      original(scene);
    });
  }

  // Runs until the splash is gone (or `limit` seconds) and returns the time it went.
  double RunUntilSplashGone(double limit = 20.0) {
    menu.world.GetEngine().LoadScene("IntroLoader");
    menu.world.Frame();
    splash = menu.world.Find<SplashLoader>("/UI Splash/Camera/Anchor/Splash");
    EXPECT_TRUE(splash);
    // The handle turns false once the splash is destroyed, which ends the loop. At the limit the
    // loop ends too, with the handle still set, so callers check it to tell the two apart.
    for (double t = 0; t < limit && splash; t += platform::testing::TestWorld::kDefaultFrame)
      menu.world.Frame();
    // Never gone before both scenes are in.
    EXPECT_GE(nameGenAt, 0.0);
    // Both times start at -1, so a scene that was never built fails these checks instead of
    // passing as very early.
    EXPECT_GE(menuAt, nameGenAt);
    return platform::Time::Elapsed();
  }

  MenuWorld menu;
  platform::Handle<SplashLoader> splash;
  double nameGenAt = -1, menuAt = -1;
  int filesAtNameGen = -1, filesAtMenu = -1;
};

TEST_F(StartUp, FirstLaunchCreatesEverySaveFileThenLoadsBothScenesAndDestroysTheSplash) {
  const double goneAt = RunUntilSplashGone();
  // Also catches a run that merely hit the time limit.
  EXPECT_FALSE(splash);
  EXPECT_EQ(filesAtNameGen, 17);
  EXPECT_GE(menuAt, nameGenAt);
  // Every file is created empty; the world then saves its first display draw, a line per team, and
  // the relations write their empty file back whole.
  for (const auto& file : kSaveFiles) {
    if (file == "/Relaciones.txt") {
      EXPECT_EQ(MenuWorld::Folder().Read(file), "50,50,50,0,3\n");
    } else if (file != "/Equipos.txt") {
      EXPECT_EQ(MenuWorld::Folder().Read(file), "") << file;
    }
  }
  const std::string equipos = MenuWorld::Folder().Read("/Equipos.txt").value_or("");
  EXPECT_EQ(std::count(equipos.begin(), equipos.end(), '\n'), 71);
  // 1.5 s held after "Menu" is in, then 3 s of fading; a few frames of scene-load latency.
  EXPECT_NEAR(goneAt - menuAt, 4.5, 0.1);
  // The name scene has to be present still after the menu has come in.
  EXPECT_NE(menu.world.GetEngine().Find("/NameGen"), nullptr);
  EXPECT_NE(PlayerMNG::Instance(), nullptr);
}

// "SpanishEnglish" gives English although Spanish stands first in it, so the position within the
// name does not decide. An empty name, or one like "ChineseSimplified" that contains none of the
// game's languages, falls back to English.
TEST(IdiomaInicial, TheFirstOfTheGamesLanguagesInsideTheSystemNameElseEnglish) {
  const struct {
    const char* system;
    const char* idioma;
  } cases[] = {
      {"Portuguese", "Portuguese"},
      {"ChineseSimplified", "English"},
      {"Turkish", "Turkish"},
      {"German", "German"},
      {"", "English"},
      {"SpanishEnglish", "English"},
  };
  for (const auto& c : cases) EXPECT_EQ(idioma_inicial::Detectar(c.system), c.idioma) << c.system;
}

// The device's language is chosen once, before the world names its teams, and a language the
// player picks later stays.
TEST_F(StartUp, AFirstLaunchSpeaksTheDevicesLanguageFromItsFirstScreen) {
  const char* saved = std::getenv("LANGUAGE");
  // Copied at once, because the pointer from getenv may no longer hold the old text after setenv.
  const std::string before = saved ? saved : "";
  ::setenv("LANGUAGE", "pt_BR", 1);
  RunUntilSplashGone();
  auto& prefs = MenuWorld::Prefs();
  EXPECT_EQ(prefs.GetString("Idioma"), "Portuguese");
  EXPECT_EQ(prefs.GetInt("LanguageInitialized"), 1);
  EXPECT_EQ(platform::Localization::Current().Language(), "Portuguese");

  prefs.SetString("Idioma", "Italian");
  // The LanguageInitialized mark written by the first launch makes this call return false and
  // leave "Italian" in place.
  EXPECT_FALSE(idioma_inicial::Inicializar("Portuguese"));
  EXPECT_EQ(prefs.GetString("Idioma"), "Italian");
  // The environment is shared by the whole process, so later tests would otherwise start in
  // Portuguese. A variable that was unset is removed again, not set to empty.
  if (saved) {
    ::setenv("LANGUAGE", before.c_str(), 1);
  } else {
    ::unsetenv("LANGUAGE");
  }
}

TEST_F(StartUp, ExistingFilesAreLeftAsTheyAre) {
  MenuWorld::Folder().Write("/Items.txt", "kept\n");
  MenuWorld::Folder().Write("/PlayerStats.txt", "57,7,30,650,1234,Ana,ESP,120,Normal,\n");
  RunUntilSplashGone();
  EXPECT_EQ(MenuWorld::Folder().Read("/Items.txt"), "kept\n");
  EXPECT_EQ(MenuWorld::Folder().Read("/PlayerStats.txt"), "57,7,30,650,1234,Ana,ESP,120,Normal,\n");
  // 1234 is the fifth field of the line written above, so the player was loaded from the kept
  // file.
  EXPECT_EQ(PlayerMNG::Instance()->getCoins(), 1234);
}

TEST_F(StartUp, HoldsFullyShownThenFadesPerPhysicsStep) {
  menu.world.GetEngine().LoadScene("IntroLoader");
  menu.world.Frame();
  splash = menu.world.Find<SplashLoader>("/UI Splash/Camera/Anchor/Splash");
  ASSERT_TRUE(splash);
  EXPECT_FALSE(splash->bFadeIn);
  auto* panel = splash->GetComponent<platform::UIPanel>();
  while (menuAt < 0) menu.world.Frame();
  // 1.4 s falls just inside the 1.5 s hold, and the next 0.2 s step just past it.
  menu.world.RunFor(1.4);
  EXPECT_FALSE(splash->bLoaded);
  EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
  menu.world.RunFor(0.2);
  EXPECT_TRUE(splash->bLoaded);
  menu.world.RunFor(1.0);
  // About 1.1 s into the 3 s fade the panel is almost invisible, yet the splash object still
  // exists until the fade time has run out.
  EXPECT_LT(panel->Alpha(), 0.01f);
  EXPECT_TRUE(splash);
}

TEST_F(StartUp, SaveFilesThatCannotBeCreatedAreLoggedAndStartUpCarriesOn) {
  GameLogCapture capture;
  // A folder in the way of a file makes its creation fail; the last one would otherwise be polled.
  std::filesystem::create_directory(menu.world.DataFolder() / "Lujo.txt");
  std::filesystem::create_directory(menu.world.DataFolder() / "Ofertas.txt");
  RunUntilSplashGone();
  EXPECT_FALSE(splash);
  // 17 files less the two whose names are taken by folders.
  EXPECT_EQ(filesAtMenu, 15);
  EXPECT_TRUE(capture.Contains("/Lujo.txt"));
  EXPECT_TRUE(capture.Contains("/Ofertas.txt"));
  EXPECT_NE(PlayerMNG::Instance(), nullptr);
}

TEST_F(StartUp, ACleanStartLogsNoError) {
  GameLogCapture capture;
  RunUntilSplashGone();
  // What the renderer asks of every sprite it draws.
  for (const platform::UISprite* sprite : menu.world.GetEngine().FindObjectsOfType<platform::UISprite>())
    sprite->Recipe();
  // Checks the lines one by one so that a failure prints the text of the offending message.
  for (const auto& line : capture.lines) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
  EXPECT_FALSE(platform::Resources::Current().Broken());
}

TEST(MenuScene, HoldsManagersInStartOrderAndBothInterfaceRoots) {
  MenuWorld menu;
  menu.world.LoadScene("Menu");
  auto* managers = menu.world.GetEngine().Find("/Managers");
  ASSERT_NE(managers, nullptr);
  EXPECT_EQ(managers->GetComponent<PlayerMNG>()->StartOrder(), brivantix::ManagerStartOrder::PlayerMNG);
  // The achievements need a larger start order than the player, so that the player's start comes
  // first.
  EXPECT_GT(menu.Logros().StartOrder(), brivantix::ManagerStartOrder::PlayerMNG);
  EXPECT_NE(menu.world.GetEngine().Find("/UI Root/Camera/Anchor"), nullptr);
  EXPECT_NE(menu.world.GetEngine().Find("/2UI_Popups/Camera/Anchor"), nullptr);
  EXPECT_NE(menu.world.GetEngine().Find("/SoundManager"), nullptr);
  menu.world.Frame();
  // A single frame is enough for the player to load its data, even without the splash having run.
  EXPECT_TRUE(menu.Player()->HasDataLoaded());
}

// A name without an underscore is kept whole, while "_x" has nothing before its underscore and
// gives an empty name.
TEST(LevelScript, SceneNameIsTheTypeNameUpToTheFirstUnderscore) {
  EXPECT_EQ(LevelScript::SceneNameOf("NameGen_LS"), "NameGen");
  EXPECT_EQ(LevelScript::SceneNameOf("Intro"), "Intro");
  EXPECT_EQ(LevelScript::SceneNameOf("_x"), "");
  MenuWorld menu;
  menu.world.LoadScene("NameGen");
  auto* script = menu.world.Find<NameGen_LS>("/NameGen");
  ASSERT_NE(script, nullptr);
  EXPECT_EQ(script->SceneName, "NameGen");
  EXPECT_TRUE(script->EnableDebug);
}

}  // namespace
