/*
 * Turns one row of text cells into a team record and keeps the team's list of group ids free of
 * duplicates. FromCells checks the required cells before it builds anything, then lays the
 * optional kit colours over the defaults through ReadKit and HexToColor. A malformed kit does not
 * reject the row; KitsRead applies the same test on its own, so a caller can find out.
 */
#include "foundation/Equipo.h"

#include <algorithm>
#include <array>

#include "foundation/Data.h"
#include "platform/core/Text.h"

namespace {

// Three colours of six digits each; false leaves `out` untouched.
bool ReadKit(std::string_view digits, std::array<platform::Color, 3>& out) {
  // With exactly 18 characters the slices below start at 0, 6 and 12, so substr stays in range.
  if (digits.size() != 18) return false;
  std::array<platform::Color, 3> read;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto color = Equipo::HexToColor(digits.substr(i * 6, 6));
    if (!color) return false;
    read[i] = *color;
  }
  out = read;
  return true;
}

std::string_view CellOrEmpty(std::span<const std::string_view> cells, std::size_t index) {
  return index < cells.size() ? cells[index] : std::string_view{};
}

}  // namespace

std::optional<platform::Color> Equipo::HexToColor(std::string_view sixDigits) {
  return platform::text::ParseHexColor(sixDigits);
}

bool Equipo::KitsRead(std::span<const std::string_view> cells) {
  std::array<platform::Color, 3> colors;
  for (const std::string_view kit : {CellOrEmpty(cells, 7), CellOrEmpty(cells, 8)}) {
    // `colors` is only scratch space here; an empty cell passes because both kit columns are
    // optional.
    if (!kit.empty() && !ReadKit(kit, colors)) return false;
  }
  return true;
}

std::optional<Equipo> Equipo::FromCells(std::span<const std::string_view> cells) {
  if (cells.size() < 7 || cells[0].empty()) return std::nullopt;
  const auto strength = platform::text::ParseInt(cells[3]);
  const auto enabled = platform::text::ParseBool(cells[5]);
  if (!strength || !enabled) return std::nullopt;
  Equipo e;
  e.id = std::string(cells[0]);
  // The slot shows its own team until IDFicticia(value) replaces it.
  e.idFicticia = e.id;
  e.tla = std::string(cells[2]);
  e.name = Data::Localize(cells[2]);
  e.strength = *strength;
  e.idContinente = std::string(cells[4]);
  e.bEnabled = *enabled;
  e.kitType = std::string(cells[6]);

  // Main kit: base, over, shorts.
  if (const std::string_view kit = CellOrEmpty(cells, 7); !kit.empty()) {
    // Seeded with grey because ReadKit's result is ignored: after a malformed kit the assignments
    // below just write the default back.
    std::array<platform::Color, 3> colors{kGrey, kGrey, kGrey};
    ReadKit(kit, colors);
    e.colorShirt1 = colors[0];
    e.colorShirt2 = colors[1];
    e.colorShort = colors[2];
  }
  // Second kit: over, shorts, base.
  if (const std::string_view kit = CellOrEmpty(cells, 8); !kit.empty()) {
    std::array<platform::Color, 3> colors{kWhite, kWhite, kWhite};
    ReadKit(kit, colors);
    e.colorShirt2Aux = colors[0];
    e.colorShortAux = colors[1];
    e.colorShirt1Aux = colors[2];
  }
  // The guard keeps the default "gris" when the cell is missing or empty.
  if (const std::string_view color = CellOrEmpty(cells, 9); !color.empty()) e.nameColor = std::string(color);
  return e;
}

void Equipo::AddGrupo(std::string_view idGrupo) {
  if (!HasGrupo(idGrupo)) lGrupos.emplace_back(idGrupo);
}

bool Equipo::HasGrupo(std::string_view idGrupo) const {
  return std::find(lGrupos.begin(), lGrupos.end(), idGrupo) != lGrupos.end();
}
