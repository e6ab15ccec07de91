/*
 * Checks the difficulty model from its inputs to the scores it draws. The fixture hangs the model
 * under the campaign's managers; tests then set category, level, form, boots or saved
 * eliminations, call Calculate and read the scalars and the player and rival sides it leaves in
 * its fields. The score tests skip that step and hand DrawResult a ratio and an expected goal
 * difference directly. DrawResult also depends on the global random seed and on the run of upsets
 * in outStadisticInRow, which it updates, so tests that compare single draws set both before each
 * one. The last test joins the two halves by recording each fixture's ratio over a campaign and
 * drawing scores from the record.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/SuperManager.h"
#include "foundation/Data.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/tests/GameLogCapture.h"
#include "foundation/tests/MenuWorld.h"
#include "match/DificultyMNG.h"
#include "online/BVValues.h"
#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"
#include "platform/testing/TestWorld.h"
#include "season/Calendario.h"
#include "season/tests/CampaignDriver.h"

namespace {

using platform::Random;

// The campaign's managers with the career facade and a difficulty model on a child, started.
class Difficulty : public ::testing::Test {
 protected:
  // The order matters: the driver comes first because its player's game object hosts the other
  // managers, and the model goes on a child of that object because it looks for its managers on
  // its parent. The closing frame is what starts the components; until then the model has woken
  // but isPlaying is still false.
  void SetUp() override {
    driver = std::make_unique<CampaignDriver>(world);
    platform::GameObject& managers = driver->player->GetGameObject();
    items = &managers.AddComponent<ItemsMNG>();
    managers.AddComponent<HabilidadesMNG>();
    super = &managers.AddComponent<SuperManager>();
    super->StartOrder(brivantix::ManagerStartOrder::OtherManagers);
    model = &managers.CreateChild("DificultyMNG").AddComponent<DificultyMNG>();
    model->StartOrder(brivantix::ManagerStartOrder::OtherManagers);
    world.Frame();
  }

  // Sets the saved count of eliminations, the number that Calculate takes off the category scalar.
  // It lives in the preferences and not in the model, so it takes effect at the next Calculate.
  static void GameOvers(int count) { platform::Preferences::Current().SetInt(Calendario::kGameOvers, count); }

  BVValues tunables;  // this world's game parameters
  // Members are built in this order and destroyed in reverse, so the parameters above outlive the
  // world, and the driver, which is given the world, goes before it.
  platform::testing::TestWorld world;
  std::unique_ptr<CampaignDriver> driver;
  // Borrowed pointers, filled in SetUp from the components added there; the fixture never deletes
  // them.
  ItemsMNG* items = nullptr;
  SuperManager* super = nullptr;
  DificultyMNG* model = nullptr;
};

// The links are compared by address with the fixture's own objects, so a model that found some
// other manager of the right type would fail.
TEST_F(Difficulty, PublishesItselfWhenItWakesAndReadsItsParent) {
  EXPECT_EQ(DificultyMNG::Instance(), model);
  EXPECT_TRUE(model->isPlaying);
  EXPECT_EQ(model->Managers.Get(), &driver->player->GetGameObject());
  EXPECT_EQ(model->playerMNG.Get(), driver->player);
  EXPECT_EQ(model->calendar.Get(), driver->calendario);
  EXPECT_EQ(model->infoData.Get(), driver->data);
  EXPECT_EQ(model->superManager.Get(), super);
  EXPECT_EQ(model->itemsMNG.Get(), items);

  // A second model is published as soon as it wakes, before it starts.
  auto& late = driver->player->GetGameObject().CreateChild("Late").AddComponent<DificultyMNG>();
  EXPECT_EQ(DificultyMNG::Instance(), &late);
  EXPECT_FALSE(late.isPlaying);
  // The frame starts the late model as well, and starting must not give the published place back
  // to the first one.
  world.Frame();
  EXPECT_EQ(DificultyMNG::Instance(), &late);
}

// Here the model comes from the loaded menu scene and is found by its path, so this covers the
// wiring of the scene, where the fixture above covers a hierarchy built by hand.
TEST(DificultyMenu, TheMenuSceneCarriesTheModelUnderTheManagers) {
  MenuWorld menu;
  menu.LoadMenu();
  DificultyMNG* model = menu.world.Find<DificultyMNG>("/Managers/DificultyMNG");
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(DificultyMNG::Instance(), model);
  EXPECT_EQ(model->superManager.Get(), &menu.Super());
  EXPECT_EQ(model->itemsMNG.Get(), &menu.Items());
  EXPECT_NE(model->calendar.Get(), nullptr);
  EXPECT_NE(model->infoData.Get(), nullptr);
}

// The expected values are the difference divided by the larger side: 4 against 3 gives 1/4, and 3
// against 4 gives -1/4. Two zeros must give 0, since a plain division would yield NaN and spread
// into everything computed from the ratio.
TEST(DificultyRatio, PositiveForTheStrongerPlayerAndClamped) {
  struct Case {
    float a, b, expected;
  };
  const Case cases[] = {{2, 1, 0.5f}, {1, 2, -0.5f}, {4, 3, 0.25f}, {3, 4, -0.25f},
                        {1, 1, 0.0f}, {0, 0, 0.0f},  {3, 0, 1.0f},  {0, 3, -1.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(DificultyMNG::GetRatio(c.a, c.b), c.expected) << c.a << " against " << c.b;
  }
}

TEST(DificultyDraw, AnEmptyRangeYieldsItsLowerBound) {
  Random::Seed(7);
  EXPECT_EQ(DificultyMNG::DrawFromTo(1, 0), 1);
  EXPECT_EQ(DificultyMNG::DrawFromTo(1, -5), 1);
  EXPECT_EQ(DificultyMNG::DrawFromTo(3, 3), 3);
  // Both bounds can be drawn: 200 draws from 1 to 3 have to show all three values and nothing
  // else.
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(DificultyMNG::DrawFromTo(1, 3));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(Difficulty, CategoryBoundsAndScalarLoweredByEliminations) {
  driver->NewCareer("JPN");
  ASSERT_LT(driver->calendario->JornadasTotales(), 3);
  struct Case {
    int category, gameOvers;
    float scalar, rivalLevel;
  };
  // Each elimination takes 0.1 off the category's scalar and the result is held between 0.2 and
  // 2.0. Category 0 starts at 0.8, so 3 eliminations give 0.5, 6 give 0.2 and 50 still give 0.2. A
  // count of -20 would lift category 4 from 1.5 to 3.5 and is cut to 2.0.
  const Case cases[] = {{0, 0, 0.8f, 4},   {0, 3, 0.5f, 4},  {0, 6, 0.2f, 4},
                        {0, 50, 0.2f, 4},  {1, 0, 0.95f, 8}, {2, 1, 1.0f, 12},
                        {3, 0, 1.25f, 16}, {4, 0, 1.5f, 20}, {4, -20, 2.0f, 20}};
  for (const Case& c : cases) {
    driver->player->iCategoriaActual = c.category;
    GameOvers(c.gameOvers);
    // With the default bounds the category alone fixes the rival's level, so the player's level
    // must make no difference at 1, 25 or 50. RemoteTablesReachTheModel covers bounds that leave
    // room between them.
    for (int level : {1, 25, 50}) {
      driver->player->Level = level;
      model->Calculate();
      EXPECT_NEAR(model->category_scalar, c.scalar, 1e-5f) << c.category << " with " << c.gameOvers;
      EXPECT_FLOAT_EQ(model->rival_level, c.rivalLevel) << c.category << " at level " << level;
    }
  }
}

TEST_F(Difficulty, AnUnknownSavedCategoryReadsAsTheNearestKnown) {
  driver->NewCareer("JPN");
  // Only categories 0 to 4 have table entries. A saved 9 has to be brought down to 4 before it is
  // used as an index, which gives level 20 and scalar 1.5.
  driver->player->iCategoriaActual = 9;
  model->Calculate();
  EXPECT_FLOAT_EQ(model->rival_level, 20.0f);
  EXPECT_FLOAT_EQ(model->category_scalar, 1.5f);
}

TEST_F(Difficulty, PlayerSideFromTheManagersAndOffsets) {
  driver->NewCareer("JPN");
  // The item's third value, 10, is the one that reaches player_equip. It counts because
  // BotasUsingSlot, set on the next line, names the same key under which the item is stored.
  items->dItems().Set("Botas L5", Item{"Botas L5", 40, 10, 10, 5, 3, 5});
  items->BotasUsingSlot = "Botas L5";
  super->forma = 30;
  driver->player->Level = 7;
  model->Calculate();
  // The offsets are read from the model and not written as numbers, so tuning them does not break
  // this test; only the way they are added is fixed.
  EXPECT_FLOAT_EQ(model->player_training, model->training_offset + 30.0f);
  EXPECT_FLOAT_EQ(model->player_equip, model->equip_offset + 10.0f);
  EXPECT_EQ(model->player_level, 7);
  EXPECT_FLOAT_EQ(model->player_team, 0.8f);
  // The rival is whichever side the player is not: the visitor when he plays at home, otherwise
  // the home team.
  const Equipo* rival = driver->calendario->IsLocal() ? driver->calendario->EquipoVisitante()
                                                      : driver->calendario->EquipoLocal();
  ASSERT_NE(rival, nullptr);
  EXPECT_FLOAT_EQ(model->rival_team, static_cast<float>(rival->strength) / 100.0f);
  // The curve takes the size of the ratio without its sign, so a favourite and an underdog at the
  // same distance from even get the same expected goal difference.
  EXPECT_FLOAT_EQ(model->goal_dif, model->curveGoalsDiff.Evaluate(std::fabs(model->GetOverallRatio())));
}

// A whole campaign won on the pitch: every fixture's match type, knockout bonus and the rival's
// equipment and training, which stay 0 until the third matchday of the career.
TEST_F(Difficulty, MatchTypeAndRivalStrengthAlongACampaign) {
  driver->NewCareer("JPN");
  // Indexed by round minus one. Round 4, for example, has match scalar 1.2 and bonus 1, so the
  // rival's level becomes 4 + 1 = 5.
  const std::array<float, 4> knockoutScalars = {1.1f, 1.125f, 1.15f, 1.2f};
  const std::array<float, 4> knockoutBonus = {0.25f, 0.33f, 0.4f, 1.0f};
  std::set<std::string> kinds;
  std::set<int> rounds;
  int played = 0;
  // The cap of 200 fixtures ends the loop even if the campaign never reports its end; the checks
  // after the loop would then show what was not reached.
  while (!driver->Ended() && played < 200) {
    const Calendario& cal = *driver->calendario;
    const Data& data = *driver->data;
    // Calculate must run before PlayNext, since it reads the fixture the calendar currently points
    // at and everything below is compared with that same fixture.
    model->Calculate();
    const std::string competicion = cal.IdCompeticion();
    // A factor on the rival's strength that differs from 1 only in the competition with friendlies
    // and qualifiers, where it follows curveMatches by matchday.
    float c = 1.0f;
    if (data.IsCompeticionEliminatoria(competicion)) {
      const int ronda = cal.Ronda();
      // These two checks also guard the array lookups below: a round outside 1 to 4 stops the test
      // before it can index past the tables.
      ASSERT_GE(ronda, 1);
      ASSERT_LE(ronda, 4);
      rounds.insert(ronda);
      EXPECT_FLOAT_EQ(model->matchType_scalar, knockoutScalars[static_cast<std::size_t>(ronda - 1)]);
      EXPECT_FLOAT_EQ(model->rival_level, 4.0f + knockoutBonus[static_cast<std::size_t>(ronda - 1)]);
    } else if (data.IsCompeticionByGrupos(competicion) && data.IsCompeticionConAmistosos(competicion)) {
      kinds.insert(cal.IsAmistoso() ? "friendly" : "qualifier");
      c = model->curveMatches.Evaluate(static_cast<float>(cal.Jornada()));
      EXPECT_FLOAT_EQ(model->matchType_scalar, cal.IsAmistoso() ? 0.9f : 1.0f);
      EXPECT_FLOAT_EQ(model->rival_level, 4.0f);
    } else {
      kinds.insert("group phase");
      EXPECT_FLOAT_EQ(model->matchType_scalar, 1.05f);
      EXPECT_FLOAT_EQ(model->rival_level, 4.0f);
    }
    if (cal.JornadasTotales() < 3) {
      EXPECT_EQ(model->rival_equip, 0.0f);
      EXPECT_EQ(model->rival_training, 0.0f);
    } else {
      // C is the scalar of category 0 with no eliminations. With L 4, M 1.05, c 1 and a rival team
      // of 0.8, equipment is 2 * 4 + 25 * 0.8 * 1.05 * 0.8 = 24.8, and training is 1.2 * (10 + 30
      // * 0.8 * 0.8 * 0.4) = 21.216. The last factor, L / 10, stops growing at level 10.
      const float L = model->rival_level, T = model->rival_team, M = model->matchType_scalar, C = 0.8f;
      EXPECT_NEAR(model->rival_equip, 2 * L + c * 25 * T * M * C, 1e-3f) << "fixture " << played;
      EXPECT_NEAR(model->rival_training, c * 1.2f * (2.5f * L + 30 * T * C * std::min(L / 10, 1.0f)), 1e-3f);
      EXPECT_GT(model->rival_equip, 0.0f);
    }
    driver->PlayNext(AlwaysWin);
    ++played;
  }
  EXPECT_TRUE(driver->calendario->bWinGame);
  // Proof that no branch of the loop went unvisited: the four knockout rounds here, the other
  // three kinds of match below. Winning every match is what carries the campaign through all the
  // rounds.
  EXPECT_EQ(rounds, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(kinds, (std::set<std::string>{"friendly", "qualifier", "group phase"}));
}

// Draws with a fixed expected goal difference, one seed each.
std::vector<std::array<int, 2>> Draws(DificultyMNG& model, float ratio, float g, int count,
                                      std::uint64_t firstSeed = 1) {
  std::vector<std::array<int, 2>> results;
  for (int i = 0; i < count; ++i) {
    // A fresh seed for each draw makes the random numbers of draw i independent of how many the
    // earlier draws used. The run of upsets is not reset here, so it still passes from one draw to
    // the next through the model.
    Random::Seed(firstSeed + static_cast<std::uint64_t>(i));
    results.push_back(model.DrawResult(ratio, g));
  }
  return results;
}

// With every upset refused no score draw comes from the upset rules, so with no goals added every
// draw is the equalising one.
TEST_F(Difficulty, EqualisingDrawBandsAroundEvenOdds) {
  model->PlayerGoalsOffset = 0;
  struct Case {
    float ratio, p, drawShare;
  };
  // P is 50 + 50 * ratio, so 0.08 gives 54 and -0.16 gives 42. The share of draws falls in steps
  // with the distance from 50, the same on both sides: 30% at 4 points away, 15% at 8 and none at
  // 15.
  const Case cases[] = {{0.0f, 50, 0.30f},  {0.08f, 54, 0.30f}, {-0.16f, 42, 0.15f},
                        {0.16f, 58, 0.15f}, {0.3f, 65, 0.0f},   {-0.3f, 35, 0.0f}};
  for (const Case& c : cases) {
    // The longest run of upsets still allowed. A negative limit lies below any run counted here,
    // so no upset gets through.
    model->OutStadisticsMatchInRow = -2;
    int draws = 0;
    int wins = 0;
    const auto results = Draws(*model, c.ratio, 3.0f, 4000);
    for (const auto& r : results) {
      draws += r[0] == r[1] ? 1 : 0;
      wins += r[0] > r[1] ? 1 : 0;
    }
    EXPECT_NEAR(model->PlayerWinProbability, c.p, 1e-4f);
    // With 4000 draws the spread of a 30% share is about 0.7 points, so a tolerance of 3 points
    // leaves room for chance but still tells the bands of 30%, 15% and 0 apart.
    EXPECT_NEAR(draws / 4000.0, c.drawShare, 0.03) << "at P " << c.p;
    if (c.ratio == 0.0f) {
      EXPECT_NEAR(wins / 4000.0, 0.35, 0.03);  // even odds: win and loss alike
    }
  }
}

// The offset only adds goals, so the same seed gives the same score with one more for the player.
TEST_F(Difficulty, PlayerGoalsOffsetTurnsADrawIntoAOneGoalLead) {
  int drawsSeen = 0;
  for (float ratio : {0.0f, 0.1f, -0.1f}) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      model->outStadisticInRow = 0;
      model->PlayerGoalsOffset = 0;
      Random::Seed(seed);
      const auto plain = model->DrawResult(ratio, 3.0f);
      // Take a score that had 0 for the player before the zero-goal rule raised it to 1. With the
      // offset he already has 1, the rule does not apply, and the result is 1 instead of the
      // expected 2. Scores of two or more cannot come from that rule.
      if (plain[0] <= 1) continue;  // a single goal may be the zero-goal rule's
      // The first draw may have changed the run, and another run could lead the second draw down a
      // different path, so both start from 0 with the same seed.
      model->outStadisticInRow = 0;
      model->PlayerGoalsOffset = 1;
      Random::Seed(seed);
      const auto offset = model->DrawResult(ratio, 3.0f);
      EXPECT_EQ(offset[0], plain[0] + 1);
      EXPECT_EQ(offset[1], plain[1]);
      drawsSeen += plain[0] == plain[1] ? 1 : 0;
    }
  }
  // The pairs above would also match if no level score ever came up; this makes sure the case of a
  // draw turned into a lead really occurred.
  EXPECT_GT(drawsSeen, 0);
}

// A side left without goals: half the time it gets one, and then a rival with at most one scores too.
TEST_F(Difficulty, ZeroGoalRule) {
  int ones = 0;
  const int count = 2000;
  for (std::uint64_t seed = 1; seed <= count; ++seed) {
    model->outStadisticInRow = 0;
    // Two draws per seed. Adding 100 goals keeps the player away from zero, so the first shows the
    // rival's goals untouched by the rule; taking 100 away leaves him at zero, so the rule applies
    // in the second.
    model->PlayerGoalsOffset = 100;
    Random::Seed(seed);
    const int rivalBefore = model->DrawResult(0.3f, 2.0f)[1];
    model->outStadisticInRow = 0;
    model->PlayerGoalsOffset = -100;
    Random::Seed(seed);
    const auto r = model->DrawResult(0.3f, 2.0f);
    ASSERT_TRUE(r[0] == 0 || r[0] == 1);
    if (r[0] == 1) {
      ++ones;
      // The granted goal never puts the player ahead: 0-0 becomes 1-1, 0-1 becomes 1-2, and 0-2
      // becomes 1-2 with the rival's goals unchanged.
      EXPECT_EQ(r[1], rivalBefore <= 1 ? rivalBefore + 1 : rivalBefore);
    } else {
      EXPECT_EQ(r[1], rivalBefore);
    }
  }
  EXPECT_NEAR(static_cast<double>(ones) / count, 0.5, 0.04);
}

// Upsets, found by the run they leave: a result that follows the odds sets it to 0.
TEST_F(Difficulty, UpsetRunAllowsAFewThenRefuses) {
  model->PlayerGoalsOffset = 0;
  // What the player's score must be against the rival's in the draws that are counted, from a
  // clear win to a clear defeat.
  enum Score { Ahead, NotBehind, NotAhead, Behind };
  struct Case {
    float ratio;
    int runBefore, runAfter;
    Score score;
  };
  const Case cases[] = {
      {0.4f, 0, 1, NotAhead},    // P 70: bad luck, a draw or a one-goal defeat
      {0.4f, 2, 3, NotAhead},    // still allowed
      {0.4f, 3, 100, Ahead},     // too long a run: refused, a one-goal win, and the run blocked
      {0.4f, 100, 100, Ahead},   // blocked until a result follows the odds
      {0.7f, 0, 100, Ahead},     // P 85: the favourite is never beaten
      {-0.4f, 0, 1, NotBehind},  // P 30: good luck
      {-0.4f, 100, 0, Behind},   // blocked: every draw ends with the underdog beaten
  };
  for (const Case& c : cases) {
    int counted = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      model->outStadisticInRow = c.runBefore;
      Random::Seed(seed);
      const auto r = model->DrawResult(c.ratio, 3.0f);
      // A run of 0 after the draw means that the result followed the odds and tells nothing about
      // upsets, so it is skipped. The last case expects 0 itself, so there all 200 seeds are
      // checked.
      if (c.runAfter != 0 && model->outStadisticInRow == 0) continue;  // followed the odds
      ++counted;
      EXPECT_EQ(model->outStadisticInRow, c.runAfter) << c.ratio << " from " << c.runBefore;
      switch (c.score) {
        case Ahead:
          EXPECT_GT(r[0], r[1]);
          break;
        case NotBehind:
          EXPECT_GE(r[0], r[1]);
          break;
        case NotAhead:
          EXPECT_LE(r[0], r[1]);
          break;
        case Behind:
          EXPECT_LT(r[0], r[1]);
          break;
      }
    }
    // Without this, a case whose draws were all skipped would pass having checked nothing.
    EXPECT_GT(counted, 0) << c.ratio << " from " << c.runBefore;
  }
}

// Expected goal differences this small leave hardly any range to draw goals from. The score must
// still be non-negative and add up to 8 at most, for heavy favourites and underdogs alike.
TEST_F(Difficulty, AFlatGoalCurveStillGivesAScore) {
  for (float g : {0.0f, 0.5f, 1.0f, 1.3f}) {
    for (float ratio : {-0.9f, -0.2f, 0.0f, 0.2f, 0.9f}) {
      for (const auto& r : Draws(*model, ratio, g, 100)) {
        EXPECT_GE(r[0], 0);
        EXPECT_GE(r[1], 0);
        EXPECT_LE(r[0] + r[1], 8);
      }
    }
  }
}

TEST_F(Difficulty, CalculateResultUsesTheCurrentFixture) {
  driver->NewCareer("JPN");
  Random::Seed(3);
  const auto r = model->CalculateResult();
  EXPECT_GE(r[0], 0);
  EXPECT_GE(r[1], 0);
  // CalculateResult is called with no Calculate before it, so this also shows that the probability
  // it leaves behind matches the ratio of the current fixture.
  EXPECT_FLOAT_EQ(model->PlayerWinProbability, 50.0f + 50.0f * model->GetOverallRatio());
}

TEST_F(Difficulty, RemoteTablesReachTheModel) {
  driver->NewCareer("JPN");
  // The category lists have five entries, category 0 first, and the match type list has seven. The
  // bounds are set apart here, 5 and 10 for category 0, so the player's level now has an effect.
  BVValues::Current().SetDifficultyConfig({{"DIFFICULTY_CATEGORY_SCALAR", "1.2,1,1,1,1"},
                                 {"DIFFICULTY_CATEGORY_MAX_LEVEL", "10,30,30,30,30"},
                                 {"DIFFICULTY_CATEGORY_MIN_LEVEL", "5,1,1,1,1"},
                                 {"DIFFICULTY_MATCH_TYPE_SCALAR", "0.5,2,1,1,1,1,1"}});
  // A friendly would read the first match type entry, 0.5, and the check for 2.0 at the end would
  // fail for the wrong reason.
  ASSERT_FALSE(driver->calendario->IsAmistoso());
  struct Case {
    int level;
    float rivalLevel;
  };
  // The curve decides between the new bounds of the under-17 category.
  for (const Case& c : {Case{1, 5.0f}, Case{20, model->curveLevel.Evaluate(20.0f)}, Case{50, 10.0f}}) {
    // Level 1 is raised to the lower bound 5, level 50 is cut to the upper bound 10, and level 20
    // keeps the value of the curve.
    driver->player->Level = c.level;
    model->Calculate();
    EXPECT_FLOAT_EQ(model->rival_level, c.rivalLevel) << "level " << c.level;
  }
  EXPECT_FLOAT_EQ(model->Sub17, 1.2f);
  EXPECT_EQ(model->Sub19_MaxRival, 30);
  EXPECT_FLOAT_EQ(model->category_scalar, 1.2f);
  EXPECT_FLOAT_EQ(model->Friendly, 0.5f);
  EXPECT_FLOAT_EQ(model->matchType_scalar, 2.0f);
}

TEST(DificultyRemote, ABadListKeepsTheValuesHeld) {
  BVValues tunables;
  struct Case {
    const char* key;
    const char* text;
  };
  // One fault per row: a wrong number of entries, text or NaN among the numbers, a zero or
  // negative value, a wrong separator, a fraction in a list of whole numbers, or a bound that
  // crosses the default of the other list, such as a maximum of 3 under a minimum of 4.
  const Case cases[] = {
      {"DIFFICULTY_CATEGORY_SCALAR", "1,1,1,1"},           {"DIFFICULTY_CATEGORY_SCALAR", "1,1,1,1,1,1"},
      {"DIFFICULTY_CATEGORY_SCALAR", "1,x,1,1,1"},         {"DIFFICULTY_CATEGORY_SCALAR", "1,0,1,1,1"},
      {"DIFFICULTY_CATEGORY_SCALAR", "1,-2,1,1,1"},        {"DIFFICULTY_CATEGORY_SCALAR", ""},
      {"DIFFICULTY_CATEGORY_SCALAR", "1;1;1;1;1"},         {"DIFFICULTY_MATCH_TYPE_SCALAR", "1,1,1,1,1,1"},
      {"DIFFICULTY_MATCH_TYPE_SCALAR", "1,1,1,1,1,1,nan"}, {"DIFFICULTY_CATEGORY_MAX_LEVEL", "4,8,12,16"},
      {"DIFFICULTY_CATEGORY_MAX_LEVEL", "4,8,1.5,16,20"},  {"DIFFICULTY_CATEGORY_MAX_LEVEL", "3,8,12,16,20"},
      {"DIFFICULTY_CATEGORY_MIN_LEVEL", "5,8,12,16,20"},   {"DIFFICULTY_CATEGORY_MIN_LEVEL", "0,8,12,16,20"},
  };
  for (const Case& c : cases) {
    // Resetting before the log capture begins gives each row the defaults to start from and leaves
    // only the messages of the one call under test to be counted.
    tunables.ResetDifficultyConfig();
    GameLogCapture log;
    tunables.SetDifficultyConfig({{c.key, c.text}});
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << c.key << " " << c.text;
    // All four lists are compared whole, so a bad entry in the middle must not leave the entries
    // before it changed, and refusing one list must not touch the others.
    EXPECT_EQ(tunables.DifficultyCategoryScalar, BVValues::kDifficultyCategoryScalar) << c.text;
    EXPECT_EQ(tunables.DifficultyCategoryMaxLevel, BVValues::kDifficultyCategoryMaxLevel) << c.text;
    EXPECT_EQ(tunables.DifficultyCategoryMinLevel, BVValues::kDifficultyCategoryMinLevel) << c.text;
    EXPECT_EQ(tunables.DifficultyMatchTypeScalar, BVValues::kDifficultyMatchTypeScalar) << c.text;
  }

  // Raised bounds arrive together; one refused list leaves the others taken.
  tunables.ResetDifficultyConfig();
  // A minimum of 6 lies above the default maximum of category 0, so it passes only if the new
  // minimums are checked against the new maximums from the same call. The spaces in the second
  // list must not matter either.
  tunables.SetDifficultyConfig({{"DIFFICULTY_CATEGORY_MIN_LEVEL", "6,10,14,18,22"},
                                {"DIFFICULTY_CATEGORY_MAX_LEVEL", " 8, 12, 16, 20, 24"},
                                {"DIFFICULTY_CATEGORY_SCALAR", "1,1,1"},
                                {"DIFFICULTY_MATCH_TYPE_SCALAR", "1,1,1,1,1,1,3"}});
  EXPECT_EQ(tunables.DifficultyCategoryMinLevel, (std::array<int, 5>{6, 10, 14, 18, 22}));
  EXPECT_EQ(tunables.DifficultyCategoryMaxLevel, (std::array<int, 5>{8, 12, 16, 20, 24}));
  EXPECT_EQ(tunables.DifficultyCategoryScalar, BVValues::kDifficultyCategoryScalar);
  EXPECT_FLOAT_EQ(tunables.DifficultyMatchTypeScalar[6], 3.0f);
  tunables.ResetDifficultyConfig();
}

// The odds a career meets: one whole campaign (won on the pitch, so every knockout round is reached)
// drawn many times for each player profile, the run of upsets carried from match to match as in play.
// A guided player has trained to a form of 25 and wears the shop's first tier (three items of 3); an
// untrained one has neither. Prints the table the curves are tuned by.
TEST_F(Difficulty, CampaignOddsByCategoryLevelTrainingAndEquipment) {
  constexpr int kGuidedForm = 25;
  constexpr int kGuidedEquipment = 9;
  constexpr int kCampaigns = 200;
  // What DrawResult needs for one match. Recording it once lets the same campaign be drawn 200
  // times without playing the calendar again.
  struct Fixture {
    float ratio, goalDif;
  };
  struct Profile {
    int category, level;
    bool trained, equipped;
    std::vector<Fixture> fixtures;
  };
  std::vector<Profile> profiles;
  // Builds 5 * 3 * 2 * 2 = 60 profiles. The nesting order is the one that the index function
  // further down relies on, so the two must change together.
  for (int category = 0; category < 5; ++category) {
    for (int level : {1, 3, 5}) {
      for (bool trained : {false, true}) {
        for (bool equipped : {false, true}) profiles.push_back({category, level, trained, equipped, {}});
      }
    }
  }

  driver->NewCareer("JPN");
  items->BotasUsingSlot = "Botas";
  while (!driver->Ended() && profiles.front().fixtures.size() < 200) {
    // All the profiles are measured on the same fixture before it is played. They share one
    // player, one form value and one boots item, so each pass overwrites all the inputs and
    // calculates at once.
    for (Profile& p : profiles) {
      driver->player->iCategoriaActual = p.category;
      driver->player->Level = p.level;
      super->forma = p.trained ? kGuidedForm : 0;
      items->dItems().Set("Botas", Item{"Botas", 0, p.equipped ? kGuidedEquipment : 0, -1, -1, 3, 1});
      model->Calculate();
      p.fixtures.push_back({model->GetOverallRatio(), model->GetGoalDif()});
    }
    driver->PlayNext(AlwaysWin);
  }

  // Win share of a profile, in percent.
  const auto winShare = [&](const Profile& p) {
    int wins = 0;
    int draws = 0;
    for (int run = 0; run < kCampaigns; ++run) {
      // Campaign n uses the same seed for every profile, so the differences between rows come
      // mainly from the ratios and not from luck. The run is cleared once per campaign and then
      // carries through its matches.
      Random::Seed(static_cast<std::uint64_t>(run) + 1);
      model->outStadisticInRow = 0;
      for (const Fixture& f : p.fixtures) {
        const auto r = model->DrawResult(f.ratio, f.goalDif);
        wins += r[0] > r[1] ? 1 : 0;
        draws += r[0] == r[1] ? 1 : 0;
      }
    }
    const double total = static_cast<double>(kCampaigns) * static_cast<double>(p.fixtures.size());
    std::printf("category %d  level %d  %-9s %-10s  win %5.1f%%  draw %5.1f%%  loss %5.1f%%\n", p.category,
                p.level, p.trained ? "trained" : "untrained", p.equipped ? "equipped" : "unequipped",
                100.0 * wins / total, 100.0 * draws / total, 100.0 * (total - wins - draws) / total);
    return 100.0 * wins / total;
  };
  std::vector<double> wins;
  for (const Profile& p : profiles) wins.push_back(winShare(p));

  // Index of a profile in the order they were built.
  const auto at = [](int category, int levelIndex, bool trained, bool equipped) {
    // Category 1, level index 2, trained but not equipped gives ((1 * 3 + 2) * 2 + 1) * 2 + 0 =
    // 22.
    return static_cast<std::size_t>(((category * 3 + levelIndex) * 2 + (trained ? 1 : 0)) * 2 +
                                    (equipped ? 1 : 0));
  };
  for (int category = 0; category < 5; ++category) {
    for (int levelIndex = 0; levelIndex < 3; ++levelIndex) {
      EXPECT_GT(wins[at(category, levelIndex, true, true)], wins[at(category, levelIndex, false, false)])
          << "category " << category;
      // Category 0 has no easier one to compare with. Equal shares are accepted between
      // categories, while training and equipment together must bring a real gain.
      if (category > 0) {
        EXPECT_LE(wins[at(category, levelIndex, true, true)], wins[at(category - 1, levelIndex, true, true)])
            << "category " << category;
      }
    }
  }
}

}  // namespace
