#include "menus/TutorialGuiado.h"

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "match/PartidoMNG.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIPanel.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

void TutorialGuiado::OnWake() {
  if (!oPartidoMNG) oPartidoMNG = GetEngine().FindObjectOfType<PartidoMNG>();
  if (!oPartidoMNG) Debugger::LogWarning(DebugTags::TUTORIAL, "TutorialGuiado: no PartidoMNG in the scene");
}

void TutorialGuiado::PasoBanquillo_OnClick() {
  if (PartidoMNG* partido = oPartidoMNG.Get()) partido->bTutorialBanquillo = false;
  StartRoutine(FadeOutBanquillo());
}

platform::Routine TutorialGuiado::FadeOutBanquillo() {
  PartidoMNG* partido = oPartidoMNG.Get();
  platform::Handle<platform::GameObject> panel = partido ? partido->PanelTutorialBanquillo : nullptr;
  platform::UIPanel* alpha = panel ? panel->GetComponent<platform::UIPanel>() : nullptr;
  for (float t = 0.0f; alpha && t < kFundidoBanquillo; t += platform::Time::Delta()) {
    alpha->Alpha(1.0f - t / kFundidoBanquillo);
    co_await platform::NextFrame{};
    if (!panel) co_return;
    alpha = panel->GetComponent<platform::UIPanel>();
  }
  if (platform::GameObject* shown = panel.Get()) {
    shown->SetActive(false);
    if (platform::UIPanel* faded = shown->GetComponent<platform::UIPanel>()) faded->Alpha(1.0f);
  }
}

void TutorialGuiado::Describe(platform::ComponentType<TutorialGuiado>& type) {
  type
      .Field("oPartidoMNG", &TutorialGuiado::oPartidoMNG);
}
