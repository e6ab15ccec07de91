/*
 * Exercises the component registry in two ways. The first test walks the registered components and
 * writes then reads back their fields, taking its values from OtherValue. The second writes a
 * prefab file, instantiates it through its own Resources, runs a frame and checks the resulting
 * widgets, including a tap on the button. A new field whose value must name something that exists
 * may need a case in OtherValue, and a new reference type may need a component on the Targets
 * object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Colliders.h"
#include "platform/storage/Resources.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/TweenKinds.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIProgressBar.h"
#include "platform/ui/UISprite.h"

namespace platform::testing {
namespace {

// A value of the field's kind that differs from what a fresh component has, or nullopt for a ref
// kind without a target on `targets`.
std::optional<FieldValue> OtherValue(const FieldInfo& field, const FieldValue& current,
                                     const GameObject& targets) {
  // Bool and Enum derive their answer from the current value; the numeric, text and asset kinds
  // use fixed values.
  switch (field.kind) {
    case FieldKind::Int:
      return 3;
    case FieldKind::Float:
      // A figure's height scale stays within a tenth or so of the standard; a camera's field of
      // view is a sensible angle.
      if (field.name == "heightScale") return 1.1f;
      // Half a degree would be no usable angle, so the field of view gets 50 instead of the
      // general 0.5.
      return field.name == "fieldOfView" ? 50.0f : 0.5f;
    case FieldKind::Bool:
      return !std::get<bool>(current);
    case FieldKind::String:
      // A label's text style must name a role of the type scale, a mesh a shipped mesh, a
      // controller a shipped controller, a material a shipped material, a camera's target a
      // render texture, an object's clips a shipped set of clips.
      if (field.name == "mesh") return std::string("Red");
      if (field.name == "material" || field.name == "kit") return std::string("Vallas");
      if (field.name == "targetTexture") return std::string("RT_NamePlayer");
      if (field.name == "controller") return std::string("Footballer");
      if (field.name == "clips") return std::string("BalonVolea");
      // Reached by string fields not singled out above. A new field that accepts just certain
      // names needs its own line before this one, or its setter may refuse this value.
      return std::string(field.name == "textStyle" ? "Title" : "Blanco");
    case FieldKind::Color:
      return Color(0.2f, 0.4f, 0.6f, 0.8f);
    case FieldKind::Vector2:
      return Vector2(0.25f, 0.75f);
    case FieldKind::Vector3:
      return Vector3(1.0f, 2.0f, 3.0f);
    case FieldKind::Enum:
      for (const auto& name : field.enumNames) {
        // Takes the first name that is not the current one. With a single name there is no other
        // value, and the nullopt below makes the calling test fail.
        if (FieldValue(name) != current) return name;
      }
      return std::nullopt;
    case FieldKind::Asset:
      // The asset kind is expected to be present for this field kind, as it is dereferenced
      // without a check.
      switch (*field.asset) {
        case AssetKind::Atlas:
          return std::string("Common");
        case AssetKind::Sprite:
          return std::string("BotonVerde");
        case AssetKind::Clip:
          return std::string("Abucheo");
        case AssetKind::TextKey:
          return std::string("Sub17");
        case AssetKind::Prefab:
          return std::string("Any");
        case AssetKind::PhysicsMaterial:
          return std::string("BallBouncy");
      }
      return std::nullopt;
    case FieldKind::Component: {
      // The field itself picks a component of a fitting type from the targets object; null becomes
      // nullopt, which the caller treats as a failure.
      Component* target = field.findTarget(targets);
      return target ? std::optional<FieldValue>(Handle<Component>(target)) : std::nullopt;
    }
    case FieldKind::ComponentList: {
      Component* target = field.findTarget(targets);
      if (!target) return std::nullopt;
      // One handle is enough to tell the list from an empty one.
      return FieldValue(std::vector<Handle<Component>>{Handle<Component>(target)});
    }
    // A field kind not handled above also ends in nullopt, so the test stops and names the field
    // until a value is added here.
    default:
      return std::nullopt;
  }
}

// Iterates over whatever is registered, so newly described fields are covered without touching the
// loop.
TEST(InterfaceComponents, EveryDescribedFieldSetsWhatItReads) {
  TestWorld world;
  const ComponentRegistry& registry = world.Components();
  // Carries one component for each type that reference fields look for. It stays separate from the
  // objects under test, so a reference points to another object.
  GameObject& targets = world.GetEngine().CreateObject("Targets");
  targets.AddComponent<UISprite>();
  targets.AddComponent<UILabel>();
  targets.AddComponent<SphereCollider>();
  int checked = 0;
  for (const std::string& name : registry.Names()) {
    const ComponentInfo& info = *registry.Find(name);
    for (const FieldInfo& field : info.fields) {
      // A fresh component for each field, so no other field's setting gets in the way.
      GameObject& object = world.GetEngine().CreateObject(name + "." + field.name);
      // The registry's own add function creates the component, so the test needs no knowledge of
      // the concrete type.
      Component& component = info.add(object);
      const std::optional<FieldValue> value = OtherValue(field, field.get(component), targets);
      // Assertions carry the component and field name, since the loop would otherwise not show
      // which one stopped it.
      ASSERT_TRUE(value) << name << "." << field.name;
      ASSERT_TRUE(field.set(component, *value)) << name << "." << field.name;
      EXPECT_TRUE(field.get(component) == *value) << name << "." << field.name;
      ++checked;
    }
  }
  // Guards against the loop passing with few or no fields to check.
  EXPECT_GT(checked, 100);
  // The loop above cannot notice a component that is not registered at all, so the expected names
  // are listed outright.
  for (const char* name :
       {"UIRoot",        "UICamera",    "UIPanel",       "UISprite",       "UILabel",     "UIButton",
        "UIHitBox",      "UIGrid",      "UIScrollView",  "UIProgressBar",  "UISlider",    "UIInput",
        "TweenPosition", "TweenScale",  "TweenRotation", "TweenAlpha",     "TweenColor",  "TweenFill",
        "TweenVolume",   "AudioSource", "Rigidbody",     "SphereCollider", "BoxCollider", "CapsuleCollider",
        "MeshCollider",  "Cloth",       "Animator",      "HumanoidFigure", "BodyPart"}) {
    EXPECT_NE(registry.Find(name), nullptr) << name;
  }
}

// The panel's alpha of 0.5, the bar's value of 0.25 and the references between objects are chosen
// so that their effects show up in the checks after the frame.
TEST(InterfaceComponents, AScreenFromAPrefabLaysOutTapsAndReadsLikeOneBuiltInCode) {
  TestWorld world;
  const std::filesystem::path root = world.DataFolder() / "data";
  std::error_code error;
  // The overload with an error code does not throw; if the folder could not be made, the prefab
  // would fail to load further down.
  std::filesystem::create_directories(root / "Prefabs", error);
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before Resources reads it.
  std::ofstream(root / "Prefabs" / "Screen.json") << R"({ "name": "Screen",
    "components": [ { "type": "UIRoot" } ],
    "children": [ { "name": "Camera", "components": [ { "type": "UICamera", "depth": 2 } ],
      "children": [ { "name": "Anchor", "children": [
        { "name": "Panel", "components": [ { "type": "UIPanel", "alpha": 0.5, "depth": 3 } ], "children": [
          { "name": "Titulo", "components": [ { "type": "UILabel", "key": "Sub17", "fontSize": 32,
                                                 "alignment": "Center", "tint": "#FFCC00" } ] },
          { "name": "Boton_OK", "position": [0, -200, 0], "components": [
              { "type": "UISprite", "atlas": "Common", "sprite": "BotonVerde", "size": [200, 64], "spriteType": "Sliced" },
              { "type": "UIHitBox" },
              { "type": "UIButton", "pressedColor": "#808080", "colorTarget": {"ref": "Camera/Anchor/Panel/Boton_OK"} },
              { "type": "TweenScale", "from": [1, 1, 1], "to": [1.1, 1.1, 1], "duration": 0.2,
                "style": "PingPong", "easing": "OutBack", "enabled": false } ] },
          { "name": "Barra", "components": [
              { "type": "UIProgressBar", "value": 0.25, "foreground": {"ref": "Camera/Anchor/Panel/Barra/Relleno"} } ],
            "children": [ { "name": "Relleno", "components": [
              { "type": "UISprite", "atlas": "Common", "sprite": "Blanco", "size": [400, 20], "pivot": [0, 0.5] } ] } ] }
        ] } ] } ] } ] })";
  Resources resources(root);
  PrefabInstance screen = resources.InstantiatePrefab("Screen");
  ASSERT_NE(screen.root, nullptr);
  // Reports each problem as its own failure without stopping, so one run shows them all.
  for (const auto& problem : screen.problems) ADD_FAILURE() << problem.Line();
  // Layout happens once per frame, so a frame has to pass before laid-out results can be relied
  // on.
  world.Frame();

  // The label was given the key Sub17; what it shows is the text found under that key.
  EXPECT_EQ(world.ShownText("Screen/Camera/Anchor/Panel/Titulo"), "Under 17");
  auto* label = world.Find<UILabel>("Screen/Camera/Anchor/Panel/Titulo");
  EXPECT_EQ(label->FontSize(), 32);
  EXPECT_EQ(label->Align(), UILabel::Alignment::Center);
  // The label's own alpha is 1 and the panel's is 0.5, so the product is 0.5.
  EXPECT_FLOAT_EQ(label->FinalAlpha(), 0.5f);
  auto* sprite = world.Find<UISprite>("Panel/Boton_OK");
  EXPECT_EQ(sprite->SpriteType(), UISprite::Type::Sliced);
  EXPECT_NE(sprite->Recipe(), nullptr);
  auto* button = world.Find<UIButton>("Panel/Boton_OK");
  // The prefab gives this target as a path starting below the root; it must resolve to the sprite
  // on the button's own object.
  EXPECT_EQ(button->ColorTarget(), sprite);
  EXPECT_EQ(button->StateColor(UIButton::State::Pressed),
            Color(128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f));
  auto* tween = world.Find<TweenScale>("Panel/Boton_OK");
  EXPECT_FALSE(tween->Enabled());
  EXPECT_EQ(tween->PlayStyle(), Tween::Style::PingPong);
  EXPECT_EQ(tween->Easing(), Ease::OutBack);
  // The foreground was written 400 wide and the value is 0.25, so the bar has set its width to
  // 100.
  EXPECT_FLOAT_EQ(world.Find<UISprite>("Barra/Relleno")->Width(), 100.0f) << "the bar shows a quarter";

  int clicks = 0;
  button->AddAction([&] { ++clicks; });
  EXPECT_TRUE(world.Tap("Panel/Boton_OK"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace platform::testing
