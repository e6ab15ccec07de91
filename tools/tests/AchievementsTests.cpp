// The shipped achievement definitions, read by the game's own reader: every key a checker looks
// for has its row, with the stages its name or its rule asks for.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "season/LogrosMNG.h"

namespace {

// In row order, which the checkers walk: "Logro_5Larguero" clears the woodwork count when it falls
// short, so "Logro_3Larguero" comes first; "Logro_TodoLujo" counts the vehicles and properties, so
// they come before it.
const std::vector<std::pair<std::string, int>> kStagesByKey = {{"Logro_MarcaPrimerGol", 1},
                                                               {"Logro_1Asistencia", 1},
                                                               {"Logro_15Asistencias", 15},
                                                               {"Logro_50Asistencias", 50},
                                                               {"Logro_100Asistencias", 100},
                                                               {"Logro_500Asistencias", 500},
                                                               {"Logro_1000Asistencias", 1000},
                                                               {"Logro_50Goles", 50},
                                                               {"Logro_100Goles", 100},
                                                               {"Logro_500Goles", 500},
                                                               {"Logro_1000Goles", 1000},
                                                               {"Logro_15Pases", 15},
                                                               {"Logro_50Pases", 50},
                                                               {"Logro_100Pases", 100},
                                                               {"Logro_5Pases", 1},
                                                               {"Logro_10Pases", 1},
                                                               {"Logro_3AsistenciasPartido", 1},
                                                               {"Logro_5AsistenciasPartido", 1},
                                                               {"Logro_Estrella", 1},
                                                               {"Logro_10Estrella", 10},
                                                               {"Logro_25Estrella", 25},
                                                               {"Logro_50Estrella", 50},
                                                               {"Logro_100Estrella", 100},
                                                               {"Logro_5EstrellaPartido", 5},
                                                               {"Logro_10EstrellaPartido", 10},
                                                               {"Logro_2GolesDif", 1},
                                                               {"Logro_5GolesDif", 1},
                                                               {"Logro_10GolesCopa", 10},
                                                               {"Logro_20GolesCopa", 20},
                                                               {"Logro_20PasesCopa", 20},
                                                               {"Logro_50PasesCopa", 50},
                                                               {"Logro_100PasesCopa", 100},
                                                               {"Logro_10Copas", 10},
                                                               {"Logro_100Partidos", 100},
                                                               {"Logro_250Partidos", 250},
                                                               {"Logro_500Partidos", 500},
                                                               {"Logro_5Min", 1},
                                                               {"Logro_CalPasesCortos", 1},
                                                               {"Logro_CalPasesLargos", 1},
                                                               {"Logro_CalRemates", 1},
                                                               {"Logro_CalDisparosLejanos", 1},
                                                               {"Logro_CalRematesCabeza", 1},
                                                               {"Logro_CalCentros", 1},
                                                               {"Logro_Hattrick", 1},
                                                               {"Logro_HattrickDoble", 1},
                                                               {"Logro_GolOlimpico", 1},
                                                               {"Logro_3Larguero", 1},
                                                               {"Logro_5Larguero", 1},
                                                               {"Logro_CopaIn", 1},
                                                               {"Logro_GanarPartido", 1},
                                                               {"Logro_CopaSub17", 1},
                                                               {"Logro_CopaSub19", 1},
                                                               {"Logro_CopaSub21", 1},
                                                               {"Logro_CopaSub23", 1},
                                                               {"Logro_CopaWorldStar", 1},
                                                               {"Logro_50Monedas", 50},
                                                               {"Logro_100Monedas", 100},
                                                               {"Logro_900coins", 900},
                                                               {"Logro_6000coins", 6000},
                                                               {"Logro_1BebidaNRG", 1},
                                                               {"Logro_15BebidasNRG", 15},
                                                               {"Logro_50BebidasNRG", 50},
                                                               {"Logro_Patrocinio", 1},
                                                               {"Logro_8Patrocinio", 8},
                                                               {"Logro_Agente", 1},
                                                               {"Logro_Preparador", 1},
                                                               {"Logro_MaxPotencia", 1},
                                                               {"Logro_MaxTecnica", 1},
                                                               {"Logro_MaxTirosLibres", 1},
                                                               {"Logro_MaxHab", 1},
                                                               {"Logro_MaxEntrenador", 1},
                                                               {"Logro_MaxEquipo", 1},
                                                               {"Logro_MaxFans", 1},
                                                               {"Logro_MaxPatrocinador", 1},
                                                               {"Logro_MaxSocial", 1},
                                                               {"Logro_ComprarSesionGym", 1},
                                                               {"Logro_ComprarEspinilleras", 1},
                                                               {"Logro_ComprarBotas", 1},
                                                               {"Logro_ComprarPackGalactico", 1},
                                                               {"Logro_ComprarVehiculos", 15},
                                                               {"Logro_ComprarPropiedades", 6},
                                                               {"Logro_TodoLujo", 28},
                                                               {"Logro_GanarSlot", 1},
                                                               {"Logro_GanarBlackjack", 1},
                                                               {"Logro_Ganar21Blackjack", 1},
                                                               {"Logro_GanarCaballos", 1},
                                                               {"Logro_GanarCartaAlta", 1}};

// Adds the component to a bare engine and runs one frame, after which the rows must already be in
// dLogros. The comparison at the end covers the whole table, so a new, renamed or moved row needs
// the same change in kStagesByKey.
TEST(Achievements, ShippedDefinitionsHoldEveryKeyWithItsStages) {
  platform::testing::TestWorld world;
  platform::testing::LogCapture log;
  const LogrosMNG& logros = world.GetEngine().CreateObject("Managers").AddComponent<LogrosMNG>();
  world.Frame();
  // The capture was set up before the component was created, so an error logged at any point of
  // the load is counted here.
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  // Broken() names an asset that did not read whole, with its file and the reason. The last test
  // of these provokes it; for the shipped rows it has to stay empty.
  EXPECT_FALSE(platform::Resources::Current().Broken());

  // A vector rather than a map, so that row order and duplicate keys survive into the comparison.
  std::vector<std::pair<std::string, int>> loaded;
  // Starts at 0 and is raised before each comparison, so the first id must be 1. With ids 1, 2, 4
  // the third row is compared with 3 and fails, and so does each row after it if the numbering
  // simply runs on.
  int row = 0;
  for (const auto& [id, logro] : logros.dLogros) {
    // The progress file is keyed by id, so ids are the row numbers and never change.
    EXPECT_EQ(id, ++row) << logro.descripcion;
    EXPECT_GE(logro.level, 1) << logro.descripcion;
    loaded.emplace_back(logro.descripcion, logro.maxEtapas);
  }
  // Compares key, stages and position together: two swapped rows fail even when both hold the
  // right stages, because the checkers depend on the order.
  EXPECT_EQ(loaded, kStagesByKey);
}

// Achievements that nothing in the game advances yet, and why. "checked": the key's check exists,
// but the event it counts is never raised. Drop a key from here once its checker is in.
const struct {
  const char* key;
  // Decides what the scan of the sources must find: true means the key has to appear as a literal
  // in the game's code, false means it must not appear there yet.
  bool checked;
  // Only printed when the entry no longer matches the code, to tell whoever added the check which
  // gap has just been closed.
  const char* why;
} kNotYetReachable[] = {
    {"Logro_3Larguero", true, "the woodwork hits are not counted until the 3D plays report them"},
    {"Logro_5Larguero", true, "the woodwork hits are not counted until the 3D plays report them"},
    {"Logro_MaxEntrenador", false, "the relations screen does not check its bars yet"},
    {"Logro_MaxEquipo", false, "the relations screen does not check its bars yet"},
    {"Logro_MaxFans", false, "the relations screen does not check its bars yet"},
    {"Logro_MaxPatrocinador", false, "the relations screen does not check its bars yet"},
    {"Logro_MaxSocial", false, "the relations screen does not check its bars yet"},
    {"Logro_GanarSlot", false, "the casino games are not built yet"},
    {"Logro_GanarBlackjack", false, "the casino games are not built yet"},
    {"Logro_Ganar21Blackjack", false, "the casino games are not built yet"},
    {"Logro_GanarCaballos", false, "the casino games are not built yet"},
    {"Logro_GanarCartaAlta", false, "the casino games are not built yet"},
};

// The characters a key may hold. The underscore comes from the leading "Logro_", and the letters
// it repeats do no harm, since the string is only used as a set by find_first_not_of.
constexpr const char* kKeyChars = "Logro_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Every achievement key the game's code names as a literal, tests left out.
std::set<std::string> KeysInTheGame() {
  // The source folders are looked up beside the data folder and read from disk while the test
  // runs, so it needs the source tree and not just the built program.
  const std::filesystem::path root = std::filesystem::path(BRIVANTIX_DATA_DIR).parent_path();
  // A set, so a key named in several files is checked once.
  std::set<std::string> keys;
  // A fixed list: a key named only in a folder that is not listed here counts as unused, so a new
  // game folder has to be added for its checkers to be seen.
  for (const char* folder : {"foundation", "plays3d", "match", "season", "career", "menus", "shop", "online",
                             "casino", "devtools"}) {
    // The directory iterator throws on a folder that does not exist, so an absent one is passed
    // over. If none were found the set would stay empty, and the size check in the test below
    // stops on that.
    if (!std::filesystem::exists(root / folder)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      // The generic form has forward slashes on every platform, which lets the single "/tests/"
      // search below work on Windows too.
      const std::string path = entry.path().generic_string();
      const std::string ext = entry.path().extension().string();
      // Test sources are left out because they name keys too, as the tables above do; counting
      // them would make every key look used.
      if (path.find("/tests/") != std::string::npos || (ext != ".h" && ext != ".cpp")) continue;
      std::ifstream file(entry.path());
      // The extra parentheses around the first iterator keep this from being parsed as a function
      // declaration. A file that cannot be opened gives an empty text and so adds no keys.
      const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      // The search includes the opening quote, so a key mentioned in a comment without quotes is
      // not picked up. Each round resumes one character past the last match.
      for (std::size_t at = text.find("\"Logro_"); at != std::string::npos;
           at = text.find("\"Logro_", at + 1)) {
        const std::size_t end = text.find_first_not_of(kKeyChars, at + 1);
        // With the quote at 10, "Logro_Agente" starts at 11 and its closing quote is at 23, so 23
        // - 10 - 1 = 12 characters are taken. A literal with another character before its closing
        // quote, such as a format string, is dropped. The npos test has to come first, as
        // text[end] would otherwise read out of range.
        if (end != std::string::npos && text[end] == '"') keys.insert(text.substr(at + 1, end - at - 1));
      }
    }
  }
  return keys;
}

// Holds three lists against each other: the loaded rows, the literals found in the sources and the
// waiting table. A key must have a row, and a row must have either a literal or a waiting entry;
// after that come the row order and the titles.
TEST(Achievements, EveryKeyIsDefinedReachableAndTitled) {
  platform::testing::TestWorld world;
  const LogrosMNG& logros = world.GetEngine().CreateObject("Managers").AddComponent<LogrosMNG>();
  world.Frame();
  // Kept in row order, since the order checks further down use the positions in this vector.
  std::vector<std::string> defined;
  for (const auto& [id, logro] : logros.dLogros) defined.push_back(logro.descripcion);
  const std::set<std::string> used = KeysInTheGame();
  // A scan that finds nothing would let the next loop pass without checking a single key, so too
  // small a result ends the test here.
  ASSERT_GT(used.size(), 50u);
  for (const std::string& key : used) {
    // From code to data: a misspelt key in a checker shows up here, because no row carries it.
    EXPECT_NE(std::find(defined.begin(), defined.end(), key), defined.end()) << key << " has no row";
  }
  std::set<std::string> waiting;
  for (const auto& entry : kNotYetReachable) {
    waiting.insert(entry.key);
    EXPECT_NE(std::find(defined.begin(), defined.end(), entry.key), defined.end()) << entry.key;
    // Fails in both directions. Once "Logro_GanarSlot" appears in the code, contains gives true
    // against false, and the entry has to be dropped or changed. "Logro_3Larguero" is marked true
    // and fails if its check disappears.
    EXPECT_EQ(used.contains(entry.key), entry.checked) << entry.key << ": " << entry.why;
  }
  for (const std::string& key : defined) {
    // From data to code: a row that no source names and that is not listed as waiting could never
    // be earned.
    EXPECT_TRUE(used.contains(key) || waiting.contains(key)) << key << " is advanced by nothing";
  }

  // The checkers walk the rows in order: the all-luxury count reads the vehicles and properties.
  auto row = [&](const char* key) {
    // The position in row order, counted from 0. A key without a row gives defined.size(), one
    // past the last position.
    return std::find(defined.begin(), defined.end(), key) - defined.begin();
  };
  EXPECT_LT(row("Logro_ComprarVehiculos"), row("Logro_TodoLujo"));
  EXPECT_LT(row("Logro_ComprarPropiedades"), row("Logro_TodoLujo"));

  // This is the shared text table, so each SetLanguage below changes the language for whatever
  // reads it afterwards, and the last language of the loop stays set.
  platform::Localization& texts = platform::Localization::Current();
  for (const std::string_view language : platform::Localization::kLanguages) {
    // An assertion that ends the test, because without the switch the titles would be checked
    // under the wrong language's name.
    ASSERT_TRUE(texts.SetLanguage(language));
    for (const std::string& key : defined) {
      EXPECT_TRUE(texts.Has(key)) << key;
      EXPECT_FALSE(texts.Get(key).empty()) << key << " in " << language;
      // A title that is merely its own key would show the raw identifier to the player, so it
      // counts as untranslated even though it is not empty.
      EXPECT_NE(texts.Get(key), key) << key << " in " << language;
    }
  }
}

// Each case puts its own Data_Logros.txt in place of the shipped one, lets the component load it
// for one frame and then reads what was reported. The expected reasons are exact texts, so
// rewording a message means changing it here as well.
TEST(Achievements, DefinitionsThatDoNotLoadWholeAreReported) {
  const struct {
    const char* name;
    const char* text;  // nullptr: no file
    const char* why;
  } cases[] = {
      {"missing", nullptr, "it is missing"},
      {"headers only", "id,key,stages,level\n", "it has no rows"},
      {"last row cut short", "id,key,stages,level\n1,Logro_GanarSlot,1,1\n2,Logro_GanarBlackjack,1",
       "a row does not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own world, so a component created for one file is gone before the next
    // file is tried.
    platform::testing::TestWorld world;
    const std::filesystem::path root = world.DataFolder() / "assets";
    // The folder has to exist before the write, because an ofstream does not create directories.
    std::filesystem::create_directories(root);
    // Binary mode keeps the line ends exactly as given. The stream is a temporary that closes at
    // the end of the statement, so the file is complete before anything reads it.
    if (c.text) std::ofstream(root / "Data_Logros.txt", std::ios::binary) << c.text;
    // Remembered before the swap, as afterwards Current() gives the test's own assets.
    platform::Resources* shipped = &platform::Resources::Current();
    platform::Resources assets(root);
    platform::Resources::Install(&assets);
    world.GetEngine().CreateObject("Managers").AddComponent<LogrosMNG>();
    // The frame has to run while the test's assets are installed, since that is when the component
    // reads its rows.
    world.Frame();
    // Taken from the local assets rather than from Current(), so it still refers to this case's
    // report after the shipped resources are back.
    const auto& broken = assets.Broken();
    // Put back before the assertion: a failed ASSERT returns at once, and the installed pointer
    // would then outlive the local assets it points to.
    platform::Resources::Install(shipped);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->file, "Data_Logros.txt");
    // In the cut-short case row 1 has all four columns and row 2 only three, so one bad row is
    // enough to report the file although the row before it reads.
    EXPECT_EQ(broken->why, c.why);
  }
}

}  // namespace
