/*
 * Holds every achievement in one map keyed by id, moves each towards its required count of stages,
 * and keeps that progress in a text file. At start the definitions fill the map and the saved
 * lines are then laid over them. Stage gains pass through AddStages, which hands an achievement
 * that reaches its count to Completado to be queued for its banner. Stage changes, resets and
 * payments end in Changed, which refreshes the badges and saves, or only sets a flag while a Batch
 * is open.
 */
#include "season/LogrosMNG.h"

#include <algorithm>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

// Batches may nest: only the one that brings the depth back to 0 saves, and only if something
// changed. The depth is already 0 when Changed runs, so that call goes through instead of setting
// the flag again.
LogrosMNG::Batch::~Batch() {
  if (--logros_.batchDepth_ > 0 || !logros_.batchChanged_) return;
  logros_.batchChanged_ = false;
  logros_.Changed();
}

void LogrosMNG::OnWake() { oPlayerMNG = GetGameObject().GetComponent<PlayerMNG>(); }

// The definitions must load first, because LoadSaveData drops every line whose id is not yet in
// the map.
void LogrosMNG::OnStart() {
  LoadDataLogros();
  auto& folder = platform::DataFolder::Current();
  if (folder.Exists(kSaveFile)) {
    LoadSaveData();
  } else {
    folder.CreateEmpty(kSaveFile);
  }
}

// With 3 of 5 stages and a count of 10, room is 2, so 2 are added and the achievement completes at
// exactly 5. An achieved one, or a count of 0 or less, changes nothing and returns false, which
// spares the caller a save.
bool LogrosMNG::AddStages(Logro& logro, int count) {
  if (logro.conseguido || count <= 0) return false;
  // Stages past completion would be refused one by one, so stop at the required count.
  const long long room = static_cast<long long>(logro.maxEtapas) - logro.curEtapas;
  const int added = room > 0 ? static_cast<int>(std::min<long long>(count, room)) : count;
  logro.curEtapas = platform::math::SaturatingAdd(logro.curEtapas, added);
  if (logro.curEtapas == logro.maxEtapas) Completado(logro);
  return true;
}

// The id is queued before the banner run starts, so the run finds it there. An open Batch delays
// the badges and the save, but not this run.
void LogrosMNG::Completado(Logro& logro) {
  Debugger::Log(DebugTags::ARCHIVEMENT, "añadimos logro completado");
  AddPendiente(logro.id);
  logro.conseguido = true;
  if (std::find(lNuevosLogros.begin(), lNuevosLogros.end(), logro.id) == lNuevosLogros.end()) {
    lNuevosLogros.push_back(logro.id);
  }
  if (LogrosView* view = logrosGUI.Get()) StartRoutine(view->CheckNewLogros());
}

// An id already waiting keeps its first number, and the counter moves on only when an entry is
// really added.
void LogrosMNG::AddPendiente(int id) {
  if (!dLogrosCompletados.Contains(id)) dLogrosCompletados.Add(id, nextSecuencia_++);
}

void LogrosMNG::Changed() {
  if (batchDepth_ > 0) {
    batchChanged_ = true;
    return;
  }
  if (LogrosView* view = logrosGUI.Get()) view->VerLogrosExclamacion();
  SaveLogrosPlayer();
}

void LogrosMNG::SumarEtapa(int p_iLogro) {
  Logro* logro = dLogros.Find(p_iLogro);
  if (!logro || !AddStages(*logro, 1)) return;
  Changed();
}

void LogrosMNG::ResetEtapas(int p_iLogro) {
  Logro* logro = dLogros.Find(p_iLogro);
  if (!logro || logro->conseguido) return;
  Debugger::Log(DebugTags::ARCHIVEMENT, "reseteamos logro consecutivo no logrado");
  logro->curEtapas = 0;
  Changed();
}

// Matches are gathered first and applied after the walk, so one call to SumarEtapas covers them
// all. A key given twice yields two stages, and several achievements sharing a key all advance.
void LogrosMNG::SumarEtapaClaves(std::initializer_list<std::string_view> claves) {
  std::vector<std::pair<int, int>> stages;
  for (const auto& [id, logro] : dLogros) {
    if (logro.conseguido) continue;
    for (const std::string_view clave : claves) {
      if (logro.descripcion == clave) stages.emplace_back(id, 1);
    }
  }
  if (!stages.empty()) SumarEtapas(stages);
}

void LogrosMNG::CheckLogrosMonedas(int coins) {
  std::vector<std::pair<int, int>> stages;
  for (const auto& [id, logro] : dLogros) {
    const bool coinLogro = logro.descripcion == "Logro_50Monedas" ||
                           logro.descripcion == "Logro_100Monedas" || logro.descripcion == "Logro_900coins" ||
                           logro.descripcion == "Logro_6000coins";
    if (!coinLogro || logro.conseguido) continue;
    // Only the shortfall is added: 30 stages and a balance of 45 give 15 more. A balance below the
    // stages already counted gives a negative number and is skipped, so spending coins takes no
    // progress away.
    const int n = platform::math::Saturate(static_cast<long long>(coins) - logro.curEtapas);
    if (n > 0) stages.emplace_back(id, n);
  }
  // One save for all of them: stage by stage a balance of thousands rewrites the file thousands of times.
  if (!stages.empty()) SumarEtapas(stages);
}

void LogrosMNG::SumarEtapas(const std::vector<std::pair<int, int>>& stagesById) {
  bool changed = false;
  for (const auto& [id, count] : stagesById) {
    // AddStages stands left of the || so that it still runs once changed is true; the other way
    // round, every entry after the first success would be skipped.
    if (Logro* logro = dLogros.Find(id)) changed = AddStages(*logro, count) || changed;
  }
  if (changed) Changed();
}

bool LogrosMNG::CheckCompletado(int p_iLogro) const {
  const Logro* logro = dLogros.Find(p_iLogro);
  return logro && logro->curEtapas == logro->maxEtapas;
}

// Columns are id, key, required stages and level. A row that does not read is passed over while
// the others are still added, and the shortfall is reported at the end.
void LogrosMNG::LoadDataLogros() {
  auto& resources = platform::Resources::Current();
  const auto text = resources.TextAsset("Data_Logros");
  // Definitions that do not load whole would drop their achievements from the next save.
  if (!text) {
    resources.ReportBroken("Data_Logros.txt", "it is missing");
    return;
  }
  const auto rows = platform::text::SplitTable(*text, "id");
  std::size_t read = 0;
  for (const auto& row : rows) {
    if (row.size() < 4) continue;
    const auto id = platform::text::ParseInt(row[0]);
    const auto needed = platform::text::ParseInt(row[2]);
    const auto level = platform::text::ParseInt(row[3]);
    // An achievement of no stages would count as achieved before anything was done.
    if (!id || !needed || *needed < 1 || !level) continue;
    ++read;
    Logro logro;
    logro.id = *id;
    logro.descripcion = std::string(row[1]);
    logro.maxEtapas = *needed;
    logro.level = *level;
    dLogros.Add(*id, std::move(logro));
  }
  if (rows.empty()) resources.ReportBroken("Data_Logros.txt", "it has no rows");
  if (read < rows.size()) resources.ReportBroken("Data_Logros.txt", "a row does not read");
}

// Each line is id, stages and the collected flag. "7,12,False" for an achievement of 10 stages
// loads as 10, achieved and waiting to be collected. Completado is not used here, so loading
// queues no banner.
void LogrosMNG::LoadSaveData() {
  const auto text = platform::DataFolder::Current().Read(kSaveFile);
  if (!text) return;
  for (const auto line : platform::text::Split(*text, '\n')) {
    // The shortest useful line, such as "1,0", has three characters; this also skips the blank
    // line that ends the file.
    if (line.size() <= 2) continue;
    const auto cells = platform::text::Split(line, ',');
    if (cells.size() < 2 || cells[0].empty()) continue;
    const auto id = platform::text::ParseInt(platform::text::Trim(cells[0]));
    const auto stages = platform::text::ParseInt(platform::text::Trim(cells[1]));
    // A line of an id no longer defined, or that does not read, keeps the achievement's defaults.
    Logro* logro = id ? dLogros.Find(*id) : nullptr;
    if (!logro || !stages || *stages < 0) continue;
    // Stages past the required count add nothing, and would take the coin achievements' sums out of
    // range.
    logro->curEtapas = std::min(*stages, logro->maxEtapas);
    if (cells.size() < 3) {
      Debugger::Log(DebugTags::ARCHIVEMENT, "Savedata antiguo de Logros");
      logro->recolectado = false;
    } else {
      logro->recolectado = platform::text::Trim(cells[2]) == "True";
    }
    // The achieved state is not saved but worked out from the stages, so a changed required count
    // takes effect at the next load.
    logro->conseguido = logro->curEtapas >= logro->maxEtapas;
    if (logro->conseguido && !logro->recolectado) AddPendiente(logro->id);
  }
}

bool LogrosMNG::RecolectarRecompensa(int p_iLogro) {
  Logro* logro = dLogros.Find(p_iLogro);
  // Only the screen's collect button of an achieved row calls it; a second call must not pay twice.
  if (!logro || !logro->conseguido || logro->recolectado) return false;
  PlayerMNG* player = oPlayerMNG.Get();
  // Nothing has been marked yet, so the reward can still be collected later.
  if (!player) {
    platform::LogError("LogrosMNG: no player record to pay the reward to");
    return false;
  }
  // Both amounts are fixed before the player is touched, since they derive from the player's own
  // figures.
  const int coins = GetRecompensaCoins(p_iLogro);
  const int exp = GetRecompensaExp(p_iLogro);
  // Marked before paying, so a call that came back here during the payment would be refused.
  logro->recolectado = true;
  Debugger::Log(DebugTags::ARCHIVEMENT, "Recolectanto logro: " + logro->descripcion);
  Debugger::Log(DebugTags::ARCHIVEMENT, "Monedas: " + platform::text::FormatInt(coins));
  Debugger::Log(DebugTags::ARCHIVEMENT, "Experiencia: " + platform::text::FormatInt(exp));
  // Levels up to 1 pay energy and higher ones coins; experience is paid in both cases.
  if (logro->level <= 1) {
    player->UpdateEnergy(GetRecompensaEnergia(p_iLogro));
  } else {
    player->UpdateCoins(coins);
  }
  player->UpdateExperience(exp);
  dLogrosCompletados.Remove(p_iLogro);
  Changed();
  return true;
}

int LogrosMNG::GetRecompensaCoins(int p_iLogro) const {
  const Logro* logro = Find(p_iLogro);
  const PlayerMNG* player = oPlayerMNG.Get();
  if (!logro || !player || logro->level <= 1) return 0;
  // A salary of 200 at level 3 pays 200 * 2 = 400. The product is formed in 64 bits and then
  // limited to the int range.
  return platform::math::Saturate(static_cast<long long>(player->getSueldo()) * (logro->level - 1LL));
}

int LogrosMNG::GetRecompensaExp(int p_iLogro) const {
  const Logro* logro = Find(p_iLogro);
  const PlayerMNG* player = oPlayerMNG.Get();
  if (!logro || !player) return 1;
  // The division comes first and drops the remainder: a maximum of 1000 at level 3 gives 12 * 3 =
  // 36. A maximum below 80 gives 0, which the next line raises to 1.
  const long long exp = static_cast<long long>(logro->level) * (player->getMaxExperience() / 80);
  return exp < 2 ? 1 : platform::math::Saturate(exp);
}

bool LogrosMNG::CheckLogrosPendientes() const {
  for (const auto& [id, logro] : dLogros) {
    if (logro.conseguido && !logro.recolectado) return true;
  }
  return false;
}

void LogrosMNG::ResetData() {
  // The settings' reset does not restart the game: progress left in memory would be written back
  // by the next stage of the new career.
  for (auto& [id, logro] : dLogros) {
    logro.curEtapas = 0;
    logro.conseguido = false;
    logro.recolectado = false;
  }
  dLogrosCompletados.clear();
  nextSecuencia_ = 0;
  lNuevosLogros.clear();
  // Written directly, since SaveLogrosPlayer would store a line of zeros for each achievement. An
  // empty file loads as no progress.
  if (!platform::DataFolder::Current().Write(kSaveFile, "")) {
    Debugger::LogError(DebugTags::ARCHIVEMENT, "LogrosSaveDataNew.txt could not be reset");
  }
  if (LogrosView* view = logrosGUI.Get()) view->VerLogrosExclamacion();
}

void LogrosMNG::SaveLogrosPlayer() {
  std::string text;
  for (const auto& [id, logro] : dLogros) {
    if (logro.curEtapas < 0) continue;
    text += platform::text::FormatInt(id) + "," + platform::text::FormatInt(logro.curEtapas) + "," +
            (logro.recolectado ? "True" : "False") + "\n";
  }
  // With no definitions loaded there is nothing to write, and returning here keeps the existing
  // file from being overwritten with nothing.
  if (text.empty()) return;
  text += "\n";
  ++saveCount_;
  platform::DataFolder::Current().Write(kSaveFile, text);
}
