/*
 * Fills the labels and bars of the career tab from the statistics component on the managers
 * object. OnWake finds that component and LoadData then reads it anew at each call, keeping no
 * numbers here, so the owner of the tab must call LoadData whenever it opens. Counts and distances
 * go to labels, while signed style values go to SetBar, which splits each over a pair of progress
 * bars.
 */
#include "season/EstadisticasJugadorGUI.h"

#include <string>
#include <vector>

#include "foundation/MenuScene.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/ui/UIProgressBar.h"
#include "season/EstadisticasJugadorMNG.h"

namespace {

// An unset label is skipped, so a prefab may leave out any of them without stopping the rest of
// the load.
void SetText(const platform::Handle<platform::UILabel>& label, std::string text) {
  if (label) label->Text(std::move(text));
}

// The unit follows the number directly, with no space between.
std::string Metros(float distance) { return platform::text::FormatFloat(distance) + "m"; }

}  // namespace

void EstadisticasJugadorGUI::OnWake() {
  // An object set in the prefab takes precedence; the search by path runs only when none is set.
  if (!Managers) Managers = platform::GameObject::Find(std::string("/") + brivantix::MenuScene::kManagers);
  if (Managers) oEstadisticasJugador = Managers->GetComponent<EstadisticasJugadorMNG>();
  // A missing component is only logged. LoadData then returns at once and the labels keep the text
  // they had.
  if (!oEstadisticasJugador)
    platform::LogWarning("EstadisticasJugadorGUI: no career statistics; the tab stays empty");
}

// Apart from the player profile, which is read straight from its field, the values come through
// getters of the statistics component. Everything is rewritten on each call, so repeated calls are
// harmless.
void EstadisticasJugadorGUI::LoadData() {
  const EstadisticasJugadorMNG* stats = oEstadisticasJugador.Get();
  if (!stats) return;
  using platform::text::FormatInt;
  SetText(LabelPartidos, FormatInt(stats->getPartidos()));
  SetText(LabelGoles, FormatInt(stats->getGoles()));
  SetText(LabelHattricks, FormatInt(stats->getHattricks()));
  SetText(LabelPases, FormatInt(stats->getPases()));
  SetText(LabelAsistencias, FormatInt(stats->getAsistencias()));
  SetText(LabelFigura, FormatInt(stats->getFigura()));
  SetText(LabelBestGol, Metros(stats->getBestGol()));
  SetText(LabelBestPase, Metros(stats->getBestPase()));
  SetText(LabelCalificacionMedia, platform::text::FormatFloat(stats->getMediaCalif()));
  SetText(LabelMundialesGanados, FormatInt(stats->getMundialesWin()));
  SetText(LabelMundialesJugados, FormatInt(stats->getMundialesJugados()));
  SetText(LabelTipoJugador, stats->sPerfilJugador);
  // Each of these objects must hold two progress bars among its children, since a value may lean
  // to either side of zero.
  SetBar(BarPasesCortos.Get(), stats->getPasesCortos());
  SetBar(BarPasesLargos.Get(), stats->getPasesLargos());
  SetBar(BarRemates.Get(), stats->getRemates());
  SetBar(BarDisparosLejanos.Get(), stats->getRematesLejanos());
  SetBar(BarRematesCabeza.Get(), stats->getRematesCabeza());
  SetBar(BarCentros.Get(), stats->getCentros());
}

// Shows a signed percentage on two opposite bars. A value of 40 sets the first to 0.4 and the
// second to 0; -25 sets the first to 0 and the second to 0.25; 0 empties both.
void EstadisticasJugadorGUI::SetBar(const platform::GameObject* bar, int value) {
  if (!bar) return;
  // Bars on hidden children are collected too, so the positions used below do not depend on what
  // is visible.
  const std::vector<platform::UIProgressBar*> bars =
      bar->GetComponentsInChildren<platform::UIProgressBar>(true);
  // Position decides the meaning: the first bar found takes positive values and the second
  // negative ones, so reordering the children in the scene would swap the sides. With fewer than
  // two bars nothing is changed.
  if (bars.size() < 2) return;
  // Both bars are written every time, so the side filled by an earlier load is cleared when the
  // sign changes. The value is not limited here: 150 would pass 1.5 to the bar.
  bars[0]->Value(value > 0 ? static_cast<float>(value) / 100.0f : 0.0f);
  bars[1]->Value(value < 0 ? static_cast<float>(-value) / 100.0f : 0.0f);
}

// The handle to the statistics component is not listed, because OnWake fills it from Managers.
void EstadisticasJugadorGUI::Describe(platform::ComponentType<EstadisticasJugadorGUI>& type) {
  type.Field("Managers", &EstadisticasJugadorGUI::Managers)
      .Field("LabelPartidos", &EstadisticasJugadorGUI::LabelPartidos)
      .Field("LabelGoles", &EstadisticasJugadorGUI::LabelGoles)
      .Field("LabelHattricks", &EstadisticasJugadorGUI::LabelHattricks)
      .Field("LabelPases", &EstadisticasJugadorGUI::LabelPases)
      .Field("LabelAsistencias", &EstadisticasJugadorGUI::LabelAsistencias)
      .Field("LabelFigura", &EstadisticasJugadorGUI::LabelFigura)
      .Field("LabelBestGol", &EstadisticasJugadorGUI::LabelBestGol)
      .Field("LabelBestPase", &EstadisticasJugadorGUI::LabelBestPase)
      .Field("LabelCalificacionMedia", &EstadisticasJugadorGUI::LabelCalificacionMedia)
      .Field("LabelMundialesGanados", &EstadisticasJugadorGUI::LabelMundialesGanados)
      .Field("LabelMundialesJugados", &EstadisticasJugadorGUI::LabelMundialesJugados)
      .Field("BarPasesCortos", &EstadisticasJugadorGUI::BarPasesCortos)
      .Field("BarPasesLargos", &EstadisticasJugadorGUI::BarPasesLargos)
      .Field("BarRemates", &EstadisticasJugadorGUI::BarRemates)
      .Field("BarDisparosLejanos", &EstadisticasJugadorGUI::BarDisparosLejanos)
      .Field("BarRematesCabeza", &EstadisticasJugadorGUI::BarRematesCabeza)
      .Field("BarCentros", &EstadisticasJugadorGUI::BarCentros)
      .Field("LabelTipoJugador", &EstadisticasJugadorGUI::LabelTipoJugador);
}
