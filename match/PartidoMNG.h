#pragma once
// The career match as a minute-by-minute text simulation, on "Managers": the match state and its
// clock, the chance plan laid out before kick-off, the chances of either side and the 3D plays of
// the player's footballer, the play-by-play feed, and the record built when the match ends.
// PartidoMNG.cpp holds the mode, the state and clock and the kick-off; PartidoChances.cpp the plan
// and the opening of chances; PartidoJugadas.cpp their resolution, the 3D plays and the feed;
// PartidoRecord.cpp the record. The field table is PartidoMNGFields.h.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/PlayerRoles.h"
#include "match/PartidoMNGFields.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "plays3d/MatchShotConfig.h"
#include "shop/PrecioLataSource.h"

// What the match is doing at a physics step, derived from its flags by PartidoMNG::ModeFor.
enum class MatchMode {
  beforeKickoff,  // no match under way, or the kick-off not yet whistled
  running,        // the clock runs and the minutes are simulated
  chance,         // a simulated chance waits to resolve
  play3D,         // the user's 3D play is on
  atBreak,        // a break of the match: half-time, before extra time, a stoppage
  held,           // the bench tutorial or a replay holds the match
  suspended,      // the game is paused (focus lost, minimised)
  finished        // the final whistle has gone
};

// The flags the mode is derived from.
struct MatchFlags {
  bool enginePaused = false;
  bool loadingReplay = false;
  bool tutorialBanquillo = false;
  bool miniJuegoTime = false;
  bool chanceTime = false;
  bool timePaused = true;
  int partMatch = PartidoMNGFields::kAntesDelPartido;
};

class PartidoMNG : public PrecioLataSource,
                   public PartidoMNGFields,
                   public MatchInProgress,
                   public MatchShotConfig {
 public:
  // The shop's drink prices scale by the remote parameter.
  float getPrecioLataMultiplier() const override { return Config_PrecioLataMultiplier; }
  MatchShotMultipliers ShotMultipliers() const override {
    return {Config_ShootForceMultiplier, Config_AlturaForceMultiplier, Config_ZForceMultiplier};
  }

  // --- Mode ---
  static MatchMode ModeFor(const MatchFlags& flags);
  MatchMode Mode() const;

  // --- State and clock ---
  void ReadConfig();
  void onContinueClicked();
  // The finished match's own record (rating, relation changes, experience) and the countdown of the
  // goods' contracts; once per match, before the career takes it.
  void CerrarPartido();
  void swapEsfuerzo();
  void SetEsfuerzo(float value);
  void swapVelocidad();
  int getEsfuerzo() const { return iEsfuerzo; }
  int getMatchMinute() const { return iMatchMinute; }
  int getVelocidad() const { return iVelocidad; }
  bool IsDescanso() const { return bTimePaused; }
  bool IsMatchStarted() const override { return iPartMatch != kAntesDelPartido; }
  bool IsEndMatch() const { return iPartMatch == kFinal; }
  int getHomeScore() const { return homeScore; }
  int getAwayScore() const { return awayScore; }
  int getResultadoType() const { return resultadoType; }
  int getPlayerOportunity() const { return iPlayerOportunity; }
  int getPlayerGoles() const { return iPlayerGoles; }
  int getPlayerAsist() const { return iPlayerAsist; }
  int getPlayerPases() const { return iPlayerPases; }
  int DisparosPoste() const { return iDisparosPoste; }
  void DisparosPoste(int value) { iDisparosPoste = value; }
  bool GolOlimpico() const { return bGolOlimpico; }
  void GolOlimpico(bool value) { bGolOlimpico = value; }
  bool GolDecisivo() const { return bGolDecisivo; }
  float EnergiaTotalGastadaPartido() const { return m_energiaTotalGastadaPartido; }
  bool CheckIfTutorialPartido() const;
  void SetColorNameNum() {}
  int difficulty() const { return 0; }
  bool CheckHackWinGame() const { return false; }
  // The tick test: true when `cycles` minutes' worth of time has gathered.
  bool TimeCounter(float cycles);
  void UpdateClock();
  void DepletePlayerEnergy();
  void SetPartOfMatch();
  bool MatchOver();

  // --- Walk-on and kick-off ---
  platform::Routine IntroPartido();
  platform::Routine WaitForSecondsOrTap(float time);
  void StartMatch();
  void SetScores();

  // --- Chance planning ---
  void GenerateChances();
  // The plan for a target score {pg, rg}; GenerateChances takes it from the difficulty model.
  void GenerateChances(int pg, int rg);
  // How many of `goals` fall in the first half for a drawn divisor (halves to even).
  static int FirstHalfGoals(int goals, float divisor);
  // The minute's decision on the plan, when no script applies.
  void ChanceOfTheMinute();
  // The scripted first matchdays; true when the minute is scripted.
  bool ScriptedMinute();
  void CreateJugada(bool p_bOportunityPlayer);
  void ChanceForPlayer();
  void CreateJugadaTrucada(bool p_bOportunityPlayer, bool p_bOfensivo, ChanceType p_ChanceType);
  void ChanceShoot();
  void ChanceFreeKick();
  void ChancePenalty();
  void ChanceIntercept();
  void ChanceMoveForward();
  void ChancePlayerWonBall();
  void GeneraExtraTimeChances();
  // Both bounds included.
  static int RandomRange(int min, int max);
  static int RandomValue(int max) { return RandomRange(1, max); }
  // 0 ahead, 1 level, 2 behind, for the player's team.
  int iMiEquipoMarcador() const;
  int OwnScore() const;
  // Tests reach the placement rule through it.
  friend struct PartidoChancesProbe;

  // --- Chance resolution and 3D plays ---
  void UpdateChance();
  void LanzarMiniJuego(MiniGameType p_minijuego);
  void UpdateMiniJuego();
  // The one way out of the user's 3D play, however it went: the next chance may be his again.
  void ClosePlayerPlay();
  bool CheckFansBoo();
  void ForceGolDesempate();
  void CheckGolDecisivo();
  int CheckJugadaRepetida(int iMaxJugadas, std::string_view pZona);
  // Developer shortcuts, called by nothing in play: a forced shot of the rival, and a level-1 play of
  // each kind between two fixed teams.
  void HackWinGame();
  void EditorArea() { EditorJugada(MiniGameType::matchPorteria); }
  void EditorPase() { EditorJugada(MiniGameType::matchPase); }
  void EditorPenalti() { EditorJugada(MiniGameType::matchPenalti); }
  void EditorFalta() { EditorJugada(MiniGameType::matchTiroLibre); }

  // --- Feed ---
  void AgregarJugada(std::string_view sKey, const Equipo* p_oEquipo, bool p_bDetails, bool p_bBlink,
                     bool p_bAbucheo);
  void AgregarJugada(std::string_view sKey) { AgregarJugada(sKey, nullptr, false, false, false); }
  void AgregarJugada(std::string_view sKey, const Equipo& p_oEquipo) {
    AgregarJugada(sKey, &p_oEquipo, false, false, false);
  }
  void AgregarJugada(std::string_view sKey, const Equipo& p_oEquipo, bool p_bAbucheo) {
    AgregarJugada(sKey, &p_oEquipo, false, false, p_bAbucheo);
  }
  bool HasNuevaJugada() const { return bNuevaJugada; }
  bool BlinkJugada() const { return bBlinkJugada; }
  bool ShowDetailsJugada() const { return bShowDetails; }
  bool JugadaAbucheo() const { return bJugadaAbucheo; }
  const std::string& MinutoJugada() const { return sJugadaMinuto; }
  const std::string& EquipoJugada() const { return sIdEquipoJugada; }
  const std::vector<JugadaFeed>& TextosJugada() const { return lJugadas; }
  void LimpiarJugada();
  // A feed key with one of its numbered variants: "PARTIDO_SHOOT" and 3 give "PARTIDO_SHOOT3".
  static std::string ClaveNumerada(std::string_view key, int variante);

  // --- End-of-match record ---
  void StatsTemporales();
  void MatchStats();
  void RestarJornadaToElements();
  int GetEnergyRestDay();
  float getCalificacion() const { return fCalificacion; }
  float getTpcBoss() const { return tpcBoss; }
  float getTpcTeam() const { return tpcTeam; }
  float getTpcFans() const { return tpcFans; }
  int getExperiencia() const { return experiencia; }
  const std::string& getResultadoPartido() const { return ResultadoTemp; }
  int getEnergyLujo() const { return iEnergyLujo; }
  int getEnergyTrainer() const { return iEnergyTrainer; }
  bool getStarMan();
  int getCoinsSueldo() const;
  int getCoinsBonoGoles() const;
  int getCoinsBonoAsistencia() const;
  int getCoinsPatrocinio() const;
  int getCoinsTotal() const;
  int getCoinsSueldoAgente() const;
  int getCoinsAsistAgente() const;
  int getCoinsGolesAgente() const;
  int getCoinsTotalAgente() const;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  // Adds a goal to the side of the attacking team.
  void GolEquipoOfensivo();
  // A goal of a team chance: the score, the goal sound and the flashing entry "key" + 1..variantes.
  void AnnounceTeamGoal(std::string_view key, int variantes);
  // The resolutions of UpdateChance, one per kind of chance.
  void ResolveShot();
  void ResolveFreeKick();
  void ResolvePenalty();
  void ResolveIntercept();
  void ResolveMoveForward();
  void ResolveUnknown();
  // The steps of MatchStats. With bTesteo the developer's test match stands in: a 3-0 win with
  // drawn figures.
  void FakeTestResult();
  float RatingOfTheMatch(int level) const;
  std::array<float, 3> RelationChanges(float rating, int level) const;
  int ExperienceOf(const std::array<float, 3>& changes) const;
  void SaveMatchProgress();
  // Clears the rating, relation changes, experience and result of the previous match.
  void ClearRecord();
  // Lost or won: the campaign plays and records no more matches.
  bool CampaignEnded() const;
  bool AtacaMiEquipo() const { return EquipoOfensivo.id == MiEquipo.id; }
  bool PlayerOnPitch() const { return iMinutePlayerOn >= 0 && iMatchMinute > iMinutePlayerOn; }
  // The calendar's home and away teams as records of the world.
  Equipo EquipoCasa() const;
  Equipo EquipoFuera() const;
  void OpenChance(ChanceType kind);
  // planning: a plan index drawn as Clamp(factor * draw(lo, hi) + offset, min, max).
  struct PlanDraw {
    int lo = 0;
    int hi = 0;
    int factor = 1;
    int offset = 0;
    int min = 0;
    int max = 0;
  };
  // Writes `value` at p, redrawing p while it is taken and `count` is below `limit` (each draw
  // counts; a shared budget passes the same count on); returns the index used.
  int Place(int& p, const PlanDraw& draw, int value, int limit, int& count);
  // Records the index and its neighbours as taken.
  void Take(int index);
  // planning
  bool Taken(int index) const;
  int FreeIndexes(int lo, int hi) const;
  int PlanEntry(int minute) const;
  // Remote tunables that would break the plan or the odds fall back to their built-in values.
  void ValidateConfig();
  // Odds 1 in `odds`; a non-positive value reads as `fallback`.
  static bool OneIn(int odds, int fallback);
  void ForcedRivalGoal();
  std::vector<std::string>* ZoneList(std::string_view zona);
  void EditorJugada(MiniGameType tipo);
};
