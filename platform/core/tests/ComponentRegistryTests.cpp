/*
 * Checks a registry that describes component types by name, so that their fields can be read and
 * written as generic values. Each test component lists its fields in a static Describe, and the
 * fixture registers four of them before every test. The tests then go through Find, Get and Set,
 * expecting a refused value to leave the component unchanged. Colours and asset names are checked
 * through functions installed from outside.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/testing/LogCapture.h"

namespace platform::testing {
namespace {

// Offers one field of each basic sort: a plain float, an enum exchanged by its name as text, and a
// property whose setter can refuse a value.
class Light : public Component {
 public:
  enum class Mode { Off, Dim, Bright };

  static void Describe(ComponentType<Light>& type) {
    type.Field("power", &Light::power)
        .Enum("mode", &Light::mode, {{"Off", Mode::Off}, {"Dim", Mode::Dim}, {"Bright", Mode::Bright}})
        .Property<int>(
            "level", [](const Light& light) { return light.level; },
            [](Light& light, int level) {
              // Returning false makes Set report failure, and since it happens before the
              // assignment the old level stays.
              if (level < 0) return false;
              light.level = level;
              return true;
            });
  }

  float power = 1.0f;
  Mode mode = Mode::Dim;
  int level = 0;
};

// Inherits the light's fields and replaces one.
class Lamp : public Light {
 public:
  // Order matters: Inherit brings in the light's fields first, so the second "level" replaces the
  // inherited one and points to shade. Asset applies to the field added just before it, here
  // "name".
  static void Describe(ComponentType<Lamp>& type) {
    type.Inherit<Light>()
        .Field("level", &Lamp::shade)
        .Field("name", &Lamp::name)
        .Asset(AssetKind::Sprite, "atlas");
  }
  int shade = 0;
  std::string name;
};

// Refers to other components both singly and as a list, with Light as the accepted type.
class Switch : public Component {
 public:
  static void Describe(ComponentType<Switch>& type) {
    type.Field("light", &Switch::light).Field("lights", &Switch::lights);
  }
  Handle<Light> light;
  std::vector<Handle<Light>> lights;
};

// Has no Describe, to show that a type can be registered without one.
class Plain : public Component {};

class ComponentRegistryTest : public ::testing::Test {
 protected:
  ComponentRegistryTest() {
    registry.Add<Light>("Light");
    registry.Add<Lamp>("Lamp");
    registry.Add<Switch>("Switch");
    registry.Add<Plain>("Plain");
  }

  // Must be declared before object, whose initializer calls it; members are initialised in order
  // of declaration.
  Engine engine;
  ComponentRegistry registry;
  GameObject& object = engine.CreateObject("Object");
};

TEST_F(ComponentRegistryTest, TypesAreFoundByNameAndByExactDynamicType) {
  // Names come back sorted, not in the order of registration.
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Lamp", "Light", "Plain", "Switch"}));
  const ComponentInfo* lamp = registry.Find("Lamp");
  ASSERT_NE(lamp, nullptr);
  Component& added = lamp->add(object);
  EXPECT_NE(dynamic_cast<Lamp*>(&added), nullptr);
  EXPECT_EQ(registry.For(added), lamp) << "a Lamp is not taken for the Light it derives from";
  EXPECT_EQ(registry.Find("Nothing"), nullptr);

  // Every type has "enabled"; one without Describe has nothing else.
  ASSERT_EQ(registry.Find("Plain")->fields.size(), 1u);
  Component& plain = registry.Find("Plain")->add(object);
  EXPECT_TRUE(registry.Set(plain, "enabled", false));
  EXPECT_FALSE(plain.Enabled());
}

TEST_F(ComponentRegistryTest, ASecondNameOrASecondTypeLogsAndTheFirstStays) {
  const int revision = registry.Revision();
  LogCapture capture;
  // The first call reuses a taken name and the second gives an already registered type another
  // name. Each logs one error and changes nothing, so the revision stays too.
  registry.Add<Plain>("Light");
  registry.Add<Plain>("Other");
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
  EXPECT_EQ(registry.Find("Light")->type, std::type_index(typeid(Light)));
  EXPECT_EQ(registry.Find("Other"), nullptr);
  EXPECT_EQ(registry.Revision(), revision);
  EXPECT_NE(ComponentRegistry().Revision(), revision) << "registries never share a revision";
}

TEST_F(ComponentRegistryTest, InheritedFieldsComeFirstAndALaterFieldReplacesOne) {
  const ComponentInfo& lamp = *registry.Find("Lamp");
  std::vector<std::string> names;
  for (const auto& field : lamp.fields) names.push_back(field.name);
  // The replaced "level" keeps its inherited place instead of moving to the end.
  EXPECT_EQ(names, (std::vector<std::string>{"enabled", "power", "mode", "level", "name"}));
  // Marking a string field as an asset changes its kind from string to asset.
  EXPECT_EQ(lamp.Field("name")->kind, FieldKind::Asset);
  EXPECT_EQ(lamp.Field("name")->asset, AssetKind::Sprite);
  EXPECT_EQ(lamp.Field("name")->assetContext, "atlas");

  auto& component = object.AddComponent<Lamp>();
  // The value goes to shade through the replaced field. The light's own setter would have refused
  // -3, and its level stays 0.
  EXPECT_TRUE(registry.Set(component, "level", -3)) << "the lamp's own level takes any number";
  EXPECT_EQ(component.shade, -3);
  EXPECT_EQ(component.level, 0);
  EXPECT_TRUE(registry.Set(component, "power", 2)) << "a whole number is a good float";
  EXPECT_EQ(std::get<float>(*registry.Get(component, "power")), 2.0f);
}

TEST_F(ComponentRegistryTest, ValuesOfTheWrongKindOrRefusedBySettersAreNotSet) {
  auto& light = object.AddComponent<Light>();
  EXPECT_FALSE(registry.Set(light, "power", std::string("high")));
  EXPECT_FALSE(registry.Set(light, "mode", std::string("Blinding")));
  // Enums are set by name only, so even the number of an existing mode is refused.
  EXPECT_FALSE(registry.Set(light, "mode", 2));
  EXPECT_FALSE(registry.Set(light, "level", -1));
  EXPECT_FALSE(registry.Set(light, "colour", 1));
  EXPECT_EQ(light.power, 1.0f);
  EXPECT_EQ(light.mode, Light::Mode::Dim);
  EXPECT_EQ(light.level, 0);

  EXPECT_TRUE(registry.Set(light, "mode", std::string("Bright")));
  EXPECT_EQ(light.mode, Light::Mode::Bright);
  EXPECT_EQ(std::get<std::string>(*registry.Get(light, "mode")), "Bright");
  EXPECT_EQ(registry.Get(light, "colour"), std::nullopt);
  // The base class itself was never registered, so even "enabled" is not found on it.
  EXPECT_EQ(registry.Get(object.AddComponent<Component>(), "enabled"), std::nullopt) << "unregistered";
}

TEST_F(ComponentRegistryTest, ComponentRefsAreCheckedAgainstTheFieldsType) {
  auto& light = object.AddComponent<Light>();
  auto& lamp = object.AddComponent<Lamp>();
  auto& plain = object.AddComponent<Plain>();
  auto& wall = object.AddComponent<Switch>();

  // The handle is passed as a plain component, so the match is made on the object it points to: a
  // derived type passes and an unrelated one does not.
  EXPECT_TRUE(registry.Set(wall, "light", Handle<Component>(&lamp))) << "a lamp is a light";
  EXPECT_EQ(wall.light.Get(), &lamp);
  EXPECT_FALSE(registry.Set(wall, "light", Handle<Component>(&plain)));
  EXPECT_EQ(wall.light.Get(), &lamp);
  // A handle to the owning object is another kind of value and is not searched for a matching
  // component.
  EXPECT_FALSE(registry.Set(wall, "light", Handle<GameObject>(&object)));

  const std::vector<Handle<Component>> both{Handle<Component>(&light), Handle<Component>(&lamp)};
  EXPECT_TRUE(registry.Set(wall, "lights", both));
  EXPECT_EQ(std::get<std::vector<Handle<Component>>>(*registry.Get(wall, "lights")), both);
  // A refused list leaves the previous two entries in place instead of clearing them.
  EXPECT_FALSE(registry.Set(wall, "lights", std::vector<Handle<Component>>{Handle<Component>(&plain)}));
  EXPECT_EQ(wall.lights.size(), 2u);

  // An empty handle is a valid value and is the way to clear a reference.
  EXPECT_TRUE(registry.Set(wall, "light", Handle<Component>()));
  EXPECT_FALSE(wall.light);
  const FieldInfo& field = *registry.Find("Switch")->Field("light");
  EXPECT_EQ(field.targetType, "Light");
  // The object holds a Light and a Lamp, which both qualify; the Light, added first, is the one
  // found.
  EXPECT_EQ(field.findTarget(object), &light);
}

TEST_F(ComponentRegistryTest, ColoursAreNamedFirstThenHex) {
  struct Case {
    const char* text;
    std::optional<Color> color;
  };
  // The lookup also claims "#000000" and answers green, which proves that names are asked before
  // the text is read as hex.
  registry.ColorNames([](std::string_view name) -> std::optional<Color> {
    if (name == "Verde" || name == "#000000") return Color(0.0f, 1.0f, 0.0f);
    return std::nullopt;
  });
  // Hex needs the # sign and exactly six or eight digits in either case. The last pair of eight is
  // alpha: 80 is 128, so 128 / 255.
  const Case cases[] = {
      {"Verde", Color(0.0f, 1.0f, 0.0f)},
      {"#000000", Color(0.0f, 1.0f, 0.0f)},
      {"#FF0000", Color(1.0f, 0.0f, 0.0f)},
      {"#ff000080", Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)},
      {"FF0000", std::nullopt},
      {"#FF00", std::nullopt},
      {"#FF0000G0", std::nullopt},
      {"#GG0000", std::nullopt},
      {"Azul", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(registry.ParseColor(c.text), c.color) << c.text;
}

TEST_F(ComponentRegistryTest, AssetsAreCheckedOnlyWhereAnOwnerInstalledACheck) {
  // With no check installed, every name counts as existing.
  EXPECT_TRUE(registry.AssetExists(AssetKind::Sprite, "Anything", "Common"));
  std::string seenContext;
  // The check captures locals by reference, so it must not be called after this test ends. It
  // covers sprites only, which is why a clip of any name still passes below.
  registry.AssetCheck(AssetKind::Sprite, [&](std::string_view name, std::string_view context) {
    seenContext = context;
    return name == "Blanco";
  });
  EXPECT_TRUE(registry.AssetExists(AssetKind::Sprite, "Blanco", "Common"));
  EXPECT_EQ(seenContext, "Common");
  EXPECT_FALSE(registry.AssetExists(AssetKind::Sprite, "Negro", "Common"));
  EXPECT_TRUE(registry.AssetExists(AssetKind::Clip, "Negro", ""));
  // Passing null removes the check and restores the accepting default.
  registry.AssetCheck(AssetKind::Sprite, nullptr);
  EXPECT_TRUE(registry.AssetExists(AssetKind::Sprite, "Negro", "Common"));
}

TEST(ComponentTypeTest, OnlyAStringFieldCanNameAnAsset) {
  std::vector<FieldInfo> fields;
  // The builder writes straight into this vector, so no registry is needed and fields must outlive
  // it.
  ComponentType<Light> type(fields);
  LogCapture capture;
  // Marking a float as an asset is logged and ignored: the field stays, still as a float and
  // without an asset kind.
  type.Field("power", &Light::power).Asset(AssetKind::Atlas);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  EXPECT_EQ(fields.back().kind, FieldKind::Float);
  EXPECT_FALSE(fields.back().asset);
}

}  // namespace
}  // namespace platform::testing
