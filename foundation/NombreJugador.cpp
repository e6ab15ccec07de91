/*
 * Reduces typed text to a name that can be stored, one decoded character at a time, then trims and
 * cuts it.
 */
#include "foundation/NombreJugador.h"

#include <optional>

#include "platform/ui/Utf8.h"

namespace nombre_jugador {

namespace {

bool Kept(char32_t c) {
  // C0 and C1 controls, DEL, the line and paragraph separators.
  if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029) return false;
  return c != U',';
}

bool Blank(char32_t c) { return c == U' ' || c == 0xA0 || c == 0x3000; }

}  // namespace

std::string Filtrar(std::string_view typed) {
  std::u32string kept;
  std::size_t pos = 0;
  while (pos < typed.size()) {
    const std::optional<char32_t> c = platform::utf8::Next(typed, pos);
    if (c && Kept(*c)) kept += *c;
  }
  std::size_t first = 0;
  while (first < kept.size() && Blank(kept[first])) ++first;
  // Leading blanks are skipped before the cut, so they use up none of the 14 characters. Trailing
  // ones go after it, since the cut itself can leave a blank last.
  std::u32string name = kept.substr(first, kMaxCaracteres);
  while (!name.empty() && Blank(name.back())) name.pop_back();
  return platform::utf8::Encode(name);
}

}  // namespace nombre_jugador
