#pragma once
// Energy that comes back over real time, on "Managers": 0.35 points for every whole minute since
// the last credit, up to 100, also for the time the game was closed, but never for time spent in a
// match or at full energy. A credit runs every 60 s, when the game returns to the foreground and
// whenever the player record loads. The bookkeeping is in UTC, so a daylight-saving change or a
// trip across time zones neither grants nor stalls anything.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/WallClock.h"

class PlayerMNG;

class EnergyOverTimeMNG : public platform::Component {
 public:
  static constexpr float ENERGY_PER_MINUTE = 0.35f;
  // The preference holds the moment of the last store, in UTC, with this culture-neutral pattern.
  static constexpr const char* kLastDateKey = "LAST_DATE_ENERGY_RECOVER";
  static constexpr const char* kDatePattern = "MM/dd/yyyy HH:mm:ss.fff";
  static constexpr float kTimerPeriod = 60.0f;
  static constexpr float kWaitForData = 1.0f;

  platform::TimePoint m_lastTimeChecked{};  // UTC moment up to which energy has been credited
  bool m_dataLoaded = false;
  int m_remainderSeconds = 0;                          // the seconds (0..59) the last credit left over
  platform::Handle<platform::Component> m_partidoMNG;  // the match, as MatchInProgress
  bool Debug_log = true;

  // Empty until one wakes.
  static EnergyOverTimeMNG* Instance();
  bool DataLoaded() const { return m_dataLoaded; }

  void CheckAndDoRecovery();
  // int max until this and the player record have loaded.
  int SecondsToFullEnergy() const;
  // The whole minutes that `curEnergy` needs to reach 100, in seconds.
  static int SecondsToFullEnergy(int curEnergy);
  // Stores now, not the check time: leftover seconds do not outlive a restart.
  void SaveData();
  void LoadData();
  bool TimerRunning() const { return timer_.IsRunning(); }

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnPause(bool paused) override;
  void OnDestroyed() override;

 private:
  platform::Routine RegenerationTimer();
  bool BothLoaded() const;
  bool InMatch() const;
  void Trace(const std::string& message) const;

  platform::Handle<PlayerMNG> player_;
  platform::RoutineHandle timer_;
};
