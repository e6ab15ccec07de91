#include "menus/TutorialGuiado.h"

#include "match/PartidoMNG.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIPanel.h"

void TutorialGuiado::PasoBanquillo_OnClick() {
  PartidoMNG* partido = oPartidoMNG.Get();
  if (!partido) partido = GetEngine().FindObjectOfType<PartidoMNG>();
  if (partido) partido->bTutorialBanquillo = false;
  StartRoutine(FadeOutBanquillo());
}

platform::Routine TutorialGuiado::FadeOutBanquillo() {
  PartidoMNG* partido = oPartidoMNG.Get();
  if (!partido) partido = GetEngine().FindObjectOfType<PartidoMNG>();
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
