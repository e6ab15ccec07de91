#pragma once
// The career match as a minute-by-minute text simulation, on "Managers": the match state and its
// clock, the chance plan laid out before kick-off, the chances of either side and the 3D plays of
// the player's footballer, the play-by-play feed, and the record built when the match ends.
// PartidoMNG.cpp holds the state and clock, the kick-off and the record; PartidoChances.cpp the
// plan and the opening of chances; PartidoJugadas.cpp their resolution, the 3D plays and the feed.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Equipo.h"
#include "match/MiniGameType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class AgentePersonalMNG;
class Calendario;
class Data;
class EntrenadorPersonalMNG;
class HabilidadesMNG;
class ItemsMNG;
class LanzadorJuego3D;
class LujoMNG;
class PatrocinadoresMNG;
class PlayerMNG;
class RelacionesMNG;
class SoundMNG;

// The kind of a simulated chance.
enum class ChanceType {
  shoot = 0,
  freeKick = 1,
  penalty = 2,
  wonBall = 3,
  porteria = 4,
  intercept = 5,
  moveForward = 6,
  standby = 7
};

class PartidoMNG : public platform::Component {
 public:
  // Phases of iPartMatch.
  static constexpr int kAntesDelPartido = 0;
  static constexpr int kPrimeraParte = 1;
  static constexpr int kSegundaParte = 2;
  static constexpr int kPrimeraProrroga = 3;
  static constexpr int kSegundaProrroga = 4;
  static constexpr int kPenaltis = 5;
  static constexpr int kFinal = 6;
  // iTypeMatch.
  static constexpr int kEliminatorio = 1;
  static constexpr int kNoventaMinutos = 2;
  static constexpr int kVuelta = 3;
  static constexpr int kMinutos = 120;

  platform::Handle<platform::GameObject> PanelTutorialBanquillo;
  int Config_JugadasMinimasPartido = 7;
  int Config_ProbabilidadPenaltis = 50;
  int Config_ProbabilidadFaltas = 10;
  float Config_MultiplicadorExp = 1.5f;
  float Config_DivisorExp = 2.0f;
  float Config_ShootForceMultiplier = 0.25f;
  float Config_AlturaForceMultiplier = 1.5f;
  float Config_ZForceMultiplier = 20.0f;
  float Config_EnergiaEsfuerzoMultiplier = 1.0f;
  float Config_EnergiaRecuperadaMultiplier = 0.7f;
  float Config_PrecioLataMultiplier = 1.0f;
  bool bPartidoTutorial = false;
  bool bEquipacionAuxiliar = false;
  bool MiEquipoLocal = false;
  bool bChanceTime = false;
  bool bJugadaPlayer = false;
  bool bForceChancePorteria = false;
  bool bMiniJuegoTime = false;
  bool bForceGol = false;
  bool bForceFail = false;
  MiniGameType playMiniJuego = MiniGameType::standby;
  ChanceType jugadaType = ChanceType::standby;
  int iVelocidad = 2;
  int iEsfuerzo = 1;
  float fTimekeeper = 0.0f;
  int iMatchMinute = 0;
  bool bTimePaused = true;
  bool bConsumiendoEnergia = false;
  int iTypeMatch = 0;
  int iPartMatch = kAntesDelPartido;
  int statusConvocado = 2;
  int iMinutePlayerOn = 0;
  bool bPlayerIsLocal = false;
  int iPlayerOportunity = 0;
  int iPlayerGoles = 0;
  int iPlayerAsist = 0;
  int iPlayerPases = 0;
  std::array<int, kMinutos> lOportunities{};
  std::vector<int> chancesList;
  std::vector<MiniGameType> Fails;
  int iDisparosPoste = 0;
  bool bGolOlimpico = false;
  bool bGolDecisivo = false;
  float m_energiaTotalGastadaPartido = 0.0f;
  int playerCalculate = 0;
  int rivalCalculate = 0;
  int homeScore = 0;
  int awayScore = 0;
  int resultadoType = 1;
  Equipo MiEquipo;
  Equipo Oponente;
  Equipo EquipoOfensivo;
  Equipo EquipoDefensivo;
  int iEnergyLujo = 0;
  int iEnergyTrainer = 0;
  float fCalificacion = 0.0f;
  float tpcBoss = 0.0f;
  float tpcTeam = 0.0f;
  float tpcFans = 0.0f;
  int experiencia = 0;
  std::string EquipoVisitanteTemp;
  std::string EquipoLocalTemp;
  int ResultadoVisitanteTemp = 0;
  int ResultadoLocalTemp = 0;
  std::string EquipoGanadorTemp;
  std::string EquipoPerdedorTemp;
  std::string ResultadoTemp;
  float CalificacionTemp = 0.0f;
  bool Starman = false;
  bool bNuevaJugada = false;
  bool bBlinkJugada = false;
  bool bShowDetails = false;
  bool bJugadaAbucheo = false;
  std::vector<std::string> lJugadas;
  std::string sIdEquipoJugada;
  std::string sJugadaMinuto;
  int GAMatchNumber = 0;
  bool m_friendlyMatch = false;
  platform::Handle<platform::GameObject> SoundManager;
  platform::Handle<platform::GameObject> oAnchor;
  platform::Handle<Data> oInfoData;
  platform::Handle<Calendario> oCalendario;
  platform::Handle<PlayerMNG> oPlayerMNG;
  platform::Handle<RelacionesMNG> oRelaciones;
  platform::Handle<HabilidadesMNG> oHabilidades;
  platform::Handle<ItemsMNG> oItems;
  platform::Handle<EntrenadorPersonalMNG> oEntrenador;
  platform::Handle<LujoMNG> oLujo;
  platform::Handle<PatrocinadoresMNG> oPatrocinadores;
  platform::Handle<LanzadorJuego3D> oLanzador;
  platform::Handle<SoundMNG> oSound;
  platform::Handle<AgentePersonalMNG> oAgente;
  bool bTutorialBanquillo = false;
  bool bTiempoJuego = false;
  float fTiempoJuego = 0.0f;
  bool FAST = false;
  std::array<int, 4> GolSinDetalles{1, 2, 6, 8};
  std::array<int, 2> PenaltySinDetalles{1, 5};
  std::array<int, 2> FaltaSinDetalles{1, 4};
  std::string sAlineacion = "titular";
  float m_waitTime = 0.0f;
  platform::Handle<platform::GameObject> Partido3DGame;
  bool bTesteo = false;
  bool bScene = false;
  std::vector<std::string> JugadasRepetidas_Area1, JugadasRepetidas_Area2, JugadasRepetidas_Area3;
  std::vector<std::string> JugadasRepetidas_Pase1, JugadasRepetidas_Pase2, JugadasRepetidas_Pase3;
  std::vector<std::string> JugadasRepetidas_TL1, JugadasRepetidas_TL2, JugadasRepetidas_TL3;

  // --- State and clock ---
  void ReadConfig();
  void onContinueClicked();
  void swapEsfuerzo();
  void SetEsfuerzo(float value);
  void swapVelocidad();
  int getEsfuerzo() const { return iEsfuerzo; }
  int getMatchMinute() const { return iMatchMinute; }
  int getVelocidad() const { return iVelocidad; }
  bool IsDescanso() const { return bTimePaused; }
  bool IsMatchStarted() const { return iPartMatch != kAntesDelPartido; }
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
  const std::vector<std::string>& TextosJugada() const { return lJugadas; }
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
