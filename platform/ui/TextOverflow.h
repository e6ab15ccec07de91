#pragma once
// Finds labels whose printed text spills out of their box. Labels draw every printed line whether
// it fits or not, so a word too long for its button or a title too tall for its bar shows as text
// over the neighbours; screens and scripted runs use this to catch that without looking.
//
// A label is judged by what it prints under its own overflow rule: a shrinking label at the size
// it shrank to, a clamping one with the lines it keeps, a wrapping one by its lines' widths. One
// that resizes freely takes the printed size and so has no box to overflow; one that resizes its
// height is judged by its width alone. Inactive, disabled and fully transparent labels are skipped.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Engine;
class GameObject;
class UILabel;

struct TextOverflow {
  std::string path;  // names from the root down, as GameObject::Find reads them
  std::string text;  // what the label shows, markup removed
  Vector2 printed;   // what the text takes, at the size it is printed with
  Vector2 box;       // the label's own width and height

  bool TooWide() const;
  bool TooTall() const;
  // "PATH: 'TEXT' is 212 wide in a box 180 wide" (and ", 48 tall in 24" when too tall).
  std::string Describe() const;
};

// So test failures print findings readably.
std::ostream& operator<<(std::ostream& out, const TextOverflow& overflow);

// The finding for one label; nullopt when it fits, has no box, or is not shown.
std::optional<TextOverflow> FindTextOverflow(const UILabel& label);
// Every overflowing label under `root` (itself included), in tree order.
std::vector<TextOverflow> FindTextOverflows(const GameObject& root);
// Every overflowing label in the loaded scenes.
std::vector<TextOverflow> FindTextOverflows(const Engine& engine);

// The object's path from its root: "UI Root/Camera/Anchor/Label".
std::string ObjectPath(const GameObject& object);

}  // namespace platform
