/*
 * Carries two tutorial steps from the player's input into the running match. The effort step
 * copies the tutorial slider's value to the match screen's own slider and to the match, and closes
 * once the value is near the top. The bench step clears the match's flag at once and leaves the
 * panel to a routine that fades it over several frames. Both steps reach the match through
 * oPartidoMNG, which OnWake looks up when the scene gave none.
 */
#include "menus/TutorialGuiado.h"

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "match/PartidoGUI.h"
#include "match/PartidoMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

platform::UIProgressBar* Slider(platform::GameObject* holder, std::string_view path) {
  platform::GameObject* knob = holder ? holder->FindChild(path, true) : nullptr;
  return knob ? knob->GetComponent<platform::UIProgressBar>() : nullptr;
}

}  // namespace

void TutorialGuiado::OnWake() {
  if (!oPartidoMNG) oPartidoMNG = GetEngine().FindObjectOfType<PartidoMNG>();
  if (!oPartidoMNG) Debugger::LogWarning(DebugTags::TUTORIAL, "TutorialGuiado: no PartidoMNG in the scene");
  if (auto* slider = Slider(PanelEsfuerzo.Get(), "SliderEsfuerzo/Sprite_BotonEsfuerzo")) {
    // The value passed in is ignored, as the handler reads the slider itself and so needs no
    // argument.
    slider->Changed.Subscribe(*this, [this](float) { PasoEsfuerzo_OnClick(); });
  }
}

void TutorialGuiado::PasoEsfuerzo_OnClick() {
  const platform::UIProgressBar* tutorial =
      Slider(PanelEsfuerzo.Get(), "SliderEsfuerzo/Sprite_BotonEsfuerzo");
  PartidoGUI* screen = PartidoGUI::Instance();
  if (!tutorial || !screen) return;
  const float value = tutorial->Value();
  // The match screen's slider is reached through the parent of its first effort sprite.
  platform::GameObject* holder = screen->SpriteEsfuerzo1 ? screen->SpriteEsfuerzo1->Parent() : nullptr;
  if (auto* slider = Slider(holder, "Sprite_BotonEsfuerzo")) slider->Value(value);
  if (PartidoMNG* partido = oPartidoMNG.Get()) partido->SetEsfuerzo(value);
  // The threshold sits just under 1, so the top need not be hit exactly: 0.98 only sets the
  // effort, 0.995 also closes the panel.
  if (value < 0.99f) return;
  PanelEsfuerzo->SetActive(false);
  screen->OnContinuarClick();
}

void TutorialGuiado::PasoBanquillo_OnClick() {
  // Cleared before the routine starts, so the match does not wait for the fade.
  if (PartidoMNG* partido = oPartidoMNG.Get()) partido->bTutorialBanquillo = false;
  StartRoutine(FadeOutBanquillo());
}

platform::Routine TutorialGuiado::FadeOutBanquillo() {
  PartidoMNG* partido = oPartidoMNG.Get();
  platform::Handle<platform::GameObject> panel = partido ? partido->PanelTutorialBanquillo : nullptr;
  platform::UIPanel* alpha = panel ? panel->GetComponent<platform::UIPanel>() : nullptr;
  // Without a UIPanel the loop is skipped and the panel is hidden at once. With one, 0.05 s into
  // the 0.2 s gives an alpha of 0.75.
  for (float t = 0.0f; alpha && t < kFundidoBanquillo; t += platform::Time::Delta()) {
    alpha->Alpha(1.0f - t / kFundidoBanquillo);
    co_await platform::NextFrame{};
    // The panel can be destroyed while the routine waits, so the handle is tested and the
    // component fetched again after each frame.
    if (!panel) co_return;
    alpha = panel->GetComponent<platform::UIPanel>();
  }
  if (platform::GameObject* shown = panel.Get()) {
    shown->SetActive(false);
    // Alpha is restored once the panel is hidden, or the next show would start almost transparent.
    if (platform::UIPanel* faded = shown->GetComponent<platform::UIPanel>()) faded->Alpha(1.0f);
  }
}

void TutorialGuiado::Describe(platform::ComponentType<TutorialGuiado>& type) {
  type.Field("oPartidoMNG", &TutorialGuiado::oPartidoMNG)
      .Field("PanelEsfuerzo", &TutorialGuiado::PanelEsfuerzo);
}
