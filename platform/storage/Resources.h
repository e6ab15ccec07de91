#pragma once
// What the game reads and never writes: text assets and other files of the shipped data folder,
// and templates (the game's prefabs, built by code) that are instantiated into the running scene.
//
// Names are relative paths ("Data_Equipos", "JugadasPrefabs/Zona1_3"): segments of ASCII letters,
// digits, '_', '-', '.' and ' ' separated by '/'. Empty segments, "." and "..", absolute paths,
// backslashes and NUL are refused, so nothing outside the data folder is ever read. A refused or
// missing asset logs one error naming it and reads as nothing; the game copes with the gap.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include "platform/core/Installed.h"

namespace platform {

class GameObject;

// Fills in a template's root object: children, components and their settings.
using TemplateBuilder = std::function<void(GameObject& root)>;

class Resources : public Installed<Resources> {
 public:
  explicit Resources(std::filesystem::path dataRoot);

  const std::filesystem::path& DataRoot() const { return dataRoot_; }

  // The first folder that exists of: <folder of the executable>/../share/brivantix/data (the
  // installed game), <folder of the executable>/data, and the build tree's data folder.
  static std::optional<std::filesystem::path> FindDataRoot(const std::filesystem::path& executable);

  // Whether `name` follows the name rules above.
  static bool IsValidName(std::string_view name);

  // <dataRoot>/<name>.txt, kept after the first read.
  std::optional<std::string> TextAsset(std::string_view name);
  // Any other shipped file ("Localization.csv"), read afresh each time.
  std::optional<std::string> ReadFile(std::string_view relativePath);

  // A shipped file that is missing or does not load as the game needs it. The game cannot go on
  // without it; the first report is kept for whoever runs the game to show and stop on.
  struct LoadFailure {
    std::string file;
    std::string why;
  };
  void ReportBroken(std::string file, std::string why);
  const std::optional<LoadFailure>& Broken() const { return broken_; }

  // Replaces an earlier template of the same name. A name that breaks the rules or an empty
  // builder is refused with an error.
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  // An object named after the template's last segment, under `parent` or a root of the active
  // scene, built in one batch: its components wake only once the whole template is built.
  // Unknown names log an error and give nullptr.
  GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);

 private:
  std::optional<std::string> Read(std::string_view what, std::string_view name,
                                  std::string_view suffix) const;

  std::filesystem::path dataRoot_;
  std::optional<LoadFailure> broken_;
  std::map<std::string, std::string, std::less<>> textAssets_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
};

}  // namespace platform
