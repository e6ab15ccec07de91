/*
 * Keeps one test world alive for the whole process and puts its shared state back to a fixed start
 * for each input. A target builds its Input first, because that empties the save folder which
 * WriteSave then fills. ReplacedAsset overwrites one file in the world's own copy of the assets
 * and installs that folder as the current resources until it is destroyed. Managers then loads
 * from both places in the frame its Start runs, and StartAndQueryWorld goes through that whole
 * path before reading back the loaded records.
 */
#include "fuzz/FuzzWorld.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/Data.h"
#include "foundation/ManagerStartOrder.h"
#include "foundation/PlayerMNG.h"
#include "platform/core/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Localization.h"
#include "platform/storage/Preferences.h"

namespace fuzz {

namespace {

using platform::testing::TestWorld;
namespace fs = std::filesystem;

// Both newlines belong to the separator, so a "=====" at the very start or end of the input does
// not split it, and neither newline ends up in a part.
constexpr std::string_view kPartSeparator = "\n=====\n";

// Inside the save folder, where the folder's own calls never look: they take plain file names only.
fs::path AssetsFolder(const TestWorld& world) { return world.DataFolder() / "assets"; }

void CopyShippedAssets(const fs::path& to) {
  fs::create_directories(to);
  for (const fs::directory_entry& entry : fs::directory_iterator(BRIVANTIX_DATA_DIR)) {
    // The iterator does not descend into subfolders, so only the text files directly in the data
    // folder are copied.
    if (entry.is_regular_file() && entry.path().extension() == ".txt") {
      fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
  }
}

// The world with its copy of the shipped assets, which ReplacedAsset edits.
struct Process {
  // The world member is built before this body runs, so its data folder is already there to
  // receive the copy.
  Process() { CopyShippedAssets(AssetsFolder(world)); }
  TestWorld world;
};

TestWorld& World() {
  // Built on the first call and kept until the process ends, so the assets are copied once and not
  // for each input.
  static Process process;
  return process.world;
}

// Through the folder itself, after its queued writes, so none of them lands later; it keeps its lock
// file.
void EmptySaveFolder() {
  platform::DataFolder& folder = platform::DataFolder::Current();
  folder.Flush();
  // The names are gathered before anything is deleted, because whether a directory iterator
  // notices files removed during the walk is unspecified.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Root())) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  for (const std::string& name : names) folder.Delete(name);
}

}  // namespace

void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

Input::Input() {
  TestWorld& world = World();
  EmptySaveFolder();
  platform::Preferences::Current().DeleteAll();
  platform::Localization::Current().SetLanguage("English");
  world.Clock().Set(TestWorld::DefaultStart());
  platform::Random::Seed(TestWorld::kDefaultSeed);
}

Input::~Input() { platform::DataFolder::Current().Flush(); }

void WriteSave(std::string_view name, std::string_view content) {
  Require(platform::DataFolder::Current().Write(name, content), "the save folder takes the input");
}

std::vector<std::string_view> Parts(std::string_view input, std::size_t count) {
  std::vector<std::string_view> parts;
  // With a count of 2, "a\n=====\nb\n=====\nc" gives "a" and then "b\n=====\nc". The rest is added
  // after the loop even when empty, so callers can read parts[0] without a check.
  while (parts.size() + 1 < count) {
    const std::size_t end = input.find(kPartSeparator);
    if (end == std::string_view::npos) break;
    parts.push_back(input.substr(0, end));
    input.remove_prefix(end + kPartSeparator.size());
  }
  parts.push_back(input);
  return parts;
}

ReplacedAsset::ReplacedAsset(std::string_view name, std::string_view content)
    : resources_(AssetsFolder(World())), shipped_(&platform::Resources::Current()) {
  // Truncating drops what an earlier input left in the file, so a shorter one has no old tail
  // behind it.
  std::ofstream file(resources_.DataRoot() / (std::string(name) + ".txt"),
                     std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  Require(file.good(), "the asset folder takes the input");
  platform::Resources::Install(&resources_);
}

ReplacedAsset::~ReplacedAsset() { platform::Resources::Install(shipped_); }

Managers::Managers() : object_(&World().GetEngine().CreateObject("Managers")) {}

// Targets declare their Input before their Managers, so this last frame runs before the Input's
// destructor flushes the folder, and writes queued here are still covered.
Managers::~Managers() {
  TestWorld& world = World();
  world.GetEngine().Destroy(*object_);
  world.Frame();
}

void Managers::Start() { World().Frame(); }

namespace {

void QueryWorld(const Data& data) {
  for (const Continente& continente : data.ListContinentesOrdered()) data.ListEquiposOrdered(continente.id);
  for (const auto& [id, team] : data.dEquipos) {
    data.EquipoMostrado(team);
    // The empty group id asks for the next stage of a team outside any group; the loop over the
    // groups below asks again with real ids.
    data.DescriptionNextStage("", id);
  }
  for (const auto& [id, competicion] : data.dCompeticiones) {
    data.IsCompeticionEliminatoria(id);
    data.IsCompeticionByGrupos(id);
    data.IsCompeticionConVuelta(id);
    data.IsCompeticionConAmistosos(id);
  }
  for (const auto& [id, grupo] : data.dGrupos) {
    data.GetPlantilla(id);
    data.DescriptionOfStage(id);
    grupo.Clasificaciones();
    for (const std::string& team : grupo.lEquipos) {
      data.DescriptionNextStage(id, team);
      grupo.IsClasificado(team);
    }
  }
}

}  // namespace

void StartAndQueryWorld() {
  Managers managers;
  managers.Add<PlayerMNG>(brivantix::ManagerStartOrder::PlayerMNG);
  const Data& world = managers.Add<Data>(brivantix::ManagerStartOrder::Data);
  managers.Start();
  QueryWorld(world);
}

}  // namespace fuzz
