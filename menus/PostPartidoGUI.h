#pragma once
// The results screen after a match the player's footballer was called up for. It is the one place
// a played match is applied to the career (energy, coins, experience, relations, achievements,
// statistics and an accepted match-fixing offer), all in one save batch together with the calendar,
// so that a kill at any moment afterwards finds the match counted once. It then walks the player
// through two animated pages, the rating and the earnings, offers a video worth 15 energy, and on
// leaving goes home with the newspaper or the match-fixing result and the online step.

#include <string>

#include "foundation/PlayerRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
template <class>
class ComponentType;
class UILabel;
class UISprite;
}  // namespace platform

class AgentePersonalMNG;
class Calendario;
class CasinoGUI;
class EntrenadorPersonalMNG;
class EstadisticasJugadorMNG;
class HomeGUI;
class LogrosMNG;
class MenuShellView;
class NivelGUI;
class PartidoMNG;
class PatrocinadoresMNG;
class PlayerMNG;
class PrePartido;
class RelacionesGUI;
class RelacionesMNG;
class SoundMNG;
class Tienda;
class TopMenuGUI;

class PostPartidoGUI : public MatchResultsView {
 public:
  static void Describe(platform::ComponentType<PostPartidoGUI>& type);

  static constexpr const char* kPrefContadorVideo = "ContadorPartidosVideoPostpartido";
  static constexpr int kEnergiaVideo = 15;
  static constexpr float kTiempoAnuncio = 0.45f;

  // --- State of the screen ---
  bool bLanzarNivel = false;  // a level-up waits to be shown
  bool bAnimations = false;   // the rating page is still animating
  bool bAnimacionesMonedas = false;
  bool bCalificacionActiva = false;
  bool bGananciasActiva = false;
  bool bAnuncio = false;  // an interstitial is armed
  float AdmobTimer = 0.0f;
  int iEnergyRestDay = 0, iEnergyTrainer = 0, iEnergyLujo = 0;
  int iEnergyGanada = 0;  // their sum, at most 100
  float EnergiaInicial = 0.0f, EnergiaFinal = 0.0f;
  float BossFinal = 0.0f, TeamFinal = 0.0f, FansFinal = 0.0f;  // the match's relation changes
  float Entrenador = 0.0f, Equipo = 0.0f, Fans = 0.0f;         // relations after it, 0 to 1
  float Level = 0.0f;                                          // experience over needed, after it
  // The extra-energy animation of the video reward.
  float m_duration = 0.75f, m_startTime = 0.0f, m_from = 0.0f, m_to = 0.0f;

  // The match as applied, read once by SetValues: the pages show it after the match record and the
  // career have moved on.
  struct Partido {
    int chances = 0, goles = 0, asistencias = 0, pases = 0, experiencia = 0;
    float calificacion = 0.0f;
    bool starMan = false;
    // The bars before the match was applied, 0 to 1.
    float entrenadorAntes = 0.0f, equipoAntes = 0.0f, fansAntes = 0.0f, levelAntes = 0.0f;
    bool levelCompletado = false;  // the experience completed the level: its bar starts empty
    int nivel = 1;
    // The earnings page.
    int sueldo = 0, bonoGoles = 0, bonoAsistencia = 0, patrocinio = 0, total = 0;
    bool agente = false;
    int agenteSueldo = 0, agenteGoles = 0, agenteAsistencia = 0, agentePatrocinio = 0;
  };
  const Partido& DatosPartido() const { return partido_; }
  void DatosPartido(const Partido& partido) { partido_ = partido; }

  void QueueLevelUp() override { bLanzarNivel = true; }
  bool TakeLevelUp() override {
    const bool pending = bLanzarNivel;
    bLanzarNivel = false;
    return pending;
  }

  // --- Applying the match (PostPartidoGUI.cpp) ---
  // Applies the finished match to the career; once per match, before the panel is shown.
  void SetValues() override;
  // The achievement checks of the match; part of SetValues.
  void LogrosCheck();
  // Counts the match in the career statistics; part of SetValues.
  void SetEstadisticas();
  void OnContinuarClick();
  void ContinuarManipulacion();
  void OnClickBotonVideo();
  // The reward of a video watched to the end.
  void RecompensaVideo();
  void SumarEnergiaExtra();
  void CheckUnableVideoButton();
  void ActivarBotonContinuar();
  void VerificarCandado();

  // --- Presentation and offers (PostPartidoGUIPresentacion.cpp) ---
  void IniciarPostPartido() override;
  // Fills both pages from DatosPartido() and the state above, at their start values.
  void MostrarValores();
  void ResetTweens();
  void SaltarTweensCalificacion();
  void SaltarTweensMonedas();
  platform::Routine Animacion();
  platform::Routine SubidaNotaFinal();
  platform::Routine SubidaRelaciones();
  platform::Routine SubidaNivel();
  platform::Routine Ganancias();
  platform::Routine UpdateEnergyInterface();
  // The rating page's chain of routines, stopped by the skip; the earnings routine.
  void PararCalificacion();
  void EmpezarGanancias();
  void PararGanancias();
  // The results panel's page turn to the earnings.
  void PasarPagina();
  // The offer boxes hidden as the player leaves.
  void OcultarOfertas();
  void VerificarAgenteEntrenador();
  void OnClickAgente();
  void OnClickEntrenador();
  void ClosePanelAgente();
  void ClosePanelEntrenador();
  void ComprarAgente();
  void ComprarEntrenador();
  void Comprapro_coach();
  void CompraAgenteGalactico();
  void CompraEntrenadorPro();
  void CompraEntrenadorGalactico();
  void VerificarCompra() {}

  // --- Widgets of the applying side ---
  platform::Handle<platform::GameObject> ButtonContinuar, BotonVerVideo, LabelGananciasVideoPostPartido,
      PanelManipulacion, LabelManipulacion, MonedaManipulacion, CandadoAsistencias, PanelLoadingVideo;
  platform::Handle<platform::UILabel> iNivel;
  platform::Handle<platform::UISprite> Escudo;

  // --- Widgets of the presentation (owned by PostPartidoGUIPresentacion.cpp) ---
  platform::Handle<platform::GameObject> PanelCompraAgente, PanelCompraEntrenador;
  // The two pages and the rating page's animated blocks.
  platform::Handle<platform::GameObject> PanelMatchStats, PanelRewards, PanelEstadisticas, MatchRating,
      SeparadorCentral, ChancesGoal, TweenGoles, SeparadorChancesGoal, AsistPases, TweenAsistencia,
      SeparadorAsistPases;
  // Effects: a particle burst where the object has one, else its tweens; the bars' glows.
  platform::Handle<platform::GameObject> FxSpermaChances, FxSpermaGoal, FxSpermaAsist, FxSpermaPases,
      FxEstrellasRating, FxBossBar, FxTeamBar, FxFansBar;
  platform::Handle<platform::UILabel> LabelChances, LabelGoles, LabelAsistencias, LabelPases,
      LabelCalificacion, LabelBoss, LabelTeam, LabelFans, LabelExperiencia;
  // Filled sprites; each change bar is drawn behind its main bar.
  platform::Handle<platform::UISprite> BossBar, TeamBar, FansBar, LevelBar, EnergiaBar, BossBarChange,
      TeamBarChange, FansBarChange, LevelBarChange, EnegiaBarChange;
  // The earnings page's rows, each popped in by its scale tween, and what they show.
  platform::Handle<platform::GameObject> TwSueldo, TwAgenteSueldo, TwBonusGol, TwAgenteBonusGol, TwAsistencia,
      TwAgenteAsistencia, TwPatrocinador, TwAgentePatrocinador, TwTotal, TwDescanso, TwEntrenadorDescanso,
      TwPropiedades;
  platform::Handle<platform::UILabel> LabelSueldo, LabelAgenteSueldo, LabelBonusGol, LabelAgenteBonusGol,
      LabelAsistencia, LabelAgenteAsistencia, LabelPatrocinador, LabelAgentePatrocinador, LabelTotal,
      LabelDescanso, LabelEntrenadorDescanso, LabelPropiedades, LabelEnergiaGanada, LabelEnergia;
  // The contract boxes (a button each, pulsing while nobody is hired), the offer boxes that fade in on
  // the earnings page, and the purchase panels' coin prices.
  platform::Handle<platform::GameObject> BoxAgente, BoxEntrenador, PanelAgenteContrato,
      PanelEntrenadorContrato;
  platform::Handle<platform::UILabel> LabelNombreAgente, LabelJornadasAgente, LabelNombreEntrenador,
      LabelJornadasEntrenador, CompraAgenteAma, CompraEntrenadorAma;
  platform::Handle<platform::UISprite> SpriteJornadasAgente, SpriteJornadasEntrenador;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  static void DescribePresentacion(platform::ComponentType<PostPartidoGUI>& type);
  void Resolve();
  void BindButtons();
  void BindPresentacion();
  void SettleManipulacion();
  void PasoManipulacion();
  void MostrarPeriodico();
  void PasoOnline();
  void BotonContinuar(bool activo);
  void NivelOAnuncio();
  void SaltarCalificacion();
  void SaltarGanancias();
  void Salir();

  Partido partido_;
  platform::Color colorBotones = platform::Color::White();
  bool videoVisto_ = false;
  bool resuelto_ = false;

  platform::Handle<Calendario> calendario_;
  platform::Handle<PlayerMNG> player_;
  platform::Handle<RelacionesMNG> relaciones_;
  platform::Handle<PartidoMNG> partidoMNG_;
  platform::Handle<AgentePersonalMNG> agente_;
  platform::Handle<EntrenadorPersonalMNG> entrenador_;
  platform::Handle<EstadisticasJugadorMNG> estadisticas_;
  platform::Handle<PatrocinadoresMNG> patrocinadores_;
  platform::Handle<LogrosMNG> logros_;
  platform::Handle<PrePartido> prePartido_;
  platform::Handle<Tienda> tienda_;
  platform::Handle<MenuShellView> menu_;
  platform::Handle<CasinoGUI> casino_;
  platform::Handle<RelacionesGUI> relacionesGUI_;
  platform::Handle<HomeGUI> home_;
  platform::Handle<TopMenuGUI> topMenu_;
  platform::Handle<NivelGUI> nivel_;
  platform::Handle<SoundMNG> sound_;

  // --- Presentation state (PostPartidoGUIPresentacion.cpp) ---
  platform::Color colorRojoOscuro = platform::Color::Rgb(162, 0, 0);   // a bar that goes down
  platform::Color colorVerdeOcuro = platform::Color::Rgb(86, 147, 0);  // a bar that goes up
  platform::Color colorVerde = platform::Color::Rgb(91, 181, 1);       // matchdays left of a hire
  platform::Color colorRojo = platform::Color::Rgb(217, 65, 65);       // nobody hired
  platform::RoutineHandle animacion_, subidaNotaFinal_, subidaRelaciones_, subidaNivel_, ganancias_;
};
