#include "platform/storage/Storage.h"

#include <memory>

#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr const char* kTextTable = "Localization.csv";

}  // namespace

Storage::Storage(std::filesystem::path dataFolder, std::filesystem::path dataRoot)
    : files_(std::move(dataFolder)), prefs_(files_), assets_(std::move(dataRoot)) {
  if (auto table = assets_.ReadFile(kTextTable)) {
    texts_.LoadTable(*table);
  }
  DataFolder::Install(&files_);
  Preferences::Install(&prefs_);
  Resources::Install(&assets_);
  Localization::Install(&texts_);
}

Storage::~Storage() {
  DataFolder::Install(nullptr);
  Preferences::Install(nullptr);
  Resources::Install(nullptr);
  Localization::Install(nullptr);
}

std::filesystem::path Storage::DataFolderFrom(const CommandLine& commandLine) {
  if (auto folder = commandLine.Value("--data-folder", "BRIVANTIX_DATA_FOLDER"); folder && !folder->empty()) {
    return *folder;
  }
  return DataFolder::DefaultRoot();
}

std::optional<std::filesystem::path> Storage::DataRootFrom(const CommandLine& commandLine,
                                                           const std::filesystem::path& executable) {
  if (auto root = commandLine.Value("--resources", "BRIVANTIX_RESOURCES"); root && !root->empty()) {
    std::error_code error;
    if (std::filesystem::is_directory(*root, error)) return std::filesystem::path(*root);
    LogError("the resources folder '" + *root + "' does not exist");
    return std::nullopt;
  }
  return Resources::FindDataRoot(executable);
}

void Storage::AttachTo(Engine& engine) { engine.AddSystem(std::make_unique<PreferencesAutosave>(prefs_)); }

}  // namespace platform
