/*
 * Ties the notification plan to the game's life cycle: pausing or quitting plans, starting or
 * resuming withdraws. SetNotifications gathers what is worth announcing and passes each text with
 * a delay through PlanAfter to ScheduleNotification, which lists it and hands it to the provider.
 * All delays of one plan count from a single UTC moment.
 */
#include "shop/NotificationMNG.h"

#include <limits>

#include "foundation/Data.h"
#include "foundation/EnergyOverTimeMNG.h"
#include "foundation/Equipo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticInstance.h"
#include "platform/services/LocalNotificationProvider.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "season/Calendario.h"
#include "shop/RewardsMNG.h"

namespace Quarnel::Notifications {

namespace {

std::string Localized(std::string_view key) { return platform::Localization::Current().Get(key); }

}  // namespace

// Defined here because the header only declares LocalNotificationProvider, and destroying the
// unique_ptr needs the complete type.
NotificationMNG::NotificationMNG() = default;
NotificationMNG::~NotificationMNG() = default;

NotificationMNG* NotificationMNG::Instance() { return platform::StaticInstance<NotificationMNG>::Get(); }

void NotificationMNG::OnWake() {
  platform::StaticInstance<NotificationMNG>::Publish(*this);
  oInfoData = GetComponent<Data>();
  oCalendario = GetComponent<Calendario>();
  // Only logged: the methods that use these handles check them, so the other notifications can
  // still be planned.
  if (!oInfoData || !oCalendario)
    platform::LogError("NotificationMNG: no world data or calendar on its object");
}

void NotificationMNG::OnStart() { Init(); }

void NotificationMNG::OnPause(bool paused) {
  if (paused) {
    ScheduleNotifications();
  } else {
    ClearNotifications();
  }
}

void NotificationMNG::OnQuit() { ScheduleNotifications(); }

NotificationProvider& NotificationMNG::Provider() {
  // Asked on each call, so a provider installed later takes over from the local one, which is
  // created on first need and then kept.
  if (NotificationProvider::IsInstalled()) return NotificationProvider::Current();
  if (!local_)
    local_ = std::make_unique<platform::LocalNotificationProvider>(platform::DataFolder::Current());
  return *local_;
}

void NotificationMNG::Init() { ClearNotifications(); }

void NotificationMNG::ScheduleNotifications() {
  ClearNotifications();
  SetNotifications();
}

void NotificationMNG::ClearNotifications() {
  NotificationProvider& provider = Provider();
  provider.CancelAllLocalNotifications();
  provider.ClearAllLocalNotifications();
  m_notifications.clear();
}

void NotificationMNG::ScheduleNotification(std::string text, std::string title, std::string icon,
                                           platform::TimePoint when) {
  // Refers to the entry just added, so the provider's id lands in the list. The next addition may
  // move the entries, so the reference must not be kept.
  QuarnelNotificationData& data =
      m_notifications.emplace_back(std::move(text), std::move(title), std::move(icon), when);
  data.Id = Provider().ScheduleLocalNotification(data.Text, data.Title, data.Icon, data.When);
}

void NotificationMNG::PlanAfter(std::string text, platform::TimePoint now, std::chrono::seconds delay) {
  // Full energy or a box that is already ready gives a delay of zero or less, and nothing is
  // planned for it.
  if (delay <= std::chrono::seconds::zero()) return;
  ScheduleNotification(std::move(text), Localized(kTitleKey), "", now + delay);
}

void NotificationMNG::SetNotifications() {
  // Checked after ScheduleNotifications has cleared, so a player who has turned notifications off
  // still loses the old plan.
  if (platform::Preferences::Current().GetString(kAllowedKey) != kAllowedValue) return;
  using std::chrono::duration_cast;
  using std::chrono::minutes;
  using std::chrono::seconds;
  const platform::TimePoint now = platform::Time::UtcNow();

  // Until the regenerator and the player record have loaded the time to full is not known.
  if (const EnergyOverTimeMNG* energy = EnergyOverTimeMNG::Instance()) {
    const int toFull = energy->SecondsToFullEnergy();
    if (toFull != std::numeric_limits<int>::max()) PlanAfter(Localized(kEnergyKey), now, seconds(toFull));
  }
  // The boxes keep their dates on the device's local clock.
  if (const RewardsMNG* rewards = RewardsMNG::Instance()) {
    // Both times are local, so their difference is a plain span that can be added to the UTC
    // moment: ready at 18:00 and now 17:30 gives 30 minutes in any zone. Less than a second left
    // is cut to zero and dropped.
    PlanAfter(Localized(kRewardKey), now,
              duration_cast<seconds>(rewards->DateQuick - platform::Time::LocalNow()));
  }
  if (HasNextMatch()) PlanAfter(GetProximoPartido(), now, minutes(kNextMatchMinutes));
  for (int i = 0; i < 3; ++i) PlanAfter(Localized(kReminderKeys[i]), now, minutes(kReminderMinutes[i]));
}

bool NotificationMNG::HasNextMatch() const {
  const Calendario* calendario = oCalendario.Get();
  if (!calendario || calendario->GameOver() || calendario->WinGame()) return false;
  const Encuentro* next = calendario->Current();
  return next && !next->IsJugado();
}

// Takes two lookups: the fixture's id finds the slot, and the slot's idFicticia finds the team
// whose name is shown. If either is missing the name is empty.
std::string NotificationMNG::ShownName(const std::string& idEquipo) const {
  const Equipo* slot = oInfoData->dEquipos.Find(idEquipo);
  if (!slot) return {};
  const Equipo* shown = oInfoData->dEquipos.Find(slot->idFicticia);
  return shown ? shown->name : std::string{};
}

std::string NotificationMNG::GetProximoPartido() const {
  if (!oInfoData || !oCalendario) return {};
  const Calendario& calendario = *oCalendario;
  // A friendly passes an empty group id, so it isn't described as a match of the current group.
  const std::string stage =
      oInfoData->DescriptionOfStage(calendario.IsAmistoso() ? std::string{} : calendario.IdGrupo());
  return ShownName(calendario.IdEquipoLocal()) + " vs " + ShownName(calendario.IdEquipoVisitante()) + "\n" +
         Localized("nextmatchM") + " - " + stage;
}

}  // namespace Quarnel::Notifications
