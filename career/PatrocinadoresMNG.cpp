/*
 * Moves the number of sponsors one step at a time towards what the fans relation supports, and
 * keeps the table and the file in step with it. SetSponsors asks for the thresholds, which refresh
 * iLevel from the player and scale with NextPatrocinio, then flips at most one flag and saves.
 * Flags are set and cleared as a run from id 1, so the file needs just their count, and a load
 * derives NextPatrocinio from them. Loading a valid line clears no flag, so the table is rebuilt
 * first where the file's count must win.
 */
#include "career/PatrocinadoresMNG.h"

#include <optional>
#include <string_view>
#include <vector>

#include "career/RelacionesMNG.h"
#include "career/SaveFile.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "season/LogrosMNG.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;
namespace text = platform::text;

namespace {

struct Categoria {
  const char* nombre;
  const char* clave;  // of the localized display name
};

// By id, from 1.
constexpr std::array<Categoria, PatrocinadoresMNG::kMaxPatrocinadores> kCategorias = {{
    {"Bebidas NRG", "bebidasnrg"},
    {"Botas", "botas"},
    {"Ropa Deport.", "ropadeportiva"},
    {"Ropa Casual", "ropacasual"},
    {"Comida", "comida"},
    {"Electronica", "Electronica"},
    {"Joyas", "Joyas"},
    {"Relojes", "Relojes"},
}};

// Empty for a flag that is no integer, after a warning, so both totals can skip it and go on.
std::optional<int> Flag(int id, const std::string& flag) {
  std::optional<int> value = text::ParseInt(flag);
  if (!value)
    Debugger::LogWarning(DebugTags::GAME_MANAGER,
                         "Sponsor " + std::to_string(id) + " has no number as its flag: " + flag);
  return value;
}

// The file's line: unlocked count, gain threshold, loss threshold, next sponsor. The next sponsor
// must read but is not kept: it follows the flags.
struct Linea {
  int desbloqueados = 0;
  float maximo = 0.0f;
  float minimo = 0.0f;
};

// Takes all four cells or nothing, so a torn line never gives half a state. Cells past the fourth
// are ignored.
std::optional<Linea> Leer(std::string_view content) {
  const std::vector<std::string_view> cells = text::Split(text::Trim(content), ',');
  if (cells.size() < 4) return std::nullopt;
  // The bound keeps the load's loop over ids 1 to count inside the table.
  const std::optional<int> count = text::ParseIntInRange(cells[0], 0, PatrocinadoresMNG::kMaxPatrocinadores);
  const std::optional<float> maximo = text::ParseFloat(cells[1]);
  const std::optional<float> minimo = text::ParseFloat(cells[2]);
  const std::optional<float> next = text::ParseFloat(cells[3]);
  if (!count || !maximo || !minimo || !next) return std::nullopt;
  return Linea{*count, *maximo, *minimo};
}

}  // namespace

// The table has its eight rows before any lifecycle call, so early lookups by id find them.
PatrocinadoresMNG::PatrocinadoresMNG() { Rebuild(); }

void PatrocinadoresMNG::OnWake() {
  platform::GameObject& managers = GetGameObject();
  oRelaciones_ = managers.GetComponent<RelacionesMNG>();
  oPlayer_ = managers.GetComponent<PlayerMNG>();
  logros_ = managers.GetComponent<LogrosMNG>();
  if (!oRelaciones_)
    Debugger::LogError(DebugTags::GAME_MANAGER, "PatrocinadoresMNG: no RelacionesMNG beside it");
  if (!oPlayer_) Debugger::LogError(DebugTags::GAME_MANAGER, "PatrocinadoresMNG: no PlayerMNG beside it");
}

void PatrocinadoresMNG::OnEnabled() {
  if (!dataLoaded) LoadDataFromFile();
}

void PatrocinadoresMNG::OnStart() {
  Rebuild();
  LoadDataFromFile();
}

void PatrocinadoresMNG::OnPause(bool paused) {
  if (paused) {
    SaveData();
  } else {
    LoadDataFromFile();
  }
}

void PatrocinadoresMNG::Rebuild() {
  dPatrocinadores.clear();
  for (std::size_t i = 0; i < kCategorias.size(); ++i) {
    dPatrocinadores.Set(static_cast<int>(i) + 1, {kCategorias[i].nombre, "0"});
  }
  dataLoaded = false;
}

// Rebuild leaves the thresholds and NextPatrocinio alone, so they are reset here with it.
void PatrocinadoresMNG::NewCareer() {
  Rebuild();
  valorMaximo = valorMinimo = 0.0f;
  NextPatrocinio = 1.0f;
  bPrimerPatrocinio = false;
}

void PatrocinadoresMNG::SetFlag(int id, const char* flag) {
  if (std::array<std::string, 2>* sponsor = dPatrocinadores.Find(id)) {
    (*sponsor)[1] = flag;
  } else {
    Debugger::LogError(DebugTags::GAME_MANAGER, "No sponsor with id " + std::to_string(id));
  }
}

int PatrocinadoresMNG::getTotalBonus() const {
  int total = 0;
  for (const auto& [id, sponsor] : dPatrocinadores) {
    if (std::optional<int> flag = Flag(id, sponsor[1])) total = platform::math::SaturatingAdd(total, *flag);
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

platform::OrderedMap<int, std::array<std::string, 2>>& PatrocinadoresMNG::getdPatrocinadores() {
  if (dPatrocinadores.empty()) {
    Rebuild();
    LoadDataFromFile();
  }
  return dPatrocinadores;
}

std::string PatrocinadoresMNG::GetNamePatrocinador(int id) const {
  const std::array<std::string, 2>* sponsor = dPatrocinadores.Find(id);
  if (!sponsor) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "No sponsor with id " + std::to_string(id));
    return "XXX";
  }
  // Matched by the row's name, not its id, so a row renamed in the public table to something else
  // gives "XXX".
  for (const Categoria& categoria : kCategorias) {
    if ((*sponsor)[0] == categoria.nombre) return platform::Localization::Current().Get(categoria.clave);
  }
  return "XXX";
}

// Each sponsor up to the next one costs 90 / level of fans relation: at level 3 with one sponsor
// held, NextPatrocinio is 2 and the threshold 2 * 30 = 60. Level 1 still updates valorMaximo but
// returns 101, and level 0 skips the division.
float PatrocinadoresMNG::GetValorMaxPatrocinio() {
  const PlayerMNG* player = oPlayer_.Get();
  if (!player) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "PatrocinadoresMNG: no player for the gain threshold");
    return kSinUmbral;
  }
  iLevel = static_cast<float>(player->Level);
  // Single precision, as the thresholds have always been compared.
  if (iLevel >= 1.0f) valorMaximo = NextPatrocinio * (1.0f / iLevel * 90.0f);
  return iLevel < 2.0f ? kSinUmbral : valorMaximo;
}

// The same share, counted for the sponsors held: at level 3 with two, 30 * (3 - 1) = 60, the
// threshold that won the second. Fans at exactly 60 neither win nor lose it. Below level 2
// valorMinimo keeps its last value.
float PatrocinadoresMNG::GetValorMinPatrocinio() {
  const PlayerMNG* player = oPlayer_.Get();
  if (!player) {
    Debugger::LogWarning(DebugTags::GAME_MANAGER, "PatrocinadoresMNG: no player for the loss threshold");
    return kSinUmbral;
  }
  iLevel = static_cast<float>(player->Level);
  if (iLevel < 2.0f) return kSinUmbral;
  valorMinimo = 1.0f / iLevel * 90.0f * (NextPatrocinio - 1.0f);
  return valorMinimo;
}

int PatrocinadoresMNG::SetSponsors() {
  RelacionesMNG* relaciones = oRelaciones_.Get();
  // The handles are looked up again for the next update; this one changes and saves nothing.
  if (!relaciones || !oPlayer_) {
    Debugger::LogError(DebugTags::GAME_MANAGER,
                       "PatrocinadoresMNG: no relations or player to update the sponsors");
    oRelaciones_ = GetGameObject().GetComponent<RelacionesMNG>();
    oPlayer_ = GetGameObject().GetComponent<PlayerMNG>();
    return 0;
  }
  const float fans = relaciones->fans;
  int result = 0;
  // The gain threshold is asked for first because it refreshes iLevel for the tests after it. At
  // level 2 with fans at 50 the first sponsor is won, 50 being above 45, but a second needs a
  // level above 2.
  if (fans > GetValorMaxPatrocinio() && iLevel >= 2.0f && iLevel > NextPatrocinio &&
      getTotalDesbloqueados() < kMaxPatrocinadores) {
    // Counted up first, so the id won is one below: 1 becomes 2 and unlocks id 1.
    NextPatrocinio += 1.0f;
    SetFlag(static_cast<int>(NextPatrocinio) - 1, "1");
    if (NextPatrocinio == 2.0f && relaciones->patrocinadores <= 1.0f) {
      relaciones->IncrementarRelacion(RelacionesMNG::IdPatrocinadores(), 50.0f);
      bPrimerPatrocinio = true;
    }
    CheckLogrosPatrocinadores();
    result = 1;
  } else if (fans < GetValorMinPatrocinio() && NextPatrocinio > 1.0f) {
    // Counted down first, so the id lost is the new value: 3 becomes 2 and locks id 2, the last
    // one won.
    NextPatrocinio -= 1.0f;
    SetFlag(static_cast<int>(NextPatrocinio), "0");
    // Reaches 0 from any value, as the relation is clamped to 0..100.
    if (NextPatrocinio == 1.0f) relaciones->IncrementarRelacion(RelacionesMNG::IdPatrocinadores(), -100.0f);
    result = -1;
  }
  // Saved even when no sponsor changed, since the thresholds in the line may have moved.
  SaveData();
  return result;
}

void PatrocinadoresMNG::CheckLogrosPatrocinadores() {
  LogrosMNG* logros = logros_.Get();
  if (!logros) {
    Debugger::LogWarning(DebugTags::ARCHIVEMENT, "PatrocinadoresMNG: no achievements beside it");
    return;
  }
  logros->SumarEtapaClaves({"Logro_Patrocinio", "Logro_8Patrocinio"});
}

// The cell order must stay the one Leer reads.
std::string PatrocinadoresMNG::Serialize() const {
  return text::FormatInt(getTotalDesbloqueados()) + "," + text::FormatFloat(valorMaximo) + "," +
         text::FormatFloat(valorMinimo) + "," + text::FormatFloat(NextPatrocinio) + "\n";
}

void PatrocinadoresMNG::LoadData() {
  auto& folder = platform::DataFolder::Current();
  if (!folder.Exists(kSaveFile)) {
    Debugger::LogWarning(DebugTags::LOAD, std::string(kSaveFile) + " is missing");
    return;
  }
  if (const PlayerMNG* player = oPlayer_.Get()) iLevel = static_cast<float>(player->Level);
  const std::optional<std::string> content = career_save::Open(kSaveFile, DebugTags::LOAD);
  if (!content) return;
  // Created empty and never written is a new career; a damaged file is read as one too.
  const bool vacio = text::Trim(*content).empty();
  const std::optional<Linea> linea = vacio ? std::nullopt : Leer(*content);
  if (!linea) {
    if (!vacio) career_save::Damaged(kSaveFile, *content, DebugTags::LOAD);
    NewCareer();
    dataLoaded = true;
    return;
  }
  // With 2 in the file and three flags set in memory, all three stay and NextPatrocinio becomes 4.
  for (int id = 1; id <= linea->desbloqueados; ++id) SetFlag(id, "1");
  valorMaximo = linea->maximo;
  valorMinimo = linea->minimo;
  // The next sponsor follows the flags whatever the file says: a torn value would unlock id 0.
  NextPatrocinio = static_cast<float>(getTotalDesbloqueados() + 1);
  dataLoaded = true;
}

void PatrocinadoresMNG::SaveData() { career_save::Save(kSaveFile, Serialize(), DebugTags::LOAD); }

void PatrocinadoresMNG::LoadDataFromFile() {
  if (platform::DataFolder::Current().Exists(kSaveFile)) {
    LoadData();
  } else {
    SaveData();
  }
  // Set even when LoadData returned early or the file was just written, so the next enabling does
  // not read again.
  dataLoaded = true;
}

void PatrocinadoresMNG::ReloadData() {
  Rebuild();
  LoadDataFromFile();
}

void PatrocinadoresMNG::ResetData() {
  career_save::Delete(kSaveFile);
  // Memory is reset before the save, which would otherwise write the old count back.
  NewCareer();
  SaveData();
  dataLoaded = true;
}
