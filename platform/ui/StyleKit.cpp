#include "platform/ui/StyleKit.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/Resources.h"

namespace platform {

namespace {

// What the game looks like without its style file: the shipped file's values, so a lost file
// changes nothing a player would notice.
constexpr std::pair<std::string_view, std::string_view> kPalette[] = {
    {"NavyDeep", "#0A1628"},       {"Navy", "#102039"},          {"NavyLight", "#1A3052"},
    {"Surface", "#1C2F4F"},        {"SurfaceRaised", "#27406A"}, {"SurfaceLight", "#F3F5F9"},
    {"Outline", "#35507C"},        {"Scrim", "#050B16B3"},       {"PitchDark", "#0F5C2E"},
    {"Pitch", "#1B7A3E"},          {"PitchLight", "#2A9A52"},    {"PitchLine", "#E9F6EE"},
    {"TextPrimary", "#FFFFFF"},    {"TextSecondary", "#A8B8D0"}, {"TextMuted", "#6F819E"},
    {"TextDark", "#14243D"},       {"Accent", "#FFC42E"},        {"AccentDark", "#D9901A"},
    {"AccentLight", "#FFE08A"},    {"Primary", "#2F7FE8"},       {"PrimaryDark", "#1C56AD"},
    {"Positive", "#2DB84F"},       {"PositiveDark", "#1C7F36"},  {"Negative", "#E0463C"},
    {"NegativeDark", "#A52A23"},   {"Warning", "#FF9F1C"},       {"Info", "#2F8CE8"},
    {"Disabled", "#59657A"},       {"Coin", "#FFC42E"},          {"CoinDark", "#C98A12"},
    {"Energy", "#2EC8F0"},         {"EnergyDark", "#168AB8"},    {"Experience", "#A66BFF"},
    {"ExperienceDark", "#6E3FD1"}, {"Potencia", "#FF6A3D"},      {"Tecnica", "#3D9BFF"},
    {"TirosLibres", "#2ED1A2"},    {"Entrenador", "#F2994A"},    {"Equipo", "#56CCF2"},
    {"Fans", "#EB5757"},           {"Patrocinador", "#6FCF97"},  {"Selected", "#4ACED0"},
    {"Unselected", "#BABDC3"},     {"colorRojo", "#D94141"},     {"colorVerde", "#5BB501"},
    {"colorAzul", "#1CB3E0"},      {"colorUnlocked", "#FFDA18"}, {"colorLocked", "#A2ACC3"},
    {"gris", "#9AA3AF"},           {"rojo", "#E0463C"},          {"azul", "#2F6FD0"},
    {"blanco", "#FFFFFF"},         {"amarillo", "#FFD23F"},      {"celeste", "#75AADB"},
    {"granate", "#8A1538"},        {"naranja", "#FF8200"},       {"verde", "#2DB84F"},
};

constexpr std::pair<std::string_view, TextStyle> kTypeScale[] = {
    {"Display", {FontFace::Display, 64}}, {"Title", {FontFace::Display, 44}},
    {"Heading", {FontFace::Display, 32}}, {"Subheading", {FontFace::TextBold, 24}},
    {"Body", {FontFace::Text, 20}},       {"BodyBold", {FontFace::TextBold, 20}},
    {"Caption", {FontFace::Text, 16}},    {"Tag", {FontFace::TextBold, 14}},
    {"Number", {FontFace::Display, 36}},  {"NumberSmall", {FontFace::Display, 24}},
    {"Button", {FontFace::Display, 28}},
};

constexpr std::pair<std::string_view, float> kRadii[] = {
    {"Small", 8.0f}, {"Medium", 14.0f}, {"Large", 22.0f}, {"Pill", 999.0f}};

// Sizes and radii a style file may give; beyond them it is a typing slip.
constexpr int kMaxTextSize = 512;
constexpr double kMaxLength = 4096.0;

std::string Quoted(std::string_view text) { return "'" + text::Printable(text, 64) + "'"; }

}  // namespace

StyleKit::StyleKit() { Install(this); }

StyleKit::~StyleKit() {
  if (IsInstalled() && &Current() == this) Install(nullptr);
}

void StyleKit::Reset() const {
  palette_.clear();
  for (const auto& [name, hex] : kPalette) palette_.emplace(name, *text::ParseColorLiteral(hex));
  type_.clear();
  for (const auto& [name, style] : kTypeScale) type_.emplace(name, style);
  radii_.clear();
  for (const auto& [name, radius] : kRadii) radii_.emplace(name, radius);
  spacing_ = kDefaultSpacing;
  problems_.clear();
}

void StyleKit::EnsureLoaded() const {
  if (loaded_) return;
  Reset();
  // Without resources yet the built-in values answer; a later call may find the file.
  if (!Resources::IsInstalled()) return;
  loaded_ = true;
  if (std::optional<std::string> json = Resources::Current().ReadFile(kFile)) Overlay(*json);
}

void StyleKit::Load(std::string_view json) {
  Reset();
  loaded_ = true;
  Overlay(json);
}

void StyleKit::Problem(std::string line) const {
  LogError(line);
  problems_.push_back(std::move(line));
}

void StyleKit::Overlay(std::string_view json) const {
  using Json = nlohmann::json;
  const std::string where = "style " + std::string(kFile);
  const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Problem(where + ": not a JSON object; the built-in style is used");
    return;
  }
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
      std::optional<FontFace> face;
      std::optional<int> size;
      if (value.is_object()) {
        const auto faceValue = value.find("face");
        const auto sizeValue = value.find("size");
        if (faceValue != value.end() && faceValue->is_string())
          face = FontFaceFromName(faceValue->get_ref<const std::string&>());
        if (sizeValue != value.end() && sizeValue->is_number_integer()) {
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
    if (unit && *unit > 0.0f) {
      spacing_ = *unit;
    } else {
      Problem(where + ": 'spacing' is not a length above 0; the built-in grid is kept");
    }
  }
}

std::optional<Color> StyleKit::FindColor(std::string_view name) const {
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
  std::string key = std::string(what) + '\n' + std::string(name);
  if (!reported_.insert(std::move(key)).second) return;
  LogError(std::string(what) + " " + Quoted(name) + " is not in the style");
}

}  // namespace platform
