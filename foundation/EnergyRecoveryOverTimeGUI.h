#pragma once
// The countdown to full energy on the home screen's energy row: a small clock and hh:mm:ss that
// count down each second while energy is below 100, with the row's lightning pulsing, and hidden
// at 100. It sits on the interface root that holds the home panel and finds its pieces by path.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UILabel.h"

class PlayerMNG;

class EnergyRecoveryOverTimeGUI : public platform::Component {
 public:
  // Below this component's object.
  static constexpr const char* kTimerRootPath = "Panel_4Home/TarjetaJugador/Container_EnergyOverTime";
  static constexpr const char* kTimerLabelName = "Label_Time";
  static constexpr const char* kLightningPath = "Panel_4Home/TarjetaJugador/Sprite_Energia";

  platform::Handle<platform::GameObject> timerRoot;
  platform::Handle<platform::UILabel> timerLabel;
  platform::Handle<platform::Tween> energyTween;
  int m_totalSeconds = 0;  // left, as the countdown counts them

  bool Running() const { return running_; }
  // Two digits a part, hours not capped: 120 reads "00:02:00".
  static std::string FormatCountdown(int seconds);

 protected:
  void OnStart() override;

 private:
  void OnDataLoaded();
  void OnEnergyUpdated();
  void StartCountdown();
  platform::Routine Countdown();
  void StopShowing();
  bool BelowFull() const;
  int SecondsLeft() const;

  platform::Handle<PlayerMNG> player_;
  platform::RoutineHandle countdown_;
  bool running_ = false;
};
