/*
 * Tests the object tree: finding objects by name, path and tag, finding components by type,
 * composing transforms through parents, and moving objects between parents. The tests build small
 * trees directly in the engine, and most need no frame to run, since these operations take effect
 * at once. Active state runs through many of them, because an inactive object hides its whole
 * subtree from default searches and disables the components in it. The log inherited from
 * RecordingTest is used where the order of hooks matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/testing/LogCapture.h"
#include "platform/core/tests/Recorder.h"
#include "platform/testing/TestWorld.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Empty types, so the lookups below can tell components apart by type alone.
class Marker : public Component {};
class OtherMarker : public Component {};

class SceneTreeTest : public RecordingTest {};

TEST_F(SceneTreeTest, FindsByNameRootedPathRelativePathAndTagSkippingInactive) {
  GameObject& managers = engine.CreateObject("Managers");
  GameObject& audio = managers.CreateChild("Audio");
  GameObject& panel = engine.CreateObject("Root").CreateChild("Panel");
  // Two siblings share a name; only the second has the label the path asks for.
  panel.CreateChild("Child");
  // A search that committed to the first "Child" would find no label there and give up; it has to
  // go on to the second.
  GameObject& label = panel.CreateChild("Child").CreateChild("Label");
  label.Tag("Pelota");
  GameObject& hidden = engine.CreateObject("Hidden");
  hidden.Tag("Pelota");
  // Shares its tag with the label, so the tag searches below must pass over it.
  hidden.SetActive(false);

  EXPECT_EQ(engine.Find("Managers"), &managers);
  EXPECT_EQ(engine.Find("/Managers/Audio"), &audio);
  EXPECT_EQ(engine.Find("/Audio"), nullptr) << "a rooted path starts at a root";
  // Without a leading slash the path may start at any depth, here at a child.
  EXPECT_EQ(engine.Find("Audio"), &audio);
  EXPECT_EQ(engine.Find("Panel/Child/Label"), &label);
  EXPECT_EQ(panel.FindChild("Child/Label"), &label);
  EXPECT_EQ(engine.Find("Hidden"), nullptr);
  EXPECT_EQ(engine.FindWithTag("Pelota"), &label);
  EXPECT_THAT(engine.FindAllWithTag("Pelota"), ElementsAre(&label));
  EXPECT_EQ(engine.Find(""), nullptr);

  panel.SetActive(false);
  // The label itself was not switched off; its inactive parent is enough to hide it.
  EXPECT_EQ(engine.Find("Panel/Child/Label"), nullptr);
  EXPECT_EQ(engine.Find("Root")->FindChild("Panel/Child/Label"), nullptr);
  // The second argument includes inactive objects in the search.
  EXPECT_EQ(engine.Find("Root")->FindChild("Panel/Child/Label", true), &label);
  EXPECT_EQ(GameObject::Find("/Managers/Audio"), &audio) << "the static form reaches the running engine";
}

TEST_F(SceneTreeTest, ComponentLookupsOnTheObjectItsChildrenAndItsParents) {
  GameObject& root = engine.CreateObject("root");
  auto& onRoot = root.AddComponent<Marker>();
  GameObject& middle = root.CreateChild("middle");
  auto& other = middle.AddComponent<OtherMarker>();
  GameObject& leaf = middle.CreateChild("leaf");
  auto& onLeaf = leaf.AddComponent<Marker>();

  EXPECT_EQ(root.GetComponent<Marker>(), &onRoot);
  EXPECT_EQ(root.GetComponent<OtherMarker>(), nullptr);
  EXPECT_EQ(onRoot.GetComponent<Marker>(), &onRoot);
  EXPECT_EQ(root.GetComponent<Component>(), &onRoot) << "a base type finds derived components";
  EXPECT_EQ(middle.GetComponentInChildren<Marker>(), &onLeaf);
  // Results come parent first, then descendants.
  EXPECT_THAT(root.GetComponentsInChildren<Marker>(), ElementsAre(&onRoot, &onLeaf));
  EXPECT_EQ(leaf.GetComponentInParent<OtherMarker>(), &other);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &onLeaf) << "the object itself comes first";
  EXPECT_EQ(engine.FindObjectOfType<OtherMarker>(), &other);
  EXPECT_THAT(engine.FindObjectsOfType<Marker>(), ElementsAre(&onRoot, &onLeaf));

  leaf.SetActive(false);
  EXPECT_THAT(root.GetComponentsInChildren<Marker>(), ElementsAre(&onRoot));
  EXPECT_THAT(root.GetComponentsInChildren<Marker>(true), ElementsAre(&onRoot, &onLeaf));
  // The leaf's own marker is skipped because the leaf is inactive, so the search climbs past the
  // middle object to the root.
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &onRoot);
  EXPECT_THAT(engine.FindObjectsOfType<Marker>(), ElementsAre(&onRoot));
}

TEST_F(SceneTreeTest, WorldPoseComposesThroughParents) {
  GameObject& parent = engine.CreateObject("parent");
  parent.GetTransform().LocalPosition({10, 0, 0});
  parent.GetTransform().LocalRotation(Quaternion::Euler(0, 90, 0));
  parent.GetTransform().LocalScale({2, 2, 2});
  GameObject& child = parent.CreateChild("child");
  // Scale applies first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), turns to
  // (2, 0, 0) and shifts by 10 to (12, 0, 0).
  child.GetTransform().LocalPosition({0, 0, 1});

  // Turning 90 degrees about y points the parent's forward along +x.
  EXPECT_TRUE(math::Approximately(child.GetTransform().Position(), Vector3(12, 0, 0)));
  EXPECT_TRUE(math::Approximately(child.GetTransform().Forward(), Vector3::Right()));
  EXPECT_TRUE(math::Approximately(child.GetTransform().LossyScale(), Vector3(2, 2, 2)));

  // Setting the world position solves for the local one: subtracting the parent gives (0, 5, 0),
  // the turn about y leaves it alone, and halving for the scale gives 2.5.
  child.GetTransform().Position({10, 5, 0});
  EXPECT_TRUE(math::Approximately(child.GetTransform().LocalPosition(), Vector3(0, 2.5f, 0)));
  // The same steps undone: (12, 0, 0) becomes (2, 0, 0), then (0, 0, 2), then (0, 0, 1).
  EXPECT_TRUE(math::Approximately(parent.GetTransform().InverseTransformPoint({12, 0, 0}), Vector3(0, 0, 1)));
}

TEST_F(SceneTreeTest, ReparentingKeepsEitherTheWorldPoseOrTheLocalOne) {
  GameObject& from = engine.CreateObject("from");
  from.GetTransform().LocalPosition({1, 0, 0});
  GameObject& to = engine.CreateObject("to");
  to.GetTransform().LocalPosition({0, 0, 5});
  to.GetTransform().LocalRotation(Quaternion::Euler(0, 180, 0));
  to.GetTransform().LocalScale({2, 1, 1});

  GameObject& kept = from.CreateChild("kept");
  kept.GetTransform().LocalPosition({0, 1, 0});
  // Keeping the world pose means rewriting the local one. World (1, 1, 0) lies at (1, 1, -5) from
  // the new parent, which turns to (-1, 1, 5) and, with x halved, gives a local position of (-0.5,
  // 1, 5).
  kept.SetParent(&to, true);
  EXPECT_TRUE(math::Approximately(kept.GetTransform().Position(), Vector3(1, 1, 0)));
  EXPECT_TRUE(math::Approximately(kept.GetTransform().Rotation(), Quaternion::Identity()));
  EXPECT_TRUE(math::Approximately(kept.GetTransform().LossyScale(), Vector3::One()));
  EXPECT_EQ(kept.Parent(), &to);

  GameObject& moved = from.CreateChild("moved");
  moved.GetTransform().LocalPosition({0, 1, 0});
  // Here the local values stay and the world pose changes: the half turn and the x scale do not
  // affect (0, 1, 0), so only the parent's offset of 5 in z is added.
  moved.SetParent(&to, false);
  EXPECT_TRUE(math::Approximately(moved.GetTransform().LocalPosition(), Vector3(0, 1, 0)));
  EXPECT_TRUE(math::Approximately(moved.GetTransform().Position(), Vector3(0, 1, 5)));

  EXPECT_EQ(from.ChildCount(), 0u);
  EXPECT_THAT(to.Children(), ElementsAre(&kept, &moved));
  // New children are appended, so "moved" starts last; index 0 puts it in front and shifts "kept"
  // to 1.
  moved.SetSiblingIndex(0);
  EXPECT_THAT(to.Children(), ElementsAre(&moved, &kept));
  EXPECT_EQ(kept.SiblingIndex(), 1u);

  // A null parent makes the object a root, which the rooted path below confirms. With no second
  // argument the world pose is kept.
  kept.SetParent(nullptr);
  EXPECT_EQ(kept.Parent(), nullptr);
  EXPECT_TRUE(math::Approximately(kept.GetTransform().Position(), Vector3(1, 1, 0)));
  EXPECT_EQ(engine.Find("/kept"), &kept);
}

TEST_F(SceneTreeTest, RefusesCyclesAndLayersOutsideTheRange) {
  LogCapture capture;
  GameObject& parent = engine.CreateObject("parent");
  GameObject& child = parent.CreateChild("child");
  // Either call would close a loop in which walking up the parents never ends, so both are refused
  // and the tree stays as it was.
  parent.SetParent(&child);
  parent.SetParent(&parent);
  EXPECT_EQ(child.Parent(), &parent);
  EXPECT_EQ(parent.Parent(), nullptr);

  child.Layer(12);
  child.Layer(32);
  child.Layer(-1);
  EXPECT_EQ(child.Layer(), 12);
  // Two refused parents plus the layers 32 and -1. A refused layer leaves the earlier 12 in place.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
}

TEST_F(SceneTreeTest, ReparentingUnderAnInactiveParentDisablesTheObject) {
  GameObject& off = engine.CreateObject("off");
  off.SetActive(false);
  GameObject& object = engine.CreateObject("object");
  object.AddComponent<Recorder>(log, "object");
  object.SetParent(&off);
  EXPECT_FALSE(object.ActiveInHierarchy());
  object.SetParent(nullptr);
  EXPECT_TRUE(object.ActiveInHierarchy());
  // Wake happens once, while enabled and disabled follow each change of the effective active
  // state. No frame runs, so there is no start entry.
  EXPECT_THAT(log, ElementsAre("object:wake", "object:enabled", "object:disabled", "object:enabled"));
}

}  // namespace
}  // namespace platform::testing
