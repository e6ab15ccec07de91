#pragma once
// The game's look written down once: the palette (named colours), the type scale (text roles,
// each a face and a size), the spacing grid and the corner radii. Screens take their colours and
// sizes from here instead of typing them in. The shipped "Style.json" is read the first time
// anything is asked; a missing or unreadable file keeps the built-in values, and a bad entry in
// it keeps the built-in value of that entry, each with one log line. The interface system owns
// the kit, and while it lives it is the installed one.
//
//   { "palette": { "Navy": "#102039", "Scrim": "#050B16B3" },
//     "type": { "Title": { "face": "Display", "size": 44 } },
//     "spacing": 8,
//     "radii": { "Small": 8, "Pill": 999 } }

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Installed.h"
#include "platform/core/Math.h"
#include "platform/ui/FontFace.h"

namespace platform {

struct TextStyle {
  FontFace face = FontFace::Text;
  int size = 20;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class StyleKit : public Installed<StyleKit> {
 public:
  static constexpr std::string_view kFile = "Style.json";
  static constexpr float kDefaultSpacing = 8.0f;

  StyleKit();
  ~StyleKit();
  StyleKit(const StyleKit&) = delete;
  StyleKit& operator=(const StyleKit&) = delete;

  // A palette name ("Navy"), or a literal "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
  // Colour fields of prefabs resolve through this.
  std::optional<Color> FindColor(std::string_view name) const;
  // FindColor, or white with one error per name for the life of the kit.
  Color PaletteColor(std::string_view name) const;
  std::optional<TextStyle> FindTextStyle(std::string_view role) const;
  // Canvas units for `steps` of the grid: Spacing(2) is two grid units.
  float Spacing(float steps) const;
  // A named corner radius in canvas units; 0 with one error for an unknown name.
  float Radius(std::string_view name) const;

  std::vector<std::string> PaletteNames() const;
  std::vector<std::string> TextStyleNames() const;

  // The built-in values overlaid with `json`, instead of the shipped file (tools and tests).
  void Load(std::string_view json);
  // The log lines of the last load; empty for a clean file.
  const std::vector<std::string>& Problems() const { return problems_; }
  // One error per kind and name for the life of the kit ("text style 'Titel' is not in the style").
  void ReportUnknown(std::string_view what, std::string_view name) const;

 private:
  void EnsureLoaded() const;
  void Reset() const;
  void Overlay(std::string_view json) const;
  void Problem(std::string line) const;

  // Filled on first use, from the resources when they are installed by then.
  mutable bool loaded_ = false;
  mutable std::map<std::string, Color, std::less<>> palette_;
  mutable std::map<std::string, TextStyle, std::less<>> type_;
  mutable std::map<std::string, float, std::less<>> radii_;
  mutable float spacing_ = kDefaultSpacing;
  mutable std::vector<std::string> problems_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
