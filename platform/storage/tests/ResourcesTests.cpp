/*
 * Checks the lookup of game data by name: text assets and plain files under a data root, object
 * templates built by registered functions, and the search for the root itself. Files are written
 * straight to disk and then read back through Resources, with log captures counting the errors for
 * whatever is missing or refused. Templates go through two steps, registering a builder and
 * instantiating it, and the second needs a current engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Binary mode keeps "\r\n" and NUL bytes as given. The unnamed stream closes at the end of its
// statement, so the file is complete on return. A failure is not reported here and shows up in the
// reads that follow.
void WriteFile(const fs::path& path, const std::string& text) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream(path, std::ios::binary) << text;
}

class ResourcesTest : public ::testing::Test {
 protected:
  // The order matters: members are initialised as declared, so the world must come before the
  // engine and root taken from it, and root before resources.
  TestWorld world;
  Engine& engine = world.GetEngine();
  fs::path root = world.DataFolder() / "data";
  Resources resources{root};
};

TEST_F(ResourcesTest, TextAssetsAreReadOnceAndKeptWhileOtherFilesAreReadAfresh) {
  WriteFile(root / "Config_PlayerStats.txt", "pace=80\r\n");
  // The s suffix makes a std::string of all 12 bytes; a plain literal would be cut at the NUL, to
  // "binary".
  WriteFile(root / "JugadasPrefabs" / "Zona1_3.txt", "binary\0bytes"s);
  WriteFile(root / "Empty.txt", "");
  WriteFile(root / "Localization.csv", "key,English\n");

  // TextAsset takes the name without ".txt" and adds it, while ReadFile takes the file name as it
  // is on disk.
  EXPECT_EQ(resources.TextAsset("Config_PlayerStats"), "pace=80\r\n");
  EXPECT_EQ(resources.TextAsset("JugadasPrefabs/Zona1_3"), "binary\0bytes"s);
  EXPECT_EQ(resources.TextAsset("Empty"), "") << "an empty asset is still an asset";
  EXPECT_EQ(resources.ReadFile("Localization.csv"), "key,English\n");

  WriteFile(root / "Config_PlayerStats.txt", "pace=99\n");
  WriteFile(root / "Localization.csv", "key,Spanish\n");
  // The first read was kept, so the asset still says 80 although the file says 99, as ReadFile on
  // the same file shows two lines down.
  EXPECT_EQ(resources.TextAsset("Config_PlayerStats"), "pace=80\r\n");
  EXPECT_EQ(resources.ReadFile("Localization.csv"), "key,Spanish\n");
  EXPECT_EQ(resources.ReadFile("Config_PlayerStats.txt"), "pace=99\n");
  EXPECT_EQ(resources.DataRoot(), root);
}

TEST_F(ResourcesTest, MissingAssetsLogAnErrorNamingThemAndReadAsNothing) {
  fs::create_directories(root / "Data_Equipos.txt");  // a folder is not an asset
  // Two ways to miss: a folder sits where the file should be, and the parent folder does not
  // exist.
  for (const char* name : {"Data_Equipos", "Nowhere/Zona9"}) {
    // A new capture each round starts the count from zero, so one error means one for this name.
    LogCapture capture;
    EXPECT_EQ(resources.TextAsset(name), std::nullopt);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << name;
    EXPECT_TRUE(capture.Contains(name)) << name;
  }
  LogCapture capture;
  EXPECT_EQ(resources.ReadFile("Missing.csv"), std::nullopt);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(capture.Contains("Missing.csv"));

  // Misses are not kept: content that turns up later is found.
  EXPECT_EQ(resources.TextAsset("Late"), std::nullopt);
  WriteFile(root / "Late.txt", "here");
  EXPECT_EQ(resources.TextAsset("Late"), "here");
}

// The name is a std::string because one of the cases holds a NUL, which a char pointer would lose.
struct NameCase {
  std::string name;
  bool valid;
};

class ResourceNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResourceNames, FollowTheRules) {
  const NameCase& c = GetParam();
  EXPECT_EQ(Resources::IsValidName(c.name), c.valid);
  // Accepted names have no files made for them here, so there is nothing to read.
  if (c.valid) return;

  // A file sits right outside the data folder, so an escape would read it.
  TestWorld world;
  const fs::path root = world.DataFolder() / "data";
  // The root has to exist, or the system could not follow "../secret" out of it and the test would
  // pass for the wrong reason.
  fs::create_directories(root);
  // Both spellings are needed: "../secret" would reach secret.txt through TextAsset, which adds
  // the ending, and secret through ReadFile.
  WriteFile(world.DataFolder() / "secret.txt", "secret");
  WriteFile(world.DataFolder() / "secret", "secret");
  Resources resources(root);
  LogCapture capture;
  EXPECT_EQ(resources.TextAsset(c.name), std::nullopt);
  EXPECT_EQ(resources.ReadFile(c.name), std::nullopt);
  // One error from each of the two reads.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

// Dots are refused only as a whole part of the path: "..x" is a plain name, while "..", "." and
// "a/./b" are not. Empty parts, backslashes, colons, tildes, control characters and bytes outside
// ASCII are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Table, ResourceNames,
    ::testing::Values(NameCase{"Config_PlayerStats", true}, NameCase{"JugadasPrefabs/Zona1_3", true},
                      NameCase{"Data Equipos-2.v1", true}, NameCase{"a/b/c.d", true}, NameCase{"..x", true},
                      NameCase{"", false}, NameCase{"/etc/passwd", false}, NameCase{"../secret", false},
                      NameCase{"a/../../secret", false}, NameCase{"..", false}, NameCase{".", false},
                      NameCase{"a/./b", false}, NameCase{"a//b", false}, NameCase{"a/", false},
                      NameCase{"..\\secret", false}, NameCase{"secret\0.png"s, false},
                      NameCase{"Equipos\xC3\xB1", false}, NameCase{"C:/data", false},
                      NameCase{"~/secret", false}, NameCase{"a\nb", false}),
    [](const ::testing::TestParamInfo<NameCase>& param) {
      // Test names may hold only letters, digits and underscores and must differ, so the index
      // stands in for the resource name: the empty name, sixth in the table, becomes "Refused5".
      return std::string(param.param.valid ? "Accepted" : "Refused") + std::to_string(param.index);
    });

TEST(ResourcesFindDataRoot, PrefersTheInstalledLayoutThenTheFolderBesideTheGameThenTheBuildTree) {
  TestWorld world;
  const fs::path prefix = world.DataFolder() / "prefix";
  const fs::path executable = prefix / "bin" / "brivantix";
  const fs::path installed = prefix / "share" / "brivantix" / "data";
  const fs::path beside = prefix / "bin" / "data";
  WriteFile(executable, "");
  fs::create_directories(installed);
  fs::create_directories(beside);

  // Paths compare part by part as text, so the result must already be normalised; one that still
  // held "bin/.." would not be equal though it led to the same folder.
  EXPECT_EQ(Resources::FindDataRoot(executable), installed.lexically_normal());
  fs::remove_all(prefix / "share");
  // Puts a plain file where the folder was, so a search that asks only whether the path exists
  // would stop here wrongly.
  WriteFile(installed, "a file is no data folder");
  EXPECT_EQ(Resources::FindDataRoot(executable), beside.lexically_normal());
  fs::remove_all(beside);
  // With neither folder left, the path fixed at build time is the last resort.
  EXPECT_EQ(Resources::FindDataRoot(executable), fs::path(BRIVANTIX_DATA_DIR).lexically_normal());
}

// Looks for a sibling on waking; a template's later components must already be there.
struct Target : Component {};
struct Seeker : Component {
  bool woke = false;
  bool foundSibling = false;
  bool foundChild = false;
  // Records what can be found at the moment of waking. woke tells a component that never woke from
  // one that woke too early, as both leave the other flags false.
  void OnWake() override {
    woke = true;
    foundSibling = GetComponent<Target>() != nullptr;
    foundChild = GetGameObject().FindChild("Marker") != nullptr;
  }
};

TEST_F(ResourcesTest, TemplatesAreBuiltInOneBatchUnderAParentOrAsARoot) {
  // Starts as true so that the check for false below passes only if the builder has run.
  bool wokeWhileBuilding = true;
  resources.RegisterTemplate("JugadasPrefabs/Zona1_3", [&](GameObject& object) {
    // Added first on purpose: if components woke as they were added, the Target and the Marker
    // would not exist yet.
    auto& seeker = object.AddComponent<Seeker>();
    object.AddComponent<Target>();
    object.CreateChild("Marker").AddComponent<Target>();
    wokeWhileBuilding = seeker.woke;
  });
  ASSERT_TRUE(resources.HasTemplate("JugadasPrefabs/Zona1_3"));
  // A template is known by its full name; the last part alone only names the object made from it.
  EXPECT_FALSE(resources.HasTemplate("Zona1_3"));

  GameObject& pitch = engine.CreateObject("Pitch");
  GameObject* child = resources.Instantiate("JugadasPrefabs/Zona1_3", &pitch);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->Name(), "Zona1_3");
  EXPECT_EQ(child->Parent(), &pitch);
  EXPECT_FALSE(wokeWhileBuilding);
  auto* seeker = child->GetComponent<Seeker>();
  ASSERT_NE(seeker, nullptr);
  EXPECT_TRUE(seeker->woke);
  EXPECT_TRUE(seeker->foundSibling);
  EXPECT_TRUE(seeker->foundChild);

  GameObject* made = resources.Instantiate("JugadasPrefabs/Zona1_3");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Parent(), nullptr);
  EXPECT_EQ(&made->GetScene(), &engine.ActiveScene());
  // Two objects are now called Zona1_3. The leading slash asks for the one at the root, not the
  // one under Pitch.
  EXPECT_EQ(engine.Find("/Zona1_3"), made);
  EXPECT_NE(made, child);
}

TEST_F(ResourcesTest, ALaterTemplateReplacesAnEarlierOneOfTheSameName) {
  resources.RegisterTemplate("Ball", [](GameObject& object) { object.CreateChild("Old"); });
  resources.RegisterTemplate("Ball", [](GameObject& object) { object.CreateChild("New"); });
  GameObject* ball = resources.Instantiate("Ball");
  ASSERT_NE(ball, nullptr);
  // A single child shows that the second builder took the place of the first and did not run after
  // it.
  EXPECT_EQ(ball->ChildCount(), 1u);
  EXPECT_NE(ball->FindChild("New"), nullptr);
}

TEST_F(ResourcesTest, UnknownOrRefusedTemplatesLogAnErrorAndCreateNothing) {
  LogCapture capture;
  resources.RegisterTemplate("Empty", nullptr);
  resources.RegisterTemplate("../Escape", [](GameObject&) {});
  EXPECT_FALSE(resources.HasTemplate("Empty"));
  EXPECT_FALSE(resources.HasTemplate("../Escape"));
  EXPECT_EQ(resources.Instantiate("Empty"), nullptr);
  EXPECT_EQ(resources.Instantiate("JugadasPrefabs/Nada"), nullptr);
  // Two errors come from the refused registrations, for a null builder and a bad name, and two
  // from the failed Instantiate calls.
  EXPECT_EQ(capture.Count(LogLevel::Error), 4u);
  EXPECT_TRUE(capture.Contains("JugadasPrefabs/Nada"));
  EXPECT_EQ(engine.ActiveScene().RootCount(), 0u);
}

TEST(ResourcesWithoutEngine, InstantiateLogsAnErrorInsteadOfCrashing) {
  // This test uses no fixture because a TestWorld would bring an engine. Registering a template
  // works without one, and the capture starts after it, so the one error is from Instantiate.
  ASSERT_FALSE(Engine::HasCurrent());
  Resources resources("unused");
  resources.RegisterTemplate("Ball", [](GameObject&) {});
  LogCapture capture;
  EXPECT_EQ(resources.Instantiate("Ball"), nullptr);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace platform::testing
