#pragma once
// The game's settings, flags and counters: typed values under byte-string keys, kept in one text
// file of the data folder.
//
// The file, one entry per line:
//   brivantix-preferences 1
//   i<TAB>key<TAB>-12
//   f<TAB>key<TAB>0.1
//   s<TAB>key<TAB>text
//   end 3
// Keys and strings escape '\\', tab, newline, carriage return and every byte outside printable
// ASCII (\\ \t \n \r \xHH), so the file is plain ASCII. Floats are the shortest text that reads
// back to the same value. A file that breaks any of this is set aside, never used.

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/EngineSystem.h"
#include "platform/core/Installed.h"
#include "platform/storage/DataFolder.h"

namespace platform {

class Preferences : public Installed<Preferences> {
 public:
  // Loads the file at once; a damaged one is set aside and the preferences start empty.
  explicit Preferences(DataFolder& folder, std::string fileName = "preferences.txt");

  // A key stored with another type reads as the fallback.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;

  // A set replaces the key's value and type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the whole file atomically; true when it was written.
  bool Save();
  // Changed since the last load or save.
  bool IsDirty() const { return dirty_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Load();
  void Set(std::string_view key, Value value);
  bool SetAsideDamaged(std::string_view problem);

  DataFolder& folder_;
  std::string fileName_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  // A damaged file that could not be renamed; saving over it would lose it.
  bool damagedInPlace_ = false;
};

// Saves the preferences when the game pauses or quits, if they have changed. The preferences must
// outlive the engine's last pause or quit.
class PreferencesAutosave : public EngineSystem {
 public:
  explicit PreferencesAutosave(Preferences& preferences) : preferences_(preferences) {}

  void Pause(bool paused) override;
  void Quit() override;

 private:
  void SaveIfChanged();

  Preferences& preferences_;
};

}  // namespace platform
