/*
 * Resolves names to shipped text, parsed prefabs, textures and materials, and builds live objects
 * from templates or prefabs. Text files, prefab files included, are read through Read, which
 * checks the name before it touches the disk. Prefab builds run through BuildFromFile, which gets
 * the parsed file from LoadPrefab and hands it to BuildPrefab. Text assets, prefabs, textures and
 * materials are cached in maps on first use; of these only a prefab is ever made again, when the
 * component registry's revision moves. The maps have no lock, so calls must not overlap across
 * threads.
 */
#include "platform/storage/Resources.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/render/MaterialFiles.h"
#include "platform/render/ProceduralTextures.h"

namespace platform {

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ' ';
}

// A name without a slash comes back whole; "JugadasPrefabs/Zona1_3" gives "Zona1_3". The result
// views the caller's text, so it must not outlive it.
std::string_view LastSegment(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The error_code overload makes a path that cannot be examined read as no directory instead of
// throwing.
bool IsDirectory(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

Resources::Resources(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {}

std::optional<std::filesystem::path> Resources::FindDataRoot(const std::filesystem::path& executable) {
  std::filesystem::path folder = executable.parent_path();
  // An executable given as a bare file name has an empty parent, which here means the working
  // directory.
  if (folder.empty()) folder = ".";
  const std::filesystem::path candidates[] = {
      folder / ".." / "share" / "brivantix" / "data",
      folder / "data",
      std::filesystem::path(BRIVANTIX_DATA_DIR),
  };
  for (const auto& candidate : candidates) {
    // Normalising removes the "bin/.." step, so "/opt/g/bin/../share" becomes "/opt/g/share".
    // Storage::DataRootFrom relies on this form when it compares the result with the build tree's
    // folder.
    if (IsDirectory(candidate)) return candidate.lexically_normal();
  }
  return std::nullopt;
}

bool Resources::IsValidName(std::string_view name) {
  if (name.empty()) return false;
  std::size_t start = 0;
  // The bound includes size() so that a trailing slash is caught: "a/" leaves start at 2, equal to
  // the size, and one more pass finds an empty segment. "a/b" ends with start at 4, past its size
  // of 3.
  while (start <= name.size()) {
    // Without the min, the last segment would give npos, and slash + 1 would wrap to 0 and restart
    // the loop forever.
    const std::size_t slash = std::min(name.find('/', start), name.size());
    const std::string_view segment = name.substr(start, slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
      if (!IsNameCharacter(c)) return false;
    }
    start = slash + 1;
  }
  return true;
}

std::optional<std::string> Resources::TextAsset(std::string_view name) {
  if (auto cached = textAssets_.find(name); cached != textAssets_.end()) return cached->second;
  auto text = Read("text asset", name, ".txt");
  // Only a successful read is kept, so a missing asset is looked for, and logged, again on each
  // call.
  if (text) textAssets_.emplace(std::string(name), *text);
  return text;
}

void Resources::ReportBroken(std::string file, std::string why) {
  // Logged before the strings are moved from. Later reports are logged too but do not replace the
  // first.
  LogError("resources: " + file + ": " + why);
  if (!broken_) broken_ = LoadFailure{std::move(file), std::move(why)};
}

std::optional<std::string> Resources::ReadFile(std::string_view relativePath) {
  return Read("file", relativePath, "");
}

std::optional<std::string> Resources::Read(std::string_view what, std::string_view name,
                                           std::string_view suffix) const {
  const std::string label = std::string(what) + " '" + text::Printable(name) + "'";
  if (!IsValidName(name)) {
    LogError("Resources: refused the name of " + label);
    return std::nullopt;
  }
  const std::filesystem::path path = dataRoot_ / (std::string(name) + std::string(suffix));
  std::error_code error;
  // A directory, or a path whose status cannot be read, is also reported as missing.
  if (!std::filesystem::is_regular_file(path, error)) {
    LogError("Resources: missing " + label + " (" + path.string() + ")");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text;
  char buffer[16 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The final read is usually short and sets the fail bit, yet gcount() still tells how much
    // arrived. A 20,000-byte file gives 16,384 bytes, then 3,616, and only then does the loop
    // stop.
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  // A file that failed to open never reaches end of file, so the eof test catches it as well. An
  // empty file does reach it and returns an empty string, distinct from nullopt.
  if (in.bad() || !in.eof()) {
    LogError("Resources: could not read " + label + " (" + path.string() + ")");
    return std::nullopt;
  }
  return text;
}

void Resources::RegisterTemplate(std::string name, TemplateBuilder builder) {
  if (!IsValidName(name) || !builder) {
    LogError("Resources: refused the template '" + text::Printable(name) + "'");
    return;
  }
  templates_.insert_or_assign(std::move(name), std::move(builder));
}

bool Resources::HasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* Resources::Instantiate(std::string_view name, GameObject* parent) {
  // A template wins over a prefab file of the same name; the file is tried only when no template
  // is registered.
  const auto found = templates_.find(name);
  if (found == templates_.end()) {
    if (HasPrefab(name)) return InstantiatePrefab(name, parent).root;
    LogError("Resources: no template or prefab '" + text::Printable(name) + "'");
    return nullptr;
  }
  if (!parent && !Engine::HasCurrent()) {
    LogError("Resources: no engine to instantiate '" + text::Printable(name) + "' in");
    return nullptr;
  }
  // A copy, so a builder that registers templates cannot pull itself from under its own call.
  const TemplateBuilder builder = found->second;
  // The parent's engine is used even when another is current, so the object joins the tree it will
  // hang in.
  Engine& engine = parent ? parent->GetEngine() : Engine::Current();
  // Opened before the root is created and closed on return, after the builder has run, so the root
  // is part of the batch too.
  Engine::Batch batch(engine);
  GameObject& root = engine.CreateObject(std::string(LastSegment(name)), parent);
  builder(root);
  return &root;
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(std::string_view name) {
  if (!ComponentRegistry::IsInstalled()) {
    LogError("Resources: no component registry to read the prefab '" + text::Printable(name) + "' with");
    return nullptr;
  }
  const ComponentRegistry& registry = ComponentRegistry::Current();
  const auto cached = prefabs_.find(name);
  // A changed revision means the cached parse was made against other component registrations.
  // Callers still holding the old prefab keep it alive through their own pointer.
  if (cached != prefabs_.end() && cached->second->RegistryRevision() == registry.Revision())
    return cached->second;
  // The name is checked with its folder in front: an empty name becomes "Prefabs/", whose empty
  // last segment Read refuses.
  std::optional<std::string> text = Read("prefab", "Prefabs/" + std::string(name), ".json");
  if (!text) return nullptr;
  auto prefab = std::make_shared<const Prefab>(Prefab::Parse(std::string(name), *text, registry));
  // Kept whatever the parse found, so a malformed file is not parsed again until the registry
  // changes.
  prefabs_.insert_or_assign(std::string(name), prefab);
  return prefab;
}

bool Resources::HasPrefab(std::string_view name) const {
  // A prefab already loaded counts even if its file has since gone.
  if (prefabs_.find(name) != prefabs_.end()) return true;
  return IsValidName(name) && HasFile(Prefab::FileOf(name));
}

bool Resources::HasFile(std::string_view relativePath) const {
  if (!IsValidName(relativePath)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(dataRoot_ / relativePath, error);
}

std::vector<std::string> Resources::PrefabNames() const {
  std::vector<std::string> names;
  const std::filesystem::path folder = dataRoot_ / "Prefabs";
  std::error_code error;
  if (!IsDirectory(folder)) return names;
  // increment(error) overwrites what is_regular_file left in error, so an entry that cannot be
  // examined is skipped, while a failed step ends the walk with the names found so far.
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    if (!entry->is_regular_file(error) || entry->path().extension() != ".json") continue;
    // "Prefabs/Screens/Splash.json" becomes "Screens/Splash", with '/' on any platform, which is
    // the form LoadPrefab takes.
    std::string name = entry->path().lexically_relative(folder).replace_extension().generic_string();
    if (IsValidName(name)) {
      names.push_back(std::move(name));
    } else {
      LogWarning("Resources: skipped the prefab file '" + text::Printable(entry->path().string()) +
                 "', whose name breaks the rules");
    }
  }
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  return names;
}

PrefabInstance Resources::InstantiatePrefab(std::string_view name, GameObject* parent) {
  return BuildFromFile(name, parent, false);
}

PrefabInstance Resources::InstantiateScene(std::string_view name) {
  return BuildFromFile(name, nullptr, true);
}

// Never returns null and does not check the name. All callers share one object, so a change made
// through one pointer shows everywhere.
std::shared_ptr<Texture> Resources::GetTexture(std::string_view name) {
  auto found = textures_.find(name);
  if (found == textures_.end()) {
    auto texture = std::make_shared<Texture>();
    texture->name = std::string(name);
    // A name no painter knows stays blank: the code that fills it (a shirt number) or a drawing
    // that finds it blank says so.
    textures::Paint(name, *texture);
    found = textures_.emplace(std::string(name), std::move(texture)).first;
  }
  return found->second;
}

std::shared_ptr<Material> Resources::GetMaterial(std::string_view name) {
  auto found = materials_.find(name);
  if (found == materials_.end()) {
    auto material = std::make_shared<Material>(std::string(name));
    if (HasMaterialFile(*this, name)) ReadMaterialFile(*this, name, *material);
    // Entered only after its file has been read, so a later lookup finds a filled material.
    found = materials_.emplace(std::string(name), std::move(material)).first;
  }
  return found->second;
}

bool Resources::HasMaterial(std::string_view name) const {
  // Any name once passed to GetMaterial counts from then on, even without a file behind it.
  return materials_.find(name) != materials_.end() || HasMaterialFile(*this, name);
}

std::shared_ptr<Material> Resources::FindMaterial(std::string_view name) {
  // The check comes first so that a refused name is neither looked up on disk nor made into an
  // empty material by GetMaterial.
  return IsValidName(name) && HasMaterial(name) ? GetMaterial(name) : nullptr;
}

PrefabInstance Resources::BuildFromFile(std::string_view name, GameObject* parent, bool asRoots) {
  // Tested before LoadPrefab so that a missing file comes back as a problem the caller can read,
  // not just as a log line.
  if (!HasPrefab(name)) {
    PrefabInstance missing;
    missing.problems.push_back({Prefab::FileOf(text::Printable(name)), "", "", "no such prefab"});
    LogError(missing.problems.back().Line());
    return missing;
  }
  if (!parent && !Engine::HasCurrent()) {
    LogError("Resources: no engine to instantiate '" + text::Printable(name) + "' in");
    return {};
  }
  // This pointer keeps the prefab alive through the build, even if a nested load replaces the
  // cache entry.
  const std::shared_ptr<const Prefab> prefab = LoadPrefab(name);
  if (!prefab) return {};
  return BuildPrefab(*prefab, *this, parent, asRoots);
}

}  // namespace platform
