#pragma once
// The information pop-ups that follow a match, on the pop-up root. The end of a world-cup campaign
// comes first: a won one is counted in the statistics and the cup achievements, pays the
// category's prize once (none for a win bought on the cups screen) and moves the player up a
// category, with fireworks; a lost one counts the attempt. Either way the next campaign starts at
// once, and the panel's buttons only choose where the player goes next.

#include <string>

#include "foundation/MenuShellRoles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/UIParticles.h"
#include "platform/ui/UISprite.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class Calendario;
class ConfigPlayer_GUI;
class EstadisticasJugadorMNG;
class LogrosMNG;
class MenuGUI;
class PlayerMNG;
class SoundMNG;

class InformacionGUI : public MatchInfoPopUps {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<InformacionGUI>& type);

  static constexpr const char* kRepeticionesCopa = "RepeticionesCopa";
  static constexpr int kEnergiaMismoEquipo = 100;
  // The panel's buttons, below its card.
  static constexpr const char* kBotonMismoEquipo = "Contenedor/Boton_MismoEquipo";
  static constexpr const char* kBotonCambiarEquipo = "Contenedor/Boton_CambiarEquipo";
  static constexpr const char* kBotonOk = "Contenedor/Boton_Ok";

  // How a campaign stands, from the calendar's end flags.
  enum class FinCampana { Sigue, Ganada, Perdida };
  static FinCampana Estado(const Calendario& calendario);

  // Scene objects.
  platform::Handle<platform::GameObject> oPanelInfoWinLose;
  platform::Handle<platform::UIParticles> Fuegos01, Fuegos02, Fuegos03, Fuegos04, Fuegos05, Fuegos06;
  platform::Handle<platform::UISprite> SpriteCopa;
  platform::Handle<platform::GameObject> oManager, oAnchor, oPlayerConfig, SoundManager;
  // Taken when the component wakes.
  platform::Handle<SoundMNG> oPlayerSound;
  platform::Handle<Calendario> oCalendario;
  platform::Handle<PlayerMNG> oPlayer;
  platform::Handle<EstadisticasJugadorMNG> oEstadisticas;
  platform::Handle<ConfigPlayer_GUI> cConfigPlayer;
  platform::Handle<MenuGUI> cMenuGUI;
  // The cups screen bought this campaign's win: it pays no prize.
  bool bMundialCompra = false;

  void ShowInfoIfNeed() override;
  void ShowWinLose();
  void CheckLogroVictoriaCopa();
  platform::Routine Fuegos();

  void OnSameTeamClick();
  void OnChangeTeamClick();
  void OnOkClick();

  bool IsWinLoseShown() const { return oPanelInfoWinLose && oPanelInfoWinLose->ActiveSelf(); }

 protected:
  void OnWake() override;
  // A campaign end that a closed game left unsettled is settled when the game opens again.
  void OnStart() override { ShowInfoIfNeed(); }

 private:
  void Ganada();
  void Perdida();
  // The panel opened on a won or lost campaign of `categoria`.
  void AbrirPanel(bool ganada, int categoria);
  void SetLabel(const char* child, const std::string& text);
  void SetOn(const char* child, bool on);
  void Cerrar();
  void BindButtons();

  platform::Handle<LogrosMNG> logros_;
  platform::RoutineHandle fuegos_;
};
