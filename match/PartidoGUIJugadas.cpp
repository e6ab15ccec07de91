// The match screen's feed of what happens minute by minute and its live widgets: the score, the
// minute, the energy bar, the effort lightning and the continue button in the variant of the moment.
#include <algorithm>

#include "foundation/Data.h"
#include "foundation/PlayerMNG.h"
#include "match/JugadaPrefabAnimations.h"
#include "match/PartidoGUI.h"
#include "match/PartidoMNG.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "season/Calendario.h"

namespace {

// Null covers both a missing child and a child without the component, so callers test the pointer
// and a row template that lacks a widget simply goes without it.
template <class T>
T* On(platform::GameObject& row, std::string_view child) {
  platform::GameObject* object = row.FindChild(child, true);
  return object ? object->GetComponent<T>() : nullptr;
}

void ShowChild(platform::GameObject& row, std::string_view child, bool shown) {
  if (platform::GameObject* object = row.FindChild(child, true)) object->SetActive(shown);
}

// The fraction of the way a smoothed value moves in one frame.
float Paso(float rate) { return std::clamp(platform::Time::Delta() * rate, 0.0f, 1.0f); }

// The order matters as well as the names: MostrarSoloContinuar is given index 0 at the end of the
// match and index 2 in a break.
constexpr const char* kVariantes[] = {"Button_Continue_01", "Button_Continue_02", "Button_Continue_03"};

}  // namespace

// InitPos and iCount carry over from row to row. InitPos moves down by kAlturaFila before the row
// is placed, so the first row after ResetJugadas lies one row height below kInitPos. A missing
// template leaves both as they were.
void PartidoGUI::AgregarJugada(const JugadaFeed& jugada) {
  if (!Parent) return;
  platform::GameObject* row = platform::Resources::Current().Instantiate(PrefabJugada, Parent.Get());
  if (!row) return;  // the template is missing; the resources said so
  row->Name(std::to_string(iCount));
  InitPos.y -= kAlturaFila;
  row->GetTransform().LocalPosition(InitPos);

  if (auto* minuto = On<platform::UILabel>(*row, "Label_Minuto"))
    minuto->Text(jugada.details ? jugada.minuto : "");
  ShowChild(*row, "SpriteMinuto", jugada.details);
  ShowChild(*row, "SpriteFlag", jugada.details);
  auto* fondo = On<platform::UISprite>(*row, "SpriteJugada");
  // An empty id marks an entry of neither team, such as half-time: the row turns dark blue, and
  // the flag that the details may just have switched on goes off again.
  if (jugada.idEquipo.empty()) {
    if (fondo) fondo->Tint(colorAzulOcuro);
    ShowChild(*row, "SpriteFlag", false);
  } else {
    // The feed fills idEquipo with a team's idFicticia when that is set and with its id otherwise,
    // so idEquipoLocal must hold the same kind of id for a home row to get colorRojoJugada.
    if (fondo) fondo->Tint(jugada.idEquipo == idEquipoLocal ? colorRojoJugada : colorVerdeJugada);
    if (auto* flag = On<platform::UISprite>(*row, "SpriteFlag")) flag->SpriteName(jugada.idEquipo);
  }
  ShowChild(*row, "SpriteGol", jugada.blink);
  // Among booing rows the mark shows on every second one.
  if (jugada.abucheo) {
    ShowChild(*row, "SpriteAbucheo", bIconoAbucheo);
    bIconoAbucheo = !bIconoAbucheo;
  } else {
    ShowChild(*row, "SpriteAbucheo", false);
  }
  if (auto* texto = On<platform::UILabel>(*row, "Label_Jugada")) texto->Text(jugada.texto);

  barPos = iCount < kFilasSinScroll ? 0.0f : 1.0f;
  if (oBar) {
    if (iCount < kFilasSinScroll) oBar->VerticalValue(0.0f);
    // OnUpdate does not ease the bar while the clock is paused or the match is over, so the bar
    // jumps to its target here.
    const bool quieto = !partido_ || partido_->bTimePaused || partido_->IsEndMatch();
    if (quieto) oBar->VerticalValue(barPos);
  }
  if (auto* blink = On<JugadaPrefabAnimations>(*row, "SpriteJugada")) blink->bGolAnimation = jugada.blink;
  ++iCount;
}

// Rows, counter and start position go back together; with InitPos left behind, the next match's
// first row would start below the place of the removed ones.
void PartidoGUI::ResetJugadas() {
  if (Parent) {
    for (platform::GameObject* row : Parent->Children()) platform::Destroy(*row);
  }
  iCount = 1;
  InitPos = kInitPos;
  barPos = 0.0f;
  if (oBar) oBar->VerticalValue(0.0f);
}

// Sets the energy fill at once, where OnUpdate eases towards it, so the bar does not slide in from
// an old value.
void PartidoGUI::UpdateWidgets() {
  if (EnergiaBar && player_) EnergiaBar->FillAmount(static_cast<float>(player_->CurEnergy) / 100.0f);
  if (ButtonContinuar) ButtonContinuar->SetActive(true);
  if (SpriteBanderaLocal) SpriteBanderaLocal->SpriteName(idEquipoLocal);
  if (SpriteBanderaVisitante) SpriteBanderaVisitante->SpriteName(idEquipoVisitante);
  const auto shortName = [this](const std::string& id) {
    const Equipo* team = data_ ? data_->dEquipos.Find(id) : nullptr;
    return team ? Data::Localize(team->TLA()) : std::string();
  };
  if (LabelEquipoLocal) LabelEquipoLocal->Text(shortName(idEquipoLocal));
  if (LabelEquipoVis) LabelEquipoVis->Text(shortName(idEquipoVisitante));
}

void PartidoGUI::ChangeBarColor(platform::UISprite& p_Sprite, float p_Value) const {
  p_Sprite.Tint(p_Value >= 0.6f ? colorAzul : p_Value >= 0.3f ? colorVerde : colorRojo);
}

void PartidoGUI::OnUpdate() {
  PartidoMNG* partido = partido_.Get();
  if (!partido) return;
  const bool quieto = partido->bTimePaused || partido->IsEndMatch();
  if (oBar && barPos > 0.0f && !quieto) {
    const float value = oBar->VerticalValue();
    // Moves by a share of the remaining distance: a frame of 0.02 s at rate 7 covers 0.14 of it.
    // Paso stops at 1, so a long frame lands on the target instead of passing it.
    oBar->VerticalValue(value + (barPos - value) * Paso(7.0f));
  }
  // While the panel is hidden the feed is not read, so its entries wait in PartidoMNG and all
  // become rows on the first visible frame.
  if (!PanelPartido || !PanelPartido->ActiveInHierarchy()) return;
  ActualizarJugadas();
  if (EnergiaBar && player_) {
    const float target = static_cast<float>(player_->CurEnergy) / 100.0f;
    const float fill = EnergiaBar->FillAmount();
    EnergiaBar->FillAmount(fill + (target - fill) * Paso(3.0f));
    ChangeBarColor(*EnergiaBar, EnergiaBar->FillAmount());
  }
  if (auto* rayo = RayoEsfuerzo ? RayoEsfuerzo->GetComponent<platform::TweenScale>() : nullptr) {
    if (partido->bConsumiendoEnergia) {
      // Started just when the tween is off, so that a running one is left alone from frame to
      // frame.
      if (!rayo->Enabled()) rayo->PlayForward();
    } else {
      rayo->Enabled(false);
    }
  }
  if (LabelTiempo) LabelTiempo->Text(std::to_string(partido->getMatchMinute()) + "'");
  ActualizarContinuar();
}

void PartidoGUI::ActualizarJugadas() {
  // Dereferenced without a test: OnUpdate has already returned if there is no match.
  PartidoMNG& partido = *partido_;
  if (!partido.HasNuevaJugada()) return;
  // A copy: a row's set-up may not, but could, write to the feed.
  const std::vector<JugadaFeed> nuevas = partido.TextosJugada();
  for (const JugadaFeed& jugada : nuevas) AgregarJugada(jugada);
  // Clearing the feed once the rows exist keeps the next frame from adding the same entries again.
  partido.LimpiarJugada();
  if (LabelMarcadorLocal) LabelMarcadorLocal->Text(std::to_string(partido.getHomeScore()));
  if (LabelMarcadorVis) LabelMarcadorVis->Text(std::to_string(partido.getAwayScore()));
}

// Runs on every visible frame and derives the button from the match state: hidden while the clock
// runs, first variant when the match has ended, third in a break, and a "playM" label before
// kick-off unless bPrepartido is set. The two early branches return before the last line, so they
// settle the inventory themselves or leave it as it is.
void PartidoGUI::ActualizarContinuar() {
  PartidoMNG& partido = *partido_;
  bool inventario = false;
  if (partido.bTimePaused) {
    if (ButtonContinuar) ButtonContinuar->SetActive(true);
    UpdateContinueLabel(platform::Localization::Current().Get("continue"));
    if (partido.IsMatchStarted() && partido.IsEndMatch()) {
      if (LabelMarcadorLocal) LabelMarcadorLocal->Text(std::to_string(partido.getHomeScore()));
      if (LabelMarcadorVis) LabelMarcadorVis->Text(std::to_string(partido.getAwayScore()));
      MostrarSoloContinuar(kVariantes[0]);
      return;
    }
    if (partido.IsMatchStarted()) {
      // While the effort tutorial is open, the button variant and the inventory stay as they are.
      if (PanelTutorialEsfuerzo && PanelTutorialEsfuerzo->ActiveSelf()) return;
      const int jornadas = calendario_ ? calendario_->JornadasTotales() : 0;
      // Clearing bCenterEnergyBar inside makes this a single step; otherwise each paused frame
      // would put the slider back to 0 and open the panel again.
      if (partido.bPartidoTutorial && jornadas == 2 && partido.getEsfuerzo() != 2 && bCenterEnergyBar) {
        bShowControlesPartidoTurorial = true;
        bCenterEnergyBar = false;
        if (PanelControlesPartido)
          PanelControlesPartido->GetTransform().LocalPosition(platform::Vector3::Zero());
        if (PanelTutorialEsfuerzo) {
          if (platform::GameObject* knob =
                  PanelTutorialEsfuerzo->FindChild("SliderEsfuerzo/Sprite_BotonEsfuerzo", true)) {
            if (auto* slider = knob->GetComponent<platform::UIProgressBar>()) slider->Value(0.0f);
          }
          PanelTutorialEsfuerzo->SetActive(true);
        }
      }
      if (!partido.bPartidoTutorial) showInventary(true);
      MostrarSoloContinuar(kVariantes[2]);
      return;
    }
    if (!bPrepartido) {
      UpdateContinueLabel(platform::Localization::Current().Get("playM"));
      inventario = statusConvocado == 2 && !partido.bPartidoTutorial;
    }
  } else if (ButtonContinuar) {
    ButtonContinuar->SetActive(false);
  }
  showInventary(inventario);
}

// A name that is not in kVariantes hides all three.
void PartidoGUI::MostrarSoloContinuar(std::string_view variante) {
  if (!ButtonContinuar) return;
  for (const char* name : kVariantes) {
    if (platform::GameObject* child = ButtonContinuar->FindChild(name, true))
      child->SetActive(variante == name);
  }
}

void PartidoGUI::ResetContinueButtons() {
  if (!ButtonContinuar) return;
  for (const char* name : kVariantes) {
    if (platform::GameObject* child = ButtonContinuar->FindChild(name, true)) child->SetActive(true);
  }
}

// Writes to all three variants, shown or not, so the text is already right when
// MostrarSoloContinuar switches between them.
void PartidoGUI::UpdateContinueLabel(std::string_view value) {
  if (!ButtonContinuar) return;
  for (const char* name : kVariantes) {
    platform::GameObject* child = ButtonContinuar->FindChild(name, true);
    platform::GameObject* label = child ? child->FindChild("Label_Continuar", true) : nullptr;
    if (auto* text = label ? label->GetComponent<platform::UILabel>() : nullptr)
      text->Text(std::string(value));
  }
}
