/*
 * Runs the hire that the agent and the trainer share: the derived class's key says who is in
 * charge, and the matchdays left sit in the shop's record. A buy or a gift changes both, then goes
 * through Hire, which equips, saves, refreshes the home screen and counts the achievement.
 * RestarJornada later takes matchdays off the record in charge. LoadData rebuilds this state from
 * the text Serialize writes, so the two must agree on the line format.
 */
#include "career/ContratoPersonal.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "career/AgentePersonalMNG.h"
#include "career/EntrenadorPersonalMNG.h"
#include "career/SaveFile.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "foundation/PlayerRoles.h"
#include "foundation/SoundMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;
namespace text = platform::text;

namespace {

constexpr std::string_view kEquipado = "equiped";

// The key is a view into the file's text, so a Linea must not outlive the string given to Leer.
struct Linea {
  bool equipado = false;  // the "equiped" line, else a record line
  std::string_view key;
  int jornadas = 0;
};

// The lines that mean something, in file order; nullopt when one of them is torn or out of range.
std::optional<std::vector<Linea>> Leer(std::string_view content, std::string_view tag, int maxJornadas) {
  std::vector<Linea> lineas;
  for (std::string_view row : text::SplitRows(content)) {
    const std::vector<std::string_view> cells = text::Split(row, ',');
    if (cells[0] == tag) {
      // One bad row rejects the whole file. Leer gathers the rows before LoadData applies any, so
      // a damaged file never leaves half of its hires behind.
      if (cells.size() < 3) return std::nullopt;
      const std::optional<int> jornadas = text::ParseIntInRange(cells[2], 0, maxJornadas);
      if (!jornadas) return std::nullopt;
      lineas.push_back({false, cells[1], *jornadas});
    } else if (cells[0] == kEquipado) {
      if (cells.size() < 2) return std::nullopt;
      lineas.push_back({true, cells[1], 0});
    }
  }
  return lineas;
}

// Does nothing when there is no sound manager, so a hire goes through without one.
void Sonar(void (SoundMNG::*sound)()) {
  if (SoundMNG* manager = SoundMNG::Instance()) (manager->*sound)();
}

}  // namespace

// The neighbours are looked up on the manager's own object. Buy fails without the player, so its
// absence is logged; logros_ and home_ are optional and tested before each use.
template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::OnWake() {
  platform::GameObject& managers = this->GetGameObject();
  catalogo_.Resolve(managers, Derived::kNombre);
  playerMNG_ = managers.GetComponent<PlayerMNG>();
  if (!playerMNG_)
    Debugger::LogError(DebugTags::SHOP, std::string(Derived::kNombre) + ": no PlayerMNG beside it");
  logros_ = managers.GetComponent<LogrosMNG>();
  if (AnchorUIRoot) home_ = AnchorUIRoot->GetComponentInChildren<HomeView>(true);
}

template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::OnStart() {
  LoadData();
}

// Zeroes the shared records in place, so the shop and the screens see the change too. Nothing is
// saved here.
template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::NewCareer() {
  for (auto& [key, record] : Records()) record.durRest = 0;
  Self().Key().clear();
}

template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::LoadData() {
  // The file lists only records with matchdays left, so the others must be zeroed first or they
  // would keep the counts held before the load.
  NewCareer();
  const std::optional<std::string> content = career_save::Open(Derived::kSaveFile, DebugTags::LOAD);
  if (!content) return;
  const auto lineas = Leer(*content, Derived::kLinea, kMaxJornadas);
  if (!lineas) {
    career_save::Damaged(Derived::kSaveFile, *content, DebugTags::LOAD);
    return;
  }
  // Each known record listed takes charge in turn, so with an empty "equiped" the last one stays.
  for (const Linea& linea : *lineas) {
    // A key the table lacks is skipped. With rows for A and B and then "equiped,A,", A takes
    // charge, B replaces it, and the last line puts A back.
    Record* record = Records().Find(linea.key);
    if (!record) continue;
    if (!linea.equipado) record->durRest = linea.jornadas;
    Self().Key() = record->name;
  }
}

template <class Derived, class Record, class Role>
std::string ContratoPersonalMNG<Derived, Record, Role>::Serialize() const {
  std::string out;
  for (const auto& [key, record] : Records()) {
    // A record with nothing left gets no line, and LoadData brings it back as 0 because it starts
    // from zero.
    if (record.durRest <= 0) continue;
    out.append(Derived::kLinea).append(",").append(record.name).append(",");
    out.append(text::FormatInt(record.durRest)).append("\n");
  }
  out.append(kEquipado).append(",").append(Self().Key()).append(",\n");
  return out;
}

template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::SaveData() {
  career_save::Save(Derived::kSaveFile, Serialize(), DebugTags::LOAD);
}

template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::ResetData() {
  // The file must go first, or LoadData would read the old career back.
  career_save::Delete(Derived::kSaveFile);
  LoadData();  // from no file: a new career, and the file created empty again
}

// Asking is what dismisses a lapsed hire here: RestarJornada leaves the key in place when the
// count reaches 0. The cleared key reaches the file only with the next save.
template <class Derived, class Record, class Role>
bool ContratoPersonalMNG<Derived, Record, Role>::Hired() {
  const Record* current = Current();
  if (!current) return false;
  if (current->durRest > 0) return true;
  Self().Key().clear();
  return false;
}

template <class Derived, class Record, class Role>
int ContratoPersonalMNG<Derived, Record, Role>::CurrentRest() const {
  const Record* current = Current();
  return current ? current->durRest : 0;
}

template <class Derived, class Record, class Role>
Record* ContratoPersonalMNG<Derived, Record, Role>::FindForHire(std::string_view key,
                                                                std::string_view operation) {
  Record* record = Records().Find(key);
  if (!record) {
    Debugger::LogError(DebugTags::SHOP, std::string(Derived::kNombre) + "." + std::string(operation) +
                                            ": no such key " + std::string(key));
  }
  return record;
}

template <class Derived, class Record, class Role>
bool ContratoPersonalMNG<Derived, Record, Role>::Buy(std::string_view key) {
  Record* record = FindForHire(key, "buy");
  PlayerMNG* player = playerMNG_.Get();
  if (!record || !player) return false;
  // Coins are checked before anything changes, so a refused buy leaves the key, the matchdays and
  // the coins as they were.
  if (!player->CheckCoins(record->coste, true)) return false;
  Sonar(&SoundMNG::SoundComprar);
  Self().Key() = record->name;
  // Buying again adds to what is left: 3 matchdays and a durMax of 10 give 13. SaturatingAdd keeps
  // the sum from overflowing, and the cap is also the highest count Leer accepts, so a saved file
  // can be loaded again.
  record->durRest = std::min(kMaxJornadas, platform::math::SaturatingAdd(record->durRest, record->durMax));
  if (record->coste > 0) player->UpdateCoins(-record->coste);
  Hire(key);
  return true;
}

template <class Derived, class Record, class Role>
bool ContratoPersonalMNG<Derived, Record, Role>::Gift(std::string_view key, int matchdays) {
  Record* record = FindForHire(key, "gift");
  if (!record) return false;
  // A gift of 0 passes this test; if the record has nothing left, Equip then clears the key set
  // below.
  if (matchdays < 0) {
    Debugger::LogError(DebugTags::SHOP,
                       std::string(Derived::kNombre) + ".gift: negative matchdays for " + std::string(key));
    return false;
  }
  Self().Key() = record->name;
  record->durRest = std::min(kMaxJornadas, platform::math::SaturatingAdd(record->durRest, matchdays));
  Hire(key);
  return true;
}

template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::Hire(std::string_view key) {
  Equip(key);
  // Equip saves only when it puts a record in charge; this save covers the case where it clears
  // the key.
  SaveData();
  if (HomeView* home = home_.Get()) home->LoadData();
  CheckLogro();
}

// Choosing a known record with no matchdays left clears the key even if another record was in
// charge. An unknown key changes nothing.
template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::Equip(std::string_view key) {
  const Record* record = Records().Find(key);
  if (!record) return;
  if (record->durRest > 0) {
    Sonar(&SoundMNG::SoundOn);
    Self().Key() = record->name;
    SaveData();
  } else {
    Self().Key().clear();
  }
}

template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::RestarJornada() {
  Record* current = Records().Find(Self().Key());
  if (!current) return;
  // With 1 matchday left, this call saves 0 and keeps the key; the next call finds 0 and clears
  // the key without saving.
  if (current->durRest > 0) {
    --current->durRest;
    SaveData();
  } else {
    Self().Key().clear();
  }
}

template <class Derived, class Record, class Role>
void ContratoPersonalMNG<Derived, Record, Role>::CheckLogro() {
  if (LogrosMNG* logros = logros_.Get()) logros->SumarEtapaClaves({Derived::kLogro});
}

// The template's bodies are in this file, so each twin needs its instantiation here; without it,
// the twin's code elsewhere would not link.
template class ContratoPersonalMNG<AgentePersonalMNG, Agente, AgentBonus>;
template class ContratoPersonalMNG<EntrenadorPersonalMNG, Entrenador, platform::Component>;
