// The chance plan laid out before kick-off, the minute's decision on it, the scripts of the first
// two matchdays and the opening of every kind of chance.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "career/RelacionesMNG.h"
#include "foundation/SoundMNG.h"
#include "match/DificultyMNG.h"
#include "match/PartidoMNG.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "season/Calendario.h"

namespace {

using platform::math::Clamp;

// Built-in values of the remote tunables the plan and the odds depend on.
constexpr int kJugadasMinimasDefault = 7;
// Both defaults read as "1 in N": 50 gives a penalty in 2% of draws, and 10 a free kick in 10% of
// the draws that were not a penalty.
constexpr int kProbabilidadPenaltisDefault = 50;
constexpr int kProbabilidadFaltasDefault = 10;
// The ordinary chances fall on plan indexes 0 to 88; the highest effort adds 2 to their number.
constexpr int kIndicesOrdinarios = 89;
constexpr int kEsfuerzoMaximo = 2;
// The neighbours of a taken index stay within the 90 minutes.
constexpr int kVecinoMaximo = 90;
// Place stops redrawing once its count reaches the limit and then uses the last index, even a
// taken one.
constexpr int kPresupuesto = 100;
// "Stops once the count passes 100": 101 draws from a fresh count.
constexpr int kPresupuestoAmplio = 101;

// What a scripted minute opens.
enum class Guion {
  chanceForPlayer,
  interceptRival,  // the rival attacks and the player's team may intercept
  interceptOwn,    // the player's team attacks and the rival may intercept
  rivalGoal,
  ownGoal,
  playerWonBall,
  shoot,
  freeKick,
  penalty,
  rivalIntercepts,  // the open attack of the player's team is cut out by the rival
};

// Score states of iMiEquipoMarcador a row asks for.
enum class Marcador { any, ahead, levelOrBehind, aheadOrLevel };

// A row applies only when minute, matchday and score state all fit, so a narrow row must stand
// before the wide row of its minute. At minute 42 of matchday 1 a leading team is intercepted; any
// other score falls through to the shot.
struct FilaGuion {
  int minute;
  int matchday;
  Marcador when;
  Guion what;
};

// The first matching row of the minute applies.
constexpr std::array<FilaGuion, 34> kGuiones = {{
    {5, 1, Marcador::any, Guion::chanceForPlayer},
    {11, 1, Marcador::any, Guion::interceptRival},
    {16, 1, Marcador::any, Guion::rivalGoal},
    {21, 1, Marcador::any, Guion::playerWonBall},
    {28, 1, Marcador::any, Guion::shoot},
    {33, 1, Marcador::any, Guion::freeKick},
    {42, 1, Marcador::ahead, Guion::rivalIntercepts},
    {42, 1, Marcador::any, Guion::shoot},
    {44, 1, Marcador::levelOrBehind, Guion::ownGoal},
    {49, 1, Marcador::any, Guion::playerWonBall},
    {51, 1, Marcador::levelOrBehind, Guion::ownGoal},
    {55, 1, Marcador::any, Guion::chanceForPlayer},
    {57, 1, Marcador::any, Guion::interceptOwn},
    {59, 1, Marcador::ahead, Guion::rivalGoal},
    {66, 1, Marcador::levelOrBehind, Guion::ownGoal},
    {70, 1, Marcador::any, Guion::interceptOwn},
    {82, 1, Marcador::any, Guion::playerWonBall},
    {84, 1, Marcador::any, Guion::penalty},
    {89, 1, Marcador::levelOrBehind, Guion::ownGoal},
    {5, 2, Marcador::any, Guion::chanceForPlayer},
    {11, 2, Marcador::any, Guion::interceptOwn},
    {16, 2, Marcador::any, Guion::rivalGoal},
    {25, 2, Marcador::any, Guion::interceptRival},
    {28, 2, Marcador::any, Guion::rivalGoal},
    {32, 2, Marcador::aheadOrLevel, Guion::rivalGoal},
    {39, 2, Marcador::aheadOrLevel, Guion::rivalGoal},
    {48, 2, Marcador::levelOrBehind, Guion::ownGoal},
    {53, 2, Marcador::any, Guion::freeKick},
    {61, 2, Marcador::levelOrBehind, Guion::ownGoal},
    {68, 2, Marcador::any, Guion::chanceForPlayer},
    {70, 2, Marcador::any, Guion::interceptOwn},
    {84, 2, Marcador::ahead, Guion::chanceForPlayer},
    {84, 2, Marcador::any, Guion::freeKick},
    {89, 2, Marcador::levelOrBehind, Guion::ownGoal},
}};

// The number is the code from iMiEquipoMarcador: 0 ahead, 1 level, 2 behind. Hence "not 0" means
// level or behind and "not 2" means ahead or level.
bool Applies(Marcador when, int marcador) {
  switch (when) {
    case Marcador::any:
      return true;
    case Marcador::ahead:
      return marcador == 0;
    case Marcador::levelOrBehind:
      return marcador != 0;
    case Marcador::aheadOrLevel:
      return marcador != 2;
  }
  return false;
}

}  // namespace

// Both ends can be drawn. A reversed range gives min without a draw, so a team of strength 0 still
// gets 1 from RandomRange(1, strength).
int PartidoMNG::RandomRange(int min, int max) {
  if (max < min) return min;
  return platform::Random::IntInclusive(min, max);
}

// True once in odds draws on average; odds of 1 are always true. The fallback replaces zero or
// negative odds.
bool PartidoMNG::OneIn(int odds, int fallback) { return RandomRange(1, odds > 0 ? odds : fallback) == 1; }

// Halves round to the even number: 3 goals with divisor 2 give 1.5 and so 2 in the first half,
// while 5 goals give 2.5 and also 2. The callers put the rest in the second half.
int PartidoMNG::FirstHalfGoals(int goals, float divisor) {
  if (goals <= 0) return 0;
  // The divisor is drawn from 1 to 3; anything below 1 would put more goals in the half than exist.
  const float d = std::max(divisor, 1.0f);
  return Clamp(platform::math::RoundHalfEvenToInt(static_cast<float>(goals) / d), 0, goals);
}

int PartidoMNG::OwnScore() const {
  const bool local = oCalendario ? oCalendario->IsLocal() : bPlayerIsLocal;
  return local ? homeScore : awayScore;
}

// Gives 0 when the player's team is ahead, 1 when level and 2 when behind. Applies relies on these
// exact codes.
int PartidoMNG::iMiEquipoMarcador() const {
  const bool local = oCalendario ? oCalendario->IsLocal() : bPlayerIsLocal;
  const int own = local ? homeScore : awayScore;
  const int rival = local ? awayScore : homeScore;
  if (own > rival) return 0;
  if (own == rival) return 1;
  return 2;
}

bool PartidoMNG::Taken(int index) const {
  return std::find(chancesList.begin(), chancesList.end(), index) != chancesList.end();
}

// Both ends are included, so FreeIndexes(0, 88) looks at 89 indexes.
int PartidoMNG::FreeIndexes(int lo, int hi) const {
  int free = 0;
  for (int i = lo; i <= hi; ++i) free += Taken(i) ? 0 : 1;
  return free;
}

// Minutes count from 1 and the plan from 0, so minute 1 reads index 0. Outside the plan the answer
// is 0, which also stands for a minute with nothing planned.
int PartidoMNG::PlanEntry(int minute) const {
  if (minute < 1 || minute > kMinutos) return 0;
  return lOportunities[static_cast<size_t>(minute - 1)];
}

// Blocks the index with both neighbours to keep planned chances apart: taking 30 blocks 29, 30 and
// 31. At the edges the clamp only adds a duplicate, which Taken does not mind.
void PartidoMNG::Take(int index) {
  chancesList.push_back(index);
  chancesList.push_back(Clamp(index + 1, 0, kVecinoMaximo));
  chancesList.push_back(Clamp(index - 1, 0, kVecinoMaximo));
}

// Takes p as it comes if it is free, otherwise redraws it as factor * draw + offset, cut to min
// and max: factor 2, a draw of 7 and offset 45 give 59. After a placement p is taken, so the next
// call starts by redrawing. The count belongs to the caller: resetting it gives a fresh budget,
// keeping it shares one budget between several placements.
int PartidoMNG::Place(int& p, const PlanDraw& draw, int value, int limit, int& count) {
  while (Taken(p) && count < limit) {
    p = Clamp(draw.factor * RandomRange(draw.lo, draw.hi) + draw.offset, draw.min, draw.max);
    ++count;
  }
  p = Clamp(p, 0, kMinutos - 1);
  // When the budget ran out on a taken index, this replaces the earlier entry. Whatever is placed
  // later in the plan therefore wins.
  lOportunities[static_cast<size_t>(p)] = value;
  Take(p);
  return p;
}

// Repairs the tunables in place, with a warning for each one replaced. It must run before the plan
// is drawn, because the number of ordinary chances and the odds come from these values.
void PartidoMNG::ValidateConfig() {
  // More ordinary chances than the first 89 minutes can hold would crowd out the rest of the plan.
  if (Config_JugadasMinimasPartido < 0 ||
      Config_JugadasMinimasPartido > kIndicesOrdinarios - kEsfuerzoMaximo) {
    platform::LogWarning("PartidoMNG: JugadasMinimasPartido " + std::to_string(Config_JugadasMinimasPartido) +
                         " out of range, using " + std::to_string(kJugadasMinimasDefault));
    Config_JugadasMinimasPartido = kJugadasMinimasDefault;
  }
  // Odds of 1 in 0 or less have no meaning.
  if (Config_ProbabilidadPenaltis <= 0) {
    platform::LogWarning("PartidoMNG: ProbabilidadPenaltis " + std::to_string(Config_ProbabilidadPenaltis) +
                         " out of range, using " + std::to_string(kProbabilidadPenaltisDefault));
    Config_ProbabilidadPenaltis = kProbabilidadPenaltisDefault;
  }
  if (Config_ProbabilidadFaltas <= 0) {
    platform::LogWarning("PartidoMNG: ProbabilidadFaltas " + std::to_string(Config_ProbabilidadFaltas) +
                         " out of range, using " + std::to_string(kProbabilidadFaltasDefault));
    Config_ProbabilidadFaltas = kProbabilidadFaltasDefault;
  }
  // The experience sum divides by one and scales by the other; the rest day scales by the third;
  // the shot forces of the 3D plays scale by the last three, where zero would leave the ball still.
  const auto checkFactor = [](float& value, float fallback, bool positive, const char* name) {
    // The finite test comes first so that NaN and infinity are replaced too. With positive set,
    // zero is refused as well.
    if (std::isfinite(value) && (positive ? value > 0.0f : value >= 0.0f)) return;
    platform::LogWarning(std::string("PartidoMNG: ") + name + " out of range, using the default");
    value = fallback;
  };
  checkFactor(Config_DivisorExp, 2.0f, true, "DivisorExp");
  checkFactor(Config_MultiplicadorExp, 1.5f, false, "MultiplicadorExp");
  checkFactor(Config_EnergiaRecuperadaMultiplier, 0.7f, false, "EnergiaRecuperadaMultiplier");
  checkFactor(Config_ShootForceMultiplier, 0.25f, true, "ShootForceMultiplier");
  checkFactor(Config_AlturaForceMultiplier, 1.5f, true, "YForceMultiplier");
  checkFactor(Config_ZForceMultiplier, 20.0f, true, "ZForceMultiplier");
}

// The first number of the target is the player's team's goals and the second the rival's.
void PartidoMNG::GenerateChances() {
  std::array<int, 2> target{0, 0};
  if (DificultyMNG* model = DificultyMNG::Instance()) {
    target = model->CalculateResult();
  } else {
    platform::LogWarning("PartidoMNG: no difficulty model, the match is planned for 0-0");
  }
  GenerateChances(target[0], target[1]);
}

// Writes the plan by minute index: 1 is an ordinary chance that low effort may lose, 2 a chance
// that effort cannot cancel, 3 a chance for one of the team's target goals, and -1 a rival goal.
// The goals are laid last, the player's team's after the rival's, so they survive when a crowded
// plan forces an overwrite. The targets are also kept for CreateJugada, which holds the other
// attacks to them.
void PartidoMNG::GenerateChances(int pg, int rg) {
  ValidateConfig();
  chancesList.clear();
  pg = std::max(pg, 0);
  rg = std::max(rg, 0);
  playerCalculate = pg;
  rivalCalculate = rg;
  lOportunities.fill(0);
  int p = 88;
  int count = 0;

  // The list of taken indexes is still empty here, so the draw needs no check. Take then makes the
  // next Place draw a new index.
  if (iMinutePlayerOn > 0) {
    p = RandomRange(70, 85);
    lOportunities[static_cast<size_t>(p)] = 2;
    Take(p);
  }

  // The better the relation with the team, the more ordinary chances, less one for each target
  // goal. Relation 50, a minimum of 7 and effort 2 give floor(0.5 * 9) = 4, and one target goal
  // leaves 3. A result of zero or less places none.
  const float relacion = Clamp(oRelaciones ? oRelaciones->equipo : 50.0f, 0.0f, RelacionesMNG::kMaxRelacion);
  const int esfuerzo = Clamp(iEsfuerzo, 0, kEsfuerzoMaximo);
  int ordinarias = static_cast<int>(std::floor(relacion / 100.0f *
                                               static_cast<float>(Config_JugadasMinimasPartido + esfuerzo))) -
                   pg;
  ordinarias = std::min(ordinarias, FreeIndexes(0, kIndicesOrdinarios - 1));
  // Reset once before the loop, so all ordinary chances together share 100 redraws.
  count = 0;
  for (int k = 0; k < ordinarias; ++k)
    Place(p, {.lo = 0, .hi = 88, .min = 0, .max = 88}, 1, kPresupuesto, count);

  count = 0;
  Place(p, {.lo = 1, .hi = 44, .min = 1, .max = 44}, 2, kPresupuesto, count);

  // Drawn with a budget like the others, so a crowded second half cannot hold up the kick-off.
  const int finSegunda = iTypeMatch == kEliminatorio ? 87 : 89;
  count = 0;
  Place(p, {.lo = 46, .hi = finSegunda, .min = 46, .max = finSegunda}, 2, kPresupuesto, count);

  if (rg == 1) {
    count = 0;
    Place(p, {.lo = 5, .hi = 88, .min = 5, .max = 88}, -1, kPresupuestoAmplio, count);
  } else if (rg >= 2) {
    // With two or more goals the factor spreads them out: in the first half goal 1 falls on 5 to
    // 29 and goal 2 on 10 to 58, cut to 45.
    const int primera = FirstHalfGoals(rg, platform::Random::Float(1.0f, 3.0f));
    for (int i = 1; i <= primera; ++i) {
      Place(p, {.lo = 5, .hi = 29, .factor = i, .min = 5, .max = 45}, -1, kPresupuestoAmplio, count);
    }
    // The second half starts from offset 45: its first goal is drawn from 50 to 54 and its second
    // from 55 to 63.
    for (int j = 1; j <= rg - primera; ++j) {
      count = 0;
      Place(p, {.lo = 5, .hi = 9, .factor = j, .offset = 45, .min = 46, .max = 88}, -1, kPresupuestoAmplio,
            count);
    }
  }

  // When the player comes on during the match, the target goals all wait for that minute. Coming
  // on at 60 puts the first on 65 to 84 and the second on 70 to 108, cut to 89.
  if (iMinutePlayerOn != 0) {
    const int on = iMinutePlayerOn;
    for (int i = 1; i <= pg; ++i) {
      count = 0;
      Place(p, {.lo = 5, .hi = 24, .factor = i, .offset = on, .min = on, .max = 89}, 3, kPresupuestoAmplio,
            count);
    }
  } else if (pg > 0) {
    const int primera = FirstHalfGoals(pg, platform::Random::Float(1.0f, 3.0f));
    for (int i = 1; i <= primera; ++i) {
      count = 0;
      Place(p, {.lo = 5, .hi = 24, .factor = i, .min = 5, .max = 45}, 3, kPresupuestoAmplio, count);
    }
    for (int j = 1; j <= pg - primera; ++j) {
      Place(p, {.lo = 5, .hi = 9, .factor = j, .offset = 45, .min = 47, .max = 88}, 3, kPresupuestoAmplio,
            count);
    }
  }
}

// Adds exactly one entry, on index 95 to 110, which is minute 96 to 111. Of the 101 possible
// values of a, 50 give the player's team its chance and 51 the rival a goal.
void PartidoMNG::GeneraExtraTimeChances() {
  const int a = RandomRange(0, 100);
  const int i = RandomRange(95, 110);
  lOportunities[static_cast<size_t>(i)] = a > 50 ? 3 : -1;
}

// Sets the sides and the flags before ChanceShoot opens the chance. bForceFail is cleared because
// an earlier attack may have left it set.
void PartidoMNG::ForcedRivalGoal() {
  EquipoOfensivo = Oponente;
  EquipoDefensivo = MiEquipo;
  bForceGol = true;
  bForceFail = false;
  ChanceShoot();
}

// Decides what a minute without a script opens, in order: an early chance, the planned entry, then
// a random attack. At most one of them opens per call.
void PartidoMNG::ChanceOfTheMinute() {
  const int m = iMatchMinute;
  const bool enCampo = PlayerOnPitch();
  // The number is drawn anew on each call, so each of the minutes 5 to 9 has a 1 in 5 chance. A
  // hit returns before the plan is read.
  if (m == RandomRange(5, 9)) {
    CreateJugada(enCampo);
    return;
  }
  const int s = PlanEntry(m);
  if (enCampo && s != 0) {
    if (s == -1) {
      ForcedRivalGoal();
      return;
    }
    // Effort 2 keeps every ordinary chance, effort 1 two in three and effort 0 one in two. A
    // player who comes on during the match is spared this draw until the first opportunity has
    // been counted.
    if (s == 1 && !(iMinutePlayerOn > 0 && iPlayerOportunity == 0)) {
      bool superada = true;
      if (iEsfuerzo == 1) superada = RandomRange(1, 3) != 1;
      if (iEsfuerzo <= 0) superada = RandomRange(1, 2) == 1;
      if (!superada) return;
    }
    if (s == 1 || s == 2 || s == 3) CreateJugada(true);
    return;
  }
  // Reached with the player off the pitch or with nothing planned. Rival goals still happen
  // without the player, while the entries 1 to 3 do not.
  if (s == -1) {
    ForcedRivalGoal();
    return;
  }
  // Index m - 1 belongs to minute m. The check keeps random attacks off the planned minutes and
  // their neighbours.
  if (RandomRange(1, 6) == 1 && !Taken(m - 1)) CreateJugada(false);
}

// Returns true for every minute of a scripted match, also when no row fits and nothing opens;
// false means the match has no script.
bool PartidoMNG::ScriptedMinute() {
  int matchday = 0;
  // This test goes first because PartidoGUI sets bPartidoTutorial for every total below 3, the
  // first matchday included.
  if (oCalendario && oCalendario->JornadasTotales() == 1) {
    matchday = 1;
  } else if (bPartidoTutorial) {
    matchday = 2;
  } else {
    return false;
  }
  // The rows that call a Chance method directly rely on the player's team attacking.
  // CreateJugadaTrucada sets the sides again for the others.
  EquipoOfensivo = MiEquipo;
  EquipoDefensivo = Oponente;
  const int marcador = iMiEquipoMarcador();
  const auto fila = std::find_if(kGuiones.begin(), kGuiones.end(), [&](const FilaGuion& f) {
    return f.minute == iMatchMinute && f.matchday == matchday && Applies(f.when, marcador);
  });
  if (fila == kGuiones.end()) return true;
  switch (fila->what) {
    case Guion::chanceForPlayer:
      ChanceForPlayer();
      break;
    case Guion::interceptRival:
      CreateJugadaTrucada(false, false, ChanceType::intercept);
      break;
    case Guion::interceptOwn:
      CreateJugadaTrucada(false, true, ChanceType::intercept);
      break;
    case Guion::rivalGoal:
      CreateJugadaTrucada(false, false, ChanceType::shoot);
      break;
    case Guion::ownGoal:
      CreateJugadaTrucada(false, true, ChanceType::shoot);
      break;
    case Guion::playerWonBall:
      ChancePlayerWonBall();
      break;
    case Guion::shoot:
      ChanceShoot();
      break;
    case Guion::freeKick:
      ChanceFreeKick();
      break;
    case Guion::penalty:
      ChancePenalty();
      break;
    case Guion::rivalIntercepts:
      ChanceIntercept();
      break;
  }
  return true;
}

// With true the chance goes to the player. With false the two strengths are drawn against each
// other and the attack is bent towards the planned result.
void PartidoMNG::CreateJugada(bool p_bOportunityPlayer) {
  if (p_bOportunityPlayer) {
    EquipoOfensivo = MiEquipo;
    EquipoDefensivo = Oponente;
    ChanceForPlayer();
    return;
  }
  const Equipo casa = EquipoCasa();
  const Equipo fuera = EquipoFuera();
  // The home side gets 5 extra points and a tie goes to the visitors. With strength 50 on both
  // sides, home draws from 1 to 55 and away from 1 to 50.
  const int a = RandomRange(1, casa.strength + 5);
  const int b = RandomRange(1, fuera.strength);
  EquipoOfensivo = a > b ? casa : fuera;
  EquipoDefensivo = a > b ? fuera : casa;

  const bool ataco = AtacaMiEquipo();
  // Up to minute 10 an attack is a plain shot, and it may succeed only for the player's team while
  // below its target.
  if (iMatchMinute <= 10) {
    if (!(ataco && OwnScore() < playerCalculate)) bForceFail = true;
    ChanceShoot();
    return;
  }
  // Set pieces return before the target rules below, so this method sets neither force flag for
  // them.
  if (OneIn(Config_ProbabilidadPenaltis, kProbabilidadPenaltisDefault)) {
    ChancePenalty();
    return;
  }
  if (OneIn(Config_ProbabilidadFaltas, kProbabilidadFaltasDefault)) {
    ChanceFreeKick();
    return;
  }
  const int propio = OwnScore();
  if (ataco) {
    if (propio >= playerCalculate) bForceFail = true;
  } else if (propio > playerCalculate && rivalCalculate >= playerCalculate && propio >= rivalCalculate &&
             (iPartMatch == kPrimeraParte || iPartMatch == kSegundaParte)) {
    // The player's team is past its target: the rival may pull one back, the weaker the player's
    // odds of winning the more likely.
    const int c = RandomRange(0, 99);
    // With targets 1-1, an own score of 2 and a win probability of 50, the draws 51 to 99 force a
    // rival goal, 49 in 100. Raising the target to 2 then ends the condition, because 2 is no
    // longer above it, and the next rival attack fails again unless the own score grows.
    const DificultyMNG* model = DificultyMNG::Instance();
    const float probabilidad = model ? model->PlayerWinProbability : 50.0f;
    if (probabilidad < static_cast<float>(c)) {
      bForceGol = true;
      ++playerCalculate;
    }
  } else {
    bForceFail = true;
  }
  ChanceShoot();
}

// Logs the opening line, picks the kind and counts the opportunity. A planned target goal stays a
// porteria chance unless the penalty or free kick draw hits; other chances depend on the effort.
void PartidoMNG::ChanceForPlayer() {
  AgregarJugada(ClaveNumerada("PARTIDO_GAMEPLAYER", RandomRange(1, 10)), &EquipoOfensivo, true, false, false);
  ChanceType kind = ChanceType::porteria;
  if (PlanEntry(iMatchMinute) == 3) {
    if (OneIn(Config_ProbabilidadPenaltis, kProbabilidadPenaltisDefault)) {
      AgregarJugada("PARTIDO_PENALTY", &EquipoOfensivo, true, false, false);
      kind = ChanceType::penalty;
    } else if (OneIn(Config_ProbabilidadFaltas, kProbabilidadFaltasDefault)) {
      AgregarJugada("PARTIDO_FREEKICK", &EquipoOfensivo, true, false, false);
      kind = ChanceType::freeKick;
    }
  } else {
    const int m = iMatchMinute;
    // Three in five go straight to wonBall here, and the rest follow the effort. At effort 0 that
    // makes 0.6 + 0.4 * 0.75 = 90% wonBall. Minutes 88 to 90 and from 118 on skip this first draw.
    if (!bForceChancePorteria && !bJugadaPlayer && RandomRange(1, 5) <= 3 &&
        (m <= 87 || (m >= 91 && m <= 117))) {
      kind = ChanceType::wonBall;
    } else {
      // The force applies to one chance only. It skips the draw above, but the effort still picks
      // the kind.
      bForceChancePorteria = false;
      switch (iEsfuerzo) {
        case 1:
          kind = RandomRange(1, 3) == 1 ? ChanceType::wonBall : ChanceType::porteria;
          break;
        case 0:
          kind = RandomRange(1, 4) == 1 ? ChanceType::porteria : ChanceType::wonBall;
          break;
        default:
          kind = ChanceType::porteria;
          break;
      }
    }
  }
  OpenChance(kind);
  // Set after the choice because the choice reads it. The count below also ends the exemption from
  // the effort draw in ChanceOfTheMinute.
  bJugadaPlayer = true;
  ++iPlayerOportunity;
}

// The first parameter has no effect; p_bOfensivo says whether the player's team attacks.
void PartidoMNG::CreateJugadaTrucada(bool /*p_bOportunityPlayer*/, bool p_bOfensivo,
                                     ChanceType p_ChanceType) {
  const Equipo casa = EquipoCasa();
  const Equipo fuera = EquipoFuera();
  // Equal values mean the home side attacks. With the player's team away and p_bOfensivo false,
  // both are false, so home attacks, and home is the rival.
  const bool casaAtaca = MiEquipoLocal == p_bOfensivo;
  EquipoOfensivo = casaAtaca ? casa : fuera;
  EquipoDefensivo = casaAtaca ? fuera : casa;
  switch (p_ChanceType) {
    case ChanceType::shoot:
      bForceGol = true;
      ChanceShoot();
      break;
    case ChanceType::wonBall:
      ChancePlayerWonBall();
      break;
    case ChanceType::intercept:
      ChanceIntercept();
      break;
    case ChanceType::moveForward:
      ChanceMoveForward();
      break;
    // Any other kind opens nothing, although the sides have already been changed.
    default:
      break;
  }
}

// Expects the sides and the force flags to be set by the caller; it only picks one of ten texts
// and opens the chance.
void PartidoMNG::ChanceShoot() {
  AgregarJugada(ClaveNumerada("PARTIDO_SHOOT", RandomRange(1, 10)), &EquipoOfensivo, true, false, false);
  OpenChance(ChanceType::shoot);
}

void PartidoMNG::ChanceFreeKick() {
  AgregarJugada("PARTIDO_FREEKICK", &EquipoOfensivo, true, false, false);
  if (SoundMNG* sound = oSound.Get()) sound->SoundPitidoFalta();
  // It counts as the player's opportunity only if the own team attacks with the player on the
  // pitch. ChancePenalty follows the same rule.
  if (AtacaMiEquipo() && PlayerOnPitch()) {
    bJugadaPlayer = true;
    ++iPlayerOportunity;
  }
  OpenChance(ChanceType::freeKick);
}

void PartidoMNG::ChancePenalty() {
  AgregarJugada("PARTIDO_PENALTY", &EquipoOfensivo, true, false, false);
  if (SoundMNG* sound = oSound.Get()) sound->SoundPenalti();
  if (AtacaMiEquipo() && PlayerOnPitch()) {
    bJugadaPlayer = true;
    ++iPlayerOportunity;
  }
  OpenChance(ChanceType::penalty);
}

// The line is logged for the defending team, since that is the side cutting out the attack.
void PartidoMNG::ChanceIntercept() {
  AgregarJugada(ClaveNumerada("PARTIDO_INTERCEPT", RandomRange(1, 5)), &EquipoDefensivo, true, false, false);
  OpenChance(ChanceType::intercept);
}

void PartidoMNG::ChanceMoveForward() {
  AgregarJugada(ClaveNumerada("PARTIDO_MOVEFORWARD", RandomRange(1, 10)), &EquipoOfensivo, false, false,
                false);
  OpenChance(ChanceType::moveForward);
}

// Counts as the player's opportunity without asking whether the player is on the pitch, unlike the
// free kick and the penalty.
void PartidoMNG::ChancePlayerWonBall() {
  AgregarJugada("PARTIDO_PLAYERWONBALL1", &EquipoOfensivo, false, false, false);
  bJugadaPlayer = true;
  ++iPlayerOportunity;
  OpenChance(ChanceType::wonBall);
}
