// The record of an ended match: the result shown, the player's rating, the relation changes,
// experience and coins, and the matchday tick of everything that counts matchdays.

#include <algorithm>
#include <array>

#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/HabilidadesMNG.h"
#include "career/ItemsMNG.h"
#include "career/LujoMNG.h"
#include "career/PatrocinadoresMNG.h"
#include "career/RelacionesMNG.h"
#include "devtools/TestingDataMNG.h"
#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "match/PartidoMNG.h"
#include "online/PlayFabManager.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"
#include "season/Calendario.h"
#include "shop/RewardsMNG.h"

namespace {

// Rating points lost for each failed play of a kind.
float Penalizacion(MiniGameType kind) {
  // Rates a failed play by how costly the miss is: two missed penalties and one failed pass take 2
  // + 2 + 0.75 = 4.75 points off. Kinds without their own case cost one point, so a new mini-game
  // needs no entry here.
  switch (kind) {
    case MiniGameType::matchPenalti:
      return 2.0f;
    case MiniGameType::matchPase:
      return 0.75f;
    default:
      return 1.0f;
  }
}

}  // namespace

// Turns the home and away score into "own side" and "opponent": after this, the Local fields hold
// the player's team even when it played away. At 2-1 in an away match, ResultadoLocalTemp is 1,
// ResultadoVisitanteTemp is 2 and the result is "Perdido". Without a calendar the player counts as
// away.
void PartidoMNG::StatsTemporales() {
  const Calendario* calendario = oCalendario.Get();
  const Data* data = oInfoData.Get();
  const bool enCasa = calendario && calendario->idEquipo == calendario->IdEquipoLocal();
  const auto shownName = [&](const Equipo& team) {
    return data ? data->EquipoMostrado(team).name : team.name;
  };
  EquipoLocalTemp = shownName(MiEquipo);
  EquipoVisitanteTemp = shownName(Oponente);
  ResultadoLocalTemp = enCasa ? homeScore : awayScore;
  ResultadoVisitanteTemp = enCasa ? awayScore : homeScore;
  ResultadoTemp = ResultadoLocalTemp > ResultadoVisitanteTemp   ? "Ganado"
                  : ResultadoLocalTemp < ResultadoVisitanteTemp ? "Perdido"
                                                                : "Empate";
  // A draw takes the same branch as a defeat, so the winner and loser names mean something only
  // when ResultadoTemp is not "Empate".
  const bool gana = ResultadoTemp == "Ganado";
  EquipoGanadorTemp = gana ? EquipoLocalTemp : EquipoVisitanteTemp;
  EquipoPerdedorTemp = gana ? EquipoVisitanteTemp : EquipoLocalTemp;
}

// Each step feeds the next: the rating drives the relation changes, and these drive the
// experience. RelationChanges also reads ResultadoTemp, so StatsTemporales has to run before this
// method; only the test path below does so by itself. A missing player is treated as level 1, with
// the beginner's allowances.
void PartidoMNG::MatchStats() {
  const PlayerMNG* player = oPlayerMNG.Get();
  const int level = player ? player->Level : 1;
  if (bTesteo) FakeTestResult();
  fCalificacion = CalificacionTemp = RatingOfTheMatch(level);
  if (TestingDataMNG* telemetry = TestingDataMNG::Instance(); telemetry && telemetry->CaptureData) {
    telemetry->m_calificacion = fCalificacion;
  }
  const std::array<float, 3> changes = RelationChanges(fCalificacion, level);
  tpcBoss = changes[0];
  tpcTeam = changes[1];
  tpcFans = changes[2];
  experiencia = ExperienceOf(changes);
  bTiempoJuego = false;
  SaveMatchProgress();
}

// Stages a 3-0 win for the player's side with random personal figures, then calls StatsTemporales
// so that the result text exists before the rating and relations are worked out.
void PartidoMNG::FakeTestResult() {
  const bool enCasa = bPlayerIsLocal;
  homeScore = enCasa ? 3 : 0;
  awayScore = enCasa ? 0 : 3;
  resultadoType = 1;
  bTimePaused = true;
  iPartMatch = kFinal;
  iPlayerGoles = RandomRange(0, 2);
  iPlayerPases = RandomRange(0, 2);
  iPlayerAsist = RandomRange(0, 1);
  iPlayerOportunity = RandomRange(7, 11);
  StatsTemporales();
}

float PartidoMNG::RatingOfTheMatch(int level) const {
  // A player who never came on starts from 1 instead of 3.5. From level 2 up, one goal, one
  // assist, three passes and one failed pass give 3.5 + 3.2 + 1.3 + 3 - 0.75 = 10.25, which is cut
  // to 10.
  float r = iMinutePlayerOn < 1 ? 1.0f : 3.5f;
  if (level <= 1) r += 3.0f;
  r += 3.2f * static_cast<float>(iPlayerGoles) + 1.3f * static_cast<float>(iPlayerAsist) +
       static_cast<float>(std::min(iPlayerPases, 5));
  for (const MiniGameType fail : Fails) r -= Penalizacion(fail);
  r = std::clamp(r, 1.0f, 10.0f);
  // A full 10 survives only if goals, assists and passes account for all the opportunities. With 7
  // opportunities and 5 of them used, the rating drops to between 9.6 and 9.9. The comparison with
  // 10 is exact because the clamp has just produced that value.
  if (r == 10.0f && iPlayerOportunity - iPlayerGoles - iPlayerAsist - iPlayerPases >= 1) {
    r -= platform::Random::Float(0.1f, 0.4f);
  }
  return platform::math::RoundHalfEven(r, 1);
}

// Coach, squad, fans.
std::array<float, 3> PartidoMNG::RelationChanges(float rating, int level) const {
  // The coach judges the rating around 6. The squad judges team play: 3 passes, 1 assist and 2
  // failed plays give 3 - 2 + 2 - 2 = 1.
  std::array<float, 3> d{
      rating - 6.0f, static_cast<float>(iPlayerPases - 2 + 2 * iPlayerAsist - static_cast<int>(Fails.size())),
      0.0f};
  // Fans react to a win only when the player did well and to a defeat only when he did badly; a
  // win with a 5.5 leaves them at 0 before the adjustment.
  if (ResultadoTemp == "Ganado" && rating > 6.0f) d[2] = rating - 6.0f;
  if (ResultadoTemp == "Perdido" && rating <= 5.0f) d[2] = rating - 6.0f;
  if (ResultadoTemp == "Empate") {
    // In a draw the fans look at the strength gap instead of the rating: being over 10 points
    // stronger costs 1, being over 10 points weaker earns 1.
    const int diferencia = MiEquipo.strength - Oponente.strength;
    d[2] = diferencia > 10 ? -1.0f : diferencia < -10 ? 1.0f : 0.0f;
  }
  float ajuste = 0.0f;
  float suelo = -10.0f;
  if (level <= 1) {
    ajuste = 1.0f;
    suelo = -5.0f;
  } else if (rating < 3.0f) {
    ajuste = -3.0f;
  } else if (rating < 5.0f) {
    ajuste = -2.0f;
  } else if (rating < 7.5f) {
    ajuste = -1.0f;
  }
  // The shift applies to all three relations, and the limits come before the bonus and the
  // multipliers below. Those steps can therefore pass them: a coach change of 4 can end at 5, and
  // a loss at the floor can still grow by half.
  for (float& change : d) change = std::clamp(change + ajuste, suelo, 4.0f);
  // Three or more goals and assists add a point on top of the cap. Otherwise, a scorer whose goals
  // reach either side's final score gets at least 1 everywhere: one goal in a 2-0 match qualifies,
  // since 1 >= 0.
  if (iPlayerGoles + iPlayerAsist >= 3) {
    for (float& change : d) change += 1.0f;
  } else if (iPlayerGoles > 0 && (iPlayerGoles >= homeScore || iPlayerGoles >= awayScore)) {
    for (float& change : d) change = std::clamp(change, 1.0f, 4.0f);
  }
  const RelacionesMNG* relaciones = oRelaciones.Get();
  const float entrenador = relaciones ? relaciones->entrenador : 50.0f;
  const float equipo = relaciones ? relaciones->equipo : 50.0f;
  const float fans = relaciones ? relaciones->fans : 50.0f;
  // Losses grow by half in a healthy relation and are softened below 30. For example, a win rated
  // 6.5 at level 3 with 2 passes and no goals, assists or failures starts as 0.5, 0, 0.5. The
  // adjustment gives -0.5, -1, -0.5, the factor 1.5 gives -0.75, -1.5, -0.75, and rounding gives
  // -1, -2, -1.
  if (d[0] <= 0.0f && entrenador >= 30.0f) d[0] *= 1.5f;
  if (d[1] <= 0.0f) d[1] *= equipo < 30.0f ? 0.5f : 1.5f;
  if (d[2] <= 0.0f) d[2] *= fans < 30.0f ? 1.3f : 1.5f;
  for (float& change : d) change = platform::math::RoundHalfEven(change);
  return d;
}

// Gains are multiplied and losses divided, so the sum can be negative and nothing here stops it at
// zero. A change of exactly 0 also goes through the division, which needs a non-zero
// Config_DivisorExp. Goals and assists add one point each after the rounding.
int PartidoMNG::ExperienceOf(const std::array<float, 3>& changes) const {
  float suma = 0.0f;
  for (const float change : changes)
    suma += change > 0.0f ? change * Config_MultiplicadorExp : change / Config_DivisorExp;
  return iPlayerGoles + iPlayerAsist + platform::math::RoundHalfEvenToInt(suma);
}

// The friendlies count, the rewards and the online goal tally.
void PartidoMNG::SaveMatchProgress() {
  if (m_friendlyMatch) {
    platform::Preferences::Current().SetInt("GA_CurrentIndexAmistoso", GAMatchNumber);
    platform::Preferences::Current().Save();
  }
  if (RewardsMNG* rewards = RewardsMNG::Instance()) rewards->StartRoutine(rewards->SaveData());
  if (iPlayerGoles > 0) {
    if (PlayFabManager* online = PlayFabManager::Instance()) online->AddGoals(iPlayerGoles);
  }
}

// Clears only the derived record; the score, the player's goals, assists and passes and the list
// of failed plays stay as they are.
void PartidoMNG::ClearRecord() {
  fCalificacion = CalificacionTemp = 0.0f;
  tpcBoss = tpcTeam = tpcFans = 0.0f;
  experiencia = 0;
  Starman = false;
  ResultadoTemp.clear();
  EquipoLocalTemp.clear();
  EquipoVisitanteTemp.clear();
  EquipoGanadorTemp.clear();
  EquipoPerdedorTemp.clear();
  ResultadoLocalTemp = ResultadoVisitanteTemp = 0;
}

void PartidoMNG::RestarJornadaToElements() {
  LujoMNG* lujo = oLujo.Get();
  EntrenadorPersonalMNG* entrenador = oEntrenador.Get();
  // Both energy figures are read before the RestarJornada calls, so they reflect the luxuries and
  // trainer held before this matchday is taken off them.
  iEnergyLujo = lujo ? lujo->getEnergyTotalLujo() : 0;
  iEnergyTrainer = entrenador ? entrenador->getEnergyCurrentTrainer() : 0;
  if (ItemsMNG* items = oItems.Get()) items->RestarJornadaItems();
  if (entrenador) entrenador->RestarJornada();
  if (AgentePersonalMNG* agente = oAgente.Get()) agente->RestarJornada();
  if (lujo) lujo->RestarJornada();
  if (HabilidadesMNG* habilidades = oHabilidades.Get()) habilidades->ResetEntrenamientosMax();
  if (RelacionesMNG* relaciones = oRelaciones.Get()) relaciones->ResetPlayRelacionesMax();
  const Calendario* calendario = oCalendario.Get();
  if (calendario && calendario->JornadasTotales() > 4) {
    if (PlayerMNG* player = oPlayerMNG.Get()) player->UpdateStatus(StatusPlayer::Normal);
  }
}

// Matchdays 2 and 3 are scripted: the result is the difference that brings energy to 100 or 48.
// Energy 60 on matchday 2 gives 40, while energy 70 on matchday 3 gives -22, a reduction. Other
// matchdays recover a random amount scaled by the configured multiplier.
int PartidoMNG::GetEnergyRestDay() {
  const Calendario* calendario = oCalendario.Get();
  const PlayerMNG* player = oPlayerMNG.Get();
  const int jornadas = calendario ? calendario->JornadasTotales() : 0;
  const int energia = player ? player->CurEnergy : 0;
  if (jornadas == 2) return 100 - energia;
  if (jornadas == 3) return 48 - energia;
  const int b = RandomRange(1, 5);
  const int c = b == 1 ? RandomRange(30, 50) : RandomRange(25, 29);
  return platform::math::RoundHalfEvenToInt(static_cast<float>(c) * Config_EnergiaRecuperadaMultiplier);
}

// Reads the rating left by MatchStats, so it has to be called after it and before ClearRecord. It
// also stores the answer in Starman.
bool PartidoMNG::getStarMan() {
  Starman = fCalificacion == 10.0f;
  return Starman;
}

int PartidoMNG::getCoinsSueldo() const { return oPlayerMNG ? oPlayerMNG->getSueldo() : 0; }

int PartidoMNG::getCoinsBonoGoles() const { return oPlayerMNG ? oPlayerMNG->getBonoGol() * iPlayerGoles : 0; }

int PartidoMNG::getCoinsBonoAsistencia() const {
  return oPlayerMNG ? oPlayerMNG->getBonoAsist() * iPlayerAsist : 0;
}

int PartidoMNG::getCoinsPatrocinio() const { return oPatrocinadores ? oPatrocinadores->getTotalBonus() : 0; }

int PartidoMNG::getCoinsTotal() const {
  return getCoinsSueldo() + getCoinsBonoGoles() + getCoinsPatrocinio() + getCoinsBonoAsistencia();
}

// The agent methods pass each kind of income through getBonusAgente separately, from the gross
// amount; getCoinsTotal does not subtract the results.
int PartidoMNG::getCoinsSueldoAgente() const {
  return oPlayerMNG ? oPlayerMNG->getBonusAgente(oPlayerMNG->getSueldo()) : 0;
}

int PartidoMNG::getCoinsAsistAgente() const {
  if (!oPlayerMNG || iPlayerAsist == 0) return 0;
  return oPlayerMNG->getBonusAgente(oPlayerMNG->getBonoAsist() * iPlayerAsist);
}

int PartidoMNG::getCoinsGolesAgente() const {
  if (!oPlayerMNG || iPlayerGoles == 0) return 0;
  return oPlayerMNG->getBonusAgente(oPlayerMNG->getBonoGol() * iPlayerGoles);
}

int PartidoMNG::getCoinsTotalAgente() const {
  int total = getCoinsSueldoAgente() + getCoinsAsistAgente() + getCoinsGolesAgente();
  // Sponsor income enters the agent's total only once at least one sponsor is unlocked.
  if (oPlayerMNG && oPatrocinadores && oPatrocinadores->getTotalDesbloqueados() != 0) {
    total += oPlayerMNG->getBonusAgente(oPatrocinadores->getTotalBonus());
  }
  return total;
}
