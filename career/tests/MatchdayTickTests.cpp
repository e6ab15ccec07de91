/*
 * Checks what one matchday does to the career managers: hired staff, luxury goods and worn items
 * lose a matchday, while training counts return to three. Each test writes records straight into a
 * manager's table, calls its matchday method and reads the record, the slot or the energy back, so
 * no purchase is involved. Staff and luxury goods still pay energy at a remaining count of 1, so
 * the energy has to be read before the tick. A separate test covers the sponsor bonus, which comes
 * from the unlocked flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoMNG.h"
#include "career/PatrocinadoresMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/tests/MenuWorld.h"

namespace {

class MatchdayTick : public ::testing::Test {
 protected:
  void SetUp() override { menu.LoadMenu(); }
  MenuWorld menu;
};

// The agent and the trainer count down alike: only the one in charge, dismissed once at 0.
TEST_F(MatchdayTick, AgentAndTrainerCountDownTheOneInCharge) {
  // Dismissal takes one call more than the countdown: from 1 the count drops to 0 with the name
  // kept, and only a call that finds 0 clears it. An unknown or empty name must change no record,
  // hence the 5 that stays 5.
  const struct {
    const char* name;
    const char* current;
    int durRest;
    int afterRest;
    const char* afterCurrent;
  } cases[] = {
      {"two left", "amt_coach", 2, 1, "amt_coach"},
      {"last matchday", "amt_coach", 1, 0, "amt_coach"},
      {"run out", "amt_coach", 0, 0, ""},
      {"unknown key", "nobody", 5, 5, "nobody"},
      {"none hired", "", 5, 5, ""},
  };
  for (const auto& c : cases) {
    AgentePersonalMNG& agente = menu.Agente();
    // Both records are set anew in each row, for the trainer as well, so the second one staying at
    // 7 shows that this row's tick left it alone.
    agente.dAgente().Set("amt_coach", Agente{"amt_coach", c.durRest, 10});
    agente.dAgente().Set("pro_coach", Agente{"pro_coach", 7, 20});  // bought earlier, not in charge
    agente.CurrentAgente = c.current;
    agente.RestarJornada();
    EXPECT_EQ(agente.dAgente().Find("amt_coach")->durRest, c.afterRest) << c.name;
    EXPECT_EQ(agente.CurrentAgente, c.afterCurrent) << c.name;
    EXPECT_EQ(agente.dAgente().Find("pro_coach")->durRest, 7) << c.name;

    EntrenadorPersonalMNG& entrenador = menu.Entrenador();
    entrenador.dEntrenador().Set("amt_coach", Entrenador{"amt_coach", c.durRest, 15});
    entrenador.dEntrenador().Set("TrainPro", Entrenador{"TrainPro", 7, 20});
    entrenador.CurrentTrainer = c.current;
    entrenador.RestarJornada();
    EXPECT_EQ(entrenador.dEntrenador().Find("amt_coach")->durRest, c.afterRest) << c.name;
    EXPECT_EQ(entrenador.CurrentTrainer, c.afterCurrent) << c.name;
    EXPECT_EQ(entrenador.dEntrenador().Find("TrainPro")->durRest, 7) << c.name;
  }
}

TEST_F(MatchdayTick, TrainerEnergyOnlyWhileHired) {
  EntrenadorPersonalMNG& entrenador = menu.Entrenador();
  EXPECT_EQ(entrenador.getEnergyCurrentTrainer(), 0);
  entrenador.dEntrenador().Set("TrainAmateur", Entrenador{"TrainAmateur", 1, 15});
  entrenador.CurrentTrainer = "TrainAmateur";
  EXPECT_EQ(entrenador.getEnergyCurrentTrainer(), 15);  // the last matchday still pays
  entrenador.RestarJornada();
  // Run out but not yet dismissed: the next match gets no energy from him.
  EXPECT_EQ(entrenador.CurrentTrainer, "TrainAmateur");
  EXPECT_EQ(entrenador.getEnergyCurrentTrainer(), 0);
  // Being named in charge is not enough to earn energy: this test gives TrainExp no matchdays.
  entrenador.CurrentTrainer = "TrainExp";
  EXPECT_EQ(entrenador.getEnergyCurrentTrainer(), 0);
}

// Energy and luxury are summed over goods with matchdays left. Moto gives 4 and Phone 1, so 5,
// while Yate's 9 stays out at durRest 0; after the tick only Moto's 4 energy and 7 luxury remain.
TEST_F(MatchdayTick, LuxuryEnergyCountsOwnedGoodsUntilTheirLastMatchday) {
  LujoMNG& lujo = menu.Lujo();
  EXPECT_EQ(lujo.getEnergyTotalLujo(), 0);
  lujo.dLujo().Set("Moto", ItemLujo{"Moto", 500, 20, 2, 4, 7});
  lujo.dLujo().Set("Phone", ItemLujo{"Phone", 100, 10, 1, 1, 3});
  lujo.dLujo().Set("Yate", ItemLujo{"Yate", 900, 30, 0, 9, 12});
  EXPECT_EQ(lujo.getEnergyTotalLujo(), 5);
  lujo.RestarJornada();
  EXPECT_EQ(lujo.dLujo().Find("Moto")->durRest, 1);
  EXPECT_EQ(lujo.dLujo().Find("Phone")->durRest, 0);
  EXPECT_EQ(lujo.dLujo().Find("Yate")->durRest, 0);
  EXPECT_EQ(lujo.getEnergyTotalLujo(), 4);
  EXPECT_EQ(lujo.getSumaLujoComprados(), 7);
  lujo.RestarJornada();
  lujo.RestarJornada();
  EXPECT_EQ(lujo.dLujo().Find("Moto")->durRest, 0);
  EXPECT_EQ(lujo.getEnergyTotalLujo(), 0);
}

// The item type picks the slot: 1 wristband, 2 shin guards, 3 boots. The slot is emptied once the
// count is 0 after the tick. A count of -1 is kept for boots but still falls for shin guards, to
// -2, and both stay worn.
TEST_F(MatchdayTick, WornItemsCountDownAndUsedUpOnesLeaveTheirSlot) {
  const struct {
    const char* name;
    int tipo, durMax, durRest;
    int afterRest;
    bool worn;
  } cases[] = {
      {"boots", 3, 10, 4, 3, true},
      {"boots, last matchday", 3, 10, 1, 0, false},
      {"permanent boots", 3, -1, -1, -1, true},
      {"permanent shin guards count down", 2, -1, -1, -2, true},
      {"wristband, last matchday", 1, 5, 1, 0, false},
      {"worn at 0 is not made permanent", 1, 5, 0, 0, false},
  };
  for (const auto& c : cases) {
    ItemsMNG& items = menu.Items();
    items.dItems().clear();
    items.MuneUsingSlot = items.EspiUsingSlot = items.BotasUsingSlot = "";
    items.dItems().Set("Worn", Item{"Worn", 10, 20, c.durMax, c.durRest, c.tipo, 5});
    items.dItems().Set("Stored", Item{"Stored", 10, 20, 10, 6, c.tipo, 4});
    items.EquiparObjeto("Worn");
    items.RestarJornadaItems();
    EXPECT_EQ(items.dItems().Find("Worn")->durRest, c.afterRest) << c.name;
    EXPECT_EQ(items.dItems().Find("Stored")->durRest, 6) << c.name;
    // Joining the three slots checks them at once: the result equals "Worn" only if one slot holds
    // it and the other two are empty.
    const std::string expected = c.worn ? "Worn" : "";
    EXPECT_EQ(items.getMuneUsingSlot() + items.getEspiUsingSlot() + items.getBotasUsingSlot(), expected)
        << c.name;
  }
}

// A slot naming an item without a record keeps its text, unlike one whose item is used up, and
// adds nothing to the equipment power.
TEST_F(MatchdayTick, AKeyOutsideTheCatalogueIsLeftAlone) {
  ItemsMNG& items = menu.Items();
  items.BotasUsingSlot = "Botas L9";
  items.RestarJornadaItems();
  EXPECT_EQ(items.getBotasUsingSlot(), "Botas L9");
  EXPECT_EQ(items.getEquipmentPower(), 0);
}

// The two managers each keep their own EntrenamientosMax with its own reset. Both are set to 0
// first, so the 3 can only come from the reset calls.
TEST_F(MatchdayTick, TrainingsComeBackToThree) {
  HabilidadesMNG& habilidades = menu.Habilidades();
  RelacionesMNG& relaciones = menu.Relaciones();
  EXPECT_EQ(relaciones.EntrenamientosMax, 3);
  habilidades.EntrenamientosMax = 0;
  relaciones.EntrenamientosMax = 0;
  habilidades.ResetEntrenamientosMax();
  relaciones.ResetPlayRelacionesMax();
  EXPECT_EQ(habilidades.EntrenamientosMax, 3);
  EXPECT_TRUE(habilidades.CheckEntrenar());
  EXPECT_EQ(relaciones.EntrenamientosMax, 3);
}

// Only a flag of exactly "1" counts, so "x" and an empty flag add nothing. The bonus equals the
// number of unlocked sponsors, one coin each.
TEST_F(MatchdayTick, SponsorCoinsAreTheUnlockedFlags) {
  PatrocinadoresMNG& patrocinadores = menu.Patrocinadores();
  ASSERT_EQ(patrocinadores.dPatrocinadores.size(), 8u);
  EXPECT_EQ((*patrocinadores.dPatrocinadores.Find(1))[0], "Bebidas NRG");
  EXPECT_EQ((*patrocinadores.dPatrocinadores.Find(8))[0], "Relojes");
  const struct {
    int unlocked;
    const char* flagOfId8;
    int bonus, desbloqueados;
  } cases[] = {
      {0, "0", 0, 0}, {3, "0", 3, 3}, {8, "1", 8, 8}, {2, "x", 2, 2}, {1, "", 1, 1},
  };
  for (const auto& c : cases) {
    for (auto& [id, sponsor] : patrocinadores.dPatrocinadores) sponsor[1] = id <= c.unlocked ? "1" : "0";
    // Comes after the loop, which has already written id 8 and would otherwise overwrite the odd
    // flag.
    patrocinadores.dPatrocinadores.Find(8)->at(1) = c.flagOfId8;
    EXPECT_EQ(patrocinadores.getTotalBonus(), c.bonus) << c.unlocked << " " << c.flagOfId8;
    EXPECT_EQ(patrocinadores.getTotalDesbloqueados(), c.desbloqueados) << c.unlocked << " " << c.flagOfId8;
  }
  // Neither total rebuilds an emptied table; both simply count nothing and return 0.
  patrocinadores.dPatrocinadores.clear();
  EXPECT_EQ(patrocinadores.getTotalBonus(), 0);
  EXPECT_EQ(patrocinadores.getTotalDesbloqueados(), 0);
}

}  // namespace
