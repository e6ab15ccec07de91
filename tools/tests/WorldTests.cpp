/*
 * Checks the shipped world data from three sides: the validator's rules, the generator that makes
 * the tables, and the game's own loader. The shipped files are read once and shared, and tests
 * that need damaged data edit a copy. Generator and validator return lists of messages, which are
 * joined into one text: an empty text means no problem, and an expected problem is searched for as
 * a part of it. Edits match exact pieces of the shipped tables, so a change to that data can
 * require a change to the edits here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "foundation/Data.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "tools/WorldGenerator.h"
#include "tools/WorldValidator.h"

namespace {

using content::WorldAssets;

// Binary mode keeps line endings as they are in the file. A file that cannot be opened reads as an
// empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// No lines give an empty string, so comparing the result with "" makes a failing test print the
// whole list.
std::string Listed(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

const WorldAssets& Shipped() {
  // Read on first use and kept for later tests, which is why it is handed out as const.
  static const WorldAssets world = WorldAssets::Read(BRIVANTIX_DATA_DIR);
  return world;
}

TEST(World, ShippedWorldKeepsEveryRule) { EXPECT_EQ(Listed(content::ValidateWorld(Shipped())), ""); }

// The generated tables are never edited by hand: they are what the description makes.
TEST(World, GeneratedTablesMatchTheDescription) {
  // The team table is an input to the generator, not one of its results, so it comes from the
  // shipped world and is not compared below.
  const content::GeneratedWorld world =
      content::GenerateWorld(ReadText(BRIVANTIX_WORLD_DESCRIPTION), Shipped().equipos);
  EXPECT_EQ(Listed(world.errors), "");
  EXPECT_EQ(world.grupos, Shipped().grupos) << "run: cmake --build <build> --target world";
  EXPECT_EQ(world.clasificaciones, Shipped().clasificaciones);
  EXPECT_EQ(world.plantilla, Shipped().plantilla);
}

TEST(World, GeneratorReportsUnusableLines) {
  // Only AAA and BBB exist here, so CCC in the first case is unknown.
  const std::string equipos =
      "id,x,name,strength,continent,enabled,kit\nAAA,x,a,50,1,TRUE,Liso\nBBB,x,b,40,1,TRUE,Liso\n";
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"group,1A,A,1,1,1,AAA CCC", "unknown team CCC"},
      {"group,1A,A,1,1,1,AAA BBB AAA", "odd number"},
      {"group,1A,A,1,x,1,AAA BBB", "bad group line"},
      {"knockout,9,1A:1-1A:3", "bad tie"},
      {"knockout,9,1A:1-1A:2 1A:2-1A:1 1A:1-1A:2", "power of two"},
      {"seed,many", "bad seed"},
      {"draw,9", "unknown line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // A valid group 1A comes first, so the knockout cases have a group to refer to and the error
    // comes from the line under test.
    const std::string description = std::string("group,1A,A,1,1,1,AAA BBB\n") + c.line + "\n";
    // Only a part of the message has to match, and other errors may stand beside it.
    EXPECT_NE(Listed(content::GenerateWorld(description, equipos).errors).find(c.error), std::string::npos);
  }
}

// Text edits of the shipped world.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first occurrence is changed. If the text is not there the test fails and the input
  // comes back unedited, so an edit that no longer fits the data is noticed.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The text with one cell of the line that starts with `rowId` + "," set to `value`.
std::string CellSet(const std::string& text, const std::string& rowId, std::size_t cell,
                    const std::string& value) {
  // The newline before and the comma after make the id match a whole first cell: 1A_OMA is not
  // found inside a longer id. The first line of the text can never match, as no newline precedes
  // it.
  const std::size_t at = text.find("\n" + rowId + ",");
  EXPECT_NE(at, std::string::npos) << rowId;
  if (at == std::string::npos) return text;
  // The row has to end with a newline, because its position gives both the length of the row and
  // the start of the rest.
  const std::size_t end = text.find('\n', at + 1);
  auto cells = platform::text::Split(std::string_view(text).substr(at + 1, end - at - 1), ',');
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) line += ',';
    // Cells count from 0, the id itself. For 1A_OMA with cell 7 and "40", the eighth value is
    // replaced and the others are written back as they were.
    line += i == cell ? std::string_view(value) : cells[i];
  }
  return text.substr(0, at + 1) + line + text.substr(end);
}

// Each case pairs one edit with a part of the message it must cause. To add a rule, pick an edit
// whose text is in the shipped tables and a message specific enough to tell that rule from its
// neighbours.
TEST(World, ValidatorFindsEachBrokenRule) {
  using Edit = std::function<void(WorldAssets&)>;
  const struct {
    const char* name;
    Edit edit;
    const char* problem;
  } cases[] = {
      {"damaged team row", [](WorldAssets& a) { a.equipos += "XXX,x,Equipo_XXX,strong,1,TRUE,Liso\n"; },
       "Data_Equipos: damaged row"},
      {"enabled in lower case",
       [](WorldAssets& a) { a.equipos = Replaced(a.equipos, ",4,TRUE,", ",4,True,"); },
       "must be enabled as TRUE"},
      {"damaged kit", [](WorldAssets& a) { a.equipos = Replaced(a.equipos, ",Liso,", ",Liso,12345,"); },
       "damaged kit colour"},
      {"team of an unknown continent",
       [](WorldAssets& a) { a.equipos += "XXX,x,Equipo_XXX,50,7,FALSE,Liso,,,\n"; }, "unknown continent 7"},
      {"enabled team in no group",
       [](WorldAssets& a) { a.equipos += "XXX,x,Equipo_ESP,50,6,TRUE,Liso,,,\n"; },
       "XXX is missing from the first round"},
      {"continent without competition",
       [](WorldAssets& a) { a.continentes += "7,X,Continente_UEFA,x,x,1,1,7\n"; },
       "continent 7 has no competition"},
      {"competition cycle",
       [](WorldAssets& a) { a.competiciones = Replaced(a.competiciones, "4,0,\n", "4,0,8\n"); }, "cycle"},
      {"unknown next competition",
       [](WorldAssets& a) { a.competiciones = Replaced(a.competiciones, "4,0,\n", "4,0,7\n"); },
       "followed by unknown 7"},
      {"knockout of five rounds",
       [](WorldAssets& a) {
         // The last number goes from 4 to 5, one round past the limit; the longer search text pins
         // the change to competition 9.
         a.competiciones =
             Replaced(a.competiciones, "9,Competicion_Mundial,FALSE,4", "9,Competicion_Mundial,FALSE,5");
       },
       "more than four rounds"},
      {"group size without its rows",
       [](WorldAssets& a) { a.grupos = Replaced(a.grupos, "1A,A,1,1,6,3", "1A,A,1,1,8,3"); },
       "group 1A has 6 rows for 8 teams"},
      {"missing template",
       [](WorldAssets& a) {
         // The new group states three teams and gets three rows, so its size agrees. The results
         // agree as well: goals are 2+1+0 for and 0+1+2 against, wins 2+1+0 and losses 0+1+2. What
         // remains is that no template exists for size 3.
         a.grupos = Replaced(a.grupos, "5A,A,5,1,6,1", "5A,A,5,1,6,1\n5Z,Z,5,1,3,1");
         a.clasificaciones +=
             "x,5Z,NZL,2,2,0,0,2,0,2,6,True\nx,5Z,FIJ,2,1,0,1,1,1,0,3,False\nx,5Z,TAH,2,0,0,2,0,2,-2,0,"
             "False\n";
       },
       "size 3 has no matchdays"},
      {"row of an unknown group",
       [](WorldAssets& a) { a.clasificaciones += "x,1Z,JPN,5,5,0,0,5,0,5,15,True\n"; }, "unknown group 1Z"},
      {"team listed twice in a round",
       [](WorldAssets& a) { a.clasificaciones = CellSet(a.clasificaciones, "1B_IRN", 2, "JPN"); },
       "JPN is listed twice in stage 1/1"},
      {"goals for and against apart",
       [](WorldAssets& a) { a.clasificaciones = CellSet(a.clasificaciones, "1A_OMA", 7, "40"); },
       "goals for and against do not match"},
      {"wins and losses apart",
       [](WorldAssets& a) { a.clasificaciones = CellSet(a.clasificaciones, "1A_JPN", 6, "1"); },
       "wins and losses do not match"},
      {"matches played by the format",
       [](WorldAssets& a) { a.clasificaciones = CellSet(a.clasificaciones, "8A_KSA", 5, "3"); },
       "KSA has played the wrong number"},
      {"qualified mark on the wrong place",
       [](WorldAssets& a) { a.clasificaciones = CellSet(a.clasificaciones, "1A_OMA", 11, "True"); },
       "qualified marks are not the first places"},
      {"tie won by the wrong side",
       [](WorldAssets& a) {
         // Both marks change together, so the tie still has one side going through, but it is now
         // the one that did not win.
         a.clasificaciones =
             CellSet(CellSet(a.clasificaciones, "94A_ARG", 11, "True"), "94A_FRA", 11, "False");
       },
       "94A: the tie is not won by the side that goes through"},
      {"tie missing from the bracket",
       [](WorldAssets& a) { a.grupos = Replaced(a.grupos, "93B,B,9,3", "93C,C,9,3"); },
       "must be exactly 91A-91H"},
      {"qualifier without a next group",
       [](WorldAssets& a) { a.clasificaciones = CellSet(a.clasificaciones, "8A_KSA", 2, "SWE"); },
       "KSA qualifies from 1A but has no group in stage 8/1"},
      {"listed without qualifying",
       [](WorldAssets& a) { a.clasificaciones = CellSet(a.clasificaciones, "8A_KSA", 2, "SWE"); },
       "SWE is listed in stage 8/1 without qualifying"},
      {"tie not played by the winners before",
       [](WorldAssets& a) { a.clasificaciones = CellSet(a.clasificaciones, "92A_ARG", 2, "URU"); },
       "tie 92A is not played by the winners of 91A and 91B"},
      {"world continental order", [](WorldAssets& a) { a.grupos = Replaced(a.grupos, "6D,D,6,", "9D,D,6,"); },
       "does not sort before world-cup group"},
      {"template misses a pair",
       [](WorldAssets& a) { a.plantilla = Replaced(a.plantilla, "4,1,0,", "4,1,0,1-2;3-4;"); },
       "plays a team twice"},
      {"untranslated team",
       [](WorldAssets& a) { a.localization = Replaced(a.localization, "\nEquipo_FIJ,", "\nEquipo_FJX,"); },
       "Equipo_FIJ is not written in every language"},
  };
  // One edit can break several rules at once, so the expected problem is searched for among all
  // those reported.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, so the shared world stays whole and cases do not build on each other's damage.
    WorldAssets broken = Shipped();
    c.edit(broken);
    const std::string problems = Listed(content::ValidateWorld(broken));
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  }
}

// The game's own loader reads the shipped world without skipping a row.
TEST(World, GameLoadsTheShippedWorldWhole) {
  platform::testing::TestWorld world;
  // Listening starts before the loader is created, so its warnings are caught from the beginning.
  platform::testing::LogCapture log;
  Data& data = world.GetEngine().CreateObject("Managers").AddComponent<Data>();
  // The tables are examined only after a frame has run with the component in place.
  world.Frame();
  // The message is built only when the check fails, and then there is a first line to show.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
  EXPECT_EQ(data.DictEquipos().size(), 70u);
  EXPECT_EQ(data.DictContinentes().size(), 6u);
  EXPECT_EQ(data.ListContinentesOrdered().front().id, "6");
  EXPECT_EQ(data.GetPlantilla("4A").size(), 18u);  // nine first legs, nine return legs
  const Equipo* spain = data.DictEquipos().Find("ESP");
  ASSERT_NE(spain, nullptr);
  // The groups are in order of play: the continental 6B, then 8E, then the knockout ties. Ties
  // pair up two by two, so 91C leads to 92B and 92B to 93A. The list ends there because the
  // shipped world does not take this team on to 94A.
  EXPECT_EQ(spain->lGrupos, (std::vector<std::string>{"6B", "8E", "91C", "92B", "93A"}));
}

}  // namespace
