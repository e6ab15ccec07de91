#pragma once
// What the game reads and never writes: text assets and other files of the shipped data folder,
// templates (prefabs built by code) and prefab files (data/Prefabs/<name>.json, see Prefab.h), both
// instantiated into the running scene.
//
// Names are relative paths ("Data_Equipos", "JugadasPrefabs/Zona1_3"): segments of ASCII letters,
// digits, '_', '-', '.' and ' ' separated by '/'. Empty segments, "." and "..", absolute paths,
// backslashes and NUL are refused, so nothing outside the data folder is ever read. A refused or
// missing asset logs one error naming it and reads as nothing; the game copes with the gap.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Installed.h"
#include "platform/render/Material.h"
#include "platform/storage/Prefab.h"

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
  // Whether that shipped file is there (and its name follows the rules); logs nothing, so that a
  // caller can report a missing file its own way.
  bool HasFile(std::string_view relativePath) const;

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
  // scene, built in one batch: its components wake only once the whole template is built. A name
  // without a template is instantiated from its prefab file. Unknown names log an error and give
  // nullptr.
  GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);

  // The prefab file parsed against the installed component registry, kept after the first read
  // and read again only once the registry has changed. nullptr, with one error, when it is missing
  // or its name is refused; a file that is not JSON gives a prefab without a root.
  std::shared_ptr<const Prefab> LoadPrefab(std::string_view name);
  // Whether the file is there; logs nothing.
  bool HasPrefab(std::string_view name) const;
  // Every shipped prefab ("Screens/Splash"), sorted.
  std::vector<std::string> PrefabNames() const;
  // Builds the prefab in one batch under `parent` (or as a root of the scene being built, else of
  // the active one). A missing prefab is one problem and builds nothing.
  PrefabInstance InstantiatePrefab(std::string_view name, GameObject* parent = nullptr);
  // The prefab's root children built as roots of the scene being built, so a scene builder can be
  // [](Scene&) { Resources::Current().InstantiateScene("Scenes/Menu"); }.
  PrefabInstance InstantiateScene(std::string_view name);

  // The texture of that name, made the first time it is asked for (painted when it is one the
  // game paints, ProceduralTextures.h, blank otherwise) and shared from then on, as render
  // targets and kit textures are.
  std::shared_ptr<Texture> GetTexture(std::string_view name);
  // The material of that name, made the first time (from its file when one is shipped,
  // MaterialFiles.h, without properties otherwise) and shared from then on: the kit every screen
  // and play dresses a side in is one asset.
  std::shared_ptr<Material> GetMaterial(std::string_view name);
  // Made already, or shipped as a file.
  bool HasMaterial(std::string_view name) const;
  // The material when it is made or shipped; nullptr for any other name, which a scene naming
  // it has misspelt.
  std::shared_ptr<Material> FindMaterial(std::string_view name);

 private:
  std::optional<std::string> Read(std::string_view what, std::string_view name,
                                  std::string_view suffix) const;
  PrefabInstance BuildFromFile(std::string_view name, GameObject* parent, bool asRoots);

  std::filesystem::path dataRoot_;
  std::optional<LoadFailure> broken_;
  std::map<std::string, std::string, std::less<>> textAssets_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> prefabs_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

}  // namespace platform
