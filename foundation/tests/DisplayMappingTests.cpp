#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/WorldDataFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/testing/TestWorld.h"

namespace {

// Continent 1 is the general case; in 2 nobody is within 10 of C2 but C2 itself; in 3 the disabled
// D1 draws first, so one of D2 and D3 is always taken before D3 draws.
const char* kMappingEquipos =
    "id,x,name,strength,continent,enabled,kit\n"
    "A1,x,a1,90,1,TRUE,k\n"
    "A2,x,a2,88,1,TRUE,k\n"
    "A3,x,a3,85,1,TRUE,k\n"
    "A4,x,a4,82,1,TRUE,k\n"
    "A5,x,a5,83,1,True,k\n"
    "A6,x,a6,84,1,FALSE,k\n"
    "A7,x,a7,60,1,TRUE,k\n"
    "C1,x,c1,50,2,TRUE,k\n"
    "C2,x,c2,90,2,TRUE,k\n"
    "D1,x,d1,80,3,FALSE,k\n"
    "D2,x,d2,80,3,TRUE,k\n"
    "D3,x,d3,80,3,TRUE,k\n";

// The player's record with A2 as the national team.
const char* kPlayerWithA2 = "100,1,0,120,50,Jugador,A2,100,Normal,\n";

using Mapping = std::map<std::string, std::string>;

Mapping MappingOf(const Data& data) {
  Mapping mapping;
  for (const auto& [id, team] : data.dEquipos) mapping[id] = team.idFicticia;
  return mapping;
}

std::string FileText() {
  return platform::DataFolder::Current().Read(Data::kEquiposFile).value_or("<missing>");
}

std::string TextOf(const Data& data) {
  std::string text;
  for (const auto& [id, team] : data.dEquipos) text += id + "," + team.idFicticia + "\n";
  return text + "\n";
}

// What every mapping must keep: each slot shows a team of its own continent at most 10 weaker; the
// player's team shows itself and nowhere else; no team is shown in two slots except by a slot
// showing itself.
void ExpectSoundMapping(const Data& data, const std::string& ownId) {
  std::map<std::string, int> shownElsewhere;
  for (const auto& [id, team] : data.dEquipos) {
    SCOPED_TRACE(id);
    const Equipo* shown = data.dEquipos.Find(team.idFicticia);
    ASSERT_NE(shown, nullptr) << team.idFicticia;
    EXPECT_EQ(shown->idContinente, team.idContinente);
    if (shown->id == id) continue;
    EXPECT_GE(shown->strength, team.strength - 10) << shown->id;
    EXPECT_NE(id, ownId);
    EXPECT_NE(shown->id, ownId);
    EXPECT_EQ(++shownElsewhere[shown->id], 1) << shown->id << " shown twice";
  }
}

struct MappingWorld : WorldData {
  explicit MappingWorld(const char* player = nullptr) {
    Write("Data_Equipos", kMappingEquipos);
    // The rest of the world names these teams and their continents only.
    Write("Data_Continentes", std::string(kContinentes) + "3,x,cont_c,Africa,CAF,70,5,3\n");
    Write("Data_Clasificaciones",
          "id,grupo,equipo,pj,pg,pe,pp,gf,gc,dg,pts,pasa\n0,1A,A1,3,2,1,0,5,1,4,7,True\n");
    if (player) platform::DataFolder::Current().Write(PlayerMNG::kSaveFile, player);
  }
};

TEST(DisplayMapping, DrawsKeepTheirRulesOverManySeeds) {
  MappingWorld fixture(kPlayerWithA2);
  Data& data = fixture.Start();
  ASSERT_NE(data.dEquipos.Find("A5"), nullptr);  // "True" enters the table

  std::set<std::string> shownInA1, shownInC1, shownInD2;
  for (std::uint64_t seed = 1; seed <= 200 && !::testing::Test::HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    platform::Random::Seed(seed);
    data.bResetEquipos = true;
    data.LoadEquipos();
    EXPECT_FALSE(data.bResetEquipos);
    ExpectSoundMapping(data, "A2");
    EXPECT_EQ(data.dEquipos.Find("A2")->idFicticia, "A2");
    // Only the exact "TRUE" is ever drawn for another slot.
    for (const auto& [id, shown] : MappingOf(data)) EXPECT_TRUE(id == "A5" || shown != "A5") << id;
    EXPECT_EQ(data.dEquipos.Find("C2")->idFicticia, "C2");  // no candidate: shows itself
    EXPECT_EQ(data.dEquipos.Find("D3")->idFicticia, "D3");  // the disabled D1 kept its pick
    EXPECT_EQ(FileText(), TextOf(data));
    shownInA1.insert(data.dEquipos.Find("A1")->idFicticia);
    shownInC1.insert(data.dEquipos.Find("C1")->idFicticia);
    shownInD2.insert(data.dEquipos.Find("D2")->idFicticia);
  }
  // Every candidate gets drawn, the last one included.
  EXPECT_EQ(shownInA1, (std::set<std::string>{"A1", "A3", "A4"}));
  EXPECT_EQ(shownInC1, (std::set<std::string>{"C1", "C2"}));
  EXPECT_EQ(shownInD2, (std::set<std::string>{"D2", "D3"}));
}

TEST(DisplayMapping, TheSavedFileIsShownAndTheWrittenFileReloadsTheSame) {
  // A start with a saved file shows it as it stands.
  const Mapping saved = {{"A1", "A4"}, {"A2", "A3"}, {"A3", "A1"}, {"A4", "A2"}, {"A5", "A7"},
                         {"A7", "A5"}, {"C1", "C2"}, {"C2", "C1"}, {"D2", "D3"}, {"D3", "D2"}};
  {
    GameLogCapture capture;
    MappingWorld fixture;
    std::string text;
    for (const auto& [id, shown] : saved) text += id + "," + shown + "\n";
    platform::DataFolder::Current().Write(Data::kEquiposFile, text + "\n");
    Data& data = fixture.Start();
    EXPECT_EQ(MappingOf(data), saved);
    EXPECT_FALSE(capture.Contains("Equipos.txt"));
  }

  // A first start finds the file empty: the draw is kept and written. A reset load draws anew and
  // writes it; a load without one reads the file back, whatever the random source gives.
  MappingWorld fixture;
  Data& data = fixture.Start();
  Mapping previous = MappingOf(data);
  EXPECT_EQ(previous.size(), 10u);
  EXPECT_EQ(FileText(), TextOf(data));
  bool redrawn = false;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    platform::Random::Seed(seed);
    data.LoadEquipos();
    EXPECT_EQ(MappingOf(data), previous);
    data.bResetEquipos = true;
    data.LoadEquipos();
    EXPECT_EQ(FileText(), TextOf(data));
    redrawn = redrawn || MappingOf(data) != previous;
    previous = MappingOf(data);
  }
  EXPECT_TRUE(redrawn);
}

TEST(DisplayMapping, ASaveWritesTheWholeFileEvenWhenItIsMissing) {
  MappingWorld fixture;
  Data& data = fixture.Start();
  ASSERT_TRUE(platform::DataFolder::Current().Delete(Data::kEquiposFile));
  data.SaveDataEquipos(data.dEquipos);
  EXPECT_EQ(FileText(), TextOf(data));

  // A reset deletes the file and writes a fresh draw.
  data.ResetData();
  EXPECT_EQ(FileText(), TextOf(data));
}

TEST(DisplayMapping, DamagedSavedLinesAreDroppedWithALogLine) {
  MappingWorld fixture(kPlayerWithA2);
  Data& data = fixture.Start();
  const std::vector<std::string> base = {"A1,A3", "A2,A2", "A3,A4", "A4,A1", "A5,A5",
                                         "A7,A7", "C1,C2", "C2,C2", "D2,D3", "D3,D2"};
  struct Case {
    int line;  // the base line replaced, or -1 to add a line at the end
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {0, "A1A3", "not two cells"},
      {0, "A1,A3,A4", "not two cells"},
      {0, "A1,A3\r", "stray blank"},
      {0, " A1,A3", "stray blank"},
      {-1, "ZZ,A3", "unknown team"},
      {0, "A1,ZZ", "shows an unknown or disabled team"},
      {0, "A1,A6", "shows an unknown or disabled team"},
      {-1, "A1,A5", "second line for the team"},
      {3, "A4,A3", "team already shown in another slot"},
      {1, "A2,A1", "the player's team shows only itself"},
      {0, "A1,A2", "the player's team shows only itself"},
  };
  std::uint64_t seed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> lines = base;
    if (c.line < 0) {
      lines.push_back(c.text);
    } else {
      lines[static_cast<std::size_t>(c.line)] = c.text;
    }
    const std::size_t number = c.line < 0 ? lines.size() : static_cast<std::size_t>(c.line) + 1;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    platform::DataFolder::Current().Write(Data::kEquiposFile, text + "\n");

    GameLogCapture capture;
    platform::Random::Seed(++seed);
    data.LoadEquipos();
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(capture.Contains("Equipos.txt: line " + std::to_string(number) + " dropped (" + c.why + ")"));
    ExpectSoundMapping(data, "A2");
    // Every other line is taken.
    for (std::size_t i = 0; i < base.size(); ++i) {
      if (static_cast<int>(i) == c.line) continue;
      const std::string slot = base[i].substr(0, 2), shown = base[i].substr(3);
      EXPECT_EQ(data.dEquipos.Find(slot)->idFicticia, shown) << slot;
    }
    EXPECT_EQ(FileText(), TextOf(data));
  }
}

TEST(DisplayMapping, ASlotLeftWithItsDrawNeverDoublesATeamASavedLineShows) {
  MappingWorld fixture(kPlayerWithA2);
  Data& data = fixture.Start();
  for (std::uint64_t seed = 1; seed <= 40 && !::testing::Test::HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    // Only D3 and A4 have a line; half the draws give D2 the team D3's line shows.
    platform::DataFolder::Current().Write(Data::kEquiposFile, "D3,D2\nA4,A1\n\n");
    platform::Random::Seed(seed);
    data.LoadEquipos();
    EXPECT_EQ(data.dEquipos.Find("D3")->idFicticia, "D2");
    EXPECT_EQ(data.dEquipos.Find("D2")->idFicticia, "D3");
    EXPECT_EQ(data.dEquipos.Find("A4")->idFicticia, "A1");
    ExpectSoundMapping(data, "A2");
  }
}

TEST(DisplayMapping, EveryShippedTeamShowsATeamOfItsOwnContinent) {
  platform::testing::TestWorld world;
  platform::GameObject& managers = world.GetEngine().CreateObject("Managers");
  PlayerMNG& player = managers.AddComponent<PlayerMNG>();
  Data& data = managers.AddComponent<Data>();
  world.Frame();
  ASSERT_GT(data.dEquipos.size(), 0u);
  ExpectSoundMapping(data, "");

  player.UpdateEquipo(data.dEquipos.begin()->first);
  for (std::uint64_t seed = 1; seed <= 20 && !::testing::Test::HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    platform::Random::Seed(seed);
    data.bResetEquipos = true;
    data.LoadEquipos();
    ExpectSoundMapping(data, player.getEquipo());
    EXPECT_EQ(data.dEquipos.Find(player.getEquipo())->idFicticia, player.getEquipo());
  }
}

}  // namespace
