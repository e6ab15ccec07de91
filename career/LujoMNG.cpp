/*
 * Keeps the matchdays left on each luxury good and, separately, which goods have already counted
 * towards the achievements. The matchdays live in the shared catalogue records and the save file;
 * the flags and their counter live in the preferences. A purchase takes the coins, refills the
 * good and, if it was not owned, passes it to the achievement check. A flag outlives the good, so
 * buying it again after it is used up does not count twice. A key's position in the name list
 * links it to its enum value, group and flag.
 */
#include "career/LujoMNG.h"

#include <algorithm>
#include <vector>

#include "career/SaveFile.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "foundation/SoundMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Text.h"
#include "platform/storage/Preferences.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;
namespace text = platform::text;

namespace {

constexpr std::string_view kLinea = "dLujo";
// Groups are ranges of the enum: gadgets come before HoverBoard, vehicles run from there up to
// Bungalow, and properties follow. A new good must be inserted within its group's range.
constexpr int kPrimerVehiculo = static_cast<int>(LujoMNG::Lujo::HoverBoard);
constexpr int kPrimeraPropiedad = static_cast<int>(LujoMNG::Lujo::Bungalow);
// Fails to compile when a good is added at the end of the enum without raising kNumLujo, which
// sizes loops and tables.
static_assert(static_cast<int>(LujoMNG::Lujo::Chalet03) + 1 == LujoMNG::kNumLujo);
// Ties the size of the vehicle range to the vehicle list; it compares counts, not names.
static_assert(static_cast<std::size_t>(kPrimeraPropiedad - kPrimerVehiculo) ==
              LujoMNG::vehiculosExistentes.size());

struct Linea {
  // A view into the file's text, so that text must outlive the line; LoadData keeps it until the
  // last line is applied.
  std::string_view key;
  int jornadas = 0;
};

// The "dLujo" lines in file order; nullopt when one of them is torn or out of range.
std::optional<std::vector<Linea>> Leer(std::string_view content) {
  std::vector<Linea> lineas;
  for (std::string_view row : text::SplitRows(content)) {
    const std::vector<std::string_view> cells = text::Split(row, ',');
    if (cells[0] != kLinea) continue;
    // One bad "dLujo" line rejects them all, so a load never restores only part of the goods.
    // Extra cells after the third are ignored.
    if (cells.size() < 3) return std::nullopt;
    const std::optional<int> jornadas = text::ParseIntInRange(cells[2], 0, LujoMNG::kMaxJornadas);
    if (!jornadas) return std::nullopt;
    lineas.push_back({cells[1], *jornadas});
  }
  return lineas;
}

}  // namespace

std::optional<LujoMNG::Lujo> LujoMNG::LujoDe(std::string_view key) {
  const auto found = std::find(kNombres.begin(), kNombres.end(), key);
  if (found == kNombres.end()) return std::nullopt;
  // The position becomes the enum value, so kNombres and the enum must keep the same order.
  return static_cast<Lujo>(found - kNombres.begin());
}

LujoMNG::Grupo LujoMNG::GrupoDe(Lujo lujo) {
  const int index = static_cast<int>(lujo);
  if (index < kPrimerVehiculo) return Grupo::Gadget;
  if (index < kPrimeraPropiedad) return Grupo::Vehiculo;
  return Grupo::Propiedad;
}

// The key is part of the preference name, so renaming a good loses its stored flag.
std::string LujoMNG::PrefDe(Lujo lujo) { return "Lujo" + std::string(NombreDe(lujo)); }

void LujoMNG::OnWake() {
  platform::GameObject& managers = GetGameObject();
  catalogo_.Resolve(managers, "LujoMNG");
  playerMNG_ = managers.GetComponent<PlayerMNG>();
  // Logged because ComprarItem refuses every sale without it; a missing LogrosMNG only skips the
  // achievements.
  if (!playerMNG_) Debugger::LogError(DebugTags::SHOP, "LujoMNG: no PlayerMNG beside it");
  logros_ = managers.GetComponent<LogrosMNG>();
}

void LujoMNG::OnStart() {
  LoadData();
  LoadLogrosLujo();
}

bool LujoMNG::ComprarItem(std::string_view key) {
  ItemLujo* item = dLujo().Find(key);
  PlayerMNG* player = playerMNG_.Get();
  if (!item || !player) {
    Debugger::LogError(DebugTags::SHOP, "Cannot buy luxury good: " + std::string(key));
    return false;
  }
  // Full durability, or above it in a record set by hand: nothing to buy.
  if (item->durRest >= item->durMax) return false;
  // Must be read before durRest is refilled below, or a first purchase would look like a repair
  // and never reach the achievements.
  const bool comprado = item->durRest > 0;
  // A repair never pays the player, whatever the record holds.
  const int precio = comprado ? std::max(0, item->CosteReparacion()) : item->coste;
  // A refusal here leaves the record and the coins untouched.
  if (!player->CheckCoins(precio, true)) return false;
  if (SoundMNG* sound = SoundMNG::Instance()) sound->SoundComprar();
  if (precio > 0) player->UpdateCoins(-precio);
  // Set, not added: a repair at 12 of 30 matchdays ends at 30.
  item->durRest = item->durMax;
  if (!comprado) CheckLogrosLujo(key);
  SaveData();
  return true;
}

void LujoMNG::RegalarItem(std::string_view key) {
  ItemLujo* item = dLujo().Find(key);
  if (!item) {
    Debugger::LogError(DebugTags::REWARDS, "No such luxury good to give: " + std::string(key));
    return;
  }
  // A gift fills the good at no cost and does not call CheckLogrosLujo, so it sets no flag and
  // adds no stage.
  item->durRest = item->durMax;
  SaveData();
}

void LujoMNG::RestarJornada() {
  for (auto& [key, item] : dLujo()) {
    // Every owned good counts down, not just one in use. At 0 it stops and is no longer owned.
    if (item.durRest > 0) --item.durRest;
  }
  SaveData();
}

// Each owned good gives its full nrg down to its last matchday; one at 0 gives nothing.
int LujoMNG::getEnergyTotalLujo() const {
  int total = 0;
  for (const auto& [key, item] : dLujo()) {
    if (item.durRest > 0) total += item.nrg;
  }
  return total;
}

int LujoMNG::getSumaLujoComprados() const {
  int total = 0;
  for (const auto& [key, item] : dLujo()) {
    if (item.durRest > 0) total += item.lujo;
  }
  return total;
}

// Exactly 1 is the last chance to repair: the next RestarJornada makes it 0, and ComprarItem then
// asks the full price.
bool LujoMNG::CheckRepararLujo() const {
  return std::any_of(dLujo().begin(), dLujo().end(),
                     [](const auto& entry) { return entry.second.durRest == 1; });
}

std::string LujoMNG::GetRandomVehiculo() const {
  std::vector<std::string_view> owned;
  for (std::string_view key : vehiculosExistentes) {
    const ItemLujo* item = dLujo().Find(key);
    if (item && item->durRest > 0) owned.push_back(key);
  }
  // Returns before the draw, since an empty list has no valid index. With three vehicles owned the
  // draw gives 0, 1 or 2.
  if (owned.empty()) return {};
  return std::string(
      owned[static_cast<std::size_t>(platform::Random::IntExclusive(0, static_cast<int>(owned.size())))]);
}

void LujoMNG::EliminarVehiculo(std::string_view key) {
  ItemLujo* item = dLujo().Find(key);
  if (!item) return;
  // Only the matchdays go; the achievement flag stays set. The group is not checked, so any luxury
  // key is accepted.
  item->durRest = 0;
  SaveData();
}

// True only when the flag is newly set, so callers add one stage per good. An unknown key, another
// group or a good already flagged gives false and leaves the counter alone.
bool LujoMNG::MarcarComprado(std::string_view key, Grupo grupo) {
  const std::optional<Lujo> lujo = LujoDe(key);
  if (!lujo || GrupoDe(*lujo) != grupo || isComprado(*lujo)) return false;
  lujoComprado[static_cast<std::size_t>(*lujo)] = true;
  ++contadorTotalLujoComprado;
  return true;
}

void LujoMNG::CheckLogrosLujo(std::string_view key) {
  if (LogrosMNG* logros = logros_.Get()) {
    // In the achievements' own order: the all-luxury one catches up with the counter as it stands
    // when its turn comes, so a group achievement listed after it leaves it a stage behind.
    for (const auto& [id, logro] : logros->dLogros) {
      if (logro.conseguido) continue;
      if (logro.descripcion == "Logro_ComprarVehiculos") {
        if (MarcarComprado(key, Grupo::Vehiculo)) logros->SumarEtapa(id);
      } else if (logro.descripcion == "Logro_ComprarPropiedades") {
        if (MarcarComprado(key, Grupo::Propiedad)) logros->SumarEtapa(id);
      } else if (logro.descripcion == "Logro_TodoLujo") {
        // Gadgets are flagged here, before the difference is taken, so that the gadget just bought
        // is included in it.
        MarcarComprado(key, Grupo::Gadget);
        // With the counter at 5 and 3 stages reached, 2 are added at once; a counter level with or
        // below the stages adds none.
        const int behind = contadorTotalLujoComprado - logro.curEtapas;
        if (behind > 0) logros->SumarEtapas({{id, behind}});
      }
    }
  }
  // Runs even without a LogrosMNG, in which case the flags are written back unchanged.
  SaveLogrosLujo();
}

std::string LujoMNG::Serialize() const {
  std::string out;
  for (const auto& [key, item] : dLujo()) {
    // Goods not owned are left out; LoadData sets every count to 0 first, so a missing line reads
    // back as not owned.
    if (item.durRest <= 0) continue;
    out.append(kLinea)
        .append(",")
        .append(item.name)
        .append(",")
        .append(text::FormatInt(item.durRest))
        .append("\n");
  }
  out.append("\n");
  return out;
}

void LujoMNG::LoadData() {
  // Done before the file is opened, so a missing or damaged file leaves nothing owned instead of
  // the previous counts.
  for (auto& [key, item] : dLujo()) item.durRest = 0;
  const std::optional<std::string> content = career_save::Open(kSaveFile, DebugTags::LOAD);
  if (!content) return;
  const std::optional<std::vector<Linea>> lineas = Leer(*content);
  if (!lineas) {
    career_save::Damaged(kSaveFile, *content, DebugTags::LOAD);
    return;
  }
  // With a durMax of 30, a stored 45 becomes 30. Keys the catalogue does not know are skipped.
  for (const Linea& linea : *lineas) {
    // A good never holds more than its full durability: a repair above it would pay the player.
    if (ItemLujo* item = dLujo().Find(linea.key))
      item->durRest = std::min(linea.jornadas, std::max(item->durMax, 0));
  }
}

void LujoMNG::SaveData() { career_save::Save(kSaveFile, Serialize(), DebugTags::LOAD); }

void LujoMNG::LoadLogrosLujo() {
  const platform::Preferences& prefs = platform::Preferences::Current();
  int flagged = 0;
  for (int i = 0; i < kNumLujo; ++i) {
    const std::string value = prefs.GetString(PrefDe(static_cast<Lujo>(i)));
    // A missing preference or text that is not a boolean counts as not bought.
    const bool flag = !value.empty() && text::ParseBool(value).value_or(false);
    lujoComprado[static_cast<std::size_t>(i)] = flag;
    if (flag) ++flagged;
  }
  // Stored apart from the flags. A value within 0 to kNumLujo is kept even if it differs from
  // their number; only one outside, such as -1, is replaced by it.
  contadorTotalLujoComprado = prefs.GetInt(kPrefContador, 0);
  // The counter drives how many stages the all-luxury achievement catches up: keep it to the flags.
  if (contadorTotalLujoComprado < 0 || contadorTotalLujoComprado > kNumLujo) {
    Debugger::LogWarning(DebugTags::LOAD, "LujoContador out of range, the flags count instead: " +
                                              text::FormatInt(contadorTotalLujoComprado));
    contadorTotalLujoComprado = flagged;
  }
}

// Writes all flags together with the counter, so both reload from the same moment.
void LujoMNG::SaveLogrosLujo() {
  platform::Preferences& prefs = platform::Preferences::Current();
  for (int i = 0; i < kNumLujo; ++i) {
    prefs.SetString(PrefDe(static_cast<Lujo>(i)),
                    text::FormatBool(lujoComprado[static_cast<std::size_t>(i)]));
  }
  prefs.SetInt(kPrefContador, contadorTotalLujoComprado);
}

void LujoMNG::ResetData() {
  // File and preferences must be deleted before the two loads below, which would otherwise restore
  // the old goods and flags.
  career_save::Delete(kSaveFile);
  platform::Preferences& prefs = platform::Preferences::Current();
  for (int i = 0; i < kNumLujo; ++i) prefs.DeleteKey(PrefDe(static_cast<Lujo>(i)));
  prefs.DeleteKey(kPrefContador);
  // From no file and no preferences: a new career, and the file created empty again.
  LoadData();
  LoadLogrosLujo();
}
