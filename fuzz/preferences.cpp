// The preferences file as the game opens it at start. A file that loads must come out of a save
// unchanged by a second load and save, or the settings would drift a little every run.

#include "platform/storage/Preferences.h"

#include <string>

#include "fuzz/FuzzWorld.h"
#include "platform/storage/DataFolder.h"

namespace {

constexpr const char* kFile = "fuzzed-preferences.txt";

std::string SavedAfterLoad(platform::DataFolder& folder) {
  platform::Preferences prefs(folder, kFile);
  prefs.GetInt("CategoriaJugador");
  prefs.GetFloat("RecordDistanciaPase");
  prefs.GetString("Idioma");
  // A damaged file has been set aside, and a save would write an empty one.
  if (!folder.Exists(kFile)) return {};
  fuzz::Require(prefs.Save(), "loaded preferences save");
  return folder.Read(kFile).value_or(std::string{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Input input;
  fuzz::WriteSave(kFile, fuzz::Text(data, size));
  platform::DataFolder& folder = platform::DataFolder::Current();
  const std::string first = SavedAfterLoad(folder);
  if (first.empty()) return 0;
  fuzz::Require(SavedAfterLoad(folder) == first, "saved preferences load and save back the same");
  return 0;
}
