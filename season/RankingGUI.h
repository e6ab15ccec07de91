#pragma once
// The standings panel: the player's friendlies, the table and fixtures of each group his team has
// entered, and the world-cup bracket with the pre-drawn results of the other ties, read from the
// competition store and the calendar. It has four tabs (friendlies, qualification, groups,
// knockout); the match screen embeds it with the tab bar hidden through SetToPartido. Teams show
// under their display team: flags are named by its id and names are its name.
//
// Tab positions ("ranks"): 1 the friendlies, 2 to nG + 1 the entered groups in sorted order, and
// nG + 2 the bracket once a knockout tie is entered.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class Calendario;
class Data;
class Encuentro;
class Equipo;
class Puntuacion;
class Ranking;

class RankingGUI : public platform::Component {
 public:
  // The fields a prefab sets.
  static void Describe(platform::ComponentType<RankingGUI>& type);

  static constexpr const char* kPlayServices = "PlayServices";
  static constexpr const char* kSinJugar = "--";
  static constexpr const char* kEliminatoriaSinJugar = "-  -";
  // Layout rule of the lines, in the containers' own units.
  static constexpr float kAlturaFila = 100.0f;
  static constexpr float kPrimeraPuntuacion = 250.0f;
  static constexpr float kPrimerPartido = 330.0f;

  platform::Color colorActivo = platform::Color::Rgb(90, 126, 208);
  platform::Color colorPulsado = platform::Color::Rgb(255, 218, 24);
  platform::Color colorInactivo = platform::Color::Rgb(27, 32, 43);

  // Set in the scene. PanelJugadas is the match screen's play list, which it hides while the
  // standings show; the match screen sets it.
  platform::Handle<platform::GameObject> PanelAmistosos, PanelGrupos, PanelEliminatoria, PanelLogros,
      PanelJugadas;
  platform::Handle<platform::UIButton> BotonAmist, BotonClasi, BotonGrupo, BotonElimi;
  platform::Handle<platform::GameObject> Botonera;
  std::string PrefabPuntuacion = "Widgets/FilaClasificacion";
  platform::Handle<platform::GameObject> ParentPuntuaciones;
  platform::Handle<platform::UIScrollView> oBarClasif, oBarAmist;
  std::string PrefabPartido = "Widgets/FilaEncuentro";
  platform::Handle<platform::GameObject> ParentPartidos, ParentAmistosos;
  platform::Handle<platform::GameObject> RondasEliminatoria;
  platform::Handle<platform::UILabel> LabelCabeceraGrupo;

  // Built here.
  platform::OrderedMap<std::string, platform::Handle<platform::GameObject>> dEncuentrosEliminatoria;
  platform::OrderedMap<std::string, std::string> dResultadosEliminatoria;
  std::vector<std::string> lGrupos;              // entered groups that are not knockout ties, sorted
  std::vector<std::string> lGruposEliminatoria;  // entered knockout ties, sorted
  std::int32_t totalRanks = 0;
  std::int32_t currentRank = 0;

  // Found on "Managers" when the panel wakes (or is first used, whichever comes first).
  platform::Handle<platform::GameObject> Managers;
  platform::Handle<Data> oInfoData;
  platform::Handle<Ranking> oRanking;
  platform::Handle<Calendario> oCalendario;

  // Before and after a match: the tab bar hidden and the group shown (the friendlies for an empty
  // id, the bracket for a knockout tie).
  void SetToPartido(std::string_view idGrupo);
  // The tab screen's opening: the last position.
  void SetValues();
  void onAmistososButtonClicked();
  void onClasifButtonClicked();
  void onGruposButtonClicked();
  void onElimiButtonClicked();
  // The achievements button: the achievements panel in place of the standings, and the sign-in to
  // the platform's game service, whose answer is kept as the preference "PlayServices".
  void BotonLogros();
  void ConectadoGC(bool conectado);

  void InitRanking();
  void SetCurrentRanking();
  void SetRankingByGrupo(std::string_view idGrupo);
  void SetAmistosos();
  // The table of entry `index` of lGrupos; nothing outside the list.
  void SetGrupos(int index);
  void SetEliminatorias();
  void ResetPaneles();
  void ClearGrupos();
  void ClearAmistosos();
  void ClearEliminatorias();
  void InicializeEliminatorias();
  void setEncuentro(platform::GameObject& tie);
  void showResultados(platform::GameObject& round);

 protected:
  void OnWake() override;

 private:
  enum class Tab { Amistosos, Clasificacion, Grupos, Eliminatoria };

  void Resolve();
  // Resolves when still needed; whether the world, the store and the calendar are all there.
  bool Ready();
  void BindButtons();
  void EnableTabs();
  void ColorTabs();
  void SelectTab(Tab tab);
  platform::UIButton* Boton(Tab tab) const;
  static const char* EtiquetaTab(Tab tab);
  void ShowGrupo(std::string_view idGrupo);
  void ShowOnly(const platform::Handle<platform::GameObject>& panel);
  void ResetScrolls();
  platform::UIScrollView* ScrollPartidos() const;
  // A fixture line under `parent` at line `index`.
  void AddEncuentro(platform::GameObject& parent, const Encuentro& encuentro, int index, bool nombres);
  void AddPuntuacion(std::string_view idGrupo, int index, int nToPass, const Puntuacion& row);
  // The display team of a team id; nullptr (logged) for an unknown id.
  const Equipo* Mostrado(std::string_view idEquipo) const;
  std::string Bandera(std::string_view idEquipo) const;
  std::string Nombre(std::string_view idEquipo) const;

  bool resolved_ = false;
};
