/*
 * Turns one table row into a competition, checking the parsed cells before building it so that a
 * bad row yields nothing instead of a half-filled record.
 */
#include "foundation/Competicion.h"

#include "foundation/Data.h"
#include "platform/core/Text.h"

std::optional<Competicion> Competicion::FromCells(std::span<const std::string_view> cells) {
  if (cells.size() < 6 || cells[0].empty()) return std::nullopt;
  const auto friendly = platform::text::ParseBool(cells[2]);
  const auto rondas = platform::text::ParseIntInRange(cells[3], 1, kMaxRondas);
  const auto tipo = platform::text::ParseInt(cells[4]);
  if (!friendly || !rondas || !tipo || *tipo < 0 || *tipo > 2) return std::nullopt;
  Competicion c;
  c.id = std::string(cells[0]);
  c.name = Data::Localize(cells[1]);
  c.friendlyMatch = *friendly;
  c.rondas = *rondas;
  c.tipo = *tipo;
  // A cell holding only blanks becomes empty, meaning no competition follows.
  c.next = std::string(platform::text::Trim(cells[5]));
  return c;
}
