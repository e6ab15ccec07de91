/*
 * Owns the data folder, preferences, shipped resources and texts as one unit and makes them
 * reachable through their Install pointers for as long as it lives. The static helpers choose the
 * two folders from the command line before construction; AttachTo then hooks saving into the
 * engine.
 */
#include "platform/storage/Storage.h"

#include <memory>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr const char* kTextTable = "Localization.csv";

}  // namespace

Storage::Storage(std::filesystem::path dataFolder, std::filesystem::path dataRoot)
    : files_(std::move(dataFolder)), prefs_(files_), assets_(std::move(dataRoot)) {
  // Without the table, texts_ simply stays unloaded; ReadFile has already logged why.
  if (auto table = assets_.ReadFile(kTextTable)) {
    texts_.LoadTable(*table);
  }
  DataFolder::Install(&files_);
  Preferences::Install(&prefs_);
  Resources::Install(&assets_);
  Localization::Install(&texts_);
}

Storage::~Storage() {
  // The destructor body runs before the members are destroyed, so no installed pointer is left to
  // a dead object.
  DataFolder::Install(nullptr);
  Preferences::Install(nullptr);
  Resources::Install(nullptr);
  Localization::Install(nullptr);
}

std::filesystem::path Storage::DataFolderFrom(const CommandLine& commandLine) {
  return commandLine.Value("--data-folder").value_or(DataFolder::DefaultRoot());
}

Storage::DataRootChoice Storage::DataRootFrom(const CommandLine& commandLine,
                                              const std::filesystem::path& executable) {
  DataRootChoice choice;
  if (auto root = commandLine.Value("--resources")) {
    choice.folder = *root;
    choice.origin = commandLine.Origin("--resources");
  } else if (auto found = Resources::FindDataRoot(executable)) {
    choice.folder = *found;
    // FindDataRoot returns normalised paths, so the constant needs the same treatment to match.
    choice.origin = *found == std::filesystem::path(BRIVANTIX_DATA_DIR).lexically_normal()
                        ? "the build tree's data folder"
                        : "found beside the game";
  } else {
    choice.problem = "there is no data folder beside the game or in the build tree; pass --resources PATH";
    return choice;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(choice.folder, error)) {
    // The folder and origin stay filled in beside the problem, so a caller can say which choice
    // failed.
    choice.problem =
        std::filesystem::exists(choice.folder, error) ? "it is not a folder" : "the folder does not exist";
  } else if (!std::filesystem::is_regular_file(choice.folder / kTextTable, error)) {
    choice.problem = std::string(kTextTable) + ": it is missing";
  }
  return choice;
}

void Storage::AttachTo(Engine& engine) {
  // The preferences' save is queued before the flush on a pause or quit.
  engine.AddSystem(std::make_unique<PreferencesAutosave>(prefs_));
  engine.AddSystem(std::make_unique<DataFolderFlush>(files_));
}

}  // namespace platform
