/*
 * Drives a once-a-second countdown routine from two player callbacks. A data load stops the old
 * routine and starts a new one, while an energy change refreshes m_totalSeconds and starts a
 * routine only if none is running. The flag running_ carries that decision, and StopShowing clears
 * it when the routine ends. Interface pieces that were not found are skipped.
 */
#include "foundation/EnergyRecoveryOverTimeGUI.h"

#include <cstdio>

#include "foundation/EnergyOverTimeMNG.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/Log.h"

void EnergyRecoveryOverTimeGUI::OnStart() {
  platform::GameObject& self = GetGameObject();
  timerRoot = self.FindChild(kTimerRootPath, true);
  if (timerRoot) {
    if (platform::GameObject* label = timerRoot->FindChild(kTimerLabelName, true))
      timerLabel = label->GetComponent<platform::UILabel>();
  }
  if (platform::GameObject* lightning = self.FindChild(kLightningPath, true))
    energyTween = lightning->GetComponent<platform::Tween>();
  if (!timerRoot || !timerLabel)
    platform::LogWarning("EnergyRecoveryOverTimeGUI: no countdown on the home screen");
  player_ = PlayerMNG::Instance();
  if (!player_) return;
  player_->OnEnergyUpdatedCallback.Subscribe(*this, [this] { OnEnergyUpdated(); });
  player_->OnDataLoadedCallback.Subscribe(*this, [this] { OnDataLoaded(); });
}

std::string EnergyRecoveryOverTimeGUI::FormatCountdown(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // 3725 gives "01:02:05": 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5.
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

bool EnergyRecoveryOverTimeGUI::BelowFull() const {
  return player_ && player_->CurEnergy < player_->getMaxEnergy();
}

int EnergyRecoveryOverTimeGUI::SecondsLeft() const {
  return player_ ? EnergyOverTimeMNG::SecondsToFullEnergy(player_->CurEnergy) : 0;
}

void EnergyRecoveryOverTimeGUI::OnDataLoaded() {
  if (timerRoot) timerRoot->SetActive(true);
  StopRoutine(countdown_);
  StartCountdown();
}

void EnergyRecoveryOverTimeGUI::OnEnergyUpdated() {
  // Refreshed before the early return, because a running routine reads this field on its next step
  // and so picks up the new total.
  m_totalSeconds = SecondsLeft();
  if (running_ || !BelowFull() || !timerRoot) return;
  timerRoot->SetActive(true);
  StartCountdown();
}

void EnergyRecoveryOverTimeGUI::StartCountdown() { countdown_ = StartRoutine(Countdown()); }

platform::Routine EnergyRecoveryOverTimeGUI::Countdown() {
  running_ = true;
  if (energyTween) energyTween->Enabled(true);
  m_totalSeconds = SecondsLeft();
  // Energy is tested again on each step, so a refill ends the countdown early, even with seconds
  // left.
  while (BelowFull() && m_totalSeconds > 0) {
    if (timerLabel) timerLabel->Text(FormatCountdown(m_totalSeconds));
    --m_totalSeconds;
    co_await platform::WaitForRealSeconds{1.0f};
  }
  StopShowing();
}

void EnergyRecoveryOverTimeGUI::StopShowing() {
  running_ = false;
  if (timerRoot) timerRoot->SetActive(false);
  if (energyTween) {
    energyTween->Enabled(false);
    // Rewinds the tween so that the lightning does not stay frozen in the middle of a pulse.
    energyTween->ResetToBeginning();
  }
}
