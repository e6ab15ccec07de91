#include "career/PatrocinadoresMNG.h"

#include <optional>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/Text.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace {

std::optional<int> Flag(int id, const std::string& flag) {
  std::optional<int> value = platform::text::ParseInt(flag);
  if (!value)
    Debugger::LogWarning(DebugTags::GAME_MANAGER,
                         "Sponsor " + std::to_string(id) + " has no number as its flag: " + flag);
  return value;
}

}  // namespace

void PatrocinadoresMNG::OnStart() {
  dPatrocinadores.clear();
  int id = 1;
  for (const char* categoria :
       {"Bebidas NRG", "Botas", "Ropa Deport.", "Ropa Casual", "Comida", "Electronica", "Joyas", "Relojes"}) {
    dPatrocinadores.Set(id++, {categoria, "0"});
  }
}

int PatrocinadoresMNG::getTotalBonus() const {
  int total = 0;
  for (const auto& [id, sponsor] : dPatrocinadores) {
    if (std::optional<int> flag = Flag(id, sponsor[1])) total += *flag;
  }
  return total;
}

int PatrocinadoresMNG::getTotalDesbloqueados() const {
  int total = 0;
  for (const auto& [id, sponsor] : dPatrocinadores) {
    if (std::optional<int> flag = Flag(id, sponsor[1]); flag && *flag > 0) ++total;
  }
  return total;
}
