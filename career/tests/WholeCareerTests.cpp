// The career managers together, as the match and the settings screen use them: one matchday tick
// over a career in full swing, and a full reset back to a new career.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "career/EntrenamientoMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PartidoMNG.h"

namespace {

// Every career manager's save file.
constexpr const char* kFiles[] = {"/Habilidades.txt", "/NivelesHabilidades.txt",
                                  "/Relaciones.txt",  "/Items.txt",
                                  "/Bebidas.txt",     "/Lujo.txt",
                                  "/Agente.txt",      "/Entrenador.txt",
                                  "/Sponsors.txt"};

class WholeCareer : public ::testing::Test {
 protected:
  void SetUp() override {
    player = &menu.LoadMenu();
    partido = menu.world.Find<PartidoMNG>("/Managers");
    entrenamiento = menu.world.Find<EntrenamientoMNG>("/Managers");
    ASSERT_NE(partido, nullptr);
    ASSERT_NE(entrenamiento, nullptr);
  }

  // A few matchdays into a career: worn equipment, agent and trainer, a luxury good, cans, skills,
  // relations and a sponsor.
  void PlaySomeCareer() {
    player->SetTestingCoins(1000);
    player->SetTestingLevel(10);
    ItemsMNG& items = menu.Items();
    items.ComprarItems("Botas L2");  // 6 matchdays
    items.ComprarItems("Espin L1");  // 5
    items.RegaloItem("BotasHalloween");
    menu.Agente().RegalarAgente("amt_coach", 2);
    menu.Entrenador().RegalarEntrenador("TrainAmateur", 1);
    menu.Lujo().ComprarItem("Phone");
    menu.Bebidas().BebidasIniciales();
    menu.Bebidas().ComprarBebida("EngRel");
    menu.Habilidades().EntrenarHabilidad(SkillTypes::Potencia, 5.0f, 1);
    menu.Relaciones().IncrementarRelacion(RelacionesMNG::IdFans(), 20.0f);
    menu.Patrocinadores().SetSponsors();
  }

  // What the managers hold, as their own files put it after a save of each.
  std::map<std::string, std::string> SavedState() {
    menu.Habilidades().SaveData();
    entrenamiento->SaveData();
    menu.Relaciones().SaveData();
    menu.Items().SaveData();
    menu.Bebidas().SaveData();
    menu.Lujo().SaveData();
    menu.Agente().SaveData();
    menu.Entrenador().SaveData();
    menu.Patrocinadores().SaveData();
    return Files();
  }

  static std::map<std::string, std::string> Files() {
    std::map<std::string, std::string> files;
    for (const char* file : kFiles) files[file] = MenuWorld::Folder().Read(file).value_or("<missing>");
    return files;
  }

  void LoadEveryFile() {
    menu.Habilidades().LoadData();
    entrenamiento->LoadData();
    menu.Relaciones().LoadData();
    menu.Items().LoadData();
    menu.Bebidas().LoadData();
    menu.Lujo().LoadData();
    menu.Agente().LoadData();
    menu.Entrenador().LoadData();
    menu.Patrocinadores().LoadData();
  }

  MenuWorld menu;
  PlayerMNG* player = nullptr;
  PartidoMNG* partido = nullptr;
  EntrenamientoMNG* entrenamiento = nullptr;
};

TEST_F(WholeCareer, OneMatchdayTicksEveryManagerAndEachSavesIt) {
  PlaySomeCareer();
  ASSERT_EQ(menu.Patrocinadores().getTotalDesbloqueados(), 1);  // fans 70 at level 10
  ItemsMNG& items = menu.Items();
  menu.Habilidades().EntrenamientosMax = 1;
  menu.Relaciones().EntrenamientosMax = 0;
  SavedState();

  partido->RestarJornadaToElements();

  // The energy of the goods and of the trainer is read before they count down.
  EXPECT_EQ(partido->getEnergyLujo(), 1);
  EXPECT_EQ(partido->getEnergyTrainer(), 10);
  EXPECT_EQ(items.getBotasUsingSlot(), "BotasHalloween");  // the gift took the boots slot
  EXPECT_EQ(items.dItems().Find("BotasHalloween")->durRest, -1);
  EXPECT_EQ(items.dItems().Find("Botas L2")->durRest, 6);  // not worn: kept
  EXPECT_EQ(items.getEspiUsing_Rest(), 4);
  EXPECT_EQ(menu.Agente().getCurrentAgenteRest(), 1);
  EXPECT_EQ(menu.Entrenador().getCurrentTrainerRest(), 0);
  EXPECT_EQ(menu.Entrenador().getEnergyCurrentTrainer(), 0);
  EXPECT_EQ(menu.Lujo().dLujo().Find("Phone")->durRest, 9);
  EXPECT_EQ(menu.Habilidades().EntrenamientosMax, 3);
  EXPECT_EQ(menu.Relaciones().EntrenamientosMax, 3);
  // The sponsor pays its coin in the next match's earnings.
  EXPECT_EQ(partido->getCoinsPatrocinio(), 1);

  // Each manager saved what the tick changed: reading every file back changes nothing.
  const auto ticked = Files();
  LoadEveryFile();
  EXPECT_EQ(SavedState(), ticked);

  // The next tick ends the trainer's contract and keeps the agent's last matchday.
  partido->RestarJornadaToElements();
  EXPECT_EQ(menu.Entrenador().getCurrentTrainer(), "");
  EXPECT_EQ(menu.Agente().getCurrentAgenteRest(), 0);
  EXPECT_EQ(menu.Agente().getCurrentAgente(), "amt_coach");
}

TEST_F(WholeCareer, SponsorsAreWonAndLostByTheFansAfterTheMatchday) {
  player->SetTestingLevel(10);
  PatrocinadoresMNG& patrocinadores = menu.Patrocinadores();
  menu.Relaciones().IncrementarRelacion(RelacionesMNG::IdFans(), 40.0f);  // 90: two thresholds above
  partido->RestarJornadaToElements();
  patrocinadores.SetSponsors();
  patrocinadores.SetSponsors();
  EXPECT_EQ(patrocinadores.getTotalDesbloqueados(), 2);
  EXPECT_EQ(partido->getCoinsPatrocinio(), 2);
  EXPECT_EQ(menu.Relaciones().getValue(RelacionesMNG::IdPatrocinadores()), 50.0f);

  menu.Relaciones().IncrementarRelacion(RelacionesMNG::IdFans(), -85.0f);  // 5: below both
  partido->RestarJornadaToElements();
  patrocinadores.SetSponsors();
  patrocinadores.SetSponsors();
  EXPECT_EQ(patrocinadores.getTotalDesbloqueados(), 0);
  EXPECT_EQ(partido->getCoinsPatrocinio(), 0);
  EXPECT_EQ(menu.Relaciones().getValue(RelacionesMNG::IdPatrocinadores()), 0.0f);
}

// The settings screen's reset runs every manager's; the career that follows is a new one in
// memory and on disk, whatever the old one held.
TEST_F(WholeCareer, AResetLeavesEveryManagerAsANewCareer) {
  const auto newOnDisk = Files();
  const auto newInMemory = SavedState();
  PlaySomeCareer();
  partido->RestarJornadaToElements();
  ASSERT_NE(SavedState(), newInMemory);

  menu.Agente().ResetData();
  menu.Bebidas().ResetData();
  menu.Entrenador().ResetData();
  menu.Habilidades().ResetData();
  menu.Items().ResetData();
  menu.Patrocinadores().ResetData();
  menu.Relaciones().ResetData();
  menu.Lujo().ResetData();

  EXPECT_EQ(Files(), newOnDisk);
  EXPECT_EQ(SavedState(), newInMemory);
  // A new career gets its starter cans again.
  menu.Bebidas().BebidasIniciales();
  EXPECT_EQ(menu.Bebidas().getTotalBebidas(), 3);
}

}  // namespace
