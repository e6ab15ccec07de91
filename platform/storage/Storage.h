#pragma once
// The game's storage services in one place: the save folder, the preferences, the shipped
// resources and the text table. While a Storage lives, each is installed as the current one.
// It must outlive the engine it is attached to, whose pause and quit save the preferences.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"

namespace platform {

class Storage {
 public:
  Storage(std::filesystem::path dataFolder, std::filesystem::path dataRoot);
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // Where saves go: --data-folder (or its variable), else the user's data home.
  static std::filesystem::path DataFolderFrom(const CommandLine& commandLine);

  // Where shipped data is, where that came from and, when it cannot be used, why not.
  struct DataRootChoice {
    std::filesystem::path folder;  // empty when none was found
    std::string origin;            // "the --resources option", "the build tree's data folder", ...
    std::string problem;           // empty when the folder holds the text table
  };
  // --resources (or its variable), else found beside the executable (installed) or in the source
  // tree (built).
  static DataRootChoice DataRootFrom(const CommandLine& commandLine, const std::filesystem::path& executable);

  // Saves the preferences when the engine pauses or quits, and puts the queued saves on disk then
  // and after scene changes.
  void AttachTo(Engine& engine);

  DataFolder& Files() { return files_; }
  Preferences& Prefs() { return prefs_; }
  Resources& Assets() { return assets_; }
  Localization& Texts() { return texts_; }

 private:
  DataFolder files_;
  Preferences prefs_;
  Resources assets_;
  Localization texts_;
};

}  // namespace platform
