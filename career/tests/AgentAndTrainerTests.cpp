/*
 * Checks the personal agent and the personal trainer, two managers with the same rules for buying,
 * gifts, matchdays left and save files, inside a loaded menu world. Most tests put records, coins
 * or a file into a known state, make one call and compare memory, coins and the exact text on
 * disk. The agent is covered in more depth and the trainer mainly where its file, keys or effect
 * differ. The agent's share of the match salary and the trainer's saving on training energy are
 * checked through the code that pays or charges them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "match/PartidoMNG.h"

namespace {

constexpr const char* kAgentFile = "/Agente.txt";
constexpr const char* kTrainerFile = "/Entrenador.txt";

std::string Saved(const char* file) { return MenuWorld::Folder().Read(file).value_or("<missing>"); }

class AgentAndTrainer : public ::testing::Test {
 protected:
  AgentAndTrainer() : player(menu.LoadMenu()), agente(menu.Agente()), entrenador(menu.Entrenador()) {}
  // The key must be in the agent table, since the result of Find is dereferenced at once.
  int Rest(const char* agent) { return agente.dAgente().Find(agent)->durRest; }
  // Achievements are stored under a number while the managers' keys sit in descripcion, hence the
  // scan. An unknown key also gives false.
  bool Achieved(const char* key) {
    for (const auto& [id, logro] : menu.Logros().dLogros) {
      if (logro.descripcion == key) return logro.conseguido;
    }
    return false;
  }

  // Declared first because members are initialised in declaration order: the references below come
  // from this world, and LoadMenu, which fills player, runs before the two managers are fetched.
  MenuWorld menu;
  PlayerMNG& player;
  AgentePersonalMNG& agente;
  EntrenadorPersonalMNG& entrenador;
};

// The tiers the screens and purchases name: "pro_coach" is the pro agent, the pro trainer "TrainPro".
TEST_F(AgentAndTrainer, TheCatalogueHoldsTheThreeTiersOfEach) {
  // Agent and trainer of a tier share price and matchdays; bonus belongs to the agent and nrg to
  // the trainer.
  const struct {
    const char *agent, *trainer;
    int coste, durMax, bonus, nrg;
  } tiers[] = {
      {"amt_coach", "TrainAmateur", 20, 15, 10, 10},
      {"pro_coach", "TrainPro", 0, 50, 20, 15},
      {"exp_coach", "super_coach", 0, 100, 30, 30},
  };
  ASSERT_EQ(agente.dAgente().size(), 3u);
  ASSERT_EQ(entrenador.dEntrenador().size(), 3u);
  for (const auto& t : tiers) {
    const Agente* a = agente.dAgente().Find(t.agent);
    const Entrenador* e = entrenador.dEntrenador().Find(t.trainer);
    // Stops the test on a missing key before the pointers are read below.
    ASSERT_TRUE(a && e) << t.agent << " " << t.trainer;
    EXPECT_EQ(a->coste, t.coste);
    EXPECT_EQ(a->durMax, t.durMax);
    EXPECT_EQ(a->bonus, t.bonus);
    EXPECT_EQ(e->coste, t.coste);
    EXPECT_EQ(e->durMax, t.durMax);
    EXPECT_EQ(e->nrg, t.nrg);
  }
}

TEST_F(AgentAndTrainer, ABuyExtendsWhatIsLeftAndPaysOnlyForACoinGood) {
  const struct {
    const char* key;
    int coins, durRest;
    bool bought;
    int wantRest, wantCoins;
  } cases[] = {
      {"amt_coach", 100, 3, true, 18, 80},  // 3 + 15
      {"amt_coach", 20, 0, true, 15, 0},    // the exact price
      {"amt_coach", 19, 4, false, 4, 19},   // too few coins: nothing changes
      {"pro_coach", 0, 0, true, 50, 0},     // a store good takes no coins
  };
  for (const auto& c : cases) {
    // Clears the matchdays and the agent left by the row before, so a refused buy can be expected
    // to leave nobody in charge.
    agente.ResetData();
    agente.dAgente().Find(c.key)->durRest = c.durRest;
    player.Coins = c.coins;
    EXPECT_EQ(agente.ComprarAgente(c.key), c.bought) << c.key << " " << c.coins;
    EXPECT_EQ(Rest(c.key), c.wantRest) << c.key << " " << c.coins;
    EXPECT_EQ(player.Coins, c.wantCoins) << c.key << " " << c.coins;
    EXPECT_EQ(agente.getCurrentAgente(), c.bought ? c.key : "") << c.key << " " << c.coins;
    if (c.bought) {
      // One line for each agent with matchdays left, then the one in charge. The first row gives
      // "dAngente,amt_coach,18" and "equiped,amt_coach,"; the two tiers at 0 get no line.
      EXPECT_EQ(Saved(kAgentFile), "dAngente," + std::string(c.key) + "," + std::to_string(c.wantRest) +
                                       "\nequiped," + c.key + ",\n");
    }
  }
  EXPECT_TRUE(Achieved("Logro_Agente"));

  // The twin: same rules, its own file and achievement.
  entrenador.dEntrenador().Find("TrainAmateur")->durRest = 3;
  // 25 coins less the price of 20 leave 5, and 3 matchdays plus 15 make 18.
  player.Coins = 25;
  EXPECT_TRUE(entrenador.ComprarEntrenador("TrainAmateur"));
  EXPECT_EQ(entrenador.getCurrentTrainerRest(), 18);
  EXPECT_EQ(player.Coins, 5);
  EXPECT_EQ(Saved(kTrainerFile), "dEntrenador,TrainAmateur,18\nequiped,TrainAmateur,\n");
  EXPECT_TRUE(Achieved("Logro_Preparador"));
}

TEST_F(AgentAndTrainer, AGiftAddsMatchdaysAndTakesChargeForFree) {
  player.Coins = 0;
  // Works with 0 coins because this tier has price 0.
  ASSERT_TRUE(agente.ComprarAgente("pro_coach"));
  EXPECT_TRUE(agente.RegalarAgente("amt_coach", 3));
  EXPECT_EQ(agente.getCurrentAgente(), "amt_coach");
  EXPECT_EQ(agente.getCurrentAgenteRest(), 3);
  EXPECT_EQ(Rest("pro_coach"), 50) << "replaced, not lost";
  EXPECT_TRUE(agente.RegalarAgente("amt_coach", 3));
  EXPECT_EQ(agente.getCurrentAgenteRest(), 6);
  // A negative gift is refused as a whole: 6 stays 6 and is not cut to 0.
  EXPECT_FALSE(agente.RegalarAgente("amt_coach", -10));
  EXPECT_EQ(agente.getCurrentAgenteRest(), 6);
  EXPECT_TRUE(entrenador.RegalarEntrenador("super_coach", 3));
  EXPECT_TRUE(entrenador.hasTrainer());
  EXPECT_EQ(player.Coins, 0);
}

// A key of the other kind or of the retired vocabulary is refused with a log line, before any
// payment or record access.
TEST_F(AgentAndTrainer, BuyAndGiftRefuseAKeyNotInTheTable) {
  player.Coins = 100;
  ASSERT_TRUE(agente.ComprarAgente("amt_coach"));
  ASSERT_TRUE(entrenador.ComprarEntrenador("TrainAmateur"));
  // Kept to show that the refused calls below write nothing. The two purchases above cost 20 each,
  // so 100 coins become the 60 expected at the end.
  const std::string agentFile = Saved(kAgentFile), trainerFile = Saved(kTrainerFile);
  // The last key differs from a real one by a trailing space: keys must match exactly.
  for (const char* key : {"TrainPro", "AgentePro", "super_manager", "", "amt_coach "}) {
    GameLogCapture log;
    EXPECT_FALSE(agente.ComprarAgente(key)) << key;
    EXPECT_FALSE(agente.RegalarAgente(key, 3)) << key;
    // Two errors, one from the purchase and one from the gift.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u) << key;
  }
  for (const char* key : {"pro_coach", "TrainExp", "amt_coach"}) {
    GameLogCapture log;
    EXPECT_FALSE(entrenador.ComprarEntrenador(key)) << key;
    EXPECT_FALSE(entrenador.RegalarEntrenador(key, 3)) << key;
    EXPECT_TRUE(log.Contains(key)) << key;
  }
  EXPECT_EQ(player.Coins, 60);
  EXPECT_EQ(agente.getCurrentAgente(), "amt_coach");
  EXPECT_EQ(entrenador.getCurrentTrainer(), "TrainAmateur");
  EXPECT_EQ(agente.dAgente().size(), 3u);
  EXPECT_EQ(entrenador.dEntrenador().size(), 3u);
  EXPECT_EQ(Saved(kAgentFile), agentFile);
  EXPECT_EQ(Saved(kTrainerFile), trainerFile);
}

TEST(AgentShare, IsTheBonusPercentButAtLeastOneCoinOfAnEarning) {
  // In the last row 300 percent of the largest int does not fit an int, so the share stops at that
  // largest value.
  const struct {
    int value, bonus, share;
  } cases[] = {
      {7, 10, 1},     // 0.7 rounds down to 0, floored at 1
      {40, 10, 4},    //
      {9, 10, 1},     //
      {500, 10, 50},  //
      {7, 30, 2},     // 2.1
      {0, 30, 1},     // the match's getters skip what was not earned
      {-5, 30, 1},    //
      {std::numeric_limits<int>::max(), 300, std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AgentBonus::Share(c.value, c.bonus), c.share) << c.value << " " << c.bonus;
}

// The match pays the share of its salary through the one rule, and only while an agent is hired.
TEST_F(AgentAndTrainer, TheMatchPaysTheShareOfTheHiredAgent) {
  PartidoMNG& partido = *menu.world.Find<PartidoMNG>("/Managers");
  // The level is changed directly and the next call already pays by it, so the salary is worked
  // out at each call. At bonus 10, a salary of 7 gives 0.7, raised to 1, and 40 gives 4.
  player.Level = 5;  // salary 7
  EXPECT_EQ(partido.getCoinsSueldoAgente(), 0);
  ASSERT_TRUE(agente.RegalarAgente("amt_coach", 1));
  EXPECT_EQ(partido.getCoinsSueldoAgente(), 1);
  player.Level = 27;  // salary 40
  EXPECT_EQ(partido.getCoinsSueldoAgente(), 4);
  // Uses up the single matchday. The result must be 0 here: the floor of one coin must not pay an
  // agent who is gone.
  agente.RestarJornada();
  EXPECT_EQ(partido.getCoinsSueldoAgente(), 0);
}

TEST_F(AgentAndTrainer, ATrainingCostsThirtyEnergyLessTheTrainersSaving) {
  // The rows follow 30 - 0.3 x (nrg - 5), given as a negative energy change: nrg 10 saves 1.5, nrg
  // 30 saves 7.5 and nrg 5 saves nothing. At 200 the saving would be 58.5, so the cost stops at 0.
  const struct {
    const char* key;
    int nrg, durRest;
    float cost;
  } cases[] = {
      {"", 0, 0, -30.0f},               // no trainer
      {"TrainAmateur", 10, 5, -28.5f},  //
      {"TrainPro", 15, 5, -27.0f},      // 30 - 0.3 x 10
      {"super_coach", 30, 5, -22.5f},   //
      {"TrainPro", 15, 0, -30.0f},      // run out
      {"TrainPro", 5, 5, -30.0f},       //
      {"TrainPro", 200, 5, 0.0f},       // never a gain
  };
  for (const auto& c : cases) {
    entrenador.ResetData();
    // An empty key has no record to prepare; the reset alone leaves no trainer.
    if (*c.key) {
      Entrenador& record = *entrenador.dEntrenador().Find(c.key);
      record.nrg = c.nrg;
      record.durRest = c.durRest;
      // Written straight into the field so that the run-out row can have a trainer in charge with
      // 0 matchdays, who then saves no energy.
      entrenador.CurrentTrainer = c.key;
    }
    EXPECT_FLOAT_EQ(entrenador.CosteEntrenamiento(), c.cost) << c.key << " " << c.nrg;
    EXPECT_EQ(entrenador.getEnergyCurrentTrainer(), c.durRest > 0 ? c.nrg : 0) << c.key << " " << c.nrg;
  }
}

TEST_F(AgentAndTrainer, TheLastMatchdayIsPlayedThenTheAgentIsDismissed) {
  ASSERT_TRUE(agente.RegalarAgente("amt_coach", 2));
  agente.RestarJornada();
  EXPECT_EQ(Saved(kAgentFile), "dAngente,amt_coach,1\nequiped,amt_coach,\n");
  EXPECT_TRUE(agente.hasAgente());
  // Takes the count to 0 but leaves the name in place. hasAgente is the look that clears it, so
  // the order of the checks below matters: getCurrentAgente is read once before it and once after.
  agente.RestarJornada();
  EXPECT_EQ(Rest("amt_coach"), 0);
  EXPECT_EQ(Saved(kAgentFile), "equiped,amt_coach,\n");
  EXPECT_EQ(agente.getCurrentAgente(), "amt_coach") << "dismissed on the next look";
  EXPECT_FALSE(agente.hasAgente());
  EXPECT_EQ(agente.getCurrentAgente(), "");
  EXPECT_EQ(agente.getBonusCurrentAgente(), 0);

  // Equipping one without matchdays dismisses the one in charge.
  ASSERT_TRUE(agente.RegalarAgente("pro_coach", 2));
  // exp_coach was never bought here and has 0 matchdays. The dismissed pro_coach keeps its 2,
  // which is why it can be equipped again afterwards.
  agente.EquiparAgente("exp_coach");
  EXPECT_EQ(agente.getCurrentAgente(), "");
  agente.EquiparAgente("pro_coach");
  EXPECT_EQ(agente.getCurrentAgente(), "pro_coach");
}

// Each file loads over a career in progress: what a file does not give back is a new career's.
TEST_F(AgentAndTrainer, TheAgentFileReadsBackAndADamagedOneLoadsANewCareer) {
  // The numbers are the matchdays expected after the load. When the equiped line is empty, absent
  // or names an unknown key, an agent with matchdays takes charge; a known agent at 0 stays named.
  // Unknown lines are skipped, but one bad value in a known line drops the whole file: in "not a
  // number" the good 7 of amt_coach is lost too.
  const struct {
    const char* name;
    const char* file;  // nullptr: no file
    int amt, pro, exp;
    const char* current;
    bool damaged;
  } cases[] = {
      {"two owned", "dAngente,amt_coach,7\ndAngente,pro_coach,50\nequiped,amt_coach,\n", 7, 50, 0,
       "amt_coach", false},
      {"empty equiped", "dAngente,amt_coach,7\ndAngente,pro_coach,12\nequiped,,\n", 7, 12, 0, "pro_coach",
       false},
      {"no equiped line", "dAngente,exp_coach,3\n", 0, 0, 3, "exp_coach", false},
      {"equiped unknown", "dAngente,amt_coach,4\nequiped,TrainPro,\n", 4, 0, 0, "amt_coach", false},
      {"equiped run out", "dAngente,amt_coach,4\nequiped,exp_coach,\n", 4, 0, 0, "exp_coach", false},
      {"unknown lines", "dAngente,AgentePro,9\nfoo,bar\ndAngente,amt_coach,4\nequiped,amt_coach,\n", 4, 0, 0,
       "amt_coach", false},
      {"CRLF", "dAngente,amt_coach,4\r\nequiped,amt_coach,\r\n", 4, 0, 0, "amt_coach", false},
      {"empty file", "", 0, 0, 0, "", false},
      {"missing file", nullptr, 0, 0, 0, "", false},
      {"not a number", "dAngente,amt_coach,7\ndAngente,pro_coach,x\nequiped,amt_coach,\n", 0, 0, 0, "", true},
      {"negative", "dAngente,amt_coach,-3\nequiped,amt_coach,\n", 0, 0, 0, "", true},
      {"too many", "dAngente,amt_coach,99999999999\nequiped,amt_coach,\n", 0, 0, 0, "", true},
      {"short line", "dAngente,amt_coach\nequiped,amt_coach,\n", 0, 0, 0, "", true},
      {"short equiped", "dAngente,amt_coach,7\nequiped\n", 0, 0, 0, "", true},
  };
  for (const auto& c : cases) {
    // Stale values no row expects to survive, so anything LoadData fails to overwrite shows up.
    for (auto& [key, record] : agente.dAgente()) record.durRest = 99;
    agente.CurrentAgente = "exp_coach";
    if (c.file) {
      MenuWorld::Folder().Write(kAgentFile, c.file);
    } else {
      MenuWorld::Folder().Delete(kAgentFile);
    }
    GameLogCapture log;
    agente.LoadData();
    EXPECT_EQ(Rest("amt_coach"), c.amt) << c.name;
    EXPECT_EQ(Rest("pro_coach"), c.pro) << c.name;
    EXPECT_EQ(Rest("exp_coach"), c.exp) << c.name;
    EXPECT_EQ(agente.getCurrentAgente(), c.current) << c.name;
    EXPECT_EQ(log.Contains("damaged"), c.damaged) << c.name;
    // Holds for the missing row too, since loading creates the file empty.
    EXPECT_TRUE(MenuWorld::Folder().Exists(kAgentFile)) << c.name;
  }
  // What a save writes reads back as it was, in the shop's order.
  MenuWorld::Folder().Write(kAgentFile, "dAngente,pro_coach,50\ndAngente,amt_coach,7\nequiped,amt_coach,\n");
  // The file lists pro_coach first and the save puts amt_coach first, so the order comes from the
  // table and not from the file.
  agente.LoadData();
  agente.SaveData();
  EXPECT_EQ(Saved(kAgentFile), "dAngente,amt_coach,7\ndAngente,pro_coach,50\nequiped,amt_coach,\n");
}

TEST_F(AgentAndTrainer, TheTrainerFileReadsOnlyTrainerLines) {
  // TrainPro is a valid trainer key, yet its line is skipped because of the agent prefix. The
  // empty equiped line lets super_coach take charge, and the save then writes that name out.
  MenuWorld::Folder().Write(kTrainerFile, "dAngente,TrainPro,9\ndEntrenador,super_coach,5\nequiped,,\n");
  entrenador.LoadData();
  EXPECT_EQ(entrenador.getCurrentTrainer(), "super_coach");
  EXPECT_EQ(entrenador.getCurrentTrainerRest(), 5);
  EXPECT_EQ(entrenador.dEntrenador().Find("TrainPro")->durRest, 0);
  entrenador.SaveData();
  EXPECT_EQ(Saved(kTrainerFile), "dEntrenador,super_coach,5\nequiped,super_coach,\n");
}

TEST_F(AgentAndTrainer, AResetIsANewCareerInMemoryAndOnDisk) {
  player.Coins = 100;
  ASSERT_TRUE(agente.ComprarAgente("amt_coach"));
  ASSERT_TRUE(agente.RegalarAgente("exp_coach", 4));  // two records with matchdays left
  ASSERT_TRUE(entrenador.ComprarEntrenador("TrainAmateur"));
  agente.ResetData();
  entrenador.ResetData();
  for (const auto& [key, record] : agente.dAgente()) EXPECT_EQ(record.durRest, 0) << key;
  for (const auto& [key, record] : entrenador.dEntrenador()) EXPECT_EQ(record.durRest, 0) << key;
  EXPECT_EQ(agente.getCurrentAgente(), "");
  EXPECT_EQ(entrenador.getCurrentTrainer(), "");
  EXPECT_EQ(Saved(kAgentFile), "");
  EXPECT_EQ(Saved(kTrainerFile), "");
  // With no agent the bonus is 0 even on 500 coins, without the one-coin floor of a share.
  EXPECT_EQ(player.getBonusAgente(500), 0);
}

}  // namespace
