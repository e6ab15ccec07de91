/*
 * Each static call looks up the one published overlay and passes the work to Show or Hide on it.
 * While no overlay is published, the calls do nothing and LoadingActive answers false. Show stops
 * the old timer before it touches the label and panel, and starts HideAfter last.
 */
#include "menus/LoadingScreen.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/StaticInstance.h"

LoadingScreen* LoadingScreen::Instance() { return platform::StaticInstance<LoadingScreen>::Get(); }

void LoadingScreen::ShowLS(float timeout) { ShowCustomLS(kDefaultKey, timeout); }

void LoadingScreen::ShowCustomLS(std::string_view messageKey, float timeout) {
  if (LoadingScreen* overlay = Instance()) overlay->Show(messageKey, timeout);
}

void LoadingScreen::HideLS() {
  if (LoadingScreen* overlay = Instance()) overlay->Hide();
}

bool LoadingScreen::LoadingActive() {
  const LoadingScreen* overlay = Instance();
  // The panel's own switch is the answer; an overlay without a panel counts as not loading.
  return overlay && overlay->panel && overlay->panel->ActiveSelf();
}

void LoadingScreen::OnWake() { platform::StaticInstance<LoadingScreen>::Publish(*this); }

void LoadingScreen::Show(std::string_view messageKey, float timeout) {
  // Only the newest show decides when the overlay goes away.
  StopAllRoutines();
  if (loadingLabel) {
    loadingLabel->Key(std::string(messageKey));
    loadingLabel->GetGameObject().SetActive(true);
  }
  if (panel) panel->SetActive(true);
  // Zero or less starts no timer. ShowLS(10) makes HideAfter call Hide after ten seconds.
  if (timeout > 0.0f) StartRoutine(HideAfter(timeout));
}

void LoadingScreen::Hide() {
  StopAllRoutines();
  if (panel) panel->SetActive(false);
  if (loadingLabel) loadingLabel->GetGameObject().SetActive(false);
}

platform::Routine LoadingScreen::HideAfter(float seconds) {
  co_await platform::WaitForSeconds{seconds};
  Hide();
}

void LoadingScreen::Describe(platform::ComponentType<LoadingScreen>& type) {
  type.Field("panel", &LoadingScreen::panel).Field("loadingLabel", &LoadingScreen::loadingLabel);
}
