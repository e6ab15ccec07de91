/*
 * Turns the career state and the remote tables into strengths for both sides of the current
 * fixture, then draws a target score from them. Calculate reads the player's side first, then
 * derives the rival's level and the scalars, and from these the rival's equipment and training.
 * GetOverallRatio weighs the two sides, and its size gives the expected goal difference.
 * CalculateResult runs Calculate before handing both numbers to DrawResult, which carries the run
 * of upsets from one match to the next in outStadisticInRow.
 */
#include "match/DificultyMNG.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "career/ItemsMNG.h"
#include "career/SuperManager.h"
#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "online/BVValues.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"
#include "season/Calendario.h"

namespace {

constexpr float kGameOverStep = 0.1f;
constexpr float kMinCategoryScalar = 0.2f;
constexpr float kMaxCategoryScalar = 2.0f;

// A float draw from 0 to 100 below `percent`.
bool Chance(float percent) { return platform::Random::Float(0.0f, 100.0f) < percent; }

// Level counts five times as much as a point of equipment or training: 5, 10 and level 1 give 20 /
// 3, about 6.7.
float Overall(float equip, float training, float level) { return (equip + training + 5.0f * level) / 3.0f; }

}  // namespace

// Without a parent the handles stay empty, and Calculate then works with zeros for the player's
// form, level and equipment.
void DificultyMNG::OnStart() {
  isPlaying = true;
  platform::GameObject* parent = GetGameObject().Parent();
  Managers = parent;
  if (!parent) {
    platform::LogWarning("DificultyMNG: not under the managers object");
    return;
  }
  superManager = parent->GetComponent<SuperManager>();
  playerMNG = parent->GetComponent<PlayerMNG>();
  calendar = parent->GetComponent<Calendario>();
  infoData = parent->GetComponent<Data>();
  itemsMNG = parent->GetComponent<ItemsMNG>();
}

// The gap is measured against the larger value, so swapping the sides only flips the sign: 10
// against 8 gives 0.2, 8 against 10 gives -0.2. The early return also keeps 0 / 0 out of the
// division.
float DificultyMNG::GetRatio(float A, float B) {
  // Equal values, zeros included, are an even match.
  if (A == B) return 0.0f;
  const float ratio = A >= B ? 1.0f - B / A : -(1.0f - A / B);
  return platform::math::Clamp(ratio, -1.0f, 1.0f);
}

float DificultyMNG::GetOverallRatio() const {
  return GetRatio(Overall(player_equip, player_training, static_cast<float>(player_level)),
                  Overall(rival_equip, rival_training, rival_level));
}

int DificultyMNG::DrawFromTo(int from, int to) {
  return to < from ? from : platform::Random::IntInclusive(from, to);
}

// Must run before Calculate builds its category arrays, which are copied from these members. The
// position in each remote table decides the member, so the order here has to match theirs.
void DificultyMNG::TakeRemoteTables() {
  const auto& scalars = BVValues::Current().DifficultyCategoryScalar;
  Sub17 = scalars[0];
  Sub19 = scalars[1];
  Sub21 = scalars[2];
  Sub23 = scalars[3];
  WorldStar = scalars[4];
  const auto& highest = BVValues::Current().DifficultyCategoryMaxLevel;
  Sub17_MaxRival = highest[0];
  Sub19_MaxRival = highest[1];
  Sub21_MaxRival = highest[2];
  Sub23_MaxRival = highest[3];
  WorldStar_MaxRival = highest[4];
  const auto& lowest = BVValues::Current().DifficultyCategoryMinLevel;
  Sub17_MinRival = lowest[0];
  Sub19_MinRival = lowest[1];
  Sub21_MinRival = lowest[2];
  Sub23_MinRival = lowest[3];
  WorldStar_MinRival = lowest[4];
  const auto& types = BVValues::Current().DifficultyMatchTypeScalar;
  Friendly = types[0];
  Qualifier = types[1];
  GroupPhase = types[2];
  FinalSixteen = types[3];
  FinalEight = types[4];
  SemiFinalDificulty = types[5];
  FinalDificulty = types[6];
}

// Sets the match type's scalar and, in knockout rounds, adds a bonus to rival_level. Calculate
// calls it after bounding the level, so the bonus can lift a rival above the category's maximum.
// `c` keeps the caller's value except in a group competition that has friendlies.
void DificultyMNG::MatchType(float& c) {
  const Calendario* cal = calendar.Get();
  const Data* data = infoData.Get();
  const std::string competicion = cal ? cal->IdCompeticion() : std::string{};
  if (data && data->IsCompeticionEliminatoria(competicion)) {
    const Grupo* grupo = data->dGrupos.Find(cal->IdGrupo());
    if (!grupo) platform::LogWarning("DificultyMNG: the knockout fixture has no known group");
    const std::string ronda = grupo ? Data::getRondaEliminatoria(grupo->nRonda) : std::string{};
    if (ronda == "octavos") {
      matchType_scalar = FinalSixteen;
      rival_level += FinalSixteen_Bonus;
    } else if (ronda == "cuartos") {
      matchType_scalar = FinalEight;
      rival_level += FinalEight_Bonus;
    } else if (ronda == "semifinales") {
      matchType_scalar = SemiFinalDificulty;
      rival_level += SemiFinalDificulty_Bonus;
    } else if (ronda == "final") {
      matchType_scalar = FinalDificulty;
      rival_level += FinalDificulty_Bonus;
    }
  } else if (data && data->IsCompeticionByGrupos(competicion) &&
             data->IsCompeticionConAmistosos(competicion)) {
    // On the default curve matchday 1 gives 0.9 and matchday 10 gives 1.1.
    c = curveMatches.Evaluate(static_cast<float>(cal->Jornada()));
    matchType_scalar = cal->IsAmistoso() ? Friendly : Qualifier;
  } else {
    matchType_scalar = GroupPhase;
  }
}

void DificultyMNG::Calculate() {
  const SuperManager* super = superManager.Get();
  const PlayerMNG* player = playerMNG.Get();
  const ItemsMNG* items = itemsMNG.Get();
  const Calendario* cal = calendar.Get();
  player_training = training_offset + static_cast<float>(super ? super->forma : 0);
  player_category = player ? player->iCategoriaActual : 0;
  player_level = player ? player->Level : 0;
  player_equip = equip_offset + static_cast<float>(items ? items->getEquipmentPower() : 0);

  TakeRemoteTables();
  CategoryDificulty_Scalars = {Sub17, Sub19, Sub21, Sub23, WorldStar};
  Category_MaxRivals = {Sub17_MaxRival, Sub19_MaxRival, Sub21_MaxRival, Sub23_MaxRival, WorldStar_MaxRival};
  Category_MinRivals = {Sub17_MinRival, Sub19_MinRival, Sub21_MinRival, Sub23_MinRival, WorldStar_MinRival};
  FinalSixteen_Bonus = 0.25f;
  FinalEight_Bonus = 0.33f;
  SemiFinalDificulty_Bonus = 0.4f;
  FinalDificulty_Bonus = 1.0f;

  // The category comes from the saved record; an unknown one is read as the nearest known.
  const int lastCategory = static_cast<int>(CategoryDificulty_Scalars.size()) - 1;
  if (player_category < 0 || player_category > lastCategory) {
    platform::LogWarning("DificultyMNG: unknown category " + std::to_string(player_category));
  }
  const auto category = static_cast<std::size_t>(platform::math::Clamp(player_category, 0, lastCategory));

  // Computed afresh on each call, so the round bonuses added later do not pile up. On the default
  // curve player level 10 gives about 4.5, which a category bounded by 8 and 8 raises to 8.
  rival_level = curveLevel.Evaluate(lvl_offset + static_cast<float>(player_level));
  const auto lowest = static_cast<float>(Category_MinRivals[category]);
  const auto highest = static_cast<float>(Category_MaxRivals[category]);
  if (rival_level < lowest) rival_level = lowest;
  if (rival_level > highest) rival_level = highest;

  const int gameOvers = platform::Preferences::Current().GetInt(Calendario::kGameOvers, 0);
  // Each recorded game over makes the rivals softer: a scalar of 1.1 falls to 0.8 after three, and
  // stops at 0.2 however many follow.
  category_scalar = platform::math::Clamp(
      CategoryDificulty_Scalars[category] - kGameOverStep * static_cast<float>(gameOvers), kMinCategoryScalar,
      kMaxCategoryScalar);

  float c = 1.0f;
  MatchType(c);

  player_team = PlayerTeamStrength;
  const Equipo* rival = nullptr;
  // When the player's team is at home the rival is the visitor, otherwise the home side.
  if (cal) rival = cal->IsLocal() ? cal->EquipoVisitante() : cal->EquipoLocal();
  if (cal && cal->Current() && !rival)
    platform::LogWarning("DificultyMNG: the rival of the fixture is unknown");
  rival_team = rival ? static_cast<float>(rival->strength) / 100.0f : 0.0f;
  // Without a rival's strength the ratio is at its floor, where the division would take it.
  teams_ratio =
      rival_team > 0.0f ? platform::math::Clamp(1.0f - player_team / rival_team, -1.0f, 1.0f) : -1.0f;

  // With no calendar, or fewer than three matchdays in it, the rival is judged on level alone.
  if (!cal || cal->JornadasTotales() < 3) {
    rival_equip = 0.0f;
    rival_training = 0.0f;
  } else {
    const float L = rival_level;
    const float T = rival_team;
    const float M = matchType_scalar;
    const float C = category_scalar;
    // With L 4, T 0.8, M 1, C 0.8 and c 1, equipment is 8 + 16 = 24 and training 1.2 * (10 +
    // 7.68), about 21.2. The match type acts on equipment only, and the team's share of training
    // grows until level 10.
    rival_equip = 2.0f * L + c * 25.0f * T * M * C;
    rival_training = c * 1.2f * (2.5f * L + 30.0f * T * C * platform::math::Clamp(L / 10.0f, 0.0f, 1.0f));
  }

  goal_dif = curveGoalsDiff.Evaluate(std::fabs(GetOverallRatio()));
}

std::array<int, 2> DificultyMNG::CalculateResult() {
  Calculate();
  return DrawResult(GetOverallRatio(), goal_dif);
}

std::array<int, 2> DificultyMNG::DrawResult(float ratio, float goalDif) {
  using platform::math::RoundHalfEvenToInt;
  const float g = goalDif;
  // An expected difference of 4 draws A from 1 to 4; 1.3 leaves only 1.
  const int A = DrawFromTo(1, RoundHalfEvenToInt(1.25f * g) - 1);
  const int base = A + platform::Random::IntInclusive(0, 1);
  const int h = RoundHalfEvenToInt(static_cast<float>(base) - g);
  int W = 0;
  int V = 0;
  // Whichever branch runs, W ends above V, so W can serve as the winner's goals. V may be negative
  // here, as with base 1 and g 4.
  if (base > h) {
    W = base;
    V = h;
  } else if (base == h) {
    W = base + 1;
    V = base;
  } else {
    W = h;
    V = h - 1;
  }

  // Maps the ratio from -1..1 to 0..100: 0.2 becomes 60.
  const float P = 50.0f + 50.0f * ratio;
  PlayerWinProbability = P;
  const float roll = platform::Random::Float(0.0f, 100.0f);
  // Widened before adding one, so a large setting cannot overflow. With the default of 2, the
  // fourth upset in a row is the one refused.
  const long long runLimit = static_cast<long long>(OutStadisticsMatchInRow) + 1;
  int player = 0;
  int rival = 0;
  // A roll below P favours the player. At exactly 50 either outcome follows the odds, so an even
  // match never counts as an upset.
  if (roll < P) {
    if (P >= 50.0f) {
      player = W;
      rival = V;
      outStadisticInRow = 0;
    } else {
      ++outStadisticInRow;
      // A win for a clear outsider, or one upset too many, is turned into a defeat by one goal.
      // When W is 1 the draw range is empty and X is 1, giving 0-1.
      if (P < 20.0f || outStadisticInRow > runLimit) {
        const int X = DrawFromTo(1, W - 1);
        player = X - 1;
        rival = X;
        outStadisticInRow = 0;
      } else if (Chance(33.0f)) {
        player = rival = DrawFromTo(1, RoundHalfEvenToInt(g) - 1);
      } else {
        const int X = DrawFromTo(1, W - 1);
        player = X;
        rival = X - 1;
      }
    }
  } else {
    if (P <= 50.0f) {
      player = V;
      rival = W;
      outStadisticInRow = 0;
    } else {
      ++outStadisticInRow;
      // The mirror case: a strong favourite, or a run past the limit, wins by one goal instead of
      // losing.
      if (P > 80.0f || outStadisticInRow > runLimit) {
        const int X = DrawFromTo(1, W - 1);
        player = X;
        rival = X - 1;
        // No further upset of either kind until a result follows the odds.
        outStadisticInRow = 100;
      } else if (Chance(33.0f)) {
        player = rival = DrawFromTo(1, RoundHalfEvenToInt(g) - 1);
      } else {
        const int X = DrawFromTo(1, W - 1);
        player = X - 1;
        rival = X;
      }
    }
  }

  // Trims high totals without changing the margin: with g 2, a 2-1 becomes 1-0.
  if (1.5f * g <= static_cast<float>(player + rival)) {
    --player;
    --rival;
  }
  // The narrow band is tested first, so the second test only catches 40 to 45 and 55 to 60.
  if (P >= 45.0f && P <= 55.0f) {
    if (Chance(30.0f)) player = rival;
  } else if (P >= 40.0f && P <= 60.0f) {
    if (Chance(15.0f)) player = rival;
  }
  // Added after the levelling above, so with the default offset a levelled 1-1 leaves as 2-1.
  player += PlayerGoalsOffset;
  rival = std::max(rival, 0);
  // Half of the goalless results give the player one goal, and a rival on 0 or 1 gets one too, so
  // the gift never makes a win: 0-0 becomes 1-1 and 0-1 becomes 1-2.
  if (player <= 0) {
    if (Chance(50.0f)) {
      player = 1;
      if (rival <= 1) ++rival;
    } else {
      player = 0;
    }
  }
  return {player, rival};
}
