#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Data.h"
#include "foundation/tests/WorldDataFixture.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/testing/LogCapture.h"

namespace {

template <class Map>
std::vector<std::string> KeysOf(const Map& map) {
  return map.Keys();
}

template <class List>
std::vector<std::string> IdsOf(const List& list) {
  std::vector<std::string> ids;
  for (const auto& record : list) ids.push_back(record.id);
  return ids;
}

void ExpectColor(const platform::Color& color, float r, float g, float b) {
  EXPECT_FLOAT_EQ(color.r, r);
  EXPECT_FLOAT_EQ(color.g, g);
  EXPECT_FLOAT_EQ(color.b, b);
  EXPECT_FLOAT_EQ(color.a, 1.0f);
}

using Ids = std::vector<std::string>;

TEST(Data, LoadsEveryAssetInRowOrderSkippingHeadersAndDamagedRows) {
  platform::testing::LogCapture capture;
  WorldData fixture;
  Data& data = fixture.Start();

  EXPECT_EQ(KeysOf(data.DictContinentes()), (Ids{"2", "1"}));
  EXPECT_EQ(IdsOf(data.ListContinentesOrdered()), (Ids{"1", "2"}));
  // ITA is disabled, BAD has no number for its strength.
  EXPECT_EQ(KeysOf(data.DictEquipos()), (Ids{"ESP", "FRA", "BRA", "POR"}));
  EXPECT_EQ(IdsOf(data.ListEquipos()), (Ids{"ESP", "FRA", "BRA", "POR"}));
  EXPECT_EQ(IdsOf(data.ListEquiposOrdered("1")), (Ids{"FRA", "ESP", "POR"}));
  EXPECT_TRUE(data.ListEquiposOrdered("7").empty());
  EXPECT_EQ(KeysOf(data.DictCompeticiones()), (Ids{"1", "8", "9"}));
  EXPECT_EQ(KeysOf(data.DictGrupos()), (Ids{"1A", "1B", "8A", "91A", "94A"}));
  EXPECT_EQ(data.oPlantilla.lPlantilla.size(), 4u);
  EXPECT_TRUE(capture.Contains("Data_Equipos: row skipped"));
  EXPECT_TRUE(capture.Contains("Data_Plantilla: row skipped"));
  EXPECT_TRUE(platform::DataFolder::Current().Exists(Data::kEquiposFile));
}

TEST(Data, TeamRowsReadNamesInThePreferredLanguageAndBothKits) {
  WorldData fixture;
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

TEST(Data, StandingsRowsAttachOnlyToKnownGroupsAndEnabledTeams) {
  platform::testing::LogCapture capture;
  WorldData fixture;
  Data& data = fixture.Start();

  const Grupo& a = *data.DictGrupos().Find("1A");
  EXPECT_EQ(a.ListEquipos(), (Ids{"ESP", "FRA", "POR"}));
  EXPECT_EQ(a.Clasificacion("ESP")->PartidosGanados(), 2);  // the first of its two rows
  Ids order;
  for (const Puntuacion& row : a.Clasificaciones()) order.push_back(row.IdEquipo());
  EXPECT_EQ(order, (Ids{"FRA", "ESP", "POR"}));
  EXPECT_TRUE(a.IsClasificado("ESP"));
  EXPECT_FALSE(a.IsClasificado("POR"));
  EXPECT_FALSE(a.HasEquipo("ITA"));
  EXPECT_FALSE(a.IsClasificado("ITA"));
  EXPECT_EQ(data.DictEquipos().Find("ESP")->Grupos(), (Ids{"1A", "8A"}));
  EXPECT_TRUE(data.DictEquipos().Find("POR")->HasGrupo("1A"));
  EXPECT_FALSE(data.DictEquipos().Find("BRA")->HasGrupo("1A"));
  EXPECT_TRUE(capture.Contains("unknown or disabled team"));
  EXPECT_TRUE(capture.Contains("unknown group"));
  EXPECT_TRUE(capture.Contains("damaged or repeated"));
}

TEST(Data, TemplatesGiveEachGroupSizeItsMatchdaysInOrder) {
  WorldData fixture;
  Data& data = fixture.Start();

  const std::vector<PlantillaPartidos> four = data.GetPlantilla("1A");
  ASSERT_EQ(four.size(), 3u);
  EXPECT_EQ(four[0].Jornada(), 1);
  EXPECT_EQ(four[1].Jornada(), 2);
  EXPECT_EQ(four[2].Jornada(), 3);
  EXPECT_TRUE(four[0].IsIda());
  EXPECT_FALSE(four[0].IsVuelta());
  EXPECT_TRUE(four[2].IsVuelta());
  EXPECT_EQ(four[0].ListPartidosJornada(), (std::vector<TuplaPartido>{{0, 1}, {2, 3}}));
  EXPECT_EQ(four[2].ListPartidosJornada(), (std::vector<TuplaPartido>{{0, 3}, {1, 2}}));
  EXPECT_EQ(data.GetPlantilla("94A").size(), 1u);
  EXPECT_TRUE(data.GetPlantilla("nope").empty());
  EXPECT_GT(four[0].CompareTo(nullptr), 0);
  EXPECT_LT(data.GetPlantilla("94A")[0].CompareTo(&four[0]), 0);
}

TEST(PlantillaPartidos, RefusesDamagedRows) {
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

  EXPECT_EQ(data.DescriptionOfStage(""), "Friendly");
  EXPECT_EQ(data.DescriptionOfStage("1B"), "Euro U17 - Round 2 / 2 - Group B");
  EXPECT_EQ(data.DescriptionOfStage("94A"), "Knockout U17 - Final");
  EXPECT_EQ(data.DescriptionOfStage("nope"), "");

  struct Case {
    const char* grupo;
    const char* equipo;
    const char* text;
  };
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
  EXPECT_EQ(data.DictEquipos().Find("ESP")->Grupos(), (Ids{"1A", "8A"}));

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
  data.DictGrupos().clear();
  data.ResetData();
  EXPECT_TRUE(data.DictGrupos().empty());
}

}  // namespace
