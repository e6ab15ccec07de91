/*
 * Keeps scheduled notifications in a list and mirrors it to one text file, a header with the next
 * id followed by a tab-separated line for each. The constructor loads the file through Parse, and
 * changes to the list go back through Save, which rewrites it whole. The list stays ordered by due
 * time, which scheduling relies on to find its place, and ids go on counting across restarts.
 */
#include "platform/services/LocalNotificationProvider.h"

#include <algorithm>
#include <optional>

#include "platform/core/ClockText.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform {

namespace {

constexpr std::string_view kHeader = "brivantix-notifications 1 next ";

// Cells are split before they are unescaped, so a tab inside a title has to be stored escaped to
// survive. One unreadable cell or an id below 1 rejects the whole line.
std::optional<LocalNotificationProvider::Scheduled> ParseLine(std::string_view line) {
  const auto cells = text::Split(line, '\t');
  if (cells.size() != 5) return std::nullopt;
  const auto id = text::ParseInt64(cells[0]);
  const auto when = clocktext::ParseIso(cells[1]);
  auto title = text::Unescape(cells[2]), body = text::Unescape(cells[3]), icon = text::Unescape(cells[4]);
  if (!id || *id <= 0 || !when || !title || !body || !icon) return std::nullopt;
  return LocalNotificationProvider::Scheduled{*id, *when, std::move(*title), std::move(*body),
                                              std::move(*icon)};
}

}  // namespace

LocalNotificationProvider::LocalNotificationProvider(DataFolder& folder) : folder_(folder) {
  // With no file to read, the list and the next id keep their initial values.
  if (const auto content = folder_.Read(kFileName)) pending_ = Parse(*content, nextId_);
}

std::string LocalNotificationProvider::Format(const std::vector<Scheduled>& pending, NotificationId nextId) {
  std::string out = std::string(kHeader) + text::FormatInt(nextId) + "\n";
  // The order of the cells must match ParseLine, which reads them by position.
  for (const Scheduled& item : pending) {
    out += text::FormatInt(item.id) + "\t" + clocktext::FormatUtcIso(item.when) + "\t" +
           text::Escaped(item.title) + "\t" + text::Escaped(item.text) + "\t" + text::Escaped(item.icon) +
           "\n";
  }
  return out;
}

std::vector<LocalNotificationProvider::Scheduled> LocalNotificationProvider::Parse(std::string_view content,
                                                                                   NotificationId& nextId) {
  std::vector<Scheduled> pending;
  NotificationId highest = 0;
  bool first = true;
  for (const std::string_view line : text::Split(content, '\n')) {
    if (first) {
      first = false;
      // A first line without the header falls through and is read as an item.
      if (line.starts_with(kHeader)) {
        if (const auto next = text::ParseInt64(line.substr(kHeader.size())); next && *next > 0)
          highest = *next - 1;
        continue;
      }
    }
    if (line.empty()) continue;
    if (auto item = ParseLine(line)) {
      highest = std::max(highest, item->id);
      pending.push_back(std::move(*item));
    } else {
      LogWarning(std::string(kFileName) + ": a line that does not read is dropped");
    }
  }
  // Takes the larger of the header's count and the ids found, and never goes backwards: a header
  // saying 9 with items up to 4 gives 9, and without the header 5.
  nextId = std::max(nextId, highest + 1);
  std::stable_sort(pending.begin(), pending.end(),
                   [](const Scheduled& a, const Scheduled& b) { return a.when < b.when; });
  return pending;
}

NotificationId LocalNotificationProvider::ScheduleLocalNotification(std::string_view text,
                                                                    std::string_view title,
                                                                    std::string_view icon, TimePoint when) {
  const NotificationId id = nextId_++;
  Scheduled item{id, when, std::string(title), std::string(text), std::string(icon)};
  // Finds the first item due later, so one with an equal time goes behind those already there.
  const auto later = std::upper_bound(pending_.begin(), pending_.end(), when,
                                      [](TimePoint at, const Scheduled& other) { return at < other.when; });
  pending_.insert(later, std::move(item));
  Save();
  return id;
}

void LocalNotificationProvider::CancelLocalNotification(NotificationId id) {
  const auto gone = std::erase_if(pending_, [id](const Scheduled& item) { return item.id == id; });
  if (gone > 0) Save();
}

void LocalNotificationProvider::CancelAllLocalNotifications() {
  pending_.clear();
  // Written even when the list was empty; the next id is kept, so cancelled ids are not handed out
  // again.
  Save();
}

void LocalNotificationProvider::ClearAllLocalNotifications() {
  const TimePoint now = Time::UtcNow();
  // Removes what is due by now and leaves the future ones scheduled.
  const auto gone = std::erase_if(pending_, [now](const Scheduled& item) { return item.when <= now; });
  if (gone > 0) Save();
}

void LocalNotificationProvider::Save() {
  if (!folder_.Write(kFileName, Format(pending_, nextId_)))
    LogWarning("Notificaciones.txt could not be written");
}

}  // namespace platform
