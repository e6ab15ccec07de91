#pragma once
// The match screen (main panel 10) and the player's way through one match: whether he is in the
// squad, the group's standings before kick-off, the map and the comparison with the rival, the
// walk-on and the clock of the match state, the feed of what happens minute by minute with the
// score, the minute, the energy bar and the effort and speed controls, the breaks, the standings
// with the final score (where the result enters the calendar) and the way on. PartidoGUI.cpp holds
// the set-up and the flow, PartidoGUIComparacion.cpp the map, the kits and the comparison cards,
// PartidoGUIJugadas.cpp the feed and the live widgets.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticInstance.h"
#include "platform/render/Material.h"

namespace platform {
template <class>
class ComponentType;
class GameObject;
class UILabel;
class UIScrollView;
class UISprite;
class UIProgressBar;
}  // namespace platform

class Calendario;
class Data;
class DificultyMNG;
class Equipo;
class MatchInfoPopUps;
class MatchResultsView;
class MenuShellView;
struct JugadaFeed;
class ItemsMNG;
class LanzadorJuego3D;
class MapaMundi;
class PartidoMNG;
class PlayerMNG;
class RankingGUI;
class SoundMNG;
class StoreGUI;
class SuperManager;

// What a press of continue does, from the state of the match; the first row that holds acts.
enum class AccionContinuar {
  testeoMostrarRanking,  // developer test mode, standings not shown
  testeoFinalizar,       // developer test mode, standings shown
  nada,                  // the clock runs, or the walk-on is under way
  mostrarMapa,           // before kick-off, after the pre-match standings
  comenzarPartido,       // before kick-off, after the map
  reanudar,              // a break of a match under way
  mostrarRankingFinal,   // the final whistle: the standings with the result
  finalizar              // the final standings were shown: on to the results
};

struct EstadoContinuar {
  bool testeo = false;
  bool rankingMostrado = false;
  bool relojParado = true;
  bool empezado = false;
  bool terminado = false;
  bool prepartido = false;
  bool presentacion = false;      // the walk-on runs
  bool resultadoAnotado = false;  // the calendar has this match's result
};

class PartidoGUI : public platform::Component {
 public:
  static void Describe(platform::ComponentType<PartidoGUI>& type);
  static PartidoGUI* Instance() { return platform::StaticInstance<PartidoGUI>::Get(); }

  static constexpr platform::Color colorAzul = platform::Color::Rgb(28, 179, 224);
  static constexpr platform::Color colorVerde = platform::Color::Rgb(157, 217, 73);
  static constexpr platform::Color colorRojo = platform::Color::Rgb(217, 65, 65);
  static constexpr platform::Color colorAzulOcuro = platform::Color::Rgb(36, 45, 66);
  static constexpr platform::Color colorVerdeJugada = platform::Color::Rgb(235, 149, 0);
  static constexpr platform::Color colorRojoJugada = platform::Color::Rgb(83, 100, 141);
  static constexpr platform::Color colorOverallGreen = platform::Color::Rgb(99, 208, 90);
  static constexpr platform::Color colorOverallRed = platform::Color::Rgb(208, 90, 90);
  static constexpr platform::Color colorOverallBlue = platform::Color::Rgb(99, 178, 241);

  // The feed: the first row 100 units under InitPos, each next one 100 lower.
  static constexpr float kAlturaFila = 100.0f;
  static constexpr platform::Vector3 kInitPos{0.0f, 300.0f, 0.0f};
  static constexpr int kFilasSinScroll = 9;

  // The first row of the table that holds for this state.
  static AccionContinuar DecidirContinuar(const EstadoContinuar& estado);

  // --- The map and the comparison (set in the scene) ---
  platform::Handle<MapaMundi> Mapa;
  platform::Handle<platform::GameObject> PosicionMapa;

  // --- Panels ---
  platform::Handle<platform::GameObject> PanelTutorialEsfuerzo, PanelPartido, PanelControlesPartido;
  platform::Handle<platform::GameObject> PanelInventaryFloat, PanelInventaryFloatBackground, PanelMarcador;
  platform::Handle<platform::GameObject> PanelJugadasTiempo, PanelPostPartido, PanelRanking,
      PanelInfoPartidos;
  platform::Handle<platform::GameObject> PanelJugadas, PanelTiempo, PanelJugadores;
  platform::Handle<platform::GameObject> PanelFuerzaJugador1, PanelFuerzaJugador2, PanelTienda;
  platform::Handle<platform::GameObject> PanelMensajeRival, PanelTutorialWeak, PanelTutoCompraBota;

  // --- Kits: shared with every other screen and play that dresses the two sides ---
  std::shared_ptr<platform::Material> MatAmigo, MatEnemigo;
  std::vector<std::shared_ptr<const platform::Texture>> ListEquipaciones;

  // --- Widgets ---
  platform::Handle<platform::UISprite> EnergiaBar, SpriteVelocidad, SpriteBanderaLocal,
      SpriteBanderaVisitante;
  platform::Handle<platform::UILabel> LabelEquipoLocal, LabelEquipoVis, LabelMarcadorLocal, LabelMarcadorVis;
  platform::Handle<platform::UILabel> LabelTiempo, LabelCompeticion;
  platform::Handle<platform::GameObject> SpriteEsfuerzo1;  // its parent holds "Sprite_BotonEsfuerzo"
  platform::Handle<platform::GameObject> ButtonContinuar, RayoEsfuerzo;
  platform::Handle<platform::GameObject> Managers, SoundManager;

  // --- State ---
  bool bPrepartido = false;
  int iEsfuerzo = 1;
  int iVelocidad = 2;
  int statusConvocado = 0;
  std::string idGrupoToRanking;
  std::string idEquipoLocal, idEquipoVisitante;
  std::string sEquipoLocal, sEquipoVisitante;
  bool bShowControlesPartidoTurorial = true;
  bool isTutorial = false;
  bool bCenterEnergyBar = false;

  // --- Feed ---
  std::string PrefabJugada = "Widgets/FilaJugada";  // the row template
  platform::Handle<platform::GameObject> Parent;    // the scroll view that holds the rows
  platform::Handle<platform::UIScrollView> oBar;
  int iCount = 1;
  platform::Vector3 InitPos = kInitPos;
  float barPos = 0.0f;
  bool bIconoAbucheo = false;

  const std::string& IdEquipoLocal() const { return idEquipoLocal; }
  const std::string& IdEquipoVisitante() const { return idEquipoVisitante; }
  const std::string& NombreEquipoLocal() const { return sEquipoLocal; }
  const std::string& NombreEquipoVisitante() const { return sEquipoVisitante; }

  // --- Set-up and flow ---
  void LoadData();
  void SetPartidoGUI();
  void OnContinuarClick();
  platform::Routine ComenzarPartido();
  void ShowRanking();
  // Records the finished match once: the calendar takes the result, a campaign it ended is drawn
  // anew when asked, and the match is applied to the career.
  void AnotarPartido(bool nuevaCampana);
  void HideRanking();
  void FinalizarPartido();
  void ResetGUI();
  void showInventary(bool p_bShow);
  void OnEsfuerzoClick();
  void OnVelocidadClick();
  void OnBotasClick();
  void CompraTutoClick();
  void OnClickCerrarTienda();
  void StartWeakTutorial();
  void ResetContinueButtons();
  void UpdateContinueLabel(std::string_view value);
  // The state the continue table reads.
  EstadoContinuar Estado() const;
  bool ResultadoAnotado() const { return resultadoAnotado_; }

  // --- Map, kits and comparison ---
  void ShowPartidoMapa();
  void SetEquipaciones();
  void SetInfoFuerzaEquipos();
  void SeteoLocalizacion();
  void ColoresPosciones();
  void IntercambiarEquipacion();
  void ChangeColor();
  std::string DescriptionCompetition() const;
  std::string DescriptionMatchToNextStage() const;

  // --- Feed and live widgets ---
  // One row; each keeps the flags of its own text.
  void AgregarJugada(const JugadaFeed& jugada);
  void ResetJugadas();
  void UpdateWidgets();
  void ChangeBarColor(platform::UISprite& p_Sprite, float p_Value) const;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The record of the home or away side shown in the slot's place, or nullptr.
  const Equipo* EquipoMostrado(std::string_view idEquipo) const;
  platform::GameObject* Hijo(const platform::Handle<platform::GameObject>& panel,
                             std::string_view path) const;
  // Panels the scene left unset are skipped.
  static void Show(const platform::Handle<platform::GameObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
  }
  void BindControls();
  platform::UIProgressBar* SliderEsfuerzo() const;
  void MostrarSoloContinuar(std::string_view variante);
  void ActualizarJugadas();
  void ActualizarContinuar();
  platform::Routine Presentacion();

  platform::Handle<Data> data_;
  platform::Handle<Calendario> calendario_;
  platform::Handle<PlayerMNG> player_;
  platform::Handle<PartidoMNG> partido_;
  platform::Handle<LanzadorJuego3D> lanzador_;
  platform::Handle<SuperManager> superManager_;
  platform::Handle<ItemsMNG> items_;
  platform::Handle<RankingGUI> ranking_;
  platform::Handle<StoreGUI> store_;
  platform::Handle<MenuShellView> menu_;
  platform::Handle<MatchInfoPopUps> infoPopUps_;
  platform::Handle<MatchResultsView> resultados_;
  platform::Handle<SoundMNG> sound_;
  // Guards the walk-on: a press meanwhile starts nothing.
  bool presentacion_ = false;
  // Set when the calendar took this match's result; a new match clears it.
  bool resultadoAnotado_ = false;
  // Team ids already reported missing from the world data, so each is logged once.
  mutable std::set<std::string, std::less<>> equiposSinRegistro_;
};
