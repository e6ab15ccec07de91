#pragma once
// The new-career screen, on the main interface root: the interface language, the footballer's name,
// a national team picked from a grid of flags one continent at a time with the continent lit on a
// world map and a pin on the country, the team's kit on a turning preview with the name and the
// shirt number, and the confirmation that saves it all, deals the display teams, draws the
// campaign calendar and hands over to the first training. Reopened after a cup for a change of
// national team, it confirms straight back to the home screen. Its start runs at every launch of
// the menu, whether the creation panel shows or not.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Continente.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

namespace platform {
template <class>
class ComponentType;
class GameObject;
class UIButton;
class UIGrid;
class UIInput;
class UILabel;
}  // namespace platform

class CamisetaPlana;
class Calendario;
class Data;
class Equipo;
class HabilidadesMNG;
class MapaMundi;
class MenuGUI;
class PlayerMNG;
class SoundMNG;
class SuperManager;
class TopMenuGUI;

class ConfigPlayer_GUI : public platform::Component {
 public:
  static void Describe(platform::ComponentType<ConfigPlayer_GUI>& type);

  static constexpr int kDorsales = 11;
  static constexpr float kEscalaElegida = 1.15f;
  static constexpr const char* kRutaNombre =
      "PelotaOffset/Jugador/Player:Geometria:Geometria/Player:Geometria:Nombre";
  static constexpr const char* kTexturaNombre = "RT_NamePlayer";

  // The creation panel, the screens it opens and closes, and its controls.
  platform::Handle<platform::GameObject> panelSelf, panelHome, panelMenu, panelTopMenu, panelRecompensas;
  platform::Handle<platform::GameObject> PanelConvocado, PanelEntrenamiento, PanelReiniciar;
  platform::Handle<platform::UILabel> ConfirmacionLabel;
  platform::Handle<platform::UIButton> OKButton;
  platform::Handle<platform::UIInput> InputName;
  // One button per language, each named by the language it stores, and the restart's confirm.
  platform::Handle<platform::GameObject> PanelIdiomas;
  platform::Handle<platform::UIButton> BotonReiniciar;
  platform::Handle<platform::UIButton> FlechaIzquierda, FlechaDerecha, DorsalMas, DorsalMenos;
  platform::Handle<platform::GameObject> Managers, SoundManager;

  std::string PlayerName;
  bool bSkipIntro = false;
  bool bShowTutorial = false;
  int Entrenamientos = 1;

  // The team picker and the map.
  platform::Handle<platform::UIGrid> Grid;
  std::string PrefabBandera = "Widgets/BanderaEquipo";
  platform::Handle<platform::GameObject> SpriteItemSelected;
  platform::Handle<platform::UILabel> ContinentLabel;
  int iContinenteOrder = -1;
  std::string idContinente;
  std::string sEquipoSelected;
  std::string sEquipoPrevio;
  platform::Handle<MapaMundi> Mapa;

  // The kit preview: the turning footballer, his kit and number materials, the number shown.
  platform::Handle<platform::GameObject> Jugador;
  std::shared_ptr<platform::Material> MatAmigo;
  std::vector<std::shared_ptr<const platform::Texture>> ListEquipaciones;
  platform::Handle<platform::UILabel> Dorsal;
  std::shared_ptr<platform::Material> mDorsal;
  std::array<std::shared_ptr<const platform::Texture>, kDorsales> TDorsal;
  bool bGiro = false;
  platform::Color numberColor = platform::Color::White();

  // Bound to the controls.
  void OnInputName();
  void ChangeTurkish() { CambiarIdioma("Turkish"); }
  void ChangeSpanish() { CambiarIdioma("Spanish"); }
  void ChangeEnglish() { CambiarIdioma("English"); }
  void ChangeFrench() { CambiarIdioma("French"); }
  void ChangeAleman() { CambiarIdioma("German"); }
  void ChangeBrasil() { CambiarIdioma("Portuguese"); }
  void ChangeItalian() { CambiarIdioma("Italian"); }
  void ReiniciarToIdioma();
  void OnOKClick();
  void OnOKTutorial();
  void OnRightContinenteClick();
  void OnLeftContinenteClick();
  void SetContinentReload();
  void CambioDorsalMas();
  void CambioDorsalMenos();

  // Called by other screens and services.
  void SetSkipIntro() { bSkipIntro = true; }
  // The platform sign-in's answer, with the signed-in account's name.
  void ConectadoGC(bool success, std::string_view accountName = {});

  void UpdateNameTeamLabel();
  void OnTeamClick(std::string_view idEquipo, const platform::Vector3& worldPosition);
  void SetCamiseta();
  void SetearEquipacion();
  void SeteoLocalizacion();
  // The shirt number shown, 1 to 11.
  int DorsalMostrado() const;
  // The stars of a team's strength; none above 100, where a tile keeps its template's.
  static std::optional<std::string> SpriteEstrellas(int strength);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void BindControls();
  void CambiarIdioma(std::string_view idioma);
  void MarcarIdioma();
  void ShowDorsal(int number);
  void GirarJugador();
  bool PuedeGirar() const;

  // The continent at iContinenteOrder becomes the current one, its grid, label and map colours.
  void MostrarContinente();
  void LimpiarGrid();
  void SetTeams();
  void TeamProperties(platform::GameObject& tile, const Equipo& team);
  const Equipo* EquipoElegido() const;

  void EmpezarTutorial();
  void FinalizarTutorial();

  platform::Handle<Data> data_;
  platform::Handle<Calendario> calendario_;
  platform::Handle<SuperManager> superManager_;
  platform::Handle<PlayerMNG> player_;
  platform::Handle<HabilidadesMNG> habilidades_;
  platform::Handle<TopMenuGUI> topMenu_;
  platform::Handle<MenuGUI> menuGUI_;
  platform::Handle<SoundMNG> sound_;
  std::vector<Continente> continentes_;
};
