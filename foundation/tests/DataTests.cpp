#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Headers in the middle, mixed CR LF / LF / CR separators, a disabled and a damaged row.
const char* kContinentes =
    "id,x,name,continentality,federation,strength,quota,order\r\n"
    "2,x,cont_b,America,CONMEBOL,80,4,2\r\n"
    "1,x,cont_a,Europe,UEFA,90,13,1\n";
const char* kEquipos =
    "id,x,name,strength,continent,enabled,kit,kit1,kit2,color\r\n"
    "ESP,x,team_esp,90,1,TRUE,kit_a,FF000000FF00FFFFFF,FF000000FF00FFFFFF,\r\n"
    "id,x,name,strength,continent,enabled,kit,kit1,kit2,color\n"
    "FRA,x,team_fra,95,1,true,kit_b,,,azul\r"
    "ITA,x,team_ita,85,1,False,kit_c,,,\n\n"
    "BRA,x,team_bra,92,2,True,kit_d\n"
    "BAD,x,team_bad,strong,1,TRUE,kit_e\n"
    "POR,x,team_por,80,1,TRUE,kit_f,FF0000,,\n";
const char* kCompeticiones =
    "id,name,friendly,rondas,tipo,next\n"
    "1,comp_euro,True,2,1,8\n"
    "8,comp_wc,False,1,2,9\n"
    "9,comp_ko,False,4,0,\n";
const char* kGrupos =
    "id,name,competicion,ronda,equipos,pasan\n"
    "1A,A,1,1,4,2\n"
    "1B,B,1,2,4,2\n"
    "8A,A,8,1,4,2\n"
    "91A,,9,2,2,1\n"
    "94A,,9,4,2,1\n";
const char* kClasificaciones =
    "id,grupo,equipo,pj,pg,pe,pp,gf,gc,dg,pts,pasa\n"
    "0,1A,ESP,3,2,1,0,5,1,4,7,True\n"
    "0,1A,FRA,3,3,0,0,6,0,6,9,True\n"
    "0,1A,POR,3,0,0,3,0,9,-9,0,False\n"
    "0,1A,ITA,3,0,0,3,0,9,-9,0,False\n"  // disabled team
    "0,9Z,ESP,3,0,0,3,0,9,-9,0,False\n"  // unknown group
    "0,1A,ESP,3,0,0,3,0,9,-9,0,False\n"  // second row of a team
    "0,8A,ESP,3,0,0,3,0,6,-6,0,False\n";
const char* kPlantilla =
    "nEquipos,jornada,idaVuelta,partidos\n"
    "4,2,0,1-3;2-4\n"
    "4,1,0,1-2;3-4\n"
    "nEquipos,jornada,idaVuelta,partidos\n"
    "2,1,0,1-2\n"
    "4,3,1,1-4;2-3\n"
    "4,4,0,1-5\n";  // a team past the group size
const char* kTexts =
    "key,English,Spanish\n"
    "cont_a,Europe,Europa\n"
    "cont_b,South America,Sudamerica\n"
    "team_esp,Spain,Espana\n"
    "team_fra,France,Francia\n"
    "team_bra,Brazil,Brasil\n"
    "team_por,Portugal,Portugal\n"
    "comp_euro,Euro,\n"
    "comp_wc,World,\n"
    "comp_ko,Knockout,\n"
    "Sub17,U17,\n"
    "amistoso,Friendly,\n"
    "ronda,Round,\n"
    "grupo,Group,\n"
    "octavos,Last sixteen,\n"
    "cuartos,Quarter-finals,\n"
    "semifinales,Semi-finals,\n"
    "final,Final,\n";

// A "Managers" object with the player record and the world data, reading the fixture assets from a
// temporary data root of its own.
class WorldData {
 public:
  // Inside the world's own temporary folder, so test processes running side by side never share it.
  WorldData() : root_(world.DataFolder() / "assets") {
    fs::create_directories(root_);
    previous_ = &platform::Resources::Current();
    Write("Data_Continentes", kContinentes);
    Write("Data_Equipos", kEquipos);
    Write("Data_Competiciones", kCompeticiones);
    Write("Data_Grupos", kGrupos);
    Write("Data_Clasificaciones", kClasificaciones);
    Write("Data_Plantilla", kPlantilla);
    platform::Localization::Current().LoadTable(kTexts);
  }
  ~WorldData() { platform::Resources::Install(previous_); }

  void Write(const std::string& asset, const std::string& text) {
    std::ofstream(root_ / (asset + ".txt"), std::ios::binary) << text;
  }

  Data& Start() {
    assets_ = std::make_unique<platform::Resources>(root_);
    platform::Resources::Install(assets_.get());
    platform::GameObject& managers = world.GetEngine().CreateObject("Managers");
    managers.AddComponent<PlayerMNG>();
    data_ = &managers.AddComponent<Data>();
    world.Frame();
    return *data_;
  }

  platform::testing::TestWorld world;

 private:
  fs::path root_;
  platform::Resources* previous_ = nullptr;
  std::unique_ptr<platform::Resources> assets_;
  Data* data_ = nullptr;
};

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
  EXPECT_EQ(esp.IDFicticia(), "ESP");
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
