/*
 * These tests load a small world of tables through Data and check the records, the queries over
 * them, and what happens when a table is damaged. WorldData supplies the tables, and a test that
 * needs other text replaces or removes an asset before calling Start, because the load happens
 * there. Results are then read from three places: the Data object, the report in Resources about a
 * broken table, and the display mapping file in DataFolder. The log capture, where used, is
 * created before Start so that it sees the lines of the load.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/Data.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/WorldDataFixture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"

namespace {

// Returns the keys in the map's own order, without sorting, so a comparison with a written list
// checks the order as well as the content.
template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
  return map.Keys();
}

// Collects ids in list order and needs only a public id on each record, so the same helper serves
// continents and teams.
template <class List>
std::vector<std::string> IdsOf(const List& list) {
  std::vector<std::string> ids;
  for (const auto& record : list) ids.push_back(record.id);
  return ids;
}

// Alpha is always expected to be 1, so a colour that is read correctly but left transparent still
// fails.
void ExpectColor(const platform::Color& color, float r, float g, float b) {
  EXPECT_FLOAT_EQ(color.r, r);
  EXPECT_FLOAT_EQ(color.g, g);
  EXPECT_FLOAT_EQ(color.b, b);
  EXPECT_FLOAT_EQ(color.a, 1.0f);
}

using Ids = std::vector<std::string>;

TEST(Data, LoadsEveryAssetInRowOrderSkippingHeadersAndSavesTheMapping) {
  WorldData fixture;
  Data& data = fixture.Start();

  // The two continent views differ on purpose: the dictionary keeps the order of the rows, 2
  // before 1, while the ordered list puts 1 first. An order mix-up between them would show here.
  EXPECT_EQ(KeysOf(data.DictContinentes()), (Ids{"2", "1"}));
  EXPECT_EQ(IdsOf(data.ListContinentesOrdered()), (Ids{"1", "2"}));
  // ITA is disabled.
  EXPECT_EQ(KeysOf(data.DictEquipos()), (Ids{"ESP", "FRA", "BRA", "POR"}));
  EXPECT_EQ(IdsOf(data.ListEquipos()), (Ids{"ESP", "FRA", "BRA", "POR"}));
  EXPECT_EQ(IdsOf(data.ListEquiposOrdered("1")), (Ids{"FRA", "ESP", "POR"}));
  // A continent that no team belongs to gives an empty list, not an error.
  EXPECT_TRUE(data.ListEquiposOrdered("7").empty());
  EXPECT_EQ(KeysOf(data.DictCompeticiones()), (Ids{"1", "8", "9"}));
  EXPECT_EQ(KeysOf(data.DictGrupos()), (Ids{"1A", "1B", "8A", "91A", "94A"}));
  EXPECT_EQ(data.oPlantilla.lPlantilla.size(), 4u);
  EXPECT_FALSE(platform::Resources::Current().Broken());
  // The mapping file is written as part of a whole load; the damaged-table test below expects the
  // opposite.
  EXPECT_TRUE(platform::DataFolder::Current().Exists(Data::kEquiposFile));
}

// The game stops on a broken table; until then the load goes on without the rows it cannot take.
TEST(Data, DamagedRowsAreSkippedAndTheirTableIsReportedBroken) {
  // Created ahead of the world, so the messages logged while the tables load are captured.
  GameLogCapture capture;
  WorldData fixture;
  fixture.Write("Data_Equipos", std::string(kEquipos) + kDamagedEquipo);
  fixture.Write("Data_Plantilla", std::string(kPlantilla) + kDamagedPlantilla);
  Data& data = fixture.Start();

  // BAD has no number for its strength; the extra matchday names a team past the group size.
  EXPECT_EQ(KeysOf(data.DictEquipos()), (Ids{"ESP", "FRA", "BRA", "POR"}));
  // The count equals that of the undamaged world, so the bad matchday was left out and the good
  // ones stayed.
  EXPECT_EQ(data.oPlantilla.lPlantilla.size(), 4u);
  EXPECT_TRUE(capture.Contains("Data_Equipos: row skipped"));
  EXPECT_TRUE(capture.Contains("Data_Plantilla: row skipped"));
  const auto& broken = platform::Resources::Current().Broken();
  // A fatal check, since the lines below read through the report and need it to exist.
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->file, "Data_Equipos.txt");  // the first report is kept
  EXPECT_NE(broken->why.find("BAD,x,team_bad,strong"), std::string::npos) << broken->why;
  // With a broken table no mapping file is created, so a draw made from incomplete teams never
  // reaches the disk.
  EXPECT_FALSE(platform::DataFolder::Current().Exists(Data::kEquiposFile));
}

// Whatever keeps a table from loading whole names the file, and the display mapping the player
// has saved stays byte for byte through the start, a reload of the teams and a reset.
TEST(Data, ATableThatFailsItsLoadLeavesTheSavedMappingAsItIs) {
  // The cut positions are found by searching the text. Adding 12 to the start of the BRA row keeps
  // exactly "BRA,x,team_b", which is what the expected message quotes. Cutting at "POR," instead
  // ends the table cleanly after the row before it, so the team table itself reads well and the
  // fault only surfaces when a standings row names POR.
  const std::string equipos = kEquipos;
  const std::string withoutPOR = equipos.substr(0, equipos.find("POR,"));
  // One way of breaking the tables, with the file that must be blamed and a piece of the reason.
  // The blamed file is not always the altered one: a group of six teams is added to the group
  // table, but the report names the matchday table, which has nothing for that size.
  const struct {
    const char* name;
    const char* asset;                // nullptr: every asset of the world
    std::optional<std::string> text;  // nullopt: the asset is removed
    const char* file;
    const char* why;
  } cases[] = {
      {"team table cut inside a row", "Data_Equipos", equipos.substr(0, equipos.find("BRA,") + 12),
       "Data_Equipos.txt", "row skipped (damaged): BRA,x,team_b"},
      {"team table cut after a row", "Data_Equipos", withoutPOR, "Data_Clasificaciones.txt",
       "row skipped (unknown or disabled team): 0,1A,POR"},
      {"team row cut inside its kit", "Data_Equipos", withoutPOR + "POR,x,team_por,80,1,TRUE,kit_f,FF0000",
       "Data_Equipos.txt", "team POR has a damaged kit colour"},
      {"team of an unknown continent", "Data_Equipos", equipos + "GER,x,team_ger,80,3,TRUE,k\n",
       "Data_Equipos.txt", "team GER names unknown continent 3"},
      {"competition followed by an unknown one", "Data_Competiciones",
       std::string(kCompeticiones) + "2,comp_b,True,1,1,5\n", "Data_Competiciones.txt",
       "competition 2 is followed by unknown 5"},
      {"group of an unknown competition", "Data_Grupos", std::string(kGrupos) + "7A,A,7,1,4,2\n",
       "Data_Grupos.txt", "group 7A names unknown competition 7"},
      {"standings rows that do not attach", "Data_Clasificaciones",
       std::string(kClasificaciones) + kDamagedClasificaciones, "Data_Clasificaciones.txt",
       "row skipped (unknown or disabled team): 0,1A,ITA"},
      {"matchday cut between two pairings", "Data_Plantilla", std::string(kPlantilla) + "4,4,1,1-2\n",
       "Data_Plantilla.txt", "matchday 4 of groups of 4 does not pair every team"},
      {"group size without matchdays", "Data_Grupos", std::string(kGrupos) + "1C,C,1,1,6,3\n",
       "Data_Plantilla.txt", "no matchdays for group 1C of 6 teams"},
      {"table of headers only", "Data_Continentes", "id,x,name\r\n", "Data_Continentes.txt",
       "it has no rows"},
      {"missing table", "Data_Grupos", std::nullopt, "Data_Grupos.txt", "it is missing"},
      {"empty resources folder", nullptr, std::nullopt, "Data_Continentes.txt", "it is missing"},
  };
  // ESP and FRA are swapped here, so the text differs from a mapping in which each team shows
  // itself, and a rewrite of that kind would be noticed.
  const std::string saved = "ESP,FRA\nFRA,ESP\nBRA,BRA\nPOR,POR\n\n";
  // Each case builds its own world, so the broken report and the files of one case do not decide
  // the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorldData fixture;
    for (const char* asset : {"Data_Continentes", "Data_Equipos", "Data_Competiciones", "Data_Grupos",
                              "Data_Clasificaciones", "Data_Plantilla"}) {
      // A null asset matches every name, so the last case goes through all six tables and, having
      // no text, removes each of them. A named asset lets only its own table through.
      if (c.asset && std::string_view(c.asset) != asset) continue;
      if (c.text) {
        fixture.Write(asset, *c.text);
      } else {
        fixture.Remove(asset);
      }
    }
    // The mapping has to be on disk before Start, since the load is the first of the three moments
    // that could overwrite it.
    platform::DataFolder::Current().Write(Data::kEquiposFile, saved);
    Data& data = fixture.Start();
    const auto& broken = platform::Resources::Current().Broken();
    // A case without a report ends the whole test here, because the next lines read the report's
    // fields.
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->file, c.file);
    EXPECT_NE(broken->why.find(c.why), std::string::npos) << broken->why;
    // The flag asks the next team load for a fresh draw, which would normally be written to the
    // file. Together with ResetData this covers both later ways of replacing the mapping after a
    // failed load.
    data.bResetEquipos = true;
    data.LoadEquipos();
    data.ResetData();
    EXPECT_EQ(platform::DataFolder::Current().Read(Data::kEquiposFile), saved);
  }
}

TEST(Data, TeamRowsReadNamesInThePreferredLanguageAndBothKits) {
  WorldData fixture;
  std::string equipos = kEquipos;
  // The seven characters of "kit_f,," become "kit_f,FF0000,", so that team has a single colour
  // where a kit needs more. Unlike the damaged kit in the table of cases above, this one falls
  // back to the default colours.
  equipos.replace(equipos.find("kit_f,,"), 7, "kit_f,FF0000,");  // a kit too short to read
  fixture.Write("Data_Equipos", equipos);
  // The language is stored before Start so that it is already set when the name columns are read.
  platform::Preferences::Current().SetString("Idioma", "Spanish");
  Data& data = fixture.Start();

  const Equipo& esp = *data.DictEquipos().Find("ESP");
  EXPECT_EQ(esp.Name(), "Espana");
  EXPECT_EQ(esp.TLA(), "team_esp");
  EXPECT_EQ(esp.ID(), "ESP");
  EXPECT_EQ(esp.Strength(), 90);
  EXPECT_EQ(esp.IdContinente(), "1");
  EXPECT_EQ(esp.KitType(), "kit_a");
  // Main kit: base, over, shorts; second kit: over, shorts, base.
  ExpectColor(esp.ShirtBaseColor(), 1, 0, 0);
  ExpectColor(esp.ShirtOverColor(), 0, 1, 0);
  ExpectColor(esp.ShortColor(), 1, 1, 1);
  ExpectColor(esp.ShirtOverColorAux(), 1, 0, 0);
  ExpectColor(esp.ShortColorAux(), 0, 1, 0);
  ExpectColor(esp.ShirtBaseColorAux(), 1, 1, 1);
  EXPECT_EQ(esp.ColorName(), "gris");
  EXPECT_EQ(data.DictContinentes().Find("1")->Name(), "Europa");

  // Empty or missing kit columns, or a kit too short to read, keep grey and white.
  for (const char* id : {"FRA", "BRA", "POR"}) {
    // The trace adds the team id to a failure message, since the same checks run for three teams.
    SCOPED_TRACE(id);
    const Equipo& team = *data.DictEquipos().Find(id);
    ExpectColor(team.ShirtBaseColor(), 0.5f, 0.5f, 0.5f);
    ExpectColor(team.ShortColor(), 0.5f, 0.5f, 0.5f);
    ExpectColor(team.ShirtBaseColorAux(), 1, 1, 1);
    ExpectColor(team.ShirtOverColorAux(), 1, 1, 1);
  }
  EXPECT_EQ(data.DictEquipos().Find("FRA")->ColorName(), "azul");
  EXPECT_EQ(data.DictEquipos().Find("BRA")->ColorName(), "gris");
}

// The extra rows name a disabled team, an unknown group and a team already listed. Each is dropped
// with its own log message, and the good rows still attach.
TEST(Data, StandingsRowsAttachOnlyToKnownGroupsAndEnabledTeams) {
  GameLogCapture capture;
  WorldData fixture;
  fixture.Write("Data_Clasificaciones", std::string(kClasificaciones) + kDamagedClasificaciones);
  Data& data = fixture.Start();

  const Grupo& a = *data.DictGrupos().Find("1A");
  EXPECT_EQ(a.ListEquipos(), (Ids{"ESP", "FRA", "POR"}));
  EXPECT_EQ(a.Clasificacion("ESP")->PartidosGanados(), 2);  // the first of its two rows
  // The order of the standings is checked apart from the group's list of teams: the list starts
  // with ESP, the standings with FRA.
  Ids order;
  for (const Puntuacion& row : a.Clasificaciones()) order.push_back(row.IdEquipo());
  EXPECT_EQ(order, (Ids{"FRA", "ESP", "POR"}));
  EXPECT_TRUE(a.IsClasificado("ESP"));
  EXPECT_FALSE(a.IsClasificado("POR"));
  EXPECT_FALSE(a.HasEquipo("ITA"));
  // Asking about a team that is not in the group answers false, so callers need not test HasEquipo
  // first.
  EXPECT_FALSE(a.IsClasificado("ITA"));
  // Attaching a row works in both directions: the group gains the team, and the team records the
  // group.
  EXPECT_EQ(data.DictEquipos().Find("ESP")->Grupos(), (Ids{"1A", "8A"}));
  EXPECT_TRUE(data.DictEquipos().Find("POR")->HasGrupo("1A"));
  EXPECT_FALSE(data.DictEquipos().Find("BRA")->HasGrupo("1A"));
  EXPECT_TRUE(capture.Contains("unknown or disabled team"));
  EXPECT_TRUE(capture.Contains("unknown group"));
  EXPECT_TRUE(capture.Contains("damaged or repeated"));
  EXPECT_EQ(platform::Resources::Current().Broken()->file, "Data_Clasificaciones.txt");
}

TEST(Data, TemplatesGiveEachGroupSizeItsMatchdaysInOrder) {
  WorldData fixture;
  Data& data = fixture.Start();

  // The template is looked up through a group id, and the three matchdays here plus the one for
  // 94A make up the four rows counted in the first test.
  const std::vector<PlantillaPartidos> four = data.GetPlantilla("1A");
  ASSERT_EQ(four.size(), 3u);
  EXPECT_EQ(four[0].Jornada(), 1);
  EXPECT_EQ(four[1].Jornada(), 2);
  EXPECT_EQ(four[2].Jornada(), 3);
  EXPECT_TRUE(four[0].IsIda());
  EXPECT_FALSE(four[0].IsVuelta());
  EXPECT_TRUE(four[2].IsVuelta());
  // Pairings hold positions counted from zero: {0, 1} and {2, 3} use each of the four places once,
  // as every full matchday must.
  EXPECT_EQ(four[0].ListPartidosJornada(), (std::vector<TuplaPartido>{{0, 1}, {2, 3}}));
  EXPECT_EQ(four[2].ListPartidosJornada(), (std::vector<TuplaPartido>{{0, 3}, {1, 2}}));
  EXPECT_EQ(data.GetPlantilla("94A").size(), 1u);
  // An unknown group gives an empty template instead of failing.
  EXPECT_TRUE(data.GetPlantilla("nope").empty());
  // A null on the other side sorts first, so any matchday compares as greater than null.
  EXPECT_GT(four[0].CompareTo(nullptr), 0);
  EXPECT_LT(data.GetPlantilla("94A")[0].CompareTo(&four[0]), 0);
}

TEST(PlantillaPartidos, RefusesDamagedRows) {
  // The cells are group size, matchday, a leg mark and the pairings. In order the rows show a
  // missing cell, a matchday that is no number, a leg mark of 2, a pairing with one team, a team
  // 0, a pairing of three, no pairings, and team 3 in a group of two. Written team numbers
  // therefore run from 1 to the group size.
  const std::vector<std::vector<std::string_view>> bad = {
      {"4", "1", "0"},        {"4", "x", "0", "1-2"},   {"4", "1", "2", "1-2"}, {"4", "1", "0", "1-2;3"},
      {"4", "1", "0", "0-1"}, {"4", "1", "0", "1-2-3"}, {"4", "1", "0", ""},    {"2", "1", "0", "1-3"}};
  for (const auto& cells : bad) EXPECT_FALSE(PlantillaPartidos::FromCells(cells)) << cells.back();
}

TEST(Data, CompetitionQueriesFollowTheTypeAndFriendlyMark) {
  WorldData fixture;
  Data& data = fixture.Start();
  struct Case {
    const char* id;
    bool eliminatoria, grupos, vuelta, amistosos;
  };
  // Competition 77 does not exist, and every query answers false for it. The other three differ
  // from one another in at least one mark, so a query that reads the wrong competition is caught.
  for (const Case& c : {Case{"1", false, true, false, true}, Case{"8", false, true, true, false},
                        Case{"9", true, false, false, false}, Case{"77", false, false, false, false}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(data.IsCompeticionEliminatoria(c.id), c.eliminatoria);
    EXPECT_EQ(data.IsCompeticionByGrupos(c.id), c.grupos);
    EXPECT_EQ(data.IsCompeticionConVuelta(c.id), c.vuelta);
    EXPECT_EQ(data.IsCompeticionConAmistosos(c.id), c.amistosos);
  }
}

TEST(Data, DescribesAStageAndTheStageAfterIt) {
  WorldData fixture;
  Data& data = fixture.Start();

  // An empty stage id stands for a friendly, while an unknown id gives empty text.
  EXPECT_EQ(data.DescriptionOfStage(""), "Friendly");
  EXPECT_EQ(data.DescriptionOfStage("1B"), "Euro U17 - Round 2 / 2 - Group B");
  EXPECT_EQ(data.DescriptionOfStage("94A"), "Knockout U17 - Final");
  EXPECT_EQ(data.DescriptionOfStage("nope"), "");

  struct Case {
    const char* grupo;
    const char* equipo;
    const char* text;
  };
  // Without a group, the next stage is the first round of the competition whose id equals the
  // team's continent: ESP is in 1 and gets Euro, BRA finds nothing. From a group, the answer is
  // the next round, or the first round of the following competition when this was the last, as 1B
  // leads to World. After the final there is nothing, so the text is empty.
  for (const Case& c :
       {Case{"", "ESP", "Euro - Round 1 / 2"}, Case{"", "BRA", ""},  // no competition "2"
        Case{"", "NOPE", ""}, Case{"1A", "ESP", "Euro - Round 2 / 2"},
        Case{"1B", "ESP", "World - Round 1 / 1"}, Case{"8A", "ESP", "Knockout - Last sixteen"},
        Case{"91A", "ESP", "Knockout - Semi-finals"}, Case{"94A", "ESP", ""}, Case{"nope", "ESP", ""}}) {
    SCOPED_TRACE(std::string(c.grupo) + "/" + c.equipo);
    EXPECT_EQ(data.DescriptionNextStage(c.grupo, c.equipo), c.text);
  }
}

TEST(Data, ReloadsReplaceEveryTableAndKeepTheTeamsGroups) {
  WorldData fixture;
  Data& data = fixture.Start();

  // A new career reloads the teams alone.
  data.LoadEquipos();
  // The groups a team belongs to come from the standings table, which this reload does not read
  // again, so they have to be carried over to the new team records.
  EXPECT_EQ(data.DictEquipos().Find("ESP")->Grupos(), (Ids{"1A", "8A"}));

  // The sizes after the reset match those of the first load, which shows that the tables are
  // replaced and not appended to.
  data.ResetData();
  EXPECT_TRUE(platform::DataFolder::Current().Exists(Data::kEquiposFile));
  EXPECT_EQ(data.DictContinentes().size(), 2u);
  EXPECT_EQ(data.DictEquipos().size(), 4u);
  EXPECT_EQ(data.DictCompeticiones().size(), 3u);
  EXPECT_EQ(data.DictGrupos().size(), 5u);
  EXPECT_EQ(data.DictGrupos().Find("1A")->ListEquipos(), (Ids{"ESP", "FRA", "POR"}));
  EXPECT_EQ(data.DictGrupos().Find("1A")->dPuntuacionEquipos.size(), 3u);
  EXPECT_EQ(data.DictEquipos().Find("ESP")->Grupos(), (Ids{"1A", "8A"}));
  EXPECT_EQ(data.oPlantilla.lPlantilla.size(), 4u);

  // Without the file a reset does nothing.
  platform::DataFolder::Current().Delete(Data::kEquiposFile);
  // The groups are emptied by hand as a marker: had the reset loaded anything, they would be
  // filled again.
  data.DictGrupos().clear();
  data.ResetData();
  EXPECT_TRUE(data.DictGrupos().empty());
}

}  // namespace
