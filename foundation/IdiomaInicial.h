#pragma once
// The interface language of a first launch. Once per installation the device's language name picks
// one of the game's seven languages, the first of them found inside the name and English when none
// is, and stores it as "Idioma". The splash runs this before the menu's world reads its team names,
// so a first launch is in the player's language from its first screen; the new-career screen runs
// it again at its start, which then changes nothing.

#include <string_view>

namespace idioma_inicial {

// In the order the choice tries them.
inline constexpr std::string_view kIdiomas[] = {"Turkish", "English",    "Spanish", "French",
                                                "German",  "Portuguese", "Italian"};

// "Portuguese" for "Portuguese", "English" for "ChineseSimplified".
std::string_view Detectar(std::string_view systemName);
// Stores the language detected from the name unless "LanguageInitialized" says it was done; true
// when it stored one.
bool Inicializar(std::string_view systemName);

}  // namespace idioma_inicial
