/*
 * Writes JSON prefab files into a temporary data folder, builds them through Resources and checks
 * the objects that come out. The fixture registers the Probe component, whose fields cover the
 * kinds a file can set and whose wake and start calls go into a shared event list. A component
 * type has to be registered before a prefab that names it is built. Tests then read the built
 * objects, the problems returned with them and the captured log. Later parts cover nested prefabs,
 * faulty files, caching, scenes, templates and the checker that reports problems without waking
 * components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/storage/Prefab.h"
#include "platform/storage/Resources.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// A component with a field of every kind, which notes its wake and start.
class Probe : public Component {
 public:
  enum class Mood { Calm, Angry };

  // The names given here are the keys used in the JSON. Asset applies to the field named just
  // before it, and the icon's entry also names the atlas field, because a sprite is looked up in
  // the atlas which that field holds.
  static void Describe(ComponentType<Probe>& type) {
    type.Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("on", &Probe::on)
        .Field("label", &Probe::label)
        .Field("color", &Probe::color)
        .Field("size", &Probe::size)
        .Field("offset", &Probe::offset)
        .Enum("mood", &Probe::mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}})
        .Field("atlas", &Probe::atlas)
        .Asset(AssetKind::Atlas)
        .Field("icon", &Probe::icon)
        .Asset(AssetKind::Sprite, "atlas")
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("targets", &Probe::targets)
        .Field("partners", &Probe::partners);
  }

  int count = 0;
  float speed = 0.0f;
  bool on = false;
  std::string label;
  Color color;
  Vector2 size;
  Vector3 offset;
  Mood mood = Mood::Calm;
  std::string atlas;
  std::string icon;
  Handle<GameObject> target;
  Handle<Probe> partner;
  std::vector<Handle<GameObject>> targets;
  std::vector<Handle<Probe>> partners;

  // Taken down in OnWake, so a test can still tell afterwards whether any reference was already
  // set at that moment. It is not described as a field, so files cannot set it.
  bool refsAtWake = false;
  // Static because the probes are created while a prefab is built, where a test cannot hand them a
  // list. It is null outside a fixture's life, and both callbacks check for that.
  static inline std::vector<std::string>* events = nullptr;

 protected:
  void OnWake() override {
    refsAtWake = target || partner || !targets.empty() || !partners.empty();
    if (events) events->push_back("wake " + label);
  }
  void OnStart() override {
    if (events) events->push_back("start " + label);
  }
};

// Has nothing of its own; the caching test registers it just to change the registry.
class Extra : public Component {};

class PrefabTest : public ::testing::Test {
 protected:
  PrefabTest() {
    world.Components().Add<Probe>("Probe");
    Probe::events = &events;
  }
  // The event list is declared after the world, so it is destroyed first. Clearing the pointer
  // here keeps a probe that outlives the list from writing into it.
  ~PrefabTest() override { Probe::events = nullptr; }

  void Write(const std::string& name, const std::string& text) {
    // The name may contain folders: "Widgets/Button" becomes Prefabs/Widgets/Button.json, and the
    // folders in between are created below.
    const fs::path path = root / "Prefabs" / (name + ".json");
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the caller builds it.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Keeps the root alone and drops the list of problems; tests that check problems call
  // InstantiatePrefab themselves.
  GameObject* Build(std::string_view name) { return resources.InstantiatePrefab(name).root; }
  // The probe on the object; a detached one (and a failure) when there is none.
  Probe& ProbeOn(GameObject* object) {
    Probe* probe = object ? object->GetComponent<Probe>() : nullptr;
    // ADD_FAILURE records the failure without returning, since the ASSERT macros cannot be used in
    // a function that returns a value. The caller goes on with the detached probe instead of a
    // null reference.
    if (!probe) ADD_FAILURE() << "no probe";
    return probe ? *probe : none_;
  }

  // The order of these members matters: engine, registry and root are taken from world, and
  // resources is built from root.
  TestWorld world;
  Engine& engine = world.GetEngine();
  const ComponentRegistry& registry = world.Components();
  fs::path root = world.DataFolder() / "data";
  Resources resources{root};
  std::vector<std::string> events;

 private:
  Probe none_;
};

TEST_F(PrefabTest, EveryFieldKindGoesFromTheFileToTheComponentAndBackThroughGet) {
  Write("Kinds", R"({ "name": "Kinds", "components": [ { "type": "Probe",
      "count": 7, "speed": 2.5, "on": true, "label": "root", "color": "#FF000080", "size": [3, 4],
      "offset": [1, 2, 3], "mood": "Angry", "atlas": "Common", "icon": "Blanco",
      "target": {"ref": "A/B"}, "partner": {"ref": "A"}, "targets": [{"ref": ""}, {"ref": "A/B"}],
      "partners": [{"ref": "A"}, {"ref": ""}] } ],
    "children": [ { "name": "A", "components": [ { "type": "Probe", "label": "a", "offset": [5, 6] } ],
                    "children": [ { "name": "B" } ] } ] })");
  PrefabInstance instance = resources.InstantiatePrefab("Kinds");
  ASSERT_NE(instance.root, nullptr);
  EXPECT_TRUE(instance.problems.empty()) << instance.problems.front().Line();
  GameObject* a = instance.root->FindChild("A");
  GameObject* b = instance.root->FindChild("A/B");
  Probe& probe = ProbeOn(instance.root);
  Probe& aProbe = ProbeOn(a);

  // The color's last two digits, 80, are hexadecimal for 128, hence an alpha of 128/255. An empty
  // ref means the root of the prefab, so targets is the root and then B, and partners is A's probe
  // and then the root's own. Enums read back by name, and references to a Probe as handles to the
  // base Component.
  const std::pair<const char*, FieldValue> expected[] = {
      {"count", 7},
      {"speed", 2.5f},
      {"on", true},
      {"label", std::string("root")},
      {"color", Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)},
      {"size", Vector2(3.0f, 4.0f)},
      {"offset", Vector3(1.0f, 2.0f, 3.0f)},
      {"mood", std::string("Angry")},
      {"atlas", std::string("Common")},
      {"icon", std::string("Blanco")},
      {"target", Handle<GameObject>(b)},
      {"partner", Handle<Component>(&aProbe)},
      {"targets", std::vector<Handle<GameObject>>{instance.root, b}},
      {"partners", std::vector<Handle<Component>>{&aProbe, &probe}},
  };
  for (const auto& [field, value] : expected) {
    const std::optional<FieldValue> read = registry.Get(probe, field);
    // Get returns an optional, so the field must be found before its value is compared.
    ASSERT_TRUE(read) << field;
    EXPECT_TRUE(*read == value) << field;
  }
  EXPECT_EQ(aProbe.offset, Vector3(5.0f, 6.0f, 0.0f)) << "a missing z is 0";
  EXPECT_EQ(aProbe.count, 0) << "fields the file leaves out keep the component's defaults";
}

TEST_F(PrefabTest, ObjectsTakeTheirSettingsAndTheRuntimesDefaultsForTheRest) {
  Write("Settings", R"({ "name": "Settings", "tag": "Player", "layer": 5, "position": [1, 2, 3],
      "rotation": [0, 90, 0], "scale": [2, 3],
      "children": [ { "name": "Plain" }, { "name": "Off", "active": false } ] })");
  GameObject* built = Build("Settings");
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->Name(), "Settings");
  EXPECT_EQ(built->Tag(), "Player");
  EXPECT_EQ(built->Layer(), 5);
  const Transform& transform = built->GetTransform();
  EXPECT_EQ(transform.LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
  // The quaternion is computed from angles in degrees, so it is compared with a tolerance, while
  // the position and scale above and below are compared exactly.
  EXPECT_TRUE(math::Approximately(transform.LocalRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
  EXPECT_EQ(transform.LocalScale(), Vector3(2.0f, 3.0f, 1.0f)) << "a missing z of a scale is 1";

  GameObject* plain = built->FindChild("Plain");
  ASSERT_NE(plain, nullptr);
  // Nothing is passed down from the parent, which has the tag Player and layer 5.
  EXPECT_EQ(plain->Tag(), "Untagged");
  EXPECT_EQ(plain->Layer(), 0);
  EXPECT_TRUE(plain->ActiveSelf());
  EXPECT_EQ(plain->GetTransform().LocalPosition(), Vector3());
  EXPECT_EQ(plain->GetTransform().LocalRotation(), Quaternion::Identity());
  EXPECT_EQ(plain->GetTransform().LocalScale(), Vector3(1.0f, 1.0f, 1.0f));
  // Off is inactive and is looked up with the second argument true, unlike Plain above.
  GameObject* off = built->FindChild("Off", true);
  ASSERT_NE(off, nullptr);
  EXPECT_FALSE(off->ActiveSelf());
}

// A screen with two buttons of one nested prefab; refs go both ways across the nesting.
class NestedPrefabTest : public PrefabTest {
 protected:
  // The base constructor has already set up the folder, so files can be written here. The screen
  // holds one probe and each of its three buttons two, seven in all. The third button has no name
  // of its own, and the OK button alone has overrides.
  NestedPrefabTest() {
    Write("Widgets/Button", R"({ "name": "Button",
        "components": [ { "type": "Probe", "label": "button", "target": {"ref": "Label"} } ],
        "children": [ { "name": "Label", "components": [ { "type": "Probe", "label": "label" } ] } ] })");
    Write("Screen", R"({ "name": "Screen",
        "components": [ { "type": "Probe", "label": "screen", "partner": {"ref": "OK/Label"},
                          "targets": [{"ref": "OK"}, {"ref": "Cancel/Label"}] } ],
        "children": [
          { "prefab": "Widgets/Button", "name": "OK", "position": [0, -200, 0],
            "overrides": { "Label": { "Probe": { "label": "ok label", "target": {"ref": "Cancel"} } },
                           "": { "Probe": { "count": 3 } } } },
          { "prefab": "Widgets/Button", "name": "Cancel" },
          { "prefab": "Widgets/Button", "layer": 2 } ] })");
  }
};

TEST_F(NestedPrefabTest, RefsAreRelativeToThePrefabTheyAreWrittenIn) {
  PrefabInstance instance = resources.InstantiatePrefab("Screen");
  ASSERT_NE(instance.root, nullptr);
  EXPECT_TRUE(instance.problems.empty()) << instance.problems.front().Line();
  GameObject* ok = instance.root->FindChild("OK");
  GameObject* cancel = instance.root->FindChild("Cancel");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);

  // The button's file says just "Label", and each instance finds the label below itself, not the
  // first one in the screen.
  EXPECT_EQ(ProbeOn(ok).target.Get(), ok->FindChild("Label")) << "the nested prefab's own ref";
  EXPECT_EQ(ProbeOn(cancel).target.Get(), cancel->FindChild("Label"));
  const Probe& screen = ProbeOn(instance.root);
  // The screen's file reaches into its nested prefabs by path, starting at the screen's root.
  EXPECT_EQ(screen.partner.Get(), &ProbeOn(ok->FindChild("Label")));
  EXPECT_EQ(screen.targets, (std::vector<Handle<GameObject>>{ok, cancel->FindChild("Label")}));
}

TEST_F(NestedPrefabTest, AnInstanceTakesItsSettingsAndOverridesAndKeepsTheRest) {
  GameObject* screen = Build("Screen");
  ASSERT_NE(screen, nullptr);
  GameObject* ok = screen->FindChild("OK");
  GameObject* cancel = screen->FindChild("Cancel");
  GameObject* unnamed = screen->FindChild("Button");
  ASSERT_NE(unnamed, nullptr) << "an instance without a name keeps its prefab's";
  EXPECT_EQ(unnamed->Layer(), 2);
  EXPECT_EQ(ok->GetTransform().LocalPosition(), Vector3(0.0f, -200.0f, 0.0f));

  const Probe& okLabel = ProbeOn(ok->FindChild("Label"));
  EXPECT_EQ(okLabel.label, "ok label");
  EXPECT_EQ(okLabel.target.Get(), cancel) << "an override's ref is the outer prefab's";
  // The empty path in the overrides stands for the root of the instance. An override changes the
  // fields it names and leaves the others, so count is 3 while the label is still the prefab's
  // "button".
  EXPECT_EQ(ProbeOn(ok).count, 3);
  EXPECT_EQ(ProbeOn(ok).label, "button");
  EXPECT_EQ(ProbeOn(cancel).count, 0) << "the other instance is untouched";
  EXPECT_EQ(ProbeOn(cancel->FindChild("Label")).label, "label");
  // The target set for the OK label must not leak into the prefab that the instances share.
  EXPECT_FALSE(ProbeOn(cancel->FindChild("Label")).target);
}

TEST_F(NestedPrefabTest, EveryComponentWakesWithItsRefsSetBeforeAnyStarts) {
  GameObject* screen = Build("Screen");
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(ProbeOn(screen).refsAtWake);
  // The label's own file gives it no reference, so the target from the override is the one that
  // counts. Overrides therefore have to be applied before the wake.
  EXPECT_TRUE(ProbeOn(screen->FindChild("OK/Label")).refsAtWake) << "set by an override";
  world.Frame();
  // Seven probes with one wake and one start each: one on the screen, and two on each of three
  // buttons.
  ASSERT_EQ(events.size(), 14u);
  // rfind with position 0 can match just at the beginning, so this finds the first event that
  // starts with "start".
  const auto firstStart = std::find_if(events.begin(), events.end(),
                                       [](const std::string& event) { return event.rfind("start", 0) == 0; });
  EXPECT_EQ(firstStart - events.begin(), 7) << "seven wakes, then the starts";
  // The override on the OK button changes its count and not its label, so all three button roots
  // wake as "button".
  EXPECT_EQ(std::count(events.begin(), events.end(), "wake button"), 3);
}

// One faulty prefab and the single problem it must give. An empty kept text means the root itself,
// which differs from nullptr, where no object may be built at all.
struct BadCase {
  const char* label;
  std::vector<std::pair<std::string, std::string>> files;  // the first is built
  PrefabProblem problem;                                   // `what` holds this text
  const char* kept;  // the object still built, whose probe still has label "kept"; nullptr: nothing
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a case instead of
// its raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.label; }

// PrefabTest already derives from ::testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadPrefabFiles : public PrefabTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPrefabFiles, GiveOneLineNamingFileObjectAndFieldAndTheRestLoads) {
  const BadCase& c = GetParam();
  // All files are written before anything is built, because a case may nest one of its files in
  // another.
  for (const auto& [name, text] : c.files) Write(name, text);
  LogCapture capture;
  PrefabInstance instance = resources.InstantiatePrefab(c.files.front().first);

  ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
  // Asserted and not just expected, since front() below needs an element. Exactly one problem also
  // shows that a fault does not set off others.
  ASSERT_EQ(instance.problems.size(), 1u);
  const PrefabProblem& problem = instance.problems.front();
  EXPECT_EQ(problem.file, c.problem.file);
  EXPECT_EQ(problem.path, c.problem.path);
  EXPECT_EQ(problem.field, c.problem.field);
  EXPECT_NE(problem.what.find(c.problem.what), std::string::npos) << problem.what;
  EXPECT_EQ(capture.lines.front().text, problem.Line());
  // The logged line has to carry all three parts. An empty part, such as the path of the root, is
  // found in any text.
  for (const std::string& part : {problem.file, problem.path, problem.field}) {
    EXPECT_NE(capture.lines.front().text.find(part), std::string::npos) << part;
  }
  if (!c.kept) {
    EXPECT_EQ(instance.root, nullptr);
    return;
  }
  ASSERT_NE(instance.root, nullptr);
  // An empty kept text selects the root, any other is a path below it.
  GameObject* kept = *c.kept ? instance.root->FindChild(c.kept) : instance.root;
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(ProbeOn(kept).label, "kept");
}

constexpr const char* kKept = R"({ "type": "Probe", "label": "kept" })";

// The fields are pasted in as JSON text after a comma, so at least one is needed for the file to
// parse. The label stands apart from the faulty field and must survive it. The child Empty has no
// probe, which gives the case of a component reference something to point at.
std::string WithProbe(const std::string& fields) {
  return R"({ "name": "Bad", "components": [ { "type": "Probe", "label": "kept", )" + fields +
         R"( } ], "children": [ { "name": "Empty" } ] })";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPrefabFiles,
    ::testing::Values(
        BadCase{"malformed JSON",
                {{"Bad",
                  "{ \"name\": \"Bad\",\n  \"components\": [\n    { \"type\": \"Probe\" \"label\": 1 } ] }"}},
                {"Prefabs/Bad.json", "", "", "line 3, column"},
                nullptr},
        BadCase{
            "not an object", {{"Bad", "[1, 2]"}}, {"Prefabs/Bad.json", "", "", "wants an object"}, nullptr},
        BadCase{"unknown component type",
                {{"Bad", std::string(R"({ "name": "Bad", "children": [ { "name": "Panel", "components": [
                    { "type": "Nope" }, )") +
                             kKept + "] } ] }"}},
                {"Prefabs/Bad.json", "Panel", "Nope", "unknown component type"},
                "Panel"},
        BadCase{"unknown field",
                {{"Bad", WithProbe(R"("colour": "#FFFFFF")")}},
                {"Prefabs/Bad.json", "", "Probe.colour", "no such field"},
                ""},
        BadCase{"wrong value type",
                {{"Bad", WithProbe(R"("count": "big")")}},
                {"Prefabs/Bad.json", "", "Probe.count", "wants a whole number, got \"big\""},
                ""},
        BadCase{"fraction for a whole number",
                {{"Bad", WithProbe(R"("count": 2.5)")}},
                {"Prefabs/Bad.json", "", "Probe.count", "wants a whole number"},
                ""},
        BadCase{"unknown enum value",
                {{"Bad", WithProbe(R"("mood": "Happy")")}},
                {"Prefabs/Bad.json", "", "Probe.mood", "wants one of Calm, Angry"},
                ""},
        BadCase{"bad colour",
                {{"Bad", WithProbe(R"("color": "#GG0000")")}},
                {"Prefabs/Bad.json", "", "Probe.color", "wants a colour"},
                ""},
        BadCase{"short vector",
                {{"Bad", WithProbe(R"("size": [1])")}},
                {"Prefabs/Bad.json", "", "Probe.size", "wants an array of 2 numbers"},
                ""},
        BadCase{"ref to nothing",
                {{"Bad", WithProbe(R"("target": {"ref": "Nowhere"})")}},
                {"Prefabs/Bad.json", "", "Probe.target", "no object 'Nowhere'"},
                ""},
        BadCase{"component ref to an object without one",
                {{"Bad", WithProbe(R"("partners": [{"ref": ""}, {"ref": "Empty"}])")}},
                {"Prefabs/Bad.json", "", "Probe.partners", "no Probe on 'Empty'"},
                ""},
        BadCase{"a ref that is not a ref",
                {{"Bad", WithProbe(R"("target": "Empty")")}},
                {"Prefabs/Bad.json", "", "Probe.target", "wants an object ref"},
                ""},
        BadCase{"missing asset",
                {{"Bad", WithProbe(R"("atlas": "Common", "icon": "NoSuchSprite")")}},
                {"Prefabs/Bad.json", "", "Probe.icon", "no sprite 'NoSuchSprite' in 'Common'"},
                ""},
        BadCase{"missing nested prefab",
                {{"Bad", std::string(R"({ "name": "Bad", "components": [)") + kKept +
                             R"(], "children": [ { "prefab": "Widgets/Nope", "name": "Gone" } ] })"}},
                {"Prefabs/Bad.json", "Gone", "prefab", "no prefab 'Widgets/Nope'"},
                ""},
        BadCase{"nested prefab cycle",
                {{"A", std::string(R"({ "name": "A", "components": [)") + kKept +
                           R"(], "children": [ { "prefab": "B" } ] })"},
                 {"B", R"({ "name": "B", "children": [ { "prefab": "A", "name": "Again" } ] })"}},
                {"Prefabs/B.json", "Again", "prefab", "nests itself: A -> B -> A"},
                ""},
        BadCase{"override of a missing object",
                {{"Bad", std::string(R"({ "name": "Bad", "components": [)") + kKept +
                             R"(], "children": [ { "prefab": "Part", "name": "P",
                                "overrides": { "Nowhere": { "Probe": { "count": 1 } } } } ] })"},
                 {"Part", R"({ "name": "Part" })"}},
                {"Prefabs/Bad.json", "P/Nowhere", "overrides", "no object 'Nowhere'"},
                ""},
        BadCase{"layer out of range",
                {{"Bad", std::string(R"({ "name": "Bad", "layer": 40, "components": [)") + kKept + "] }"}},
                {"Prefabs/Bad.json", "", "layer", "from 0 to 31"},
                ""},
        BadCase{"unknown key",
                {{"Bad", std::string(R"({ "name": "Bad", "colour": 1, "components": [)") + kKept + "] }"}},
                {"Prefabs/Bad.json", "", "colour", "unknown key"},
                ""}),
    [](const ::testing::TestParamInfo<BadCase>& param) {
      // GoogleTest allows letters, digits and underscores in these names, and each must be unique.
      // "ref to nothing" becomes ref_to_nothing; a label with any other sign, such as a hyphen,
      // would be refused.
      std::string name = param.param.label;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(PrefabTest, AFileIsParsedOnceAndAgainOnlyWhenTheRegistryChanges) {
  Write("Cached", WithProbe(R"("count": "big")"));
  LogCapture capture;
  // Holding this pointer keeps the first prefab alive, so its address cannot be used again and the
  // comparison at the end is reliable.
  const std::shared_ptr<const Prefab> first = resources.LoadPrefab("Cached");
  PrefabInstance one = resources.InstantiatePrefab("Cached");
  // The file is now correct on disk, so a count of 2 would give away a second reading, while 0
  // comes from the kept prefab whose "big" was refused.
  Write("Cached", WithProbe(R"("count": 2)"));
  PrefabInstance two = resources.InstantiatePrefab("Cached");
  EXPECT_EQ(resources.LoadPrefab("Cached"), first);
  EXPECT_EQ(ProbeOn(two.root).count, 0) << "the second build does not read the file again";
  // The capture began before the first load, so this one line covers the load and both builds.
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "a fault of the text is told once";
  EXPECT_EQ(one.problems.size(), 1u);
  EXPECT_EQ(two.problems.size(), 1u) << "but every instance knows it";

  // The prefab does not use Extra. Registering any type is enough to have the file read again, and
  // this time its count of 2 arrives.
  world.Components().Add<Extra>("Extra");
  EXPECT_EQ(ProbeOn(Build("Cached")).count, 2);
  EXPECT_NE(resources.LoadPrefab("Cached"), first);
}

TEST_F(PrefabTest, APrefabCanBeASceneWhoseRootChildrenBecomeTheScenesRoots) {
  Write("Scenes/Menu", R"({ "name": "Menu", "children": [
      { "name": "Managers", "components": [ { "type": "Probe", "target": {"ref": "Canvas/Title"} } ] },
      { "name": "Canvas", "children": [ { "name": "Title" } ] } ] })");
  // Declared outside the callback, which fills it by reference while LoadScene runs.
  PrefabInstance built;
  engine.Scenes().Register("Menu", [&](Scene&) { built = resources.InstantiateScene("Scenes/Menu"); });
  ASSERT_TRUE(world.LoadScene("Menu"));
  Scene* scene = engine.FindScene("Menu");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->RootCount(), 2u);
  // A prefab built as a scene has no single root. The object named Menu is not created, and its
  // two children stand at the top of the scene.
  EXPECT_EQ(built.root, nullptr);
  ASSERT_EQ(built.roots.size(), 2u);
  EXPECT_EQ(&built.roots[0]->GetScene(), scene);
  EXPECT_EQ(built.roots[0]->Parent(), nullptr);
  // The ref in Managers is written from the prefab's root, so "Canvas/Title" still resolves
  // although that root has no object.
  EXPECT_EQ(ProbeOn(engine.Find("/Managers")).target.Get(), engine.Find("/Canvas/Title"));
  EXPECT_TRUE(built.problems.empty());
}

TEST_F(PrefabTest, InstantiateTakesTemplatesFirstThenPrefabFiles) {
  Write("Ball", R"({ "name": "FromFile" })");
  Write("Pitch", R"({ "name": "FromFile" })");
  // Ball now exists both as a template and as a file, and Pitch only as a file. The child FromCode
  // shows that the template was used.
  resources.RegisterTemplate("Ball", [](GameObject& object) { object.CreateChild("FromCode"); });
  GameObject* ball = resources.Instantiate("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_NE(ball->FindChild("FromCode"), nullptr);
  GameObject* pitch = resources.Instantiate("Pitch");
  ASSERT_NE(pitch, nullptr);
  EXPECT_EQ(pitch->Name(), "FromFile");

  LogCapture capture;
  EXPECT_EQ(resources.Instantiate("Nothing"), nullptr);
  EXPECT_EQ(resources.InstantiatePrefab("Nothing").problems.size(), 1u);
  EXPECT_EQ(resources.InstantiatePrefab("../Escape").problems.size(), 1u);
  // Each of the three failed calls logs one error. Asking for "Nothing" twice is reported twice,
  // unlike a fault in the text of a loaded prefab.
  EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
}

TEST_F(PrefabTest, TheShippedPrefabsAreListedByName) {
  Write("Screens/Splash", "{}");
  Write("Widgets/Button", "{}");
  Write("Top", "{}");
  // A file with another extension must not be listed. The names come back sorted, with their
  // folders and without ".json".
  std::ofstream(root / "Prefabs" / "notes.txt") << "not a prefab";
  EXPECT_EQ(resources.PrefabNames(), (std::vector<std::string>{"Screens/Splash", "Top", "Widgets/Button"}));
  // A data folder that does not exist gives an empty list.
  EXPECT_TRUE(Resources("nowhere").PrefabNames().empty());
}

TEST_F(PrefabTest, TheCheckerFindsEveryProblemWithoutWakingAnything) {
  Write("Good", R"({ "name": "Good", "components": [ { "type": "Probe" } ] })");
  // Two separate faults in one file: the target points at no object, and the atlas has no such
  // sprite.
  Write("Bad", WithProbe(R"("target": {"ref": "Nowhere"}, "atlas": "Common", "icon": "Nope")"));
  LogCapture capture;
  const std::vector<PrefabProblem> problems = CheckPrefab(resources, "Bad");
  ASSERT_EQ(problems.size(), 2u);
  // The sprite comes first although the file has the target before it, so the order of problems is
  // not the order of the text.
  EXPECT_EQ(problems[0].field, "Probe.icon");
  EXPECT_EQ(problems[1].field, "Probe.target");
  EXPECT_TRUE(events.empty()) << "nothing woke";
  EXPECT_TRUE(CheckPrefab(resources, "Good").empty());
  // A prefab that does not exist counts as one problem, not as an empty and so faultless result.
  EXPECT_EQ(CheckPrefab(resources, "Missing").size(), 1u);

  const std::vector<PrefabProblem> all = CheckAllPrefabs(resources);
  // Both come from Bad: Good adds none, and "Missing" has no file that could be found in the
  // folder.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].file, "Prefabs/Bad.json");
  // The scene is counted after a full frame, and that frame must not wake or start a probe either,
  // as the last check shows.
  world.Frame();
  EXPECT_EQ(engine.ActiveScene().RootCount(), 0u) << "the holders are gone";
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace platform::testing
