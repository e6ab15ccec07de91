/*
 * Answers style questions from tables that are filled on first use. Each lookup by name goes
 * through EnsureLoaded, which lays the built-in style down and then the shipped file over it, both
 * through Overlay. Load does the same with a given text in place of the file. The tables are
 * mutable because const lookups fill them, and a bad entry is reported and skipped without
 * touching what was there before.
 */
#include "platform/ui/StyleKit.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"
#include "platform/ui/BuiltInStyle.h"

namespace platform {

namespace {

// Sizes and radii a style file may give; beyond them it is a typing slip.
constexpr int kMaxTextSize = 512;
// Bounds both radii and spacing. The messages in Overlay spell out 512 and 4096, so they have to
// change together with these limits.
constexpr double kMaxLength = 4096.0;

std::string Quoted(std::string_view text) { return "'" + text::Printable(text, 64) + "'"; }

}  // namespace

StyleKit::StyleKit() { Install(this); }

// Leaves a kit that was installed later in place.
StyleKit::~StyleKit() {
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

// The built-in style is the shipped file compiled in, so a lost file changes nothing a player would
// notice and the look is written down in one place.
void StyleKit::Reset() const {
  palette_.clear();
  type_.clear();
  radii_.clear();
  spacing_ = kDefaultSpacing;
  Overlay(kBuiltInStyle);
  // Cleared last, so the list starts empty for the text that is laid over next.
  problems_.clear();
}

// Until resources are installed, each call rebuilds the tables, so nothing may hold on to
// references into them; the lookups return copies.
void StyleKit::EnsureLoaded() const {
  if (loaded_) return;
  Reset();
  // Without resources yet the built-in values answer; a later call may find the file.
  if (!Resources::IsInstalled()) return;
  // Set before reading, so a missing file is looked for only once.
  loaded_ = true;
  if (std::optional<std::string> json = Resources::Current().ReadFile(kFile)) Overlay(*json);
}

void StyleKit::Load(std::string_view json) {
  Reset();
  // Keeps the next lookup from replacing these values with the shipped file.
  loaded_ = true;
  Overlay(json);
}

void StyleKit::Problem(std::string line) const {
  LogError(line);
  problems_.push_back(std::move(line));
}

// Merges entry by entry: a file with only "Navy" in its palette changes that colour and leaves the
// others alone. Nothing is ever removed here, so starting afresh takes a Reset first.
void StyleKit::Overlay(std::string_view json) const {
  using Json = nlohmann::json;
  const std::string where = "style " + std::string(kFile);
  // The last argument turns exceptions off; broken JSON comes back as a discarded value instead.
  const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Problem(where + ": not a JSON object; the built-in style is used");
    return;
  }
  // A section that is absent is fine and gives nullptr silently; one of the wrong type is reported
  // as well.
  auto section = [&](const char* name) -> const Json* {
    const auto found = root.find(name);
    if (found == root.end()) return nullptr;
    if (found->is_object()) return &*found;
    Problem(where + ": '" + name + "' is not an object; its built-in values are kept");
    return nullptr;
  };
  if (const Json* palette = section("palette")) {
    for (const auto& [name, value] : palette->items()) {
      const std::optional<Color> color =
          value.is_string() ? text::ParseColorLiteral(value.get_ref<const std::string&>()) : std::nullopt;
      if (color) {
        palette_[name] = *color;
      } else {
        Problem(where + ": colour " + Quoted(name) + " is not \"#RRGGBB\" or \"#RRGGBBAA\"; skipped");
      }
    }
  }
  if (const Json* type = section("type")) {
    for (const auto& [name, value] : type->items()) {
      // Both stay empty unless valid, so one test below covers a missing, mistyped, unknown or
      // out-of-range value. A size of 44.5 is not an integer and fails too.
      std::optional<FontFace> face;
      std::optional<int> size;
      if (value.is_object()) {
        const auto faceValue = value.find("face");
        const auto sizeValue = value.find("size");
        if (faceValue != value.end() && faceValue->is_string())
          face = FontFaceFromName(faceValue->get_ref<const std::string&>());
        if (sizeValue != value.end() && sizeValue->is_number_integer()) {
          // Read wide and checked before narrowing: 4294967340 cut to 32 bits would pass as 44.
          const auto number = sizeValue->get<long long>();
          if (number >= 1 && number <= kMaxTextSize) size = static_cast<int>(number);
        }
      }
      if (face && size) {
        type_[name] = {*face, *size};
      } else {
        Problem(where + ": text style " + Quoted(name) +
                " needs a face (Text, TextBold or Display) and a size from 1 to 512; skipped");
      }
    }
  }
  // Both ends count as valid, so 0 and 4096 pass and 4096.5 does not.
  auto length = [](const Json& value) -> std::optional<float> {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!(number >= 0.0 && number <= kMaxLength)) return std::nullopt;
    return static_cast<float>(number);
  };
  if (const Json* radii = section("radii")) {
    for (const auto& [name, value] : radii->items()) {
      if (const std::optional<float> radius = length(value)) {
        radii_[name] = *radius;
      } else {
        Problem(where + ": radius " + Quoted(name) + " is not a length from 0 to 4096; skipped");
      }
    }
  }
  if (const auto spacing = root.find("spacing"); spacing != root.end()) {
    const std::optional<float> unit = length(*spacing);
    // Unlike a radius, the grid unit may not be 0, since every Spacing result would then be 0.
    if (unit && *unit > 0.0f) {
      spacing_ = *unit;
    } else {
      Problem(where + ": 'spacing' is not a length above 0; the built-in grid is kept");
    }
  }
}

std::optional<Color> StyleKit::FindColor(std::string_view name) const {
  // Literals never reach the palette or trigger loading, so a palette entry whose name starts with
  // '#' could not be found.
  if (!name.empty() && name.front() == '#') return text::ParseColorLiteral(name);
  EnsureLoaded();
  const auto found = palette_.find(name);
  return found == palette_.end() ? std::nullopt : std::optional<Color>(found->second);
}

Color StyleKit::PaletteColor(std::string_view name) const {
  if (const std::optional<Color> color = FindColor(name)) return *color;
  ReportUnknown("colour", name);
  return Color::White();
}

std::optional<TextStyle> StyleKit::FindTextStyle(std::string_view role) const {
  EnsureLoaded();
  const auto found = type_.find(role);
  return found == type_.end() ? std::nullopt : std::optional<TextStyle>(found->second);
}

// With a unit of 8, 2 steps give 16 and half a step gives 4.
float StyleKit::Spacing(float steps) const {
  EnsureLoaded();
  return spacing_ * steps;
}

float StyleKit::Radius(std::string_view name) const {
  EnsureLoaded();
  if (const auto found = radii_.find(name); found != radii_.end()) return found->second;
  ReportUnknown("radius", name);
  return 0.0f;
}

std::vector<std::string> StyleKit::PaletteNames() const {
  EnsureLoaded();
  std::vector<std::string> names;
  for (const auto& entry : palette_) names.push_back(entry.first);
  return names;
}

std::vector<std::string> StyleKit::TextStyleNames() const {
  EnsureLoaded();
  std::vector<std::string> names;
  for (const auto& entry : type_) names.push_back(entry.first);
  return names;
}

void StyleKit::ReportUnknown(std::string_view what, std::string_view name) const {
  // The kind is part of the key, so "Small" missing as a colour and as a radius is logged once for
  // each. These errors do not go into Problems, and a reload does not forget them.
  std::string key = std::string(what) + '\n' + std::string(name);
  if (!reported_.insert(std::move(key)).second) return;
  LogError(std::string(what) + " " + Quoted(name) + " is not in the style");
}

}  // namespace platform
