#pragma once
// The score overlay over a 3D play of a career match: score, the two sides' short names and flags
// as the display-team mapping shows them, and the match minute. The play director refreshes it
// each time it builds a match play.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace platform {
template <class>
class ComponentType;
}  // namespace platform

class Calendario;
class Data;
class Equipo;
class PartidoMNG;

class PartidoMenuGUI : public platform::Component {
 public:
  // The fields a prefab sets (Widgets/MarcadorJugada, the score header over a match play).
  static void Describe(platform::ComponentType<PartidoMenuGUI>& type);

  platform::Handle<platform::UILabel> LabelMetros;
  platform::Handle<platform::UILabel> LabelRecordMetros;
  platform::Handle<platform::UILabel> LabelTiempo;
  platform::Handle<platform::UILabel> LabelMarcadorLocal;
  platform::Handle<platform::UILabel> LabelEquipoLocal;
  platform::Handle<platform::UILabel> LabelEquipoVis;
  platform::Handle<platform::UISprite> SpriteBanderaLocal;
  platform::Handle<platform::UISprite> SpriteBanderaVisitante;
  platform::Handle<platform::GameObject> oBall;  // the 3D ball of the play
  bool bMeters = true;
  std::string idEquipoLocal;
  std::string idEquipoVisitante;
  std::string sEquipoLocal;
  std::string sEquipoVisitante;
  platform::Handle<platform::GameObject> Managers;
  platform::Handle<PartidoMNG> oPartidoMNG;
  platform::Handle<Data> oInfoData;
  platform::Handle<Calendario> oCalendario;
  platform::Handle<platform::GameObject> PanelWind;

  // Refreshes the overlay from the match state and the current fixture.
  void LoadData();
  void SaveData() {}

 protected:
  void OnStart() override;

 private:
  // The team shown for the fixture's side `idSlot`: the entry of its idFicticia, or the slot's own
  // entry when that one is missing; nothing when the slot itself is unknown.
  const Equipo* DisplayTeam(const std::string& idSlot, const char* side) const;
};
