/*
 * Fills the match overlay with both teams' flags and short names, the score and the minute. On
 * start it finds the "Managers" object, takes the match state, team data and calendar from it, and
 * then writes the labels from them in one pass. Team ids come from the calendar and go through a
 * display lookup before they reach the screen. A missing source is logged and leaves its own
 * labels untouched, so the other parts are still filled.
 */
#include "match/PartidoMenuGUI.h"

#include "foundation/Data.h"
#include "foundation/Equipo.h"
#include "match/PartidoMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "season/Calendario.h"

void PartidoMenuGUI::OnStart() {
  Managers = platform::GameObject::Find("Managers");
  if (platform::GameObject* managers = Managers.Get()) {
    oPartidoMNG = managers->GetComponent<PartidoMNG>();
    oInfoData = managers->GetComponent<Data>();
    oCalendario = managers->GetComponent<Calendario>();
  } else {
    platform::LogWarning("PartidoMenuGUI: no \"Managers\" object; the overlay stays as it is");
  }
  LoadData();
}

// Takes two lookups: the slot's id gives the real team, whose idFicticia gives the team to show.
// If the second fails, the real team is returned; null means the first failed, so callers must
// test for it.
const Equipo* PartidoMenuGUI::DisplayTeam(const std::string& idSlot, const char* side) const {
  const Data* data = oInfoData.Get();
  // Missing team data also ends as null here, so it is reported as an unknown team. Past the check
  // below, data is therefore known to be non-null.
  const Equipo* own = data ? data->dEquipos.Find(idSlot) : nullptr;
  if (!own) {
    platform::LogWarning(std::string("PartidoMenuGUI: unknown ") + side + " team " +
                         platform::text::Printable(idSlot) + "; its labels stay as they are");
    return nullptr;
  }
  if (const Equipo* shown = data->dEquipos.Find(own->idFicticia)) return shown;
  platform::LogWarning(std::string("PartidoMenuGUI: ") + side + " team " + platform::text::Printable(idSlot) +
                       " shows unknown team " + platform::text::Printable(own->idFicticia) +
                       "; showing itself");
  return own;
}

void PartidoMenuGUI::LoadData() {
  // OnStart calls this even when the lookup failed and has already logged that, so leaving here
  // avoids a second round of warnings.
  if (!Managers) return;

  const Calendario* calendario = oCalendario.Get();
  if (calendario) {
    if (const Equipo* local = DisplayTeam(calendario->IdEquipoLocal(), "home")) {
      // The id kept is that of the displayed team, which can differ from the calendar's; it
      // doubles as the flag's sprite name.
      idEquipoLocal = local->id;
      sEquipoLocal = local->tla;
      if (platform::UISprite* flag = SpriteBanderaLocal.Get()) flag->SpriteName(idEquipoLocal);
      if (platform::UILabel* name = LabelEquipoLocal.Get()) name->Text(Data::Localize(sEquipoLocal));
    }
    if (const Equipo* visitante = DisplayTeam(calendario->IdEquipoVisitante(), "away")) {
      idEquipoVisitante = visitante->id;
      sEquipoVisitante = visitante->tla;
      if (platform::UISprite* flag = SpriteBanderaVisitante.Get()) flag->SpriteName(idEquipoVisitante);
      if (platform::UILabel* name = LabelEquipoVis.Get()) name->Text(Data::Localize(sEquipoVisitante));
    }
  } else {
    platform::LogWarning("PartidoMenuGUI: no calendar on \"Managers\"; the team labels stay as they are");
  }

  if (const PartidoMNG* partido = oPartidoMNG.Get()) {
    if (platform::UILabel* score = LabelMarcadorLocal.Get()) {
      // One label carries both figures, home first: 2 and 1 give "2-1".
      score->Text(std::to_string(partido->getHomeScore()) + "-" + std::to_string(partido->getAwayScore()));
    }
    if (platform::UILabel* time = LabelTiempo.Get())
      time->Text(std::to_string(partido->getMatchMinute()) + "'");
  } else {
    platform::LogWarning("PartidoMenuGUI: no match state on \"Managers\"; score and minute stay as they are");
  }
}

// The three component handles are left out because OnStart resolves them; Managers is listed, but
// OnStart overwrites its value.
void PartidoMenuGUI::Describe(platform::ComponentType<PartidoMenuGUI>& type) {
  type.Field("LabelMetros", &PartidoMenuGUI::LabelMetros)
      .Field("LabelRecordMetros", &PartidoMenuGUI::LabelRecordMetros)
      .Field("LabelTiempo", &PartidoMenuGUI::LabelTiempo)
      .Field("LabelMarcadorLocal", &PartidoMenuGUI::LabelMarcadorLocal)
      .Field("LabelEquipoLocal", &PartidoMenuGUI::LabelEquipoLocal)
      .Field("LabelEquipoVis", &PartidoMenuGUI::LabelEquipoVis)
      .Field("SpriteBanderaLocal", &PartidoMenuGUI::SpriteBanderaLocal)
      .Field("SpriteBanderaVisitante", &PartidoMenuGUI::SpriteBanderaVisitante)
      .Field("bMeters", &PartidoMenuGUI::bMeters)
      .Field("Managers", &PartidoMenuGUI::Managers)
      .Field("PanelWind", &PartidoMenuGUI::PanelWind);
}
