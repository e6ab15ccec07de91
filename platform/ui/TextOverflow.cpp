/*
 * Measures what a label prints against the box it was given and reports the labels that spill
 * over. FindTextOverflow does the judging for one label; both FindTextOverflows overloads only
 * gather labels, from a subtree or from the engine, and keep the findings it returns. A finding
 * holds its own copy of the sizes, path and text, so it can be printed later through Describe.
 */
#include "platform/ui/TextOverflow.h"

#include <cmath>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "platform/ui/UILabel.h"

namespace platform {

namespace {

// Half a canvas unit is under a pixel at 1280 x 720: font metrics and float sums may differ by
// that much without anything showing outside the box.
constexpr float kSlack = 0.5f;

// Rounds to tenths for reading only: 212.04 is handed on as 212 and 180.26 as 180.3, while TooWide
// and TooTall compare the full values.
std::string Units(float value) { return text::FormatFloat(std::round(value * 10.0f) / 10.0f); }

}  // namespace

bool TextOverflow::TooWide() const { return printed.x > box.x + kSlack; }
bool TextOverflow::TooTall() const { return printed.y > box.y + kSlack; }

std::string TextOverflow::Describe() const {
  std::string line =
      path + ": '" + text + "' is " + Units(printed.x) + " wide in a box " + Units(box.x) + " wide";
  if (TooTall()) line += ", " + Units(printed.y) + " tall in " + Units(box.y);
  return line;
}

std::ostream& operator<<(std::ostream& out, const TextOverflow& overflow) {
  return out << overflow.Describe();
}

std::optional<TextOverflow> FindTextOverflow(const UILabel& label) {
  // Written as a negated comparison so that a NaN alpha also counts as not shown.
  if (!label.IsActiveAndEnabled() || !(label.FinalAlpha() > 0.0f)) return std::nullopt;
  const UILabel::Overflow mode = label.OverflowMode();
  if (mode == UILabel::Overflow::ResizeFreely) return std::nullopt;
  TextOverflow found;
  found.printed = label.PrintedSize();
  // A label that resizes its height has only a width to keep to.
  found.box = {label.Width(), mode == UILabel::Overflow::ResizeHeight ? found.printed.y : label.Height()};
  // With ResizeHeight the box height equals the printed height, so TooTall is false here and the
  // width decides.
  if (!found.TooWide() && !found.TooTall()) return std::nullopt;
  found.path = ObjectPath(label.GetGameObject());
  found.text = label.ShownText();
  return found;
}

std::vector<TextOverflow> FindTextOverflows(const GameObject& root) {
  std::vector<TextOverflow> found;
  for (const UILabel* label : root.GetComponentsInChildren<UILabel>()) {
    if (std::optional<TextOverflow> overflow = FindTextOverflow(*label))
      found.push_back(std::move(*overflow));
  }
  return found;
}

std::vector<TextOverflow> FindTextOverflows(const Engine& engine) {
  std::vector<TextOverflow> found;
  for (const UILabel* label : engine.FindObjectsOfType<UILabel>()) {
    if (std::optional<TextOverflow> overflow = FindTextOverflow(*label))
      found.push_back(std::move(*overflow));
  }
  return found;
}

std::string ObjectPath(const GameObject& object) {
  std::string path = object.Name();
  for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent()) {
    path.insert(0, parent->Name() + "/");
  }
  return path;
}

}  // namespace platform
