/*
 * Keeps the stars of twenty levels for each of three skills as one-character texts, and works out
 * from them the next level to train and the points a level is worth. Callers put the stars in
 * iEstrellas first; SetEstrellasExterno then copies them onto one level in memory, and SaveData
 * writes all three lists to disk. LoadData takes the file only if Read accepts the whole of it; a
 * damaged one leaves every level at 0 stars.
 */
#include "career/EntrenamientoMNG.h"

#include <algorithm>
#include <string>
#include <vector>

#include "career/SaveFile.h"
#include "foundation/DebugTags.h"
#include "foundation/Debugger.h"
#include "platform/core/Math.h"
#include "platform/core/Text.h"

using Quarnel::Debugging::Debugger;
using Quarnel::Debugging::DebugTags;

namespace text = platform::text;

namespace {

// Exactly one character: a text such as "00" would differ from "0" and so count as starred in
// CalculaNivel.
bool EsEstrella(std::string_view cell) { return cell.size() == 1 && cell[0] >= '0' && cell[0] <= '3'; }

}  // namespace

EntrenamientoMNG::ListaNiveles EntrenamientoMNG::Vacia() {
  ListaNiveles lista;
  lista.fill("0");
  return lista;
}

EntrenamientoMNG::ListaNiveles* EntrenamientoMNG::Lista(std::string_view skill) {
  if (skill == "potencia") return &lNivelPotencia;
  if (skill == "tecnica") return &lNivelTecnica;
  if (skill == "tiros") return &lNivelTiros;
  return nullptr;
}

const EntrenamientoMNG::ListaNiveles* EntrenamientoMNG::Lista(SkillTypes skill) const {
  switch (skill) {
    case SkillTypes::Potencia:
      return &lNivelPotencia;
    case SkillTypes::Tecnica:
      return &lNivelTecnica;
    case SkillTypes::TirosLibres:
      return &lNivelTiros;
  }
  return nullptr;
}

int EntrenamientoMNG::PuntosEstrellas(std::string_view estrellas) {
  if (estrellas == "1") return 1;
  if (estrellas == "2") return 3;
  if (estrellas == "3") return 5;
  return 0;
}

int EntrenamientoMNG::CalculaNivel(SkillTypes skill) const {
  const ListaNiveles* lista = Lista(skill);
  if (!lista) return 1;
  // Scans from the top, so gaps lower down do not matter: with levels 1 and 3 starred and 2 at "0"
  // it stops at 3 and returns 4. A starred level 20 gives 21, capped to 20.
  for (int nivel = kNiveles; nivel >= 1; --nivel) {
    if ((*lista)[static_cast<std::size_t>(nivel - 1)] != "0") return std::min(nivel + 1, kNiveles);
  }
  return 1;
}

// The stars come from iEstrellas, not from an argument, so set that first. Only memory changes;
// the caller must call SaveData. An unknown skill name is ignored without a log line.
void EntrenamientoMNG::SetEstrellasExterno(std::string_view skill, int level) {
  ListaNiveles* lista = Lista(skill);
  if (!lista) return;
  if (level < 1 || level > kNiveles) {
    Debugger::LogWarning(DebugTags::TRAINING,
                         "EntrenamientoMNG: no training level " + text::FormatInt(level));
    return;
  }
  // Only "0" to "3" ever reach the file, so it always reads back.
  (*lista)[static_cast<std::size_t>(level - 1)] =
      text::FormatInt(platform::math::Clamp(iEstrellas, 0, kMaxEstrellas));
}

// Each recognised line sets its whole list; any other line (the empty last one) is skipped. A
// recognised line that is short, long or holds anything but a star count spoils the file.
bool EntrenamientoMNG::Read(std::string_view content) {
  // Rows are read into copies, so a bad row leaves the members untouched, and a skill without a
  // row keeps its current stars.
  ListaNiveles leidas[3] = {lNivelPotencia, lNivelTecnica, lNivelTiros};
  for (const std::string_view row : text::SplitRows(content)) {
    const std::vector<std::string_view> cells = text::Split(row, ',');
    const int skill = cells[0] == "potencia" ? 0 : cells[0] == "tecnica" ? 1 : cells[0] == "tiros" ? 2 : -1;
    if (skill < 0) continue;
    if (cells.size() < kNiveles + 1) return false;
    // Blank cells past the name and the twenty levels are accepted because SaveData ends each row
    // with a comma.
    for (std::size_t i = kNiveles + 1; i < cells.size(); ++i) {
      if (!text::Trim(cells[i]).empty()) return false;
    }
    for (std::size_t i = 0; i < kNiveles; ++i) {
      const std::string_view cell = text::Trim(cells[i + 1]);
      if (!EsEstrella(cell)) return false;
      leidas[skill][i] = std::string(cell);
    }
  }
  lNivelPotencia = leidas[0];
  lNivelTecnica = leidas[1];
  lNivelTiros = leidas[2];
  return true;
}

void EntrenamientoMNG::LoadData() {
  if (const auto content = career_save::Open(kSaveFile, DebugTags::TRAINING); content && !Read(*content)) {
    career_save::Damaged(kSaveFile, *content, DebugTags::TRAINING);
    lNivelPotencia = lNivelTecnica = lNivelTiros = Vacia();
  }
}

void EntrenamientoMNG::SaveData() {
  std::string content;
  const struct {
    const char* name;
    const ListaNiveles& lista;
  } lines[] = {{"potencia", lNivelPotencia}, {"tecnica", lNivelTecnica}, {"tiros", lNivelTiros}};
  for (const auto& line : lines) {
    content += line.name;
    content += ',';
    for (const std::string& estrellas : line.lista) content += estrellas + ",";
    content += '\n';
  }
  career_save::Save(kSaveFile, content + "\n", DebugTags::TRAINING);
}

void EntrenamientoMNG::ResetData() {
  // Must come before LoadData, which would otherwise read the old stars back over the cleared
  // lists.
  career_save::Delete(kSaveFile);
  lNivelPotencia = lNivelTecnica = lNivelTiros = Vacia();
  iEstrellas = 0;
  videoReplayUsed_ = false;
  LoadData();  // the start step: the file comes back empty
}
