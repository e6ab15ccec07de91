#pragma once
// A widget that prints text: plain, or looked up by localization key and refreshed when the
// language changes. Colour markup "[rrggbb]...[-]" splits the text into coloured runs; lines
// break at '\n' and, unless the label resizes freely, at its width. It prints in one of the style
// kit's faces, usually set with its type scale (TextStyle("Title")).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/UIWidget.h"

namespace platform {

template <class>
class ComponentType;

class Localization;
class TextMeasurer;

struct TextRun {
  std::string text;
  Color color;
};

// One printed line: bytes [start, start + length) of ShownText().
struct PrintedLine {
  std::size_t start = 0;
  std::size_t length = 0;
  float width = 0.0f;
};

class UILabel : public UIWidget {
 public:
  // The fields a prefab may set.
  static void Describe(ComponentType<UILabel>& type);

  enum class Alignment { Left, Center, Right };
  enum class Overflow {
    ShrinkContent,  // the font shrinks until the text fits the widget
    ClampContent,   // lines that do not fit the height are left out
    ResizeFreely,   // no wrapping; the widget takes the printed size
    ResizeHeight,   // wraps at the width; the widget takes the printed height
  };
  using Replacements = std::vector<std::pair<std::string, std::string>>;

  // The raw text, markup included (for a bound label, the looked-up text).
  const std::string& Text() const { return text_; }
  // Plain text; unbinds any key.
  void Text(std::string text);
  // Shows the localized text of `key` ("$token" replacements applied) and follows the language.
  void Key(std::string key);
  void Key(std::string key, Replacements replacements);
  // The bound key, empty for plain text.
  const std::string& Key() const { return key_; }

  // The text without markup.
  const std::string& ShownText() const;
  // Coloured pieces of ShownText() in order; text outside colour tags has the tint.
  std::vector<TextRun> Runs() const;
  bool SupportMarkup() const { return markup_; }
  void SupportMarkup(bool support);

  int FontSize() const { return fontSize_; }
  // 1 to kMaxFontSize.
  void FontSize(int size);
  // The text face unless told otherwise.
  FontFace Face() const { return face_; }
  void Face(FontFace face);
  // A role of the style kit's type scale ("Title", "Body"): its face and size. An unknown role is
  // logged once and changes nothing.
  bool TextStyle(std::string_view role);
  Alignment Align() const { return alignment_; }
  void Align(Alignment alignment) { alignment_ = alignment; }
  Overflow OverflowMode() const { return overflow_; }
  void OverflowMode(Overflow overflow);
  // 0: no limit.
  int MaxLines() const { return maxLines_; }
  void MaxLines(int lines);

  // What the printed text takes, at the font size it is printed with.
  Vector2 PrintedSize() const;
  // FontSize(), or less when ShrinkContent had to shrink it.
  int PrintedFontSize() const;
  const std::vector<PrintedLine>& PrintedLines() const;

  static constexpr int kMaxFontSize = 512;

 protected:
  void OnEnabled() override;
  // Catches width changes made from outside and a measurer installed meanwhile.
  void OnLateUpdate() override { FollowPrintedSize(); }

 private:
  struct ParsedRun {
    std::string text;
    bool tagged = false;
    Color color;
  };

  void Lookup();
  void Changed();
  void FollowPrintedSize();
  void Measure() const;

  std::string text_;
  std::string key_;
  Replacements replacements_;
  const Localization* subscribedTo_ = nullptr;  // compared only, never followed
  bool markup_ = true;
  int fontSize_ = 20;
  FontFace face_ = FontFace::Text;
  Alignment alignment_ = Alignment::Left;
  Overflow overflow_ = Overflow::ResizeFreely;
  int maxLines_ = 0;

  // Derived from the above on demand.
  mutable bool parsed_ = false;
  mutable bool measured_ = false;
  mutable std::string shown_;
  mutable std::vector<ParsedRun> runs_;
  mutable std::vector<PrintedLine> lines_;
  mutable Vector2 printedSize_;
  mutable int printedFontSize_ = 20;
  mutable Vector2 measuredFor_;
  mutable const TextMeasurer* measuredWith_ = nullptr;
};

}  // namespace platform
