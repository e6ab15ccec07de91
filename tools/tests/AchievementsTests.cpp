// The shipped achievement definitions, read by the game's own reader: every key a checker looks
// for has its row, with the stages its name or its rule asks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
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

TEST(Achievements, ShippedDefinitionsHoldEveryKeyWithItsStages) {
  platform::testing::TestWorld world;
  platform::testing::LogCapture log;
  const LogrosMNG& logros = world.GetEngine().CreateObject("Managers").AddComponent<LogrosMNG>();
  world.Frame();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
  EXPECT_FALSE(platform::Resources::Current().Broken());

  std::vector<std::pair<std::string, int>> loaded;
  int row = 0;
  for (const auto& [id, logro] : logros.dLogros) {
    // The progress file is keyed by id, so ids are the row numbers and never change.
    EXPECT_EQ(id, ++row) << logro.descripcion;
    EXPECT_GE(logro.level, 1) << logro.descripcion;
    loaded.emplace_back(logro.descripcion, logro.maxEtapas);
  }
  EXPECT_EQ(loaded, kStagesByKey);
}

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
    platform::testing::TestWorld world;
    const std::filesystem::path root = world.DataFolder() / "assets";
    std::filesystem::create_directories(root);
    if (c.text) std::ofstream(root / "Data_Logros.txt", std::ios::binary) << c.text;
    platform::Resources* shipped = &platform::Resources::Current();
    platform::Resources assets(root);
    platform::Resources::Install(&assets);
    world.GetEngine().CreateObject("Managers").AddComponent<LogrosMNG>();
    world.Frame();
    const auto& broken = assets.Broken();
    platform::Resources::Install(shipped);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->file, "Data_Logros.txt");
    EXPECT_EQ(broken->why, c.why);
  }
}

}  // namespace
