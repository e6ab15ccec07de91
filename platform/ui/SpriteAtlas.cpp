/*
 * Turns comma-separated text into sprite recipes and keeps a registry of the atlases read so far.
 * Parse cuts the text into trimmed rows, works out from the header which cell belongs to which
 * column, then turns each row into a recipe or a logged problem, so one bad row does not cost the
 * others. An atlas finds a recipe through a name index into its vector, so the two have to grow
 * together. The registry parses an atlas when it is first asked for and remembers the outcome,
 * failures included; Find, LoadShipped and Loaded all work on that one cache.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

// The order matters in three places: it indexes kColumnNames, it is the cell order of a text
// without a header, and everything up to Color must be present in a header. A new optional column
// goes last, just before Count.
enum class Column {
  Sprite,
  Shape,
  Width,
  Height,
  Color,
  Color2,
  Outline,
  Corner,
  Border,
  Text,
  File,
  Pattern,
  Color3,
  Count
};

// Same order as Column. A name forgotten here still compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Column::Count)> kColumnNames = {
    "sprite", "shape",  "width", "height", "color",   "color2", "outline",
    "corner", "border", "text",  "file",   "pattern", "color3"};

constexpr std::array<std::pair<std::string_view, SpriteShape>, 11> kShapeNames = {{
    {"rect", SpriteShape::Rect},
    {"roundrect", SpriteShape::RoundRect},
    {"circle", SpriteShape::Circle},
    {"ring", SpriteShape::Ring},
    {"triangle", SpriteShape::Triangle},
    {"star", SpriteShape::Star},
    {"gradient-v", SpriteShape::GradientVertical},
    {"gradient-h", SpriteShape::GradientHorizontal},
    {"text", SpriteShape::Text},
    {"svg", SpriteShape::Svg},
    {"flag", SpriteShape::Flag},
}};

constexpr std::array<std::pair<std::string_view, FlagPattern>, 9> kPatternNames = {{
    {"plain", FlagPattern::Plain},
    {"stripes-v", FlagPattern::StripesVertical},
    {"stripes-h", FlagPattern::StripesHorizontal},
    {"halves-v", FlagPattern::HalvesVertical},
    {"halves-h", FlagPattern::HalvesHorizontal},
    {"sash", FlagPattern::Sash},
    {"checks", FlagPattern::Checks},
    {"tricolour-v", FlagPattern::TricolourVertical},
    {"tricolour-h", FlagPattern::TricolourHorizontal},
}};

// The largest size_t, so a missing column fails the bounds check in the cell lambda and reads as
// empty without a test of its own.
constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

// The cells are views into the text given to ReadRows, so rows must not outlive it.
struct Row {
  std::size_t line;
  std::vector<std::string_view> cells;
};

// Rows with their line numbers, so a log line points at the place to fix.
std::vector<Row> ReadRows(std::string_view text) {
  std::vector<Row> rows;
  std::size_t line = 1;
  std::size_t start = 0;
  // With <= a text ending in a line break gets one more pass: start equals the size, the line is
  // empty and the loop breaks. An empty text goes the same way and gives no rows.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view content = text.substr(start, end - start);
    // Blank lines give no row but still count in the line number. Parse takes the first cell of
    // each row unchecked, so a row must never be without cells.
    if (!text::Trim(content).empty()) {
      Row row{line, text::Split(content, ',')};
      for (auto& cell : row.cells) cell = text::Trim(cell);
      rows.push_back(std::move(row));
    }
    if (end == text.size()) break;
    // A Windows line break is two characters but one line: in "a\r\nb" end is 1 and start becomes
    // 3. Stepping by 1 there would count an extra line.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    ++line;
  }
  return rows;
}

std::string Quoted(std::string_view text) { return "'" + text::Printable(text, 64) + "'"; }

}  // namespace

std::optional<SpriteShape> SpriteAtlas::ShapeFromName(std::string_view name) {
  for (const auto& [shapeName, shape] : kShapeNames) {
    if (text::EqualsIgnoreCase(shapeName, name)) return shape;
  }
  return std::nullopt;
}

std::optional<FlagPattern> SpriteAtlas::PatternFromName(std::string_view name) {
  for (const auto& [patternName, pattern] : kPatternNames) {
    if (text::EqualsIgnoreCase(patternName, name)) return pattern;
  }
  return std::nullopt;
}

// Logs before the move, since line no longer holds its text afterwards.
void SpriteAtlas::Problem(std::string line) {
  LogError(line);
  problems_.push_back(std::move(line));
}

SpriteAtlas SpriteAtlas::Parse(std::string name, std::string_view text) {
  SpriteAtlas atlas;
  atlas.name_ = std::move(name);
  const std::string where = "sprite atlas " + Quoted(atlas.name_);
  const std::vector<Row> rows = ReadRows(text);

  // For each Column, the position of its cell in a row. Both branches below fill it completely.
  std::array<std::size_t, static_cast<std::size_t>(Column::Count)> columns;
  std::size_t first = 0;
  // A header is recognised by its first cell alone, so "sprite" has to stay in front while the
  // other columns may change places.
  if (!rows.empty() && text::EqualsIgnoreCase(rows.front().cells.front(), kColumnNames[0])) {
    columns.fill(kMissing);
    const auto& header = rows.front().cells;
    for (std::size_t i = 0; i < header.size(); ++i) {
      bool known = false;
      for (std::size_t c = 0; c < kColumnNames.size(); ++c) {
        if (!text::EqualsIgnoreCase(header[i], kColumnNames[c])) continue;
        known = true;
        if (columns[c] == kMissing) {
          columns[c] = i;
        } else {
          atlas.Problem(where + ": column " + Quoted(header[i]) + " appears twice; the first one counts");
        }
      }
      if (!known) atlas.Problem(where + ": unknown column " + Quoted(header[i]) + " is ignored");
    }
    // Sprite to Color are the required columns. The first one missing ends the parse with an empty
    // atlas; later columns may stay at kMissing and then read as empty.
    for (std::size_t c = 0; c <= static_cast<std::size_t>(Column::Color); ++c) {
      if (columns[c] != kMissing) continue;
      atlas.Problem(where + ": the header has no " + Quoted(kColumnNames[c]) + " column; no sprites read");
      return atlas;
    }
    first = 1;
  } else {
    // Without a header each column sits at its place in the enum, and first stays 0 so the first
    // row is read as data. An empty text also ends up here and gives an empty atlas with no
    // problem logged.
    for (std::size_t c = 0; c < columns.size(); ++c) columns[c] = c;
    if (!rows.empty()) atlas.Problem(where + ": no header row; reading the columns in the usual order");
  }

  for (std::size_t r = first; r < rows.size(); ++r) {
    const Row& row = rows[r];
    // A row may be shorter than the header: cells past its end read as empty, which is fine for
    // optional columns.
    auto cell = [&](Column column) -> std::string_view {
      const std::size_t index = columns[static_cast<std::size_t>(column)];
      return index < row.cells.size() ? row.cells[index] : std::string_view();
    };
    // Header rows of atlases joined from several files.
    if (text::EqualsIgnoreCase(row.cells.front(), kColumnNames[0])) continue;

    std::string error;
    // Keeps only the first error, so a bad row gives one log line. Reading goes on after it, which
    // does no harm because the recipe is dropped at the end.
    auto fail = [&](std::string what) {
      if (error.empty()) error = std::move(what);
    };
    // An empty optional cell keeps the recipe's default. A width of 0 fails against the minimum of
    // 1, while an outline of 0 passes against 0.
    auto readPixels = [&](Column column, int& out, bool required, int minimum) {
      const std::string_view value = cell(column);
      if (value.empty() && !required) return;
      const std::optional<int> number = text::ParseInt(value);
      if (!number || *number < minimum) {
        fail("bad " + std::string(kColumnNames[static_cast<std::size_t>(column)]) + " " + Quoted(value));
      } else {
        out = *number;
      }
    };

    SpriteRecipe recipe;
    recipe.name = std::string(cell(Column::Sprite));
    if (recipe.name.empty()) fail("no sprite name");
    if (auto shape = ShapeFromName(cell(Column::Shape))) {
      recipe.shape = *shape;
    } else {
      fail("unknown shape " + Quoted(cell(Column::Shape)));
    }
    readPixels(Column::Width, recipe.width, true, 1);
    readPixels(Column::Height, recipe.height, true, 1);
    // An svg keeps its own colours unless told to tint them.
    if (recipe.shape == SpriteShape::Svg && cell(Column::Color).empty()) {
      recipe.color = Color::White();
    } else if (auto color = text::ParseHexColor(cell(Column::Color))) {
      recipe.color = *color;
    } else {
      fail("bad color " + Quoted(cell(Column::Color)));
    }
    // An empty cell leaves out unset, which is how the flag check below tells a colour that was
    // not given from one that was.
    auto readColor = [&](Column column, std::optional<Color>& out) {
      const std::string_view value = cell(column);
      if (value.empty()) return;
      out = text::ParseHexColor(value);
      if (!out)
        fail("bad " + std::string(kColumnNames[static_cast<std::size_t>(column)]) + " " + Quoted(value));
    };
    readColor(Column::Color2, recipe.color2);
    readColor(Column::Color3, recipe.color3);
    readPixels(Column::Outline, recipe.outline, false, 0);
    readPixels(Column::Corner, recipe.corner, false, 0);
    readPixels(Column::Border, recipe.border, false, 0);
    recipe.text = std::string(cell(Column::Text));
    if (recipe.shape == SpriteShape::Text && recipe.text.empty()) fail("a text sprite needs its text");
    recipe.file = std::string(cell(Column::File));
    if (recipe.shape == SpriteShape::Svg && recipe.file.empty()) fail("an svg sprite needs its file");
    if (const std::string_view value = cell(Column::Pattern); !value.empty()) {
      if (auto pattern = PatternFromName(value)) {
        recipe.pattern = *pattern;
      } else {
        fail("unknown pattern " + Quoted(value));
      }
    }
    // Plain is the default pattern, so a flag with an empty pattern cell gets by with color alone.
    if (recipe.shape == SpriteShape::Flag && recipe.pattern != FlagPattern::Plain && !recipe.color2)
      fail("a patterned flag needs its color2");
    // Catches filled cells at positions that belong to no column, such as a 14th cell when there
    // is no header. Empty ones, as trailing commas leave, pass.
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const bool used = std::find(columns.begin(), columns.end(), i) != columns.end();
      if (!used && !row.cells[i].empty()) {
        fail("more cells than the header names");
        break;
      }
    }
    // Checked last, so a row's own faults are named first. Only accepted rows enter byName_, so a
    // skipped row does not use up its name.
    if (error.empty() && atlas.byName_.count(recipe.name) > 0) error = "the name is taken by an earlier row";

    if (!error.empty()) {
      const std::string named = recipe.name.empty() ? std::string() : " (" + Quoted(recipe.name) + ")";
      atlas.Problem(where + " line " + std::to_string(row.line) + named + ": " + error + "; row skipped");
      continue;
    }
    // The order counts: the size before push_back is the index the recipe is about to get (0 for
    // the first), and the name must be copied before the recipe is moved.
    atlas.byName_.emplace(recipe.name, atlas.sprites_.size());
    atlas.sprites_.push_back(std::move(recipe));
  }
  return atlas;
}

// Checks only the names; sizes, colours and the rest are taken as given. The index is kept in step
// with the vector as in Parse.
SpriteAtlas SpriteAtlas::FromRecipes(std::string name, std::vector<SpriteRecipe> recipes) {
  SpriteAtlas atlas;
  atlas.name_ = std::move(name);
  for (SpriteRecipe& recipe : recipes) {
    if (recipe.name.empty() || atlas.byName_.count(recipe.name) > 0) {
      atlas.Problem("sprite atlas " + Quoted(atlas.name_) + ": the name " + Quoted(recipe.name) +
                    " is empty or taken; sprite left out");
      continue;
    }
    atlas.byName_.emplace(recipe.name, atlas.sprites_.size());
    atlas.sprites_.push_back(std::move(recipe));
  }
  return atlas;
}

// byName_ holds positions rather than pointers, so it stays right when an atlas is copied or
// moved. The pointer returned here does not outlive the atlas's recipes.
const SpriteRecipe* SpriteAtlas::Find(std::string_view sprite) const {
  auto found = byName_.find(sprite);
  return found == byName_.end() ? nullptr : &sprites_[found->second];
}

SpriteAtlases::SpriteAtlases() { Install(this); }

// Uninstalls only itself: if another registry has been installed since, that one stays.
SpriteAtlases::~SpriteAtlases() {
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

// An atlas has three states: no entry means not asked for yet, an entry without a value means
// reading it failed, and an entry with a value is loaded.
const SpriteAtlas* SpriteAtlases::Get(std::string_view atlas) {
  if (auto found = atlases_.find(atlas); found != atlases_.end()) {
    return found->second ? &*found->second : nullptr;
  }
  // Without resources yet there is nothing to remember; a later call may find them.
  if (!Resources::IsInstalled()) return nullptr;
  std::optional<std::string> text = Resources::Current().TextAsset("Atlases/" + std::string(atlas));
  // Creates the entry even when there is no text. That empty entry is what stops the next call
  // from reading again.
  auto& entry = atlases_[std::string(atlas)];
  if (text) entry = SpriteAtlas::Parse(std::string(atlas), *text);
  return entry ? &*entry : nullptr;
}

// Also overwrites a remembered failure. Replacing a loaded atlas destroys its recipes, so recipe
// pointers taken from it earlier must not be used any more.
const SpriteAtlas& SpriteAtlases::Add(std::string atlas, std::string_view text) {
  auto& entry = atlases_[atlas];
  entry = SpriteAtlas::Parse(std::move(atlas), text);
  return *entry;
}

const SpriteAtlas& SpriteAtlases::Add(SpriteAtlas atlas) {
  // The key is copied from the name before the next line moves the atlas away.
  auto& entry = atlases_[atlas.Name()];
  entry = std::move(atlas);
  return *entry;
}

void SpriteAtlases::LoadShipped() {
  if (!Resources::IsInstalled()) return;
  const std::filesystem::path folder = Resources::Current().DataRoot() / "Atlases";
  std::error_code error;
  std::vector<std::string> names;
  // Increments that take an error code, so an unreadable folder ends the walk instead of throwing.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // "Flags.txt" becomes "Flags", the form Get expects. The extension must be in lower case.
    if (it->path().extension() == ".txt") names.push_back(it->path().stem().string());
  }
  // Sorted, so the pages fill the same way on every machine.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) Get(name);
}

std::vector<const SpriteAtlas*> SpriteAtlases::Loaded() const {
  std::vector<const SpriteAtlas*> loaded;
  for (const auto& [name, atlas] : atlases_) {
    // Skips the entries that only remember a failed read.
    if (atlas) loaded.push_back(&*atlas);
  }
  return loaded;
}

const SpriteRecipe* SpriteAtlases::Find(std::string_view atlas, std::string_view sprite) {
  const SpriteAtlas* found = Get(atlas);
  if (const SpriteRecipe* recipe = found ? found->Find(sprite) : nullptr) return recipe;
  // The line break keeps the pairs apart: "a" with "bc" and "ab" with "c" would otherwise share
  // the key "abc".
  std::string key = std::string(atlas) + '\n' + std::string(sprite);
  // insert reports true only for a new key, so a sprite asked for on every frame is logged once.
  if (reported_.insert(std::move(key)).second) {
    LogError(found ? "sprite " + Quoted(sprite) + " is not in the sprite atlas " + Quoted(atlas)
                   : "the sprite atlas " + Quoted(atlas) + " is missing (wanted for sprite " +
                         Quoted(sprite) + ")");
  }
  return nullptr;
}

}  // namespace platform
