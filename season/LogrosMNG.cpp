#include "season/LogrosMNG.h"

#include <algorithm>
#include <string>

#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/Text.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Resources.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

void LogrosMNG::OnStart() {
  LoadDataLogros();
  auto& folder = platform::DataFolder::Current();
  if (folder.Exists(kSaveFile)) {
    LoadSaveData();
  } else {
    folder.CreateEmpty(kSaveFile);
  }
}

bool LogrosMNG::AddStages(Logro& logro, int count) {
  if (logro.conseguido || count <= 0) return false;
  // Stages past completion would be refused one by one, so stop at the required count.
  const int room = std::max(0, logro.maxEtapas - logro.curEtapas);
  logro.curEtapas += std::min(count, room > 0 ? room : count);
  if (logro.curEtapas == logro.maxEtapas) {
    Debugger::Log(DebugTags::ARCHIVEMENT, "añadimos logro completado");
    logro.conseguido = true;
    if (std::find(lNuevosLogros.begin(), lNuevosLogros.end(), logro.id) == lNuevosLogros.end()) {
      lNuevosLogros.push_back(logro.id);
    }
  }
  return true;
}

void LogrosMNG::SumarEtapa(int p_iLogro) {
  Logro* logro = dLogros.Find(p_iLogro);
  if (!logro || !AddStages(*logro, 1)) return;
  SaveLogrosPlayer();
}

void LogrosMNG::SumarEtapas(const std::vector<std::pair<int, int>>& stagesById) {
  bool changed = false;
  for (const auto& [id, count] : stagesById) {
    if (Logro* logro = dLogros.Find(id)) changed = AddStages(*logro, count) || changed;
  }
  if (changed) SaveLogrosPlayer();
}

bool LogrosMNG::CheckCompletado(int p_iLogro) const {
  const Logro* logro = dLogros.Find(p_iLogro);
  return logro && logro->curEtapas == logro->maxEtapas;
}

void LogrosMNG::LoadDataLogros() {
  if (!platform::Resources::IsInstalled()) return;
  const auto text = platform::Resources::Current().TextAsset("Data_Logros");
  if (!text) return;
  for (const auto& row : platform::text::SplitTable(*text, "id")) {
    if (row.size() < 4) continue;
    const auto id = platform::text::ParseInt(row[0]);
    const auto needed = platform::text::ParseInt(row[2]);
    const auto level = platform::text::ParseInt(row[3]);
    if (!id || !needed || !level) continue;
    Logro logro;
    logro.id = *id;
    logro.descripcion = std::string(row[1]);
    logro.maxEtapas = *needed;
    logro.level = *level;
    dLogros.Add(*id, std::move(logro));
  }
}

void LogrosMNG::LoadSaveData() {
  const auto text = platform::DataFolder::Current().Read(kSaveFile);
  if (!text) return;
  for (const auto line : platform::text::Split(*text, '\n')) {
    if (line.size() <= 2) continue;
    const auto cells = platform::text::Split(line, ',');
    if (cells.size() < 3 || cells[0].empty()) continue;
    const auto id = platform::text::ParseInt(platform::text::Trim(cells[0]));
    const auto stages = platform::text::ParseInt(platform::text::Trim(cells[1]));
    Logro* logro = id ? dLogros.Find(*id) : nullptr;
    if (!logro || !stages) continue;
    logro->curEtapas = *stages;
    logro->recolectado = platform::text::Trim(cells[2]) == "True";
    logro->conseguido = logro->curEtapas >= logro->maxEtapas;
  }
}

void LogrosMNG::SaveLogrosPlayer() {
  std::string text;
  for (const auto& [id, logro] : dLogros) {
    if (logro.curEtapas < 0) continue;
    text += platform::text::FormatInt(id) + "," + platform::text::FormatInt(logro.curEtapas) + "," +
            (logro.recolectado ? "True" : "False") + "\n";
  }
  if (text.empty()) return;
  text += "\n";
  ++saveCount_;
  platform::DataFolder::Current().Write(kSaveFile, text);
}
