/*
 * Turns one table row into a continent, reading its three numbers first so that a bad one yields
 * nothing.
 */
#include "foundation/Continente.h"

#include "foundation/Data.h"
#include "platform/core/Text.h"

std::optional<Continente> Continente::FromCells(std::span<const std::string_view> cells) {
  if (cells.size() < 8 || cells[0].empty()) return std::nullopt;
  const auto strength = platform::text::ParseInt(cells[5]);
  const auto quota = platform::text::ParseInt(cells[6]);
  const auto ordinal = platform::text::ParseInt(cells[7]);
  if (!strength || !quota || !ordinal) return std::nullopt;
  Continente c;
  c.id = std::string(cells[0]);
  // The untranslated key stays beside the localized name, both from the third cell; the second
  // cell is not read.
  c.tla = std::string(cells[2]);
  c.name = Data::Localize(cells[2]);
  c.continentality = std::string(cells[3]);
  c.federation = std::string(cells[4]);
  c.strength = *strength;
  c.quota = *quota;
  c.ordinal = *ordinal;
  return c;
}
