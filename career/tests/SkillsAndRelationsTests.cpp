/*
 * Checks how skills, training stars and relations are loaded, clamped, saved and reset, by driving
 * the managers of a simulated menu scene and reading back the text files they write. A typical
 * test sets the fields directly, calls one operation, then compares both the fields in memory and
 * the exact file content. Skills and stars are tested together because drinks, decay and reset
 * change both files, while relations have their own fixture, which leaves loading the menu to each
 * test. The load tables share one rule: content that is too short keeps part of the held state,
 * while damaged content gives a new career's values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "career/EntrenamientoMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/RelacionesMNG.h"
#include "foundation/tests/MenuWorld.h"
#include "platform/core/Text.h"
#include "season/Calendario.h"
#include "season/Encuentro.h"
#include "season/LogrosMNG.h"

namespace {

// A missing file reads as "<missing>", so a test can tell a file that was never written from one
// that was written empty.
std::string Read(const char* file) { return MenuWorld::Folder().Read(file).value_or("<missing>"); }

// A star list from its first levels; the rest are "0".
EntrenamientoMNG::ListaNiveles Niveles(std::vector<std::string> first) {
  // The loop is bounded by the argument and not by the list, so callers must pass no more entries
  // than there are levels. Entry i is level i + 1: {"3", "3", "0", "2"} stars levels 1, 2 and 4.
  EntrenamientoMNG::ListaNiveles lista;
  lista.fill("0");
  for (std::size_t i = 0; i < first.size(); ++i) lista[i] = first[i];
  return lista;
}

std::string StarsLine(const char* name, const EntrenamientoMNG::ListaNiveles& lista) {
  // Each value is followed by a comma, the last one too, as in the saved file. The "potencia" line
  // with one-digit stars is therefore 9 + 20 * 2 + 1 = 50 characters, the length the tests cut
  // from the start of the file.
  std::string line = std::string(name) + ",";
  for (const std::string& s : lista) line += s + ",";
  return line + "\n";
}

// Loads the menu before each test, so every test starts with running managers. The accessors look
// the managers up through the menu at each call instead of keeping references.
class Skills : public ::testing::Test {
 protected:
  void SetUp() override { menu.LoadMenu(); }
  HabilidadesMNG& H() { return menu.Habilidades(); }
  EntrenamientoMNG& E() { return *menu.world.Find<EntrenamientoMNG>("/Managers"); }
  // Leaves one match in the calendar and makes it the current one. Its matchday and the
  // accumulated ones add up to the total that a drink records: 10 accumulated and matchday 4 give
  // 14.
  void SetJornadasTotales(int acumuladas, int jornada) {
    Calendario& calendario = *Calendario::Instance();
    calendario.lEncuentros = {Encuentro(jornada, "A", "B", Encuentro::kAmistoso, "1", "")};
    calendario.index = 0;
    calendario.jornadasAcumuladas = acumuladas;
  }
  void AddLogro(int id, const char* key) { menu.Logros().dLogros.Set(id, Logro{id, key, 0, 50, false}); }
  // The result of Find is dereferenced unchecked, so AddLogro must have been called with this id
  // first.
  int Etapas(int id) { return menu.Logros().dLogros.Find(id)->curEtapas; }
  MenuWorld menu;
};

TEST_F(Skills, ShortAndDamagedFilesLoadAsTheRulesSay) {
  // Three skills are the least a line needs. With fewer, the held skills stay but the last
  // matchdays still become 0 and the trainings 3; with three or more, each missing field takes
  // that same default. A line end or one trailing comma does no harm. A single bad field rejects
  // the whole line, so "45,x,20,12,11,9,2" does not even keep its 45.
  const struct {
    const char* content;
    float p, t, tl;  // 11, 22, 33 are the values held before the load
    int lastP, lastT, lastTL, trainings;
  } cases[] = {
      {"", 11, 22, 33, 0, 0, 0, 3},
      {"\n", 11, 22, 33, 0, 0, 0, 3},
      {"45,38", 11, 22, 33, 0, 0, 0, 3},
      {"45,38,20", 45, 38, 20, 0, 0, 0, 3},
      {"45,38,20,12", 45, 38, 20, 12, 0, 0, 3},
      {"45,38,20,12,11", 45, 38, 20, 12, 11, 0, 3},
      {"45,38,20,12,11,9", 45, 38, 20, 12, 11, 9, 3},
      {"45,38,20,12,11,9,2\n", 45, 38, 20, 12, 11, 9, 2},
      {"45.5,38,20,12,11,9,0\r\n", 45.5f, 38, 20, 12, 11, 9, 0},
      {"45,38,20,12,11,9,2,", 45, 38, 20, 12, 11, 9, 2},
      // Damaged: a new career's values.
      {"45,x,20,12,11,9,2", 0, 0, 0, 0, 0, 0, 3},
      {"abc,38", 0, 0, 0, 0, 0, 0, 3},
      {"45,5,38,20,12,11,9,2", 0, 0, 0, 0, 0, 0, 3},  // a decimal comma shifts every field
      {"101,38,20", 0, 0, 0, 0, 0, 0, 3},
      {"nan,38,20", 0, 0, 0, 0, 0, 0, 3},
      {"45,38,20,-1,11,9,2", 0, 0, 0, 0, 0, 0, 3},
      {"45,38,20,12,11,9,-2", 0, 0, 0, 0, 0, 0, 3},
      {"45,38,20,12,11,9,2.5", 0, 0, 0, 0, 0, 0, 3},
  };
  for (const auto& c : cases) {
    // The values held before each load match no expected result by accident: 7 is no expected
    // matchday and 1 is no expected number of trainings, so a field that the load left alone would
    // show up.
    H().potencia = 11;
    H().tecnica = 22;
    H().tirosLibres = 33;
    H().lastJornadaPotencia = H().lastJornadaTecnica = H().lastJornadaTLibres = 7;
    H().EntrenamientosMax = 1;
    MenuWorld::Folder().Write(HabilidadesMNG::kSaveFile, c.content);
    H().LoadData();
    const std::string name = platform::text::Printable(c.content);
    EXPECT_FLOAT_EQ(H().potencia, c.p) << name;
    EXPECT_FLOAT_EQ(H().tecnica, c.t) << name;
    EXPECT_FLOAT_EQ(H().tirosLibres, c.tl) << name;
    EXPECT_EQ(H().lastJornadaPotencia, c.lastP) << name;
    EXPECT_EQ(H().lastJornadaTecnica, c.lastT) << name;
    EXPECT_EQ(H().lastJornadaTLibres, c.lastTL) << name;
    EXPECT_EQ(H().EntrenamientosMax, c.trainings) << name;
    // The average is recomputed by the load even when the skills are kept, and its fraction is
    // cut: 11, 22 and 33 give 22, while 45.5, 38 and 20 give 34.5 and so 34.
    EXPECT_EQ(H().promedio, static_cast<int>((c.p + c.t + c.tl) / 3.0f)) << name;
  }
}

// Fixes the field order of the file: three skills, their three last matchdays, then the trainings
// left. Whole floats are written without decimals and 38.5 keeps its one. The average is not in
// the file; it comes from 103.5 / 3 = 34.5, cut to 34.
TEST_F(Skills, SavedLineReadsBack) {
  H().potencia = 45;
  H().tecnica = 38.5f;
  H().tirosLibres = 20;
  H().lastJornadaPotencia = 12;
  H().lastJornadaTecnica = 11;
  H().lastJornadaTLibres = 9;
  H().EntrenamientosMax = 2;
  H().SaveData();
  EXPECT_EQ(Read(HabilidadesMNG::kSaveFile), "45,38.5,20,12,11,9,2\n");
  // Cleared so that the values checked below can only come from the file.
  H().potencia = H().tecnica = H().tirosLibres = 0;
  H().lastJornadaPotencia = H().lastJornadaTecnica = H().lastJornadaTLibres = H().EntrenamientosMax = 0;
  H().LoadData();
  EXPECT_FLOAT_EQ(H().potencia, 45);
  EXPECT_FLOAT_EQ(H().tecnica, 38.5f);
  EXPECT_FLOAT_EQ(H().tirosLibres, 20);
  EXPECT_EQ(H().getLastJornadaPotencia(), 12);
  EXPECT_EQ(H().getLastJornadaTecnica(), 11);
  EXPECT_EQ(H().getLastJornadaTirosLibres(), 9);
  EXPECT_EQ(H().EntrenamientosMax, 2);
  EXPECT_EQ(H().promedio, 34);
}

TEST_F(Skills, TrainingClampsAndSavesEveryChange) {
  // The saved text also shows when the matchday is recorded: only the first case raises the skill,
  // from 97 to the limit of 100, and only there does the 8 appear. A loss, a zero amount, an
  // unknown skill and NaN leave it at 0. The last two change no skill, yet they still use up a
  // training and write the file. The count stops at 0.
  const struct {
    const char* name;
    SkillTypes skill;
    float before, amount, after;
    int trainingsBefore, trainingsAfter;
    const char* saved;
  } cases[] = {
      {"past 100", SkillTypes::TirosLibres, 97, 5, 100, 3, 2, "0,0,100,0,0,8,2\n"},
      {"below 0", SkillTypes::TirosLibres, 2, -5, 0, 3, 2, "0,0,0,0,0,0,2\n"},
      {"none left stays 0", SkillTypes::TirosLibres, 40, 0, 40, 0, 0, "0,0,40,0,0,0,0\n"},
      {"not a skill", static_cast<SkillTypes>(7), 40, 5, 40, 1, 0, "0,0,40,0,0,0,0\n"},
      {"not a number", SkillTypes::TirosLibres, 40, std::numeric_limits<float>::quiet_NaN(), 40, 1, 0,
       "0,0,40,0,0,0,0\n"},
  };
  for (const auto& c : cases) {
    H().tirosLibres = c.before;
    H().lastJornadaTLibres = 0;
    H().EntrenamientosMax = c.trainingsBefore;
    H().EntrenarHabilidad(c.skill, c.amount, 8);
    EXPECT_FLOAT_EQ(H().tirosLibres, c.after) << c.name;
    EXPECT_EQ(H().EntrenamientosMax, c.trainingsAfter) << c.name;
    EXPECT_EQ(Read(HabilidadesMNG::kSaveFile), c.saved) << c.name;
  }
}

// While the replay flag is set, a training raises the skill and records its matchday but leaves
// the count at 3. With the flag cleared, the next one costs a training again, and because it
// lowers the skill from 5 to 3 the recorded matchday stays 4.
TEST_F(Skills, AVideoReplayTrainsWithoutTakingATraining) {
  E().VideoReplayUsed(true);
  H().EntrenarHabilidad(SkillTypes::Potencia, 5, 4);
  EXPECT_FLOAT_EQ(H().potencia, 5);
  EXPECT_EQ(H().lastJornadaPotencia, 4);
  EXPECT_EQ(H().EntrenamientosMax, 3);
  E().VideoReplayUsed(false);
  H().EntrenarHabilidad(SkillTypes::Potencia, -2, 5);
  EXPECT_FLOAT_EQ(H().potencia, 3);
  EXPECT_EQ(H().lastJornadaPotencia, 4);
  EXPECT_EQ(H().EntrenamientosMax, 2);
  EXPECT_TRUE(H().CheckEntrenar());
  H().IncreaseEntrenamientosMax();
  EXPECT_EQ(H().EntrenamientosMax, 3);
  EXPECT_EQ(Read(HabilidadesMNG::kSaveFile), "3,0,0,4,0,0,2\n");  // the extra training is not saved
  H().ResetEntrenamientosMax();
  EXPECT_EQ(Read(HabilidadesMNG::kSaveFile), "3,0,0,4,0,0,3\n");
}

TEST_F(Skills, ADrinkCompletesTheNextLevelWithThreeStars) {
  SetJornadasTotales(10, 4);
  // The next level is the one after the last starred level, here 5. The hole at level 3 is passed
  // over and must still be "0" afterwards.
  E().lNivelPotencia = Niveles({"3", "3", "0", "2"});
  // The gain takes 97 past the limit, so the result also shows the clamp at 100. The single
  // training left must survive, since a drink does not use one.
  H().potencia = 97;
  H().EntrenamientosMax = 1;
  H().IncrementarHabilidad(SkillTypes::Potencia);
  EXPECT_FLOAT_EQ(H().potencia, 100);
  EXPECT_EQ(H().lastJornadaPotencia, 14);
  EXPECT_EQ(H().EntrenamientosMax, 1);
  EXPECT_EQ(E().lNivelPotencia, Niveles({"3", "3", "0", "2", "3"}));
  EXPECT_EQ(Read(HabilidadesMNG::kSaveFile), "100,0,0,14,0,0,1\n");
  EXPECT_EQ(Read(EntrenamientoMNG::kSaveFile).substr(0, 50), StarsLine("potencia", E().lNivelPotencia));

  // At level 20 already starred, level 20 is set to 3 stars again.
  EntrenamientoMNG::ListaNiveles full;
  full.fill("3");
  full.back() = "1";
  E().lNivelTiros = full;
  H().IncrementarHabilidad(SkillTypes::TirosLibres);
  EXPECT_EQ(E().lNivelTiros.back(), "3");
  // Three stars are worth 5 points, and they are granted in full although level 20 already had a
  // star.
  EXPECT_FLOAT_EQ(H().tirosLibres, 5);
}

// A training looks at all the skills that stand at 100, not just at the one being trained. That is
// why training Tecnica advances the achievement of Potencia, which a drink had filled before
// without counting.
TEST_F(Skills, MaximumSkillAchievementsAdvanceOnTrainingRunsOnly) {
  AddLogro(1, "Logro_MaxPotencia");
  AddLogro(2, "Logro_MaxTecnica");
  H().potencia = 96;
  H().IncrementarHabilidad(SkillTypes::Potencia);
  EXPECT_FLOAT_EQ(H().potencia, 100);
  EXPECT_EQ(Etapas(1), 0);  // a drink advances nothing
  H().EntrenarHabilidad(SkillTypes::Tecnica, 3, 1);
  EXPECT_EQ(Etapas(1), 1);
  // An amount of 0 still counts as a training run, so a skill that stays at 100 advances its
  // achievement once more.
  H().EntrenarHabilidad(SkillTypes::Potencia, 0, 1);
  EXPECT_EQ(Etapas(1), 2);
  EXPECT_EQ(Etapas(2), 0);
}

// Decay clears the highest starred level and takes from the skill what its stars were worth: 1
// star costs 1 point, 2 stars cost 3 and 3 stars cost 5. The recorded matchday does not change.
TEST_F(Skills, DecayTakesTheLastStarredLevel) {
  EntrenamientoMNG::ListaNiveles upTo19;
  upTo19.fill("3");
  upTo19.back() = "0";
  EntrenamientoMNG::ListaNiveles upTo20 = upTo19;
  upTo20.back() = "2";
  EntrenamientoMNG::ListaNiveles upTo18 = upTo19;
  // Index 18 is level 19, the level that decay takes when level 20 has no stars.
  upTo18[18] = "0";
  const struct {
    const char* name;
    EntrenamientoMNG::ListaNiveles before;
    float skill, after;
    EntrenamientoMNG::ListaNiveles stars;
  } cases[] = {
      {"nothing starred", Niveles({}), 10, 10, Niveles({})},
      {"3 stars on a skill of 2", Niveles({"3", "3", "3"}), 2, 0, Niveles({"3", "3", "0"})},
      {"a hole below", Niveles({"3", "0", "1"}), 20, 19, Niveles({"3", "0", "0"})},
      {"level 20 starred", upTo20, 98, 95, upTo19},
      {"level 20 bare", upTo19, 95, 90, upTo18},
  };
  for (const auto& c : cases) {
    // Without the deletions, the files of the previous case could satisfy the checks below even if
    // this call wrote nothing.
    MenuWorld::Folder().Delete(HabilidadesMNG::kSaveFile);
    MenuWorld::Folder().Delete(EntrenamientoMNG::kSaveFile);
    E().lNivelTecnica = c.before;
    H().tecnica = c.skill;
    H().lastJornadaTecnica = 6;
    H().DisminuirHabilidad(SkillTypes::Tecnica);
    EXPECT_FLOAT_EQ(H().tecnica, c.after) << c.name;
    EXPECT_EQ(H().lastJornadaTecnica, 6) << c.name;
    EXPECT_EQ(E().lNivelTecnica, c.stars) << c.name;
    // Both files are written even when nothing was lost.
    EXPECT_NE(Read(HabilidadesMNG::kSaveFile).find(",6,"), std::string::npos) << c.name;
    EXPECT_NE(Read(EntrenamientoMNG::kSaveFile).find(StarsLine("tecnica", c.stars)), std::string::npos)
        << c.name;
  }
  EXPECT_EQ(H().CalcularJornadaPerdidaHabilidades(), 5);
}

// A reset of the skills also resets the star lists and the replay flag, which belong to the other
// manager. Everything is first moved away from its starting value, so that the reset has something
// to undo.
TEST_F(Skills, ResetStartsANewCareerWithItsStars) {
  H().EntrenarHabilidad(SkillTypes::Potencia, 30, 9);
  H().EntrenarHabilidad(SkillTypes::Tecnica, 20, 9);
  E().lNivelPotencia = Niveles({"3", "3", "3", "3", "3", "3"});
  E().VideoReplayUsed(true);
  E().SaveData();
  H().ResetData();
  // One check on the sum is enough, because no skill can be below 0 and so none can cancel
  // another.
  EXPECT_FLOAT_EQ(H().potencia + H().tecnica + H().tirosLibres, 0);
  EXPECT_EQ(H().lastJornadaPotencia + H().lastJornadaTecnica + H().lastJornadaTLibres, 0);
  EXPECT_EQ(H().EntrenamientosMax, 3);
  EXPECT_EQ(H().promedio, 0);
  EXPECT_EQ(E().lNivelPotencia, Niveles({}));
  EXPECT_EQ(E().CalculaNivel(SkillTypes::Potencia), 1);
  EXPECT_FALSE(E().VideoReplayUsed());
  // Both files are back as a new installation has them: empty.
  EXPECT_EQ(Read(HabilidadesMNG::kSaveFile), "");
  EXPECT_EQ(Read(EntrenamientoMNG::kSaveFile), "");
  // Empty files keep the values in memory, so a load straight after the reset must still find a
  // new career.
  H().LoadData();
  E().LoadData();
  EXPECT_FLOAT_EQ(H().potencia, 0);
  EXPECT_EQ(E().lNivelPotencia, Niveles({}));
}

// The file holds one line per skill, in the order potencia, tecnica, tiros, and ends with an empty
// line. A line needs exactly 20 levels of 0 to 3 stars.
TEST_F(Skills, StarFileRoundTripAndDamage) {
  E().lNivelPotencia = Niveles({"3", "3", "2", "1"});
  E().lNivelTecnica = Niveles({"1"});
  E().lNivelTiros = Niveles({"2", "0", "3"});
  E().SaveData();
  const std::string saved = Read(EntrenamientoMNG::kSaveFile);
  EXPECT_EQ(saved.substr(0, 50), "potencia,3,3,2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,\n");
  EXPECT_EQ(saved, StarsLine("potencia", E().lNivelPotencia) + StarsLine("tecnica", E().lNivelTecnica) +
                       StarsLine("tiros", E().lNivelTiros) + "\n");
  const auto stored = E().lNivelTiros;
  E().lNivelPotencia = E().lNivelTecnica = E().lNivelTiros = Niveles({});
  E().LoadData();
  EXPECT_EQ(E().lNivelPotencia, Niveles({"3", "3", "2", "1"}));
  EXPECT_EQ(E().lNivelTecnica, Niveles({"1"}));
  EXPECT_EQ(E().lNivelTiros, stored);

  // Holds 19 zeros, so that a case puts its own first level in front and gets a full line of 20.
  const std::string twenty = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
  const struct {
    const char* name;
    std::string content;
    bool damaged;
  } cases[] = {
      {"empty", "", false},
      {"an unknown line is skipped", "otra,1,2\ntiros,1," + twenty + "\n", false},
      {"short line", "tiros,1,1,1\n", true},
      {"four stars", "tiros,4," + twenty + "\n", true},
      {"a level too many", "tiros,1," + twenty + "1,\n", true},
  };
  for (const auto& c : cases) {
    // Potencia appears in none of the contents. Its list therefore shows whether damage in the
    // tiros line resets the other lists too, which it does.
    E().lNivelPotencia = Niveles({"2"});
    E().lNivelTiros = Niveles({"3"});
    MenuWorld::Folder().Write(EntrenamientoMNG::kSaveFile, c.content);
    E().LoadData();
    // A file without the line keeps the list; a damaged file gives a new career's stars.
    EXPECT_EQ(E().lNivelPotencia, c.damaged ? Niveles({}) : Niveles({"2"})) << c.name;
    // Only the case that starts with the unknown line also carries a valid tiros line, so only
    // there does the loaded "1" replace the held "3".
    const bool tirosLine = c.content.starts_with("otra");
    EXPECT_EQ(E().lNivelTiros, c.damaged ? Niveles({}) : Niveles({tirosLine ? "1" : "3"})) << c.name;
  }
}

// The current level is the last starred one plus 1, whatever holes lie below: stars up to level 4
// give 5. It stops at 20, and an empty list or an unknown skill gives 1.
TEST_F(Skills, CurrentLevelAndExternalStars) {
  EXPECT_EQ(E().CalculaNivel(SkillTypes::Tecnica), 1);
  E().lNivelTecnica = Niveles({"3", "3", "0", "2"});
  EXPECT_EQ(E().CalculaNivel(SkillTypes::Tecnica), 5);
  E().lNivelTecnica.back() = "1";
  EXPECT_EQ(E().CalculaNivel(SkillTypes::Tecnica), 20);
  E().iEstrellas = 2;
  // Levels count from 1 here and the number of stars comes from iEstrellas. Levels 0 and 21 and
  // the key "Tecnica" with a capital are ignored, so only level 20, at index 19, changes from "1"
  // to "2".
  E().SetEstrellasExterno("tecnica", 20);
  E().SetEstrellasExterno("tecnica", 21);
  E().SetEstrellasExterno("tecnica", 0);
  E().SetEstrellasExterno("Tecnica", 1);
  EXPECT_EQ(E().lNivelTecnica[19], "2");
  EXPECT_EQ(E().lNivelTecnica[0], "3");
  E().iEstrellas = 9;  // never stored beyond 3 stars
  E().SetEstrellasExterno("tecnica", 3);
  EXPECT_EQ(E().lNivelTecnica[2], "3");
  EXPECT_EQ(E().CalculaNivel(static_cast<SkillTypes>(5)), 1);
}

// Does not load the menu in a SetUp, because the first test has to write the file before the
// managers start.
class Relations : public ::testing::Test {
 protected:
  RelacionesMNG& R() { return menu.Relaciones(); }
  MenuWorld menu;
};

TEST_F(Relations, AnExistingFileIsReadAndRewrittenAtStart) {
  const struct {
    const char* content;
    float e, q, f, p;
    int trainings, promedio;
    const char* rewritten;
  } cases[] = {
      {"", 50, 50, 50, 0, 3, 37, "50,50,50,0,3\n"},
      {"60,40,70,10", 60, 40, 70, 10, 3, 45, "60,40,70,10,3\n"},
  };
  for (const auto& c : cases) {
    MenuWorld::Folder().Write(RelacionesMNG::kSaveFile, c.content);
    menu.world.LoadScene("Menu", false);  // a fresh "Menu" alone, whose managers start on this file
    menu.world.Frame();
    // Fetched after the scene load, so that it is the manager of the fresh scene.
    RelacionesMNG& r = R();
    EXPECT_FLOAT_EQ(r.entrenador, c.e) << c.content;
    EXPECT_FLOAT_EQ(r.equipo, c.q) << c.content;
    EXPECT_FLOAT_EQ(r.fans, c.f) << c.content;
    EXPECT_FLOAT_EQ(r.patrocinadores, c.p) << c.content;
    EXPECT_EQ(r.EntrenamientosMax, c.trainings) << c.content;
    EXPECT_EQ(r.getFelicidad(), c.promedio) << c.content;
    EXPECT_EQ(Read(RelacionesMNG::kSaveFile), c.rewritten) << c.content;
  }
}

TEST_F(Relations, ShortAndDamagedFilesLoadAsTheRulesSay) {
  menu.LoadMenu();
  EXPECT_EQ(Read(RelacionesMNG::kSaveFile), "50,50,50,0,3\n");  // missing at start: a new career, written
  // Four relations are the least a line needs; with fewer, the held ones stay and only the
  // trainings return to 3. Since a load writes its result at once, one comparison of the file
  // covers all five values. Relations outside 0 to 100, negative trainings and an extra field
  // count as damage.
  const struct {
    const char* content;
    const char* after;  // the file as the load rewrites it; 10,20,30,40,1 is held before
  } cases[] = {
      {"", "10,20,30,40,3\n"},
      {"60,40,70", "10,20,30,40,3\n"},
      {"60,40,70,10\n", "60,40,70,10,3\n"},
      {"60.25,40,70,10,1\n", "60.25,40,70,10,1\n"},
      {"60,40,70,10,0,", "60,40,70,10,0\n"},
      // Damaged: a new career's values.
      {"60,x,70,10,1", "50,50,50,0,3\n"},
      {"xyz,40", "50,50,50,0,3\n"},
      {"101,40,70,10,1", "50,50,50,0,3\n"},
      {"60,40,70,-0.5,1", "50,50,50,0,3\n"},
      {"60,40,70,10,-1", "50,50,50,0,3\n"},
      {"60,5,40,70,10,1", "50,50,50,0,3\n"},
  };
  for (const auto& c : cases) {
    R().entrenador = 10;
    R().equipo = 20;
    R().fans = 30;
    R().patrocinadores = 40;
    R().EntrenamientosMax = 1;
    MenuWorld::Folder().Write(RelacionesMNG::kSaveFile, c.content);
    R().LoadData();
    EXPECT_EQ(Read(RelacionesMNG::kSaveFile), c.after) << c.content;
    EXPECT_EQ(R().promedio,
              static_cast<int>(
                  (static_cast<double>(R().entrenador) + R().equipo + R().fans + R().patrocinadores) / 4.0))
        << c.content;
  }
  R().entrenador = 12.5f;
  // The change saves the whole line, including the coach's value that was set directly above. The
  // table ended on a damaged line, so the team starts from 50.
  R().IncrementarRelacion(RelacionesMNG::IdEquipo(), 0.25f);
  EXPECT_EQ(Read(RelacionesMNG::kSaveFile), "12.5,50.25,50,0,3\n");
  R().entrenador = 0;
  R().LoadData();
  EXPECT_FLOAT_EQ(R().entrenador, 12.5f);
  EXPECT_FLOAT_EQ(R().equipo, 50.25f);
}

TEST_F(Relations, ChangesClampAverageInDoubleAndSave) {
  menu.LoadMenu();
  const struct {
    const char* name;
    float e, q, f, p;
    int promedio;
  } averages[] = {
      {"37.5", 50, 50, 50, 0, 37},
      {"99.75", 100, 100, 100, 99, 99},
      // A float sum would round up to 400 and give 100.
      {"just under 100", 100, 100, 100, 99.99999f, 99},
  };
  for (const auto& c : averages) {
    R().entrenador = c.e;
    R().equipo = c.q;
    R().fans = c.f;
    R().patrocinadores = c.p;
    R().PromedioRelaciones();
    EXPECT_EQ(R().getFelicidad(), c.promedio) << c.name;
  }
  R().fans = 95;
  R().entrenador = 30;
  // 95 + 15 stops at 100 and 30 - 100 stops at 0. The saved line begins with the coach and the
  // team, hence "0,100,"; that 100 is the team's value from the last average case.
  R().IncrementarRelacion(RelacionesMNG::IdFans(), 15);
  R().IncrementarRelacion(RelacionesMNG::IdEntrenador(), -100);
  EXPECT_FLOAT_EQ(R().getValue("fans"), 100);
  EXPECT_FLOAT_EQ(R().getRelacionByName("entrenador"), 0);
  const std::string saved = Read(RelacionesMNG::kSaveFile);
  EXPECT_EQ(saved.substr(0, 6), "0,100,");
  // Unknown names change nothing and read 0, but the average is still written.
  R().IncrementarRelacion("Sponsor", 30);
  R().IncrementarRelacion("fans", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Read(RelacionesMNG::kSaveFile), saved);
  EXPECT_FLOAT_EQ(R().getValue("Sponsor"), 0);
  // Names are case-sensitive: "Fans" reads 0 although fans stands at 100.
  EXPECT_FLOAT_EQ(R().getRelacionByName("Fans"), 0);
}

// Sponsors start at 0 and are left out of the list. Half a point is enough to add them at the end,
// and the loss of 5 is clamped to 0, which removes them again.
TEST_F(Relations, SponsorsAreEnabledOnlyAboveZero) {
  menu.LoadMenu();
  using Names = std::vector<std::string>;
  EXPECT_EQ(R().getListRelacionesEnabled(), (Names{"entrenador", "equipo", "fans"}));
  R().IncrementarRelacion(RelacionesMNG::IdPatrocinadores(), 0.5f);
  EXPECT_EQ(R().getListRelacionesEnabled(), (Names{"entrenador", "equipo", "fans", "patrocinadores"}));
  R().IncrementarRelacion(RelacionesMNG::IdPatrocinadores(), -5);
  EXPECT_EQ(R().getListRelacionesEnabled().size(), 3u);
}

TEST_F(Relations, ThreeRelationTrainingsPerMatchday) {
  menu.LoadMenu();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(R().CheckPlayRelacion());
    EXPECT_TRUE(R().ConsumirEntrenamiento());
  }
  EXPECT_FALSE(R().CheckPlayRelacion());
  // A refused training must leave the count at 0 and not take it to -1, which a later load would
  // treat as damage.
  EXPECT_FALSE(R().ConsumirEntrenamiento());
  EXPECT_EQ(R().EntrenamientosMax, 0);
  EXPECT_EQ(Read(RelacionesMNG::kSaveFile), "50,50,50,0,0\n");
  R().ResetPlayRelacionesMax();
  EXPECT_EQ(Read(RelacionesMNG::kSaveFile), "50,50,50,0,3\n");  // saved at once
  EXPECT_TRUE(R().CheckPlayRelacion());
}

// Unlike the reset of the skills, which leaves an empty file, this one writes the starting values
// out. The average is recomputed as well: 150 / 4, cut to 37.
TEST_F(Relations, ResetStartsANewCareer) {
  menu.LoadMenu();
  R().IncrementarRelacion(RelacionesMNG::IdFans(), 30);
  R().IncrementarRelacion(RelacionesMNG::IdPatrocinadores(), 60);
  R().ConsumirEntrenamiento();
  R().ResetData();
  EXPECT_FLOAT_EQ(R().entrenador, 50);
  EXPECT_FLOAT_EQ(R().equipo, 50);
  EXPECT_FLOAT_EQ(R().fans, 50);
  EXPECT_FLOAT_EQ(R().patrocinadores, 0);
  EXPECT_EQ(R().EntrenamientosMax, 3);
  EXPECT_EQ(R().promedio, 37);
  EXPECT_EQ(Read(RelacionesMNG::kSaveFile), "50,50,50,0,3\n");
  // The coach's relation is what the call-up reads through its role.
  EXPECT_FLOAT_EQ(static_cast<const CoachRelation&>(R()).getEntrenador(), 50);
}

}  // namespace
