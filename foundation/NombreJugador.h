#pragma once
// The footballer's name as the player types it, or as a platform account hands it over. It goes
// into the save files, onto the shirt and to the backend, so it is filtered where it comes in: no
// commas (the save files' separator), no control characters or line breaks, no broken UTF-8, no
// blanks at either end, and at most kMaxCaracteres characters, counted as characters, not bytes.

#include <string>
#include <string_view>

namespace nombre_jugador {

inline constexpr std::size_t kMaxCaracteres = 14;

std::string Filtrar(std::string_view typed);

}  // namespace nombre_jugador
