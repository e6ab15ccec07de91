/*
 * Turns elapsed wall-clock time into energy for the player record. The start subscribes to the
 * record's load callback; LoadData then reads the stored moment and starts a routine that calls
 * CheckAndDoRecovery, as a return from pause also does. The shared state is m_lastTimeChecked: a
 * credit covers the whole minutes since that moment and moves it forward by as much, so no minute
 * counts twice. Nothing is credited until both this component and the record have loaded.
 */
#include "foundation/EnergyOverTimeMNG.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "foundation/PlayerRoles.h"
#include "platform/core/ClockText.h"
#include "platform/core/Engine.h"
#include "platform/core/StaticInstance.h"
#include "platform/storage/Preferences.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

using namespace std::chrono;

platform::Preferences& Prefs() { return platform::Preferences::Current(); }

// The stored moment, or nothing when it is missing, "NULL" or does not read.
std::optional<platform::TimePoint> StoredTime() {
  if (!Prefs().HasKey(EnergyOverTimeMNG::kLastDateKey)) return std::nullopt;
  const std::string text = Prefs().GetString(EnergyOverTimeMNG::kLastDateKey);
  if (text == "NULL") return std::nullopt;
  return platform::clocktext::ParsePattern(text, EnergyOverTimeMNG::kDatePattern);
}

}  // namespace

EnergyOverTimeMNG* EnergyOverTimeMNG::Instance() {
  return platform::StaticInstance<EnergyOverTimeMNG>::Get();
}

void EnergyOverTimeMNG::OnWake() { platform::StaticInstance<EnergyOverTimeMNG>::Publish(*this); }

void EnergyOverTimeMNG::OnStart() {
  m_dataLoaded = false;
  if (auto* match = GetComponent<MatchInProgress>()) m_partidoMNG = dynamic_cast<platform::Component*>(match);
  player_ = PlayerMNG::Instance();
  if (player_) player_->OnDataLoadedCallback.Subscribe(*this, [this] { LoadData(); });
}

void EnergyOverTimeMNG::OnPause(bool paused) {
  if (!paused) CheckAndDoRecovery();
}

void EnergyOverTimeMNG::OnDestroyed() {
  SaveData();
  Prefs().Save();
}

bool EnergyOverTimeMNG::BothLoaded() const { return m_dataLoaded && player_ && player_->HasDataLoaded(); }

// The handle holds a plain component, so each call casts it back to MatchInProgress; without a
// match the cast gives null and the answer is false.
bool EnergyOverTimeMNG::InMatch() const {
  const auto* match = dynamic_cast<const MatchInProgress*>(m_partidoMNG.Get());
  return match && match->IsMatchStarted();
}

void EnergyOverTimeMNG::Trace(const std::string& message) const {
  if (Debug_log) Debugger::Log(DebugTags::TMP, message);
}

void EnergyOverTimeMNG::SaveData() {
  Prefs().SetString(kLastDateKey, platform::clocktext::FormatPattern(platform::Time::UtcNow(), kDatePattern));
}

void EnergyOverTimeMNG::LoadData() {
  std::optional<platform::TimePoint> stored = StoredTime();
  if (!stored) {
    if (Prefs().HasKey(kLastDateKey)) Trace("energy: the stored time does not read; counting from now");
    SaveData();
    stored = platform::Time::UtcNow();
  }
  m_lastTimeChecked = *stored;
  // Must be set before the timer starts: the routine's first step tests BothLoaded and would
  // otherwise wait another kWaitForData.
  m_dataLoaded = true;
  // One timer however often the record reloads; a fresh one also checks at once.
  StopRoutine(timer_);
  timer_ = StartRoutine(RegenerationTimer());
}

platform::Routine EnergyOverTimeMNG::RegenerationTimer() {
  for (;;) {
    if (BothLoaded()) {
      CheckAndDoRecovery();
      co_await platform::WaitForRealSeconds{kTimerPeriod};
    } else {
      co_await platform::WaitForRealSeconds{kWaitForData};
    }
  }
}

void EnergyOverTimeMNG::CheckAndDoRecovery() {
  if (!BothLoaded()) return;
  const platform::TimePoint now = platform::Time::UtcNow();
  Trace("energy: check at " + platform::clocktext::FormatUtcIso(now));
  if (m_lastTimeChecked > now) return;  // the clock went back: wait until it passes again
  if (player_->CurEnergy >= player_->getMaxEnergy()) {
    m_lastTimeChecked = now;
    SaveData();
    return;
  }
  const auto span = now - m_lastTimeChecked;
  const long long minutes = duration_cast<std::chrono::minutes>(span).count();
  // Moving the mark to now discards the match time; left where it was, the first check after the
  // match would credit it.
  if (InMatch()) {
    m_lastTimeChecked = now;
    SaveData();
    return;
  }
  // Under a minute the mark stays put, so seconds from several early checks add up.
  if (minutes <= 0) return;
  // After 150 s, minutes is 2 and the remainder 30; the credit is 0.7 points and the mark moves on
  // by 120 s.
  m_remainderSeconds = static_cast<int>(duration_cast<seconds>(span).count() % 60);
  // More than fills the bar is as good as a full bar; this keeps a far-off stored time finite.
  const long long fillMinutes = static_cast<long long>(std::ceil(100.0 / ENERGY_PER_MINUTE));
  // The cap is 286 minutes (100 / 0.35 = 285.7, rounded up), so a longer absence yields about
  // 100.1 points.
  const float amount = static_cast<float>(std::min(minutes, fillMinutes)) * ENERGY_PER_MINUTE;
  Trace("energy: +" + std::to_string(amount) + " for " + std::to_string(minutes) + " min");
  player_->AutoUpdateEnergy(amount);
  // The leftover seconds count towards the next minute.
  m_lastTimeChecked += std::chrono::minutes(minutes);
  SaveData();
}

int EnergyOverTimeMNG::SecondsToFullEnergy() const {
  if (!BothLoaded()) return std::numeric_limits<int>::max();
  return SecondsToFullEnergy(player_->CurEnergy);
}

int EnergyOverTimeMNG::SecondsToFullEnergy(int curEnergy) {
  const int missing = std::clamp(100 - curEnergy, 0, 100);
  // The factor is minutes per point, 1 / 0.35. At energy 60, 40 points are missing: 114.29 is cut
  // to 114 minutes, which gives 6840 s. Energy above 100 was clamped to 0 missing.
  const int wholeMinutes = static_cast<int>(static_cast<double>(missing) * 2.857143);
  return wholeMinutes * 60;
}
