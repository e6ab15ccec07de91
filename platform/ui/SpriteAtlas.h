#pragma once
// Sprite atlases without image files: each sprite is a recipe (a shape, a size, colours) that the
// renderer draws. An atlas is a text asset "Atlases/<name>" of comma rows under a header row:
//
//   sprite,shape,width,height,color,color2,outline,corner,border,text,file,pattern,color3
//
// shape: rect, roundrect, circle, ring, triangle, star, gradient-v, gradient-h, text, svg or flag;
// width and height: pixels above 0; color and color2: RRGGBB (color2, optional, is the gradient's
// end or the outline's colour); outline, corner (roundrect radius) and border (the nine-slice
// border): optional pixels, 0 or more; text: optional, drawn centred (what a text sprite shows).
// An svg sprite is the vector image `file` names ("Icons/Moneda", an .svg under the data folder)
// drawn at the sprite's size, its colours multiplied by color (optional, white keeps them). A flag
// is a pattern (plain, stripes-v, stripes-h, halves-v, halves-h, sash, checks, tricolour-v or
// tricolour-h) in color, color2 and, for a tricolour, color3, with corner and outline as for
// shapes.
// Columns go by the header's names, so their order may change. A bad row is skipped with one log
// line naming the atlas and the row.

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Installed.h"
#include "platform/core/Math.h"

namespace platform {

enum class SpriteShape {
  Rect,
  RoundRect,
  Circle,
  Ring,
  Triangle,
  Star,
  GradientVertical,
  GradientHorizontal,
  Text,
  Svg,
  Flag
};

enum class FlagPattern {
  Plain,
  StripesVertical,
  StripesHorizontal,
  HalvesVertical,
  HalvesHorizontal,
  Sash,
  Checks,
  TricolourVertical,
  TricolourHorizontal
};

struct SpriteRecipe {
  std::string name;
  SpriteShape shape = SpriteShape::Rect;
  int width = 0;
  int height = 0;
  Color color = Color::White();
  std::optional<Color> color2;
  int outline = 0;
  int corner = 0;
  int border = 0;
  std::string text;
  std::string file;  // svg: the image's name under the data folder, without ".svg"
  FlagPattern pattern = FlagPattern::Plain;
  std::optional<Color> color3;
};

class SpriteAtlas {
 public:
  // Never fails: what cannot be read is left out and reported.
  static SpriteAtlas Parse(std::string name, std::string_view text);
  // An atlas built by code (flags from team colours); a recipe whose name is taken is left out
  // with a log line.
  static SpriteAtlas FromRecipes(std::string name, std::vector<SpriteRecipe> recipes);

  const std::string& Name() const { return name_; }
  // In file order.
  const std::vector<SpriteRecipe>& Sprites() const { return sprites_; }
  const SpriteRecipe* Find(std::string_view sprite) const;
  bool Has(std::string_view sprite) const { return Find(sprite) != nullptr; }
  // The log lines of the last parse (skipped rows, header trouble); empty for a clean atlas.
  const std::vector<std::string>& Problems() const { return problems_; }

  static std::optional<SpriteShape> ShapeFromName(std::string_view name);
  static std::optional<FlagPattern> PatternFromName(std::string_view name);

 private:
  void Problem(std::string line);

  std::string name_;
  std::vector<SpriteRecipe> sprites_;
  std::map<std::string, std::size_t, std::less<>> byName_;
  std::vector<std::string> problems_;
};

// The atlases in use, loaded from the resources the first time each is asked for and kept. While
// it lives it is the installed one.
class SpriteAtlases : public Installed<SpriteAtlases> {
 public:
  SpriteAtlases();
  ~SpriteAtlases();
  SpriteAtlases(const SpriteAtlases&) = delete;
  SpriteAtlases& operator=(const SpriteAtlases&) = delete;

  // nullptr when the atlas cannot be read (the resources log that once; it is not retried).
  const SpriteAtlas* Get(std::string_view atlas);
  // Adds or replaces an atlas from text, for atlases built by code.
  const SpriteAtlas& Add(std::string atlas, std::string_view text);
  const SpriteAtlas& Add(SpriteAtlas atlas);
  // Every shipped atlas (each "Atlases/*.txt" of the data folder) that is not loaded yet, so the
  // renderer can draw their images before the first screen needs them.
  void LoadShipped();
  // The atlases read so far, by name.
  std::vector<const SpriteAtlas*> Loaded() const;
  // The recipe, or nullptr with one error per atlas and sprite name for the life of the registry.
  const SpriteRecipe* Find(std::string_view atlas, std::string_view sprite);

 private:
  std::map<std::string, std::optional<SpriteAtlas>, std::less<>> atlases_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
