/*
 * Picks the language of a first launch and records it in the preferences, together with a flag
 * that makes later calls return at once.
 */
#include "foundation/IdiomaInicial.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/Preferences.h"

namespace idioma_inicial {

std::string_view Detectar(std::string_view systemName) {
  for (const std::string_view idioma : kIdiomas) {
    // A case-sensitive substring test: "Portuguese (Brazil)" gives "Portuguese", while "french"
    // matches nothing and falls back to English.
    if (systemName.find(idioma) != std::string_view::npos) return idioma;
  }
  return "English";
}

bool Inicializar(std::string_view systemName) {
  platform::Preferences& prefs = platform::Preferences::Current();
  if (prefs.HasKey("LanguageInitialized")) return false;
  const std::string_view idioma = Detectar(systemName);
  prefs.SetString("Idioma", std::string(idioma));
  prefs.SetInt("LanguageInitialized", 1);
  prefs.Save();
  platform::LogInfo("System language detected: " + std::string(systemName) +
                    ", using: " + std::string(idioma));
  return true;
}

}  // namespace idioma_inicial
