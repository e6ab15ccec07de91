#pragma once
// Turns the interface's draw list into one frame's mesh: sprites and labels in draw order with
// their tint and panel alpha, their transforms (rotation and scale included) and their clipping,
// the letterboxed canvas mapped onto the drawable. Sprite images and glyphs are rasterised into
// the pages the first time they are needed; the svg sprites of every loaded atlas are rasterised
// as soon as the atlas is seen, at the density the screen draws at, so the first screen that
// shows an icon does not wait for it.

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backends/AtlasPages.h"
#include "platform/backends/FontLibrary.h"
#include "platform/backends/MeshBuilder.h"
#include "platform/backends/SvgImages.h"
#include "platform/core/Object.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"

namespace platform {

class FrameBuilder {
 public:
  // `fonts` may be null: labels and sprite texts are left out.
  FrameBuilder(AtlasPages& pages, const FontLibrary* fonts);

  void Build(const std::vector<Handle<UIWidget>>& widgets, int drawableWidth, int drawableHeight);

  const MeshBuilder& Mesh() const { return mesh_; }
  // Batches on a page below zero draw a texture of the 3D world instead of a page of the atlas.
  static bool IsExternalPage(int page) { return page < 0; }
  const Texture& ExternalTexture(int page) const { return *externals_[static_cast<std::size_t>(-1 - page)]; }
  // Drawable pixels per canvas unit, and where the canvas lies in the drawable.
  float Scale() const { return scale_; }
  const PixelRect& CanvasPixels() const { return canvas_; }

 private:
  struct SpriteKey {
    const SpriteRecipe* recipe;
    int density;
    friend bool operator==(const SpriteKey&, const SpriteKey&) = default;
  };
  struct SpriteKeyHash {
    std::size_t operator()(const SpriteKey& key) const {
      return std::hash<const void*>()(key.recipe) ^
             static_cast<std::size_t>(key.density) * 0x9E3779B97F4A7C15ull;
    }
  };
  struct SpriteEntry {
    SpriteRecipe recipe;  // what was drawn, in case the atlas was replaced meanwhile
    AtlasSlot slot;
  };
  struct VectorKey {
    std::string file;
    int width;
    int height;
    int density;
    std::array<std::uint8_t, 4> tint;
    friend auto operator<=>(const VectorKey&, const VectorKey&) = default;
  };
  struct GlyphEntry {
    std::optional<AtlasSlot> slot;  // none for blank or missing glyphs
    int left = 0;
    int top = 0;
  };

  void AddSprite(const UISprite& sprite, const Affine2D& toCanvas, const Color& color);
  void AddTexture(const UITexture& widget, const Affine2D& toCanvas, const Color& color);
  void AddLabel(const UILabel& label, const Affine2D& toCanvas, float alpha);
  void PrepareVectorSprites();
  const AtlasSlot* SpriteImage(const SpriteRecipe& recipe, int density);
  const GlyphEntry* Glyph(char32_t codePoint, int pixelSize, FontFace face);
  Affine2D WidgetTransform(const UIWidget& widget) const;
  PixelRect ToPixels(const CanvasRect& rect) const;
  UvRect Uv(const AtlasSlot& slot) const;
  float SnapX(float x) const;
  float SnapY(float y) const;

  AtlasPages& pages_;
  const FontLibrary* fonts_;
  SvgImages vectors_;
  MeshBuilder mesh_;
  std::vector<const Texture*> externals_;  // this frame's, by page -1, -2, ...
  float scale_ = 1.0f;
  PixelRect canvas_;
  std::unordered_map<SpriteKey, SpriteEntry, SpriteKeyHash> sprites_;
  std::unordered_map<std::uint64_t, GlyphEntry> glyphs_;
  std::set<const SpriteAtlas*> prepared_;
  std::map<VectorKey, AtlasSlot> vectorImages_;
  std::uint64_t generation_ = 0;
  bool reportedFull_ = false;
  std::vector<std::uint8_t> scratch_;
  struct RunEnd {
    std::size_t end;
    std::array<std::uint8_t, 4> color;
  };
  std::vector<RunEnd> runEnds_;
};

}  // namespace platform
