/*
 * Checks how a career record travels between PlayerStats.txt, the preferences and PlayerMNG:
 * parsing, falling back to defaults, bringing values into range, saving, resetting and starting
 * again. A test builds a MenuWorld, prepares the file or preferences if it needs to, and loads the
 * menu so that the manager starts and reads them; it then calls updaters and compares getters or
 * the raw file text. The order matters, because the file has to be in place before the manager
 * starts, or LoadData has to be called again. The last test needs no world and checks the name
 * filter by itself.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundation/Debugger.h"
#include "foundation/NombreJugador.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "season/tests/ReplacedAssets.h"

namespace {

// The defaults of data/Config_PlayerStats.txt.
constexpr int kDefaultEnergy = 100;
constexpr int kDefaultCoins = 50;
const std::string kDefaultName = "Jugador";

// One save file and what the manager should hold after loading it. The expected values from energy
// to status follow the order of the fields in a save line.
struct LoadCase {
  // Also becomes the test's name through the generator at the end of the suite, so it has to be
  // unique and made of letters, digits or underscores.
  const char* name;
  const char* file;
  // False whenever the file was not accepted as a record, whether it was empty, too short or
  // damaged.
  bool existSave;
  int energy, level, curExp, maxExp, coins;
  const char* player;
  const char* team;
  int strength;
  StatusPlayer status;
  // Expected getExistEquipo: true in the rows whose loaded team is not empty.
  bool teamPreference;
  // Whether the load should report the file as damaged. Empty and FourPieces fall back to the
  // defaults silently, while a torn or unreadable longer line is reported.
  bool logged;
};

class PlayerLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PlayerLoad, ReadsTheRecordOrKeepsTheDefaults) {
  const LoadCase& c = GetParam();
  GameLogCapture capture;
  Quarnel::Debugging::Debugger::Enabled(true);
  MenuWorld menu;
  // Written after the world has opened its folder and before the menu starts the manager that
  // reads it.
  MenuWorld::Folder().Write("/PlayerStats.txt", c.file);
  PlayerMNG& player = menu.LoadMenu();
  Quarnel::Debugging::Debugger::Enabled(false);

  EXPECT_TRUE(player.HasDataLoaded());
  EXPECT_EQ(player.getExistSaveData(), c.existSave);
  EXPECT_EQ(player.getEnergy(), c.energy);
  // The exact energy and the rounded one are separate values, and a load has to set both.
  EXPECT_FLOAT_EQ(player.fEnergy, static_cast<float>(c.energy));
  EXPECT_EQ(player.getLevel(), c.level);
  EXPECT_EQ(player.getExperience(), c.curExp);
  EXPECT_EQ(player.getMaxExperience(), c.maxExp);
  EXPECT_EQ(player.getCoins(), c.coins);
  EXPECT_EQ(player.getName(), c.player);
  EXPECT_EQ(player.getEquipo(), c.team);
  EXPECT_EQ(player.getStrength(), c.strength);
  EXPECT_EQ(player.getStatus(), c.status);
  EXPECT_EQ(player.getExistEquipo(), c.teamPreference);
  EXPECT_EQ(capture.Contains("PlayerStats.txt is damaged"), c.logged);
}

// A record needs its nine fields; the comma after the last is optional. Anything less gives the
// defaults as a whole, never a mix: TornSixPieces has a readable level 7 and still yields level 1.
// An unknown status alone does not reject the line but reads as Normal. In OutOfRange energy 250
// becomes 100, level 99 becomes 50, experience -5 becomes 0, and the target 0 is replaced by 5050,
// the one that belongs to level 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerLoad,
    ::testing::Values(LoadCase{"Empty", "", false, kDefaultEnergy, 1, 0, 120, kDefaultCoins, "Jugador", "",
                               100, StatusPlayer::InitialBonus, false, false},
                      LoadCase{"Full", "57,7,30,650,1234,Ana,ESP,120,Normal,\n", true, 57, 7, 30, 650, 1234,
                               "Ana", "ESP", 120, StatusPlayer::Normal, true, false},
                      LoadCase{"NoTrailingComma", "57,7,30,650,1234,Ana,ESP,120,Normal\n", true, 57, 7, 30,
                               650, 1234, "Ana", "ESP", 120, StatusPlayer::Normal, true, false},
                      LoadCase{"EmptyTeam", "80,2,5,150,10,Ana,,100,InitialBonus,\n", true, 80, 2, 5, 150, 10,
                               "Ana", "", 100, StatusPlayer::InitialBonus, false, false},
                      LoadCase{"BadStatus", "80,2,5,150,10,Ana,BRA,100,Bonus,\n", true, 80, 2, 5, 150, 10,
                               "Ana", "BRA", 100, StatusPlayer::Normal, true, false},
                      LoadCase{"FourPieces", "1,2,3,\n", false, kDefaultEnergy, 1, 0, 120, kDefaultCoins,
                               "Jugador", "", 100, StatusPlayer::InitialBonus, false, false},
                      LoadCase{"TornSixPieces", "57,7,30,650,1234,An", false, kDefaultEnergy, 1, 0, 120,
                               kDefaultCoins, "Jugador", "", 100, StatusPlayer::InitialBonus, false, true},
                      LoadCase{"EightPieces", "57,7,30,650,1234,Ana,ESP,\n", false, kDefaultEnergy, 1, 0, 120,
                               kDefaultCoins, "Jugador", "", 100, StatusPlayer::InitialBonus, false, true},
                      LoadCase{"NotANumber", "57,seven,30,650,1234,Ana,ESP,120,Normal,\n", false,
                               kDefaultEnergy, 1, 0, 120, kDefaultCoins, "Jugador", "", 100,
                               StatusPlayer::InitialBonus, false, true},
                      // Values that would break the level-up rule are brought into range.
                      LoadCase{"OutOfRange", "250,99,-5,0,7,Ana,ESP,100,Normal,\n", true, 100, 50, 0, 5050, 7,
                               "Ana", "ESP", 100, StatusPlayer::Normal, true, false},
                      // So are the numbers that the next reward or percentage would overflow.
                      LoadCase{"NearTheIntLimit", "57,7,2147483647,2147483647,2147483647,Ana,ESP,1,Normal",
                               true, 57, 7, PlayerMNG::kMaxExperience, PlayerMNG::kMaxExperience,
                               PlayerMNG::kMaxCoins, "Ana", "ESP", 1, StatusPlayer::Normal, true, false},
                      LoadCase{"NegativeCoins", "57,7,30,650,-40,Ana,ESP,120,Normal,\n", true, 57, 7, 30, 650,
                               0, "Ana", "ESP", 120, StatusPlayer::Normal, true, false},
                      // A line break or other control character in the name or the team is dropped.
                      LoadCase{"ControlCharacters", "57,7,30,650,1234,An\na\t\x01,E\r\nSP,120,Normal,\n",
                               true, 57, 7, 30, 650, 1234, "Ana", "ESP", 120, StatusPlayer::Normal, true,
                               false}),
    [](const ::testing::TestParamInfo<LoadCase>& p) { return std::string(p.param.name); });

TEST(PlayerMNG, StartCreatesTheFileAndFirstSaveWritesIt) {
  MenuWorld menu;
  PlayerMNG& player = menu.LoadMenu();
  // Saved() gives "<missing>" when there is no file, so an empty text proves that the file was
  // created but holds no record yet.
  EXPECT_EQ(MenuWorld::Saved(), "");
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(MenuWorld::Prefs().GetInt("CategoriaJugador", -1), 0);
  EXPECT_TRUE(MenuWorld::Prefs().HasKey("RecordDistanciaTiro"));

  // A file that vanished is written on the next save, not merely created.
  MenuWorld::Folder().Delete("/PlayerStats.txt");
  player.UpdateEquipo("ARG");
  EXPECT_EQ(MenuWorld::Saved(), "100,1,0,120,50,Jugador,ARG,100,InitialBonus,\n");
}

TEST(PlayerMNG, SaveThenReloadKeepsTheRecordAndRoundsTheEnergy) {
  MenuWorld menu;
  PlayerMNG& player = menu.LoadMenu();
  player.UpdateName("Ana");
  player.UpdateEquipo("ESP");
  // 100 - 43.4 leaves 56.6. The getter rounds it to 57 and the file stores that whole number, so
  // after the reload the exact energy is 57.0 and the fraction is gone.
  player.UpdateEnergy(-43.4f);  // 56.6
  EXPECT_EQ(player.getEnergy(), 57);
  player.UpdateCoins(150);
  // Reads the file back into the same manager, so what the checks below see has been through the
  // save line.
  player.LoadData();
  EXPECT_FLOAT_EQ(player.fEnergy, 57.0f);
  EXPECT_EQ(player.getCoins(), kDefaultCoins + 150);
  EXPECT_EQ(player.getName(), "Ana");
  EXPECT_TRUE(player.getExistSaveData());
  EXPECT_TRUE(player.getExistEquipo());
}

TEST(PlayerMNG, NameCannotShiftTheFields) {
  MenuWorld menu;
  PlayerMNG& player = menu.LoadMenu();
  // Commas separate the fields, and the team follows the name. Kept as typed, this name would put
  // 999999 in the team's place and end the line early.
  player.UpdateName("Ana,999999,\r\nX");
  player.UpdateEquipo("ESP");
  player.LoadData();
  EXPECT_EQ(player.getName(), "Ana999999X");
  EXPECT_EQ(player.getEquipo(), "ESP");
  EXPECT_EQ(player.getCoins(), kDefaultCoins);
}

TEST(PlayerMNG, NoControlCharacterOfANameReachesTheFile) {
  MenuWorld menu;
  PlayerMNG& player = menu.LoadMenu();
  // Assigned directly, past the filtering in UpdateName, so the characters have to be dropped when
  // the line is written. The last two bytes are the UTF-8 form of one letter, ñ, and must survive
  // together.
  player.playername = "An\ta\x7F\x1B\xC3\xB1";
  player.UpdateEquipo("ES\nP");
  EXPECT_EQ(MenuWorld::Saved(), "100,1,0,120,50,Ana\xC3\xB1,ESP,100,InitialBonus,\n");
}

TEST(PlayerMNG, TheNewCareerDefaultsAreBroughtIntoRangeAsTheRecordIs) {
  MenuWorld menu;
  ReplacedAssets assets(menu.world);
  // Replaced before the manager is added, since the defaults are read when it starts. The manager
  // goes on a bare object instead of coming with the menu scene, and the frame below starts it.
  assets.Write("Config_PlayerStats", "250,99,2147483647,-3,-20,Jug\nador\t,\n");
  PlayerMNG& player = menu.world.GetEngine().CreateObject("Managers").AddComponent<PlayerMNG>();
  menu.world.Frame();
  EXPECT_EQ(player.getEnergy(), 100);
  EXPECT_EQ(player.getLevel(), PlayerMNG::kMaxLevel);
  EXPECT_EQ(player.getExperience(), PlayerMNG::kMaxExperience);
  // A target of -3 cannot be used, so the one for the level takes its place. The level has already
  // been limited to the highest, hence the last entry of the table.
  EXPECT_EQ(player.getMaxExperience(), PlayerMNG::s_expPerLevel.back());
  EXPECT_EQ(player.getCoins(), 0);
  EXPECT_EQ(player.getName(), "Jugador");
}

TEST(PlayerMNG, TheSavedCategoryIsOneOfTheFive) {
  MenuWorld menu;
  PlayerMNG& player = menu.LoadMenu();
  const struct {
    int saved, read;
  } cases[] = {{2, 2},
               {PlayerMNG::kMaxCategoria, PlayerMNG::kMaxCategoria},
               {99, PlayerMNG::kMaxCategoria},
               {-3, 0},
               {std::numeric_limits<int>::min(), 0}};
  // LoadData reads the preference again each time, so one manager serves all the rows. Values
  // outside the range go to its nearest end: 99 to kMaxCategoria, -3 to 0.
  for (const auto& c : cases) {
    MenuWorld::Prefs().SetInt("CategoriaJugador", c.saved);
    player.LoadData();
    EXPECT_EQ(player.getCategoria(), c.read) << c.saved;
  }
}

TEST(PlayerMNG, UpdateStatusWithTheSameValueWritesNothing) {
  MenuWorld menu;
  PlayerMNG& player = menu.LoadMenu();
  // A new career already has this status. The file is still empty from the start, so any save
  // would show up as text in it.
  player.UpdateStatus(StatusPlayer::InitialBonus);
  EXPECT_EQ(MenuWorld::Saved(), "");
  player.UpdateStatus(StatusPlayer::Normal);
  // The commas on both sides match the status as a whole field.
  EXPECT_NE(MenuWorld::Saved().find(",Normal,"), std::string::npos);
}

TEST(PlayerMNG, CategoryStringAndPrize) {
  MenuWorld menu;
  PlayerMNG& player = menu.LoadMenu();
  // Values outside 0 to 4, on either side, get the name and the prize of the top category.
  const struct {
    int categoria;
    const char* key;
    int prize;
  } cases[] = {{0, "Sub17", 30},       {1, "Sub19", 100},      {2, "Sub21", 250},      {3, "Sub23", 1000},
               {4, "WorldStar", 2500}, {7, "WorldStar", 2500}, {-1, "WorldStar", 2500}};
  for (const auto& c : cases) {
    // Set directly, so that values outside the range reach getCategoriaString as they are.
    player.iCategoriaActual = c.categoria;
    EXPECT_EQ(player.getCategoriaString(), platform::Localization::Current().Get(c.key)) << c.categoria;
    EXPECT_EQ(PlayerMNG::getCategoriaRecompensa(c.categoria), c.prize) << c.categoria;
  }
}

TEST(PlayerMNG, ResetThenSaveIsANewCareerInMemoryAndOnDisk) {
  MenuWorld menu;
  // The shirt number, the saved record and the category are all given values unlike a new
  // career's, so anything the reset leaves behind is visible in the checks.
  MenuWorld::Prefs().SetInt("NumeroCamiseta", 9);
  MenuWorld::Folder().Write("/PlayerStats.txt", "40,12,300,1250,900,Ana,ESP,130,Normal,\n");
  PlayerMNG& player = menu.LoadMenu();
  player.getCategoria(4);
  ASSERT_EQ(player.GetTShirt(), 9);

  int loads = 0;
  // Subscribed after the menu has loaded, so the count covers the reset alone.
  player.OnDataLoadedCallback.Subscribe([&] { ++loads; });
  player.ResetData();
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(player.getCategoria(), 0);
  EXPECT_EQ(player.getEquipo(), "");
  EXPECT_EQ(player.getStrength(), 100);
  EXPECT_EQ(player.GetTShirt(), -1);
  EXPECT_FALSE(player.getExistSaveData());
  EXPECT_FALSE(player.getExistEquipo());
  EXPECT_EQ(player.getLevel(), 1);
  EXPECT_EQ(player.getCoins(), kDefaultCoins);
  EXPECT_EQ(player.getStatus(), StatusPlayer::InitialBonus);

  // The new career's first save (the team confirmation) must not bring the old category back.
  player.UpdateEquipo("BRA");
  EXPECT_EQ(MenuWorld::Prefs().GetInt("CategoriaJugador", -1), 0);
  EXPECT_EQ(MenuWorld::Saved(), "100,1,0,120,50,Jugador,BRA,100,InitialBonus,\n");
}

TEST(PlayerMNG, RestartReadsTheShirtNumber) {
  MenuWorld first;
  // UpdateTShirt shows in the getter at once. For the second start the test writes the preference
  // itself, in place of the creation screen.
  first.LoadMenu().UpdateTShirt(7);
  EXPECT_EQ(first.Player()->GetTShirt(), 7);
  // The creation screen keeps the number in the preference; a later session reads it back.
  MenuWorld::Prefs().SetInt("NumeroCamiseta", 7);
  MenuWorld::Prefs().Save();
  first.world.LoadScene("Menu", false);
  first.world.Frame();
  // Looked up again after the scene has been reloaded; the reference from the first load is not
  // reused.
  PlayerMNG* again = PlayerMNG::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetTShirt(), 7);
}

// Building a MenuWorld registers the scenes but loads none, so there is no manager to find until
// LoadMenu. The capture comes first so that the message of the failed lookup is recorded.
TEST(PlayerMNG, InstanceIsEmptyWithoutTheMenuAndLogs) {
  GameLogCapture capture;
  MenuWorld menu;
  EXPECT_EQ(PlayerMNG::Instance(), nullptr);
  EXPECT_TRUE(capture.Contains("NO PlayerMNG"));
  PlayerMNG& player = menu.LoadMenu();
  EXPECT_EQ(PlayerMNG::Instance(), &player);
}

}  // namespace

namespace {

TEST(NombreJugador, KeepsLettersOfEveryScriptAndDropsWhatWouldBreakASaveLine) {
  // The limit is 14 characters, not bytes: the Japanese name keeps 14 characters of three bytes
  // each. Dropped characters leave no gap, so "Line" and "break" are joined. Blanks are trimmed
  // after the cut as well: the first 14 characters of "Abcdefghijklm nop" end in a blank, which
  // leaves 13. The literal with the broken bytes is split in two because a hex escape would
  // otherwise take the following "cd" as more digits.
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"Rafa", "Rafa"},
      {"  José Luis  ", "José Luis"},
      {"Ro,na,ldo", "Ronaldo"},
      {"Line\nbreak\r\tand\x7f", "Linebreakand"},
      {"\xc2\x85Next\xe2\x80\xa8line", "Nextline"},  // C1 NEL and the line separator
      {"Ab\xff\xfe"
       "cd",
       "Abcd"},                              // broken UTF-8
      {"Çağlar Söyüncü", "Çağlar Söyüncü"},  // exactly 14 characters, 20 bytes
      {"Αλέξανδρος Παπαδόπουλος", "Αλέξανδρος Παπ"},
      {"東京ストライカー太郎君大好き選手権", "東京ストライカー太郎君大好き"},
      {"Maximilian Alexander", "Maximilian Ale"},
      {"Abcdefghijklm nop", "Abcdefghijklm"},  // the cut leaves no blank at the end
      {" , \n ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(nombre_jugador::Filtrar(c.typed), c.kept) << c.typed;
}

}  // namespace
