/*
 * Builds the localized call-up line: the status alone for the first team, otherwise the status
 * followed by a reason.
 */
#include "menus/Convocatoria.h"

#include <string_view>

#include "platform/storage/Localization.h"

namespace convocatoria {

namespace {

std::string Localized(std::string_view key) { return platform::Localization::Current().Get(key); }

}  // namespace

std::string Texto(int status, int energy) {
  // At 49 low energy replaces the usual reason; at 50 the unhappy boss or poor form is given.
  const std::string reason = energy < kLowEnergy ? Localized("lowenergy") : std::string();
  switch (status) {
    case 2:
      return Localized("1stteam");
    case 1:
      return Localized("subtitute") + " - " + (reason.empty() ? Localized("bossunhappy") : reason);
    default:
      return Localized("notpicked") + " - " + (reason.empty() ? Localized("poorform") : reason);
  }
}

}  // namespace convocatoria
