/*
 * Turns a label's source text into coloured runs and measured lines. The text is either plain or
 * looked up by key, and each change to it or to a layout setting goes through Changed, which drops
 * two caches: the parsed markup and the measured lines. Both are refilled on demand by const
 * getters, Measure calling ShownText first because lines are measured without tags. In the resize
 * modes Changed measures at once and sets the widget's size from the result. References handed out
 * by these getters hold only until the next change or measurement.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Text.h"
#include "platform/storage/Localization.h"
#include "platform/ui/StyleKit.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Utf8.h"

namespace platform {

namespace {

// Room for float error when comparing printed sizes with the widget's.
constexpr float kFitSlack = 0.01f;

// Longest token first, one pass, as the text table does it, so inserted values are never rescanned.
std::string ReplaceTokens(std::string_view text, const UILabel::Replacements& replacements) {
  std::vector<text::Replacement> tokens(replacements.begin(), replacements.end());
  return text::ReplaceTokens(text, tokens);
}

// Splits text into lines given as byte offset, byte length and width. It keeps only a view of the
// text and a reference to the measurer, so both must outlive it.
class LineBreaker {
 public:
  LineBreaker(std::string_view text, const TextMeasurer& measurer, int fontSize, FontFace face)
      : text_(text), measurer_(measurer), fontSize_(fontSize), face_(face) {}

  // Lines of every paragraph; with a wrap width also broken between words, and inside a word
  // too wide for a line of its own.
  std::vector<PrintedLine> Break(std::optional<float> wrapWidth) {
    lines_.clear();
    // Empty text has no lines at all, so its printed height is zero; an empty paragraph inside a
    // text still makes one line.
    if (text_.empty()) return lines_;
    std::size_t start = 0;
    while (true) {
      std::size_t end = std::min(text_.find('\n', start), text_.size());
      // Taken before a carriage return is cut off, so the next paragraph starts after the whole
      // line ending. For text ending in a line feed next equals the size, and one more, empty line
      // follows.
      const std::size_t next = end + 1;
      if (end > start && text_[end - 1] == '\r') --end;
      if (wrapWidth) {
        Wrap(start, end, *wrapWidth);
      } else {
        Emit(start, end);
      }
      if (next > text_.size()) break;
      start = next;
    }
    return lines_;
  }

 private:
  float Width(std::size_t from, std::size_t to) const {
    return measurer_.LineWidth(text_.substr(from, to - from), fontSize_, face_);
  }
  void Emit(std::size_t from, std::size_t to) { lines_.push_back({from, to - from, Width(from, to)}); }

  // Fills lines greedily. lineEnd is the end of the last word that fitted, and empty means no word
  // has been placed on the line yet. With letters 1 wide and a width of 5, "aa bb cc" gives "aa
  // bb" and then "cc": the third word would make 8, so the line is emitted up to lineEnd and the
  // next starts at the word itself, leaving out the space between.
  void Wrap(std::size_t from, std::size_t to, float width) {
    // Spaces at the start of a paragraph stay (and break like letters when they are wider than the
    // line); those where a line breaks go.
    std::size_t lineStart = from;
    std::size_t lineEnd = from;
    bool empty = true;
    std::size_t i = from;
    while (i < to) {
      if (text_[i] == ' ') {
        ++i;
        continue;
      }
      const std::size_t wordEnd = std::min(text_.find(' ', i), to);
      if (!empty && Width(lineStart, wordEnd) > width + kFitSlack) {
        Emit(lineStart, lineEnd);
        lineStart = i;
        empty = true;
      }
      if (empty) {
        // Cuts a word too wide for a line: at a width of 3 with letters 1 wide, "abcdefgh" emits
        // "abc" and "def". The rest, "gh", stays on the open line, where later words may join it.
        while (Width(lineStart, wordEnd) > width + kFitSlack) {
          // At least one code point per line, so a very narrow label still makes progress.
          std::size_t cut = utf8::NextBoundary(text_, lineStart);
          for (std::size_t next = utf8::NextBoundary(text_, cut);
               cut < wordEnd && next <= wordEnd && Width(lineStart, next) <= width + kFitSlack;
               next = utf8::NextBoundary(text_, next)) {
            cut = next;
          }
          // A single character wider than the label stays whole, and the line runs over the width.
          if (cut >= wordEnd) break;
          Emit(lineStart, cut);
          lineStart = cut;
        }
        empty = false;
      }
      lineEnd = wordEnd;
      i = wordEnd;
    }
    // A paragraph with nothing but spaces becomes a line of no width, which still takes up its
    // height.
    if (empty) lineEnd = lineStart;
    Emit(lineStart, lineEnd);
  }

  std::string_view text_;
  const TextMeasurer& measurer_;
  int fontSize_;
  FontFace face_;
  std::vector<PrintedLine> lines_;
};

}  // namespace

// Dropping the key turns the label back to plain text, so a later change of language leaves it
// alone.
void UILabel::Text(std::string text) {
  key_.clear();
  replacements_.clear();
  text_ = std::move(text);
  Changed();
}

void UILabel::Key(std::string key) { Key(std::move(key), {}); }

void UILabel::Key(std::string key, Replacements replacements) {
  key_ = std::move(key);
  replacements_ = std::move(replacements);
  Lookup();
}

void UILabel::Lookup() {
  // Covers plain labels reached through the language event or OnEnabled, and an empty key, which
  // leaves the present text standing.
  if (key_.empty()) return;
  if (Localization::IsInstalled()) {
    Localization& texts = Localization::Current();
    // Subscribes once per table: without this test, every lookup would add another handler, and
    // each change of language would run them all.
    if (subscribedTo_ != &texts) {
      subscribedTo_ = &texts;
      // Bound to the label, so it ends with it; a label turned back to plain text ignores it.
      texts.LanguageChanged.Subscribe(*this, [this] { Lookup(); });
    }
    text_ = ReplaceTokens(texts.Get(key_), replacements_);
  } else {
    // Without a table the key itself is shown, and the replacements are not applied.
    text_ = key_;
  }
  Changed();
}

void UILabel::OnEnabled() {
  // The table or the language may have changed while the label was off or not yet bound.
  Lookup();
  // Lookup does nothing for a plain label, so its size has to be brought up to date here.
  FollowPrintedSize();
}

void UILabel::SupportMarkup(bool support) {
  if (markup_ == support) return;
  markup_ = support;
  Changed();
}

void UILabel::FontSize(int size) {
  // Clamped before the comparison, so an out-of-range size that ends at the present one causes no
  // new layout.
  size = math::Clamp(size, 1, kMaxFontSize);
  if (fontSize_ == size) return;
  fontSize_ = size;
  Changed();
}

void UILabel::Face(FontFace face) {
  if (face_ == face) return;
  face_ = face;
  Changed();
}

// Stores only the face and size, not the role. An unknown role is reported and leaves the label as
// it was.
bool UILabel::TextStyle(std::string_view role) {
  const std::optional<platform::TextStyle> style = StyleKit::Current().FindTextStyle(role);
  if (!style) {
    StyleKit::Current().ReportUnknown("text style", role);
    return false;
  }
  Face(style->face);
  FontSize(style->size);
  return true;
}

void UILabel::OverflowMode(Overflow overflow) {
  if (overflow_ == overflow) return;
  overflow_ = overflow;
  Changed();
}

void UILabel::MaxLines(int lines) {
  lines = std::max(0, lines);
  if (maxLines_ == lines) return;
  maxLines_ = lines;
  Changed();
}

// Must follow every change to the text, markup, font or overflow settings; a setter that skipped
// it would leave old runs and lines on show. Outside the resize modes nothing is measured until
// someone asks.
void UILabel::Changed() {
  parsed_ = false;
  measured_ = false;
  FollowPrintedSize();
}

void UILabel::FollowPrintedSize() {
  if (overflow_ != Overflow::ResizeFreely && overflow_ != Overflow::ResizeHeight) return;
  const Vector2 printed = PrintedSize();
  // ResizeHeight keeps the width, since the lines were wrapped to it, and takes only the height.
  Size(overflow_ == Overflow::ResizeFreely ? printed.x : Width(), printed.y);
}

// Strips the tags and records the runs in one pass, with the open colours on a stack so that "[-]"
// returns to the one before. "a[FF0000]b[-]c" shows "abc" as an untagged "a", a red "b" and an
// untagged "c".
const std::string& UILabel::ShownText() const {
  if (parsed_) return shown_;
  parsed_ = true;
  shown_.clear();
  runs_.clear();
  std::vector<Color> colors;
  std::string piece;
  auto flush = [&] {
    if (piece.empty()) return;
    // Appended before the move below empties the piece.
    shown_ += piece;
    runs_.push_back({std::move(piece), !colors.empty(), colors.empty() ? Color() : colors.back()});
    piece.clear();
  };
  const std::string_view raw = text_;
  std::size_t i = 0;
  while (i < raw.size()) {
    if (markup_ && raw[i] == '[') {
      if (raw.substr(i, 3) == "[-]") {
        // Flushed before the stack changes, so the text read so far keeps the colour it was read
        // under. A "[-]" with no colour open is dropped from the text all the same.
        flush();
        if (!colors.empty()) colors.pop_back();
        i += 3;
        continue;
      }
      // A colour tag is eight bytes: the brackets and six hex digits. Whatever does not parse
      // falls through and is shown as typed.
      if (raw.size() - i >= 8 && raw[i + 7] == ']') {
        if (auto color = text::ParseHexColor(raw.substr(i + 1, 6))) {
          flush();
          colors.push_back(*color);
          i += 8;
          continue;
        }
      }
    }
    piece += raw[i++];
  }
  flush();
  return shown_;
}

std::vector<TextRun> UILabel::Runs() const {
  // Called for its effect: it fills runs_ if the text has changed. The tint is read on each call
  // and not cached, so a new tint needs no new parse.
  ShownText();
  const Color& tint = Tint();
  std::vector<TextRun> runs;
  runs.reserve(runs_.size());
  for (const ParsedRun& run : runs_) {
    // Tags set the hue; the label's alpha still fades every run.
    runs.push_back({run.text, run.tagged ? Color(run.color.r, run.color.g, run.color.b, tint.a) : tint});
  }
  return runs;
}

void UILabel::Measure() const {
  const TextMeasurer& measurer = TextMeasurer::Active();
  const Vector2 widgetSize(Width(), Height());
  // Another active measurer makes the result stale too, since it may give other widths for the
  // same text.
  if (measured_ && measuredWith_ == &measurer) {
    // Only what the overflow mode reads of the widget's size can make the last result stale.
    const bool widthMatters = overflow_ != Overflow::ResizeFreely;
    const bool heightMatters = overflow_ == Overflow::ShrinkContent || overflow_ == Overflow::ClampContent;
    if ((!widthMatters || widgetSize.x == measuredFor_.x) &&
        (!heightMatters || widgetSize.y == measuredFor_.y))
      return;
  }
  measured_ = true;
  measuredWith_ = &measurer;
  measuredFor_ = widgetSize;

  const std::string& shown = ShownText();
  const std::optional<float> wrapWidth =
      overflow_ == Overflow::ResizeFreely ? std::nullopt : std::optional<float>(widgetSize.x);
  auto lineLimit = [&](int fontSize) {
    // One more than the byte count is more than the text can fill, as each line beyond a
    // paragraph's first takes at least one byte; it stands for no limit.
    std::size_t limit = maxLines_ > 0 ? static_cast<std::size_t>(maxLines_) : shown.size() + 1;
    if (overflow_ == Overflow::ClampContent) {
      const float lineHeight = measurer.LineHeight(fontSize, face_);
      // A height of 50 with lines of 20 gives 2.5, cut to 2. The slack keeps three lines in a
      // height of 60 when rounding puts the quotient just under 3.
      const float fitting = lineHeight > 0.0f ? (widgetSize.y + kFitSlack) / lineHeight : 1.0f;
      // The first line shows even in a label too short for it.
      limit = std::min(limit, static_cast<std::size_t>(std::max(1.0f, std::min(fitting, 1e6f))));
    }
    return limit;
  };

  int fontSize = fontSize_;
  std::vector<PrintedLine> lines = LineBreaker(shown, measurer, fontSize, face_).Break(wrapWidth);
  if (overflow_ == Overflow::ShrinkContent) {
    auto fits = [&](const std::vector<PrintedLine>& candidate, int size) {
      if (maxLines_ > 0 && candidate.size() > static_cast<std::size_t>(maxLines_)) return false;
      const float height = static_cast<float>(candidate.size()) * measurer.LineHeight(size, face_);
      if (height > widgetSize.y + kFitSlack) return false;
      return std::all_of(candidate.begin(), candidate.end(),
                         [&](const PrintedLine& line) { return line.width <= widgetSize.x + kFitSlack; });
    };
    // Goes down one size at a time and breaks the text again at each, because smaller letters put
    // more words on a line. At size 1 it stops whether the text fits or not.
    while (fontSize > 1 && !fits(lines, fontSize)) {
      --fontSize;
      lines = LineBreaker(shown, measurer, fontSize, face_).Break(wrapWidth);
    }
  }
  const std::size_t limit = lineLimit(fontSize);
  // In every mode lines beyond the limit are cut from the end, and the printed size below counts
  // only those kept.
  if (lines.size() > limit) lines.resize(limit);

  float width = 0.0f;
  for (const PrintedLine& line : lines) width = std::max(width, line.width);
  printedSize_ = {width, static_cast<float>(lines.size()) * measurer.LineHeight(fontSize, face_)};
  printedFontSize_ = fontSize;
  lines_ = std::move(lines);
}

Vector2 UILabel::PrintedSize() const {
  Measure();
  return printedSize_;
}

int UILabel::PrintedFontSize() const {
  Measure();
  return printedFontSize_;
}

const std::vector<PrintedLine>& UILabel::PrintedLines() const {
  Measure();
  return lines_;
}

void UILabel::Describe(ComponentType<UILabel>& type) {
  // Setting the text clears the key, and a face or size set after a text style replaces that part
  // of it.
  type.Inherit<UIWidget>()
      .Property<std::string>(
          "text", [](const UILabel& label) { return label.Text(); },
          [](UILabel& label, std::string text) { label.Text(std::move(text)); })
      .Property<std::string>(
          "key", [](const UILabel& label) { return label.Key(); },
          [](UILabel& label, std::string key) { label.Key(std::move(key)); })
      .Asset(AssetKind::TextKey)
      // A role of the type scale sets face and size at once; it reads back as the role that
      // matches them, or empty.
      .Property<std::string>(
          "textStyle",
          [](const UILabel& label) {
            const StyleKit& style = StyleKit::Current();
            for (const std::string& role : style.TextStyleNames()) {
              // Where two roles share a face and size, the first in the list is the one read back.
              if (style.FindTextStyle(role) == platform::TextStyle{label.Face(), label.FontSize()}) return role;
            }
            return std::string{};
          },
          [](UILabel& label, std::string role) { return label.TextStyle(role); })
      .EnumProperty<FontFace>(
          "face", [](const UILabel& label) { return label.Face(); },
          [](UILabel& label, FontFace face) { label.Face(face); },
          {{"Text", FontFace::Text}, {"TextBold", FontFace::TextBold}, {"Display", FontFace::Display}})
      .Property<int>(
          "fontSize", [](const UILabel& label) { return label.FontSize(); },
          [](UILabel& label, int size) { label.FontSize(size); })
      .EnumProperty<Alignment>(
          "alignment", [](const UILabel& label) { return label.Align(); },
          [](UILabel& label, Alignment alignment) { label.Align(alignment); },
          {{"Left", Alignment::Left}, {"Center", Alignment::Center}, {"Right", Alignment::Right}})
      .EnumProperty<Overflow>(
          "overflow", [](const UILabel& label) { return label.OverflowMode(); },
          [](UILabel& label, Overflow overflow) { label.OverflowMode(overflow); },
          {{"ShrinkContent", Overflow::ShrinkContent},
           {"ClampContent", Overflow::ClampContent},
           {"ResizeFreely", Overflow::ResizeFreely},
           {"ResizeHeight", Overflow::ResizeHeight}})
      .Property<int>(
          "maxLines", [](const UILabel& label) { return label.MaxLines(); },
          [](UILabel& label, int lines) { label.MaxLines(lines); })
      .Property<bool>(
          "supportMarkup", [](const UILabel& label) { return label.SupportMarkup(); },
          [](UILabel& label, bool support) { label.SupportMarkup(support); });
}

}  // namespace platform
