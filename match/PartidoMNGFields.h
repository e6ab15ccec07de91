#pragma once
// The field table of the career match: tunables read from the remote parameters, the state flags
// and clock, the plan, the player's figures, the record and the siblings it works with.
// PartidoMNG derives from it, so the class header shows the operations.

#include <array>
#include <string>
#include <vector>

#include "foundation/Equipo.h"
#include "match/MiniGameType.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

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

// One text of the play-by-play feed with what it is about: every entry keeps its own, so texts of
// one minute about different sides keep their own flags and colours.
struct JugadaFeed {
  std::string texto;     // localized, names filled in
  std::string minuto;    // the minute followed by "'"
  std::string idEquipo;  // the display id of the side it is about; empty for none
  bool details = false;
  bool blink = false;  // a goal
  bool abucheo = false;
};

struct PartidoMNGFields {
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
  bool bPartidoCerrado = false;  // CerrarPartido ran for this match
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
  std::vector<JugadaFeed> lJugadas;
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
};
