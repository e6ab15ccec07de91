/*
 * Fills the standings panel with friendlies, group tables or the knockout bracket. Navigation runs
 * on one number, currentRank: 1 is the friendlies, then come the entered groups, and the last
 * position is the bracket once a knockout tie has been entered. InitRanking works these positions
 * out from the store and has to run before one is opened, as SetValues and SetToPartido do; a tab
 * button then sets the number and calls SetCurrentRanking. A view shows its panel, clears it and
 * fills it again from Ranking and Calendario, and stays blank when Ready finds a manager missing.
 */
#include "season/RankingGUI.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "foundation/Data.h"
#include "foundation/MenuScene.h"
#include "foundation/Puntuacion.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"
#include "season/Encuentro.h"
#include "season/Ranking.h"
#include "season/RankingPrefabPtosGrupo.h"

namespace {

// Competition ids are single digits: above 7 the world cup, 9 its knockout.
constexpr int kUltimaClasificatoria = 7;
constexpr int kCompeticionEliminatoria = 9;

// A child missing from the prefab is passed over without a message, here and in the three helpers
// below, so a misspelt path shows up only as a part that never changes.
void SetText(const platform::GameObject& root, std::string_view path, std::string text) {
  if (auto* label = root.ChildComponent<platform::UILabel>(path)) label->Text(std::move(text));
}

void SetSprite(const platform::GameObject& root, std::string_view path, std::string sprite) {
  if (auto* flag = root.ChildComponent<platform::UISprite>(path)) flag->SpriteName(std::move(sprite));
}

void SetShown(const platform::GameObject& root, std::string_view path, bool shown) {
  if (platform::GameObject* object = root.FindChild(path, true)) object->SetActive(shown);
}

void SetTint(const platform::GameObject& root, std::string_view path, const platform::Color& color) {
  if (auto* widget = root.ChildComponent<platform::UIWidget>(path)) widget->Tint(color);
}

std::string Marcador(const Encuentro& e) {
  return platform::text::FormatInt(e.ScoreLocal()) + " - " + platform::text::FormatInt(e.ScoreVisit());
}

// A competition id that is not a number counts as none.
int CompeticionNumero(std::string_view id) {
  // The whole text has to be a number: "9" gives 9, while "9a" and an empty id both give 0.
  int value = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
  return error == std::errc() && end == id.data() + id.size() ? value : 0;
}

// Searches the list in Data, not the panel's own member of the same name, which holds just the
// ties already entered.
bool IsEliminatoria(std::string_view idGrupo) {
  const auto& ties = Data::lGruposEliminatoria;
  return std::find(ties.begin(), ties.end(), idGrupo) != ties.end();
}

// Old lines leave lookups and the layout at once; the engine frees them at the end of the frame.
void Vaciar(const platform::Handle<platform::GameObject>& parent) {
  if (!parent) return;
  for (platform::GameObject* child : parent->Children()) {
    child->SetActive(false);
    platform::Destroy(*child);
  }
}

}  // namespace

// ---- Lifecycle ----

void RankingGUI::OnWake() {
  if (!resolved_) Resolve();
  BindButtons();
}

void RankingGUI::Resolve() {
  // The match screen may fill the panel before it first shows, that is before it wakes.
  resolved_ = true;
  // A Managers object that is already set is kept; the search by name is the fallback.
  if (!Managers) Managers = platform::GameObject::Find(brivantix::MenuScene::kManagers);
  if (platform::GameObject* managers = Managers.Get()) {
    oInfoData = managers->GetComponent<Data>();
    oRanking = managers->GetComponent<Ranking>();
    oCalendario = managers->GetComponent<Calendario>();
  }
  // resolved_ is set by now, so the lookup is not tried again and this message appears once.
  if (!oInfoData || !oRanking || !oCalendario) {
    platform::LogWarning(
        "RankingGUI: the world, the store or the calendar is missing; the standings stay empty");
  }
}

// Guards the uses of the three handles. InitRanking and the views call it first and leave their
// lists empty when it returns false.
bool RankingGUI::Ready() {
  if (!resolved_) Resolve();
  return oInfoData && oRanking && oCalendario;
}

void RankingGUI::BindButtons() {
  // Pairs each button field with its method, both as member pointers, so that one loop can bind
  // them and pass over a button that is not set. The action copies the method pointer, because
  // this table is gone by the time of a click.
  const std::pair<platform::Handle<platform::UIButton> RankingGUI::*, void (RankingGUI::*)()> bindings[] = {
      {&RankingGUI::BotonAmist, &RankingGUI::onAmistososButtonClicked},
      {&RankingGUI::BotonClasi, &RankingGUI::onClasifButtonClicked},
      {&RankingGUI::BotonGrupo, &RankingGUI::onGruposButtonClicked},
      {&RankingGUI::BotonElimi, &RankingGUI::onElimiButtonClicked},
  };
  for (const auto& [button, call] : bindings) {
    if (platform::UIButton* widget = (this->*button).Get())
      widget->AddAction(*this, [this, call = call] { (this->*call)(); });
  }
}

// ---- Entry points ----

void RankingGUI::SetToPartido(std::string_view idGrupo) {
  InitRanking();
  // These two objects hang beside PanelAmistosos, so they are reached through its parent; without
  // the panel or a parent the step is skipped.
  if (platform::GameObject* beside = PanelAmistosos ? PanelAmistosos->Parent() : nullptr) {
    SetShown(*beside, "1BotonRanking", false);
    SetShown(*beside, "3FondoSelect", false);
  }
  if (PanelJugadas) PanelJugadas->SetActive(false);
  SetShown(GetGameObject(), "2TabsFondo", false);
  // Goes by the group's id and not by position: currentRank stays at the last position and no tab
  // is painted as selected.
  SetRankingByGrupo(idGrupo);
  // InitRanking reset the scrolls while the old contents were still there; this repeats it now
  // that the new lines are in place.
  ResetScrolls();
}

// Opens on the last position: the bracket if a tie has been entered, otherwise the last group,
// otherwise the friendlies.
void RankingGUI::SetValues() {
  InitRanking();
  currentRank = totalRanks;
  SetCurrentRanking();
}

void RankingGUI::onAmistososButtonClicked() {
  currentRank = 1;
  SetCurrentRanking();
}

void RankingGUI::onClasifButtonClicked() {
  // Position 2 is the first group in sorted order, or the bracket when no group has been entered
  // but a tie has.
  currentRank = 2;
  SetCurrentRanking();
}

void RankingGUI::onGruposButtonClicked() {
  // The last group, just before any bracket: with two groups this is position 3. Without groups it
  // is 1, which opens the friendlies.
  currentRank = static_cast<std::int32_t>(lGrupos.size()) + 1;
  SetCurrentRanking();
}

void RankingGUI::onElimiButtonClicked() {
  // This is the bracket's position only when a tie has been entered; otherwise it leads to the
  // last group, or to the friendlies.
  currentRank = totalRanks;
  SetCurrentRanking();
}

// ---- Positions and tabs ----

void RankingGUI::InitRanking() {
  ResetPaneles();
  lGrupos.clear();
  lGruposEliminatoria.clear();
  if (Ready()) {
    for (const std::string& id : oRanking->ListGrupos()) {
      (IsEliminatoria(id) ? lGruposEliminatoria : lGrupos).push_back(id);
    }
  }
  // Sorted as text, so the positions do not depend on the order in which the groups were entered.
  std::sort(lGrupos.begin(), lGrupos.end());
  std::sort(lGruposEliminatoria.begin(), lGruposEliminatoria.end());
  // One position for each group, one for all knockout ties together and one for the friendlies:
  // two groups and three ties make 2 + 1 + 1 = 4.
  totalRanks = static_cast<std::int32_t>(lGrupos.size()) + (lGruposEliminatoria.empty() ? 0 : 1) + 1;
  currentRank = totalRanks;
  // EnableTabs has to come first, since ColorTabs chooses its colours by what EnableTabs made
  // interactable.
  EnableTabs();
  ColorTabs();
}

void RankingGUI::EnableTabs() {
  // An empty calendar has no current competition, so only the first two tabs can open.
  const int competicion = Ready() ? CompeticionNumero(oCalendario->IdCompeticion()) : 0;
  // Competition 8 opens the groups tab but not the bracket, and 9 opens both. The second tab
  // depends on the store instead: it needs at least one entered group or tie.
  const std::pair<Tab, bool> enabled[] = {
      {Tab::Amistosos, true},
      {Tab::Clasificacion, totalRanks > 1},
      {Tab::Grupos, competicion > kUltimaClasificatoria},
      {Tab::Eliminatoria, competicion == kCompeticionEliminatoria},
  };
  for (const auto& [tab, on] : enabled) {
    if (platform::UIButton* button = Boton(tab)) button->Interactable(on);
  }
}

// Repaints all four tabs, which also removes the selected look that SelectTab gave to the previous
// one.
void RankingGUI::ColorTabs() {
  for (Tab tab : {Tab::Amistosos, Tab::Clasificacion, Tab::Grupos, Tab::Eliminatoria}) {
    const platform::UIButton* button = Boton(tab);
    if (!button) continue;
    const platform::GameObject& object = button->GetGameObject();
    const platform::Color& color = button->Interactable() ? colorActivo : colorInactivo;
    SetTint(object, "derecha", color);
    SetTint(object, "izquierda", color);
    SetTint(object, EtiquetaTab(tab), platform::Color::White());
  }
}

// Lays the selected look over the colours from ColorTabs, so it has to run after it; in the other
// order the selection would be painted over.
void RankingGUI::SelectTab(Tab tab) {
  const platform::UIButton* button = Boton(tab);
  if (!button) return;
  const platform::GameObject& object = button->GetGameObject();
  SetTint(object, "derecha", colorPulsado);
  SetTint(object, "izquierda", colorPulsado);
  SetTint(object, EtiquetaTab(tab), colorInactivo);
}

platform::UIButton* RankingGUI::Boton(Tab tab) const {
  switch (tab) {
    case Tab::Amistosos:
      return BotonAmist.Get();
    case Tab::Clasificacion:
      return BotonClasi.Get();
    case Tab::Grupos:
      return BotonGrupo.Get();
    case Tab::Eliminatoria:
      return BotonElimi.Get();
  }
  return nullptr;
}

// The name of the label child under each button. A name that does not match the prefab leaves that
// label's tint unchanged.
const char* RankingGUI::EtiquetaTab(Tab tab) {
  switch (tab) {
    case Tab::Amistosos:
      return "Label_Amistosos";
    case Tab::Clasificacion:
      return "Label_Clasificacion";
    case Tab::Grupos:
      return "Label_Grupos";
    case Tab::Eliminatoria:
      return "Label_Eliminatoria";
  }
  return "";
}

void RankingGUI::SetCurrentRanking() {
  ColorTabs();
  if (currentRank == 1) {
    SetAmistosos();
    SelectTab(Tab::Amistosos);
    return;
  }
  // Tested before position 2, so that a bracket without groups before it still shows.
  if (!lGruposEliminatoria.empty() && currentRank == totalRanks) {
    SetEliminatorias();
    SelectTab(Tab::Eliminatoria);
    return;
  }
  // Position 2 is index 0 of lGrupos. That first group lights the classification tab; the later
  // ones light the groups tab.
  SetGrupos(currentRank - 2);
  SelectTab(currentRank == 2 ? Tab::Clasificacion : Tab::Grupos);
}

// The id alone chooses the view. An empty id stands for the friendlies, any knockout id leads to
// the same whole bracket, and another id is shown as a table without checking that it is among the
// entered groups.
void RankingGUI::SetRankingByGrupo(std::string_view idGrupo) {
  if (idGrupo.empty()) {
    SetAmistosos();
  } else if (IsEliminatoria(idGrupo)) {
    SetEliminatorias();
  } else {
    ShowGrupo(idGrupo);
  }
}

void RankingGUI::BotonLogros() {
  ShowOnly(PanelLogros);
  // No platform game service runs on this build, so the player is never signed in to one.
  ConectadoGC(false);
}

void RankingGUI::ConectadoGC(bool conectado) {
  platform::Preferences::Current().SetInt(kPlayServices, conectado ? 1 : 0);
}

// ---- Panels ----

void RankingGUI::ResetPaneles() {
  if (PanelLogros) PanelLogros->SetActive(false);
  // Undoes any shift the panels were left with, and below that the bracket's scale, so that each
  // opening starts from the same layout.
  for (const auto* panel : {&PanelAmistosos, &PanelGrupos, &PanelEliminatoria}) {
    if (*panel) (*panel)->GetTransform().LocalPosition(platform::Vector3::Zero());
  }
  if (PanelEliminatoria) PanelEliminatoria->GetTransform().LocalScale(platform::Vector3::One());
  if (PanelGrupos) SetShown(*PanelGrupos, "Partidos", true);
  ResetScrolls();
}

void RankingGUI::ShowOnly(const platform::Handle<platform::GameObject>& shown) {
  // Shows one panel and hides the others in a single pass. If the wanted panel is not set, no
  // comparison matches and the rest are all hidden.
  for (const auto* panel : {&PanelAmistosos, &PanelGrupos, &PanelEliminatoria, &PanelLogros}) {
    if (*panel) (*panel)->SetActive(panel->Get() == shown.Get());
  }
}

// The fixture list has no scroll field of its own, so its view is looked up from the parent of the
// lines. The result may be null, which ResetScrolls skips.
platform::UIScrollView* RankingGUI::ScrollPartidos() const {
  return ParentPartidos ? ParentPartidos->GetComponentInParent<platform::UIScrollView>(true) : nullptr;
}

void RankingGUI::ResetScrolls() {
  for (platform::UIScrollView* view : {oBarClasif.Get(), oBarAmist.Get(), ScrollPartidos()}) {
    if (!view) continue;
    view->ResetPosition();
    view->VerticalValue(0.0f);
  }
}

void RankingGUI::ClearGrupos() {
  Vaciar(ParentPuntuaciones);
  Vaciar(ParentPartidos);
}

void RankingGUI::ClearAmistosos() { Vaciar(ParentAmistosos); }

// ---- Friendlies and group tables ----

void RankingGUI::SetAmistosos() {
  ShowOnly(PanelAmistosos);
  // The old lines go before the readiness check, so a missing manager leaves an empty list and not
  // the previous one.
  ClearAmistosos();
  if (!Ready() || !ParentAmistosos) return;
  int index = 0;
  for (const Encuentro& e : oCalendario->ListEncuentrosAmistosos())
    AddEncuentro(*ParentAmistosos, e, index++, true);
}

void RankingGUI::SetGrupos(int index) {
  // With no groups and no bracket, position 2 gives index 0 of an empty list and ends here,
  // leaving the panel on show as it is. The message adds 2 to turn the index back into a position.
  if (index < 0 || static_cast<std::size_t>(index) >= lGrupos.size()) {
    platform::LogWarning("RankingGUI: no group at position " + platform::text::FormatInt(index + 2));
    return;
  }
  ShowGrupo(lGrupos[static_cast<std::size_t>(index)]);
}

void RankingGUI::ShowGrupo(std::string_view idGrupo) {
  ShowOnly(PanelGrupos);
  ClearGrupos();
  if (!Ready()) return;
  if (LabelCabeceraGrupo) LabelCabeceraGrupo->Text(Data::Localize(oInfoData->DescriptionOfStage(idGrupo)));
  const Grupo* grupo = oInfoData->dGrupos.Find(idGrupo);
  // A group the world does not know gets 0 places, so none of its rows is marked as going through.
  const int nToPass = grupo ? grupo->nToPass : 0;
  int k = 0;
  // The rows arrive leader first, so k serves both as the layout index and as the table position
  // minus one.
  for (const Puntuacion& row : oRanking->ListPuntuaciones(idGrupo)) AddPuntuacion(idGrupo, k++, nToPass, row);
  if (!ParentPartidos) return;
  k = 0;
  for (const Encuentro& e : oRanking->ListEncuentrosGrupo(idGrupo))
    AddEncuentro(*ParentPartidos, e, k++, false);
}

void RankingGUI::AddEncuentro(platform::GameObject& parent, const Encuentro& e, int index, bool nombres) {
  platform::GameObject* line = platform::Resources::Current().Instantiate(PrefabPartido, &parent);
  if (!line) return;  // the template is missing; the resources said so
  line->Name(platform::text::FormatInt(e.iJornada) + e.sEquipoLocal + e.sEquipoVisit);
  // Lines are stacked downwards: index 2 sits two row heights below the first.
  line->GetTransform().LocalPosition({0.0f, kPrimerPartido - kAlturaFila * static_cast<float>(index), 0.0f});
  SetText(*line, "Label_Score", e.IsJugado() ? Marcador(e) : kSinJugar);
  SetSprite(*line, "BanderaLocalCrop/Sprite_FlagLocal", Bandera(e.sEquipoLocal));
  SetSprite(*line, "BanderaVisCrop/Sprite_FlagVisitante", Bandera(e.sEquipoVisit));
  SetText(*line, "Label_EquipoLocal", Nombre(e.sEquipoLocal));
  SetText(*line, "Label_EquipoVisitante", Nombre(e.sEquipoVisit));
  // SetAmistosos asks for the names and ShowGrupo does not, so the same template shows names for
  // friendlies and only flags and score for group matches.
  SetShown(*line, "Label_EquipoLocal", nombres);
  SetShown(*line, "Label_EquipoVisitante", nombres);
  SetShown(*line, "FondoNombres", nombres);
}

// Uses oCalendario below without testing it, which holds because ShowGrupo calls this after Ready
// has succeeded.
void RankingGUI::AddPuntuacion(std::string_view idGrupo, int k, int nToPass, const Puntuacion& row) {
  if (!ParentPuntuaciones) return;
  platform::GameObject* fila =
      platform::Resources::Current().Instantiate(PrefabPuntuacion, ParentPuntuaciones.Get());
  if (!fila) return;
  fila->Name(std::string(idGrupo) + row.idEquipo);
  fila->GetTransform().LocalPosition({0.0f, kPrimeraPuntuacion - kAlturaFila * static_cast<float>(k), 0.0f});
  using platform::text::FormatInt;
  const std::pair<const char*, int> numbers[] = {
      {"Label_Posicion", k + 1},    {"Label_PJ", row.PartidosJugados()},
      {"Label_PG", row.pg},         {"Label_PE", row.pe},
      {"Label_PP", row.pp},         {"Label_GF", row.gf},
      {"Label_GC", row.gc},         {"Label_GD", row.Diferencial()},
      {"Label_PTOS", row.Puntos()},
  };
  for (const auto& [path, value] : numbers) SetText(*fila, path, FormatInt(value));
  SetText(*fila, "Label_EquipoName", Nombre(row.idEquipo));
  SetSprite(*fila, "BanderaCrop/Sprite_Flag", Bandera(row.idEquipo));
  if (auto* marks = fila->GetComponent<RankingPrefabPtosGrupo>()) {
    // With two places, k 0 and 1 are marked. A team that has not played yet is left out, so a
    // fresh table shows nobody going through.
    marks->bHeadGroup = k < nToPass && row.PartidosJugados() > 0;
    marks->bMyTeam = row.idEquipo == oCalendario->MiEquipoId();
    // Comes last so that it sees both marks.
    marks->Apply();
  }
}

// ---- The bracket ----

void RankingGUI::SetEliminatorias() {
  ShowOnly(PanelEliminatoria);
  // Hides the rounds and blanks their ties; the loop below brings back only the rounds in which a
  // tie has been entered.
  ClearEliminatorias();
  if (!Ready() || !RondasEliminatoria) return;
  for (const std::string& id : lGruposEliminatoria) {
    const std::vector<Encuentro> fixtures = oRanking->ListEncuentrosGrupo(id);
    const platform::Handle<platform::GameObject>* tie = dEncuentrosEliminatoria.Find(id);
    const Grupo* grupo = oInfoData->dGrupos.Find(id);
    platform::GameObject* round =
        grupo ? RondasEliminatoria->FindChild(Data::getRondaEliminatoria(grupo->nRonda), true) : nullptr;
    // A tie needs a fixture in the store, an object in the scene and a round found through the
    // world's group. One that lacks any of these is skipped and the others are still drawn.
    if (fixtures.empty() || !tie || !*tie || !round) {
      platform::LogWarning("RankingGUI: the bracket has no place for the tie " +
                           platform::text::Printable(id));
      continue;
    }
    // The flags of the stored fixture replace those that setEncuentro took from the pre-drawn tie.
    const Encuentro& mine = fixtures.front();
    platform::GameObject& object = *tie->Get();
    SetSprite(object, "Sprite_Flag01", Bandera(mine.sEquipoLocal));
    SetSprite(object, "Sprite_Flag02", Bandera(mine.sEquipoVisit));
    if (mine.IsJugado()) {
      // The order matters: showResultados writes the pre-drawn scores on the ties of the round,
      // this one included, and the next line puts the real score over it. Until this match is
      // played, the other results of the round stay hidden.
      showResultados(*round);
      SetText(object, "Label_Puntuacion", Marcador(mine));
    } else {
      SetText(object, "Label_Puntuacion", kEliminatoriaSinJugar);
    }
    round->SetActive(true);
  }
}

// Both maps are emptied before InicializeEliminatorias fills them again from the scene, so no
// handle or score of an earlier showing is left.
void RankingGUI::ClearEliminatorias() {
  dEncuentrosEliminatoria.clear();
  dResultadosEliminatoria.clear();
  InicializeEliminatorias();
}

void RankingGUI::InicializeEliminatorias() {
  if (!RondasEliminatoria) return;
  for (platform::GameObject* round : RondasEliminatoria->Children()) {
    round->SetActive(false);
    // A round may hold a heading and decoration beside its ties.
    for (platform::GameObject* tie : round->Children()) {
      if (IsEliminatoria(tie->Name())) setEncuentro(*tie);
    }
  }
}

void RankingGUI::setEncuentro(platform::GameObject& tie) {
  dEncuentrosEliminatoria.Set(tie.Name(), platform::Handle<platform::GameObject>(tie));
  // A store without its pre-drawn ties leaves the tie blank rather than failing.
  const std::optional<Encuentro> drawn = Ready() ? oRanking->PartidoEliminatorio(tie.Name()) : std::nullopt;
  SetSprite(tie, "Sprite_Flag01", drawn ? Bandera(drawn->sEquipoLocal) : std::string());
  SetSprite(tie, "Sprite_Flag02", drawn ? Bandera(drawn->sEquipoVisit) : std::string());
  // The pre-drawn score is only put aside here. The label below gets the unplayed text, and
  // showResultados brings the score out once the entered tie of that round has been played.
  dResultadosEliminatoria.Set(tie.Name(), drawn ? Marcador(*drawn) : std::string(kEliminatoriaSinJugar));
  SetText(tie, "Label_Puntuacion", kEliminatoriaSinJugar);
}

void RankingGUI::showResultados(platform::GameObject& round) {
  for (platform::GameObject* tie : round.Children()) {
    // A heading or decoration has no entry in the map and is passed over.
    if (const std::string* result = dResultadosEliminatoria.Find(tie->Name())) {
      SetText(*tie, "Label_Puntuacion", *result);
    }
  }
}

// ---- Display teams ----

const Equipo* RankingGUI::Mostrado(std::string_view idEquipo) const {
  const Data* data = oInfoData.Get();
  // Bandera and Nombre both come through here, so the flag and the name on a line belong to the
  // same displayed team, which may differ from the one whose id is stored. The caller borrows the
  // pointer and must not keep it.
  const Equipo* team = data ? data->dEquipos.Find(idEquipo) : nullptr;
  if (!team) {
    platform::LogWarning("RankingGUI: unknown team " + platform::text::Printable(idEquipo));
    return nullptr;
  }
  return &data->EquipoMostrado(*team);
}

std::string RankingGUI::Bandera(std::string_view idEquipo) const {
  const Equipo* shown = Mostrado(idEquipo);
  // The flag sprite is named after the displayed team's id. For an unknown team the id is used as
  // given.
  return shown ? shown->id : std::string(idEquipo);
}

std::string RankingGUI::Nombre(std::string_view idEquipo) const {
  const Equipo* shown = Mostrado(idEquipo);
  return shown ? shown->name : std::string(idEquipo);
}

// Ties the field names used by a prefab to the members, so a changed string here no longer picks
// up the value set under the old one. Asset applies to the field just before it, which makes the
// order of the chain matter; it marks the two line templates that are passed to Instantiate.
void RankingGUI::Describe(platform::ComponentType<RankingGUI>& type) {
  type.Field("colorActivo", &RankingGUI::colorActivo)
      .Field("colorPulsado", &RankingGUI::colorPulsado)
      .Field("colorInactivo", &RankingGUI::colorInactivo)
      .Field("PanelAmistosos", &RankingGUI::PanelAmistosos)
      .Field("PanelGrupos", &RankingGUI::PanelGrupos)
      .Field("PanelEliminatoria", &RankingGUI::PanelEliminatoria)
      .Field("PanelLogros", &RankingGUI::PanelLogros)
      .Field("PanelJugadas", &RankingGUI::PanelJugadas)
      .Field("BotonAmist", &RankingGUI::BotonAmist)
      .Field("BotonClasi", &RankingGUI::BotonClasi)
      .Field("BotonGrupo", &RankingGUI::BotonGrupo)
      .Field("BotonElimi", &RankingGUI::BotonElimi)
      .Field("Botonera", &RankingGUI::Botonera)
      .Field("PrefabPuntuacion", &RankingGUI::PrefabPuntuacion)
      .Asset(platform::AssetKind::Prefab)
      .Field("ParentPuntuaciones", &RankingGUI::ParentPuntuaciones)
      .Field("oBarClasif", &RankingGUI::oBarClasif)
      .Field("oBarAmist", &RankingGUI::oBarAmist)
      .Field("PrefabPartido", &RankingGUI::PrefabPartido)
      .Asset(platform::AssetKind::Prefab)
      .Field("ParentPartidos", &RankingGUI::ParentPartidos)
      .Field("ParentAmistosos", &RankingGUI::ParentAmistosos)
      .Field("RondasEliminatoria", &RankingGUI::RondasEliminatoria)
      .Field("LabelCabeceraGrupo", &RankingGUI::LabelCabeceraGrupo)
      .Field("Managers", &RankingGUI::Managers);
}
