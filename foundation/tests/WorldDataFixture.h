#pragma once
// The world data read from small fixture assets, for the tests of Data and of the display mapping.
// The assets load whole; the damaged rows below are added by the tests that need them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"

namespace {

namespace fs = std::filesystem;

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
    "POR,x,team_por,80,1,TRUE,kit_f,,,\n";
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
    "0,8A,ESP,3,0,0,3,0,6,-6,0,False\n";
const char* kPlantilla =
    "nEquipos,jornada,idaVuelta,partidos\n"
    "4,2,0,1-3;2-4\n"
    "4,1,0,1-2;3-4\n"
    "nEquipos,jornada,idaVuelta,partidos\n"
    "2,1,0,1-2\n"
    "4,3,1,1-4;2-3\n";
// Rows the loader cannot take.
constexpr const char* kDamagedEquipo = "BAD,x,team_bad,strong,1,TRUE,kit_e\n";
constexpr const char* kDamagedClasificaciones =
    "0,1A,ITA,3,0,0,3,0,9,-9,0,False\n"  // disabled team
    "0,9Z,ESP,3,0,0,3,0,9,-9,0,False\n"  // unknown group
    "0,1A,ESP,3,0,0,3,0,9,-9,0,False\n";  // second row of a team
constexpr const char* kDamagedPlantilla = "4,4,0,1-5\n";  // a team past the group size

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
  void Remove(const std::string& asset) { fs::remove(root_ / (asset + ".txt")); }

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

}  // namespace
