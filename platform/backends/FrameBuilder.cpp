/*
 * Lays one frame of the interface out as textured quads and decides which images those quads need.
 * Build sets the scale and the letterboxed canvas first, because culling, scissors, snapping and
 * image density are all computed from them. It then walks the widgets in list order and hands each
 * visible one to AddSprite, AddTexture or AddLabel. These look images up in caches of slots in the
 * shared atlas pages and rasterise what is absent. The caches hold good only for one generation of
 * the pages, so Build drops them when the generation changes. Mesh and external textures describe
 * the latest Build only.
 */
#include "platform/backends/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UIRoot.h"

namespace platform {

namespace {

// Canvas coordinates start at the centre, so the canvas edges lie at plus and minus these halves.
constexpr float kHalfWidth = UIRoot::kCanvasWidth * 0.5f;
constexpr float kHalfHeight = UIRoot::kCanvasHeight * 0.5f;
constexpr int kMaxDensity = 8;

// Compares contents because sprites_ is keyed by the recipe's address, and another recipe may come
// to sit at the same address. A field that changes the drawn image must be compared here, or a
// stale image would be shown.
bool SameRecipe(const SpriteRecipe& a, const SpriteRecipe& b) {
  return a.shape == b.shape && a.width == b.width && a.height == b.height && a.color == b.color &&
         a.color2 == b.color2 && a.outline == b.outline && a.corner == b.corner && a.border == b.border &&
         a.text == b.text && a.file == b.file && a.pattern == b.pattern && a.color3 == b.color3;
}

// Image pixels per recipe pixel, in powers of two, so a sprite drawn at many sizes is rasterised
// only a few times.
int Density(float wanted) {
  // Doubles until the wanted density is reached: 1.5 gives 2, 3 gives 4 and 20 stops at 8. The
  // 0.01 slack keeps rounding noise from doubling the image, so 2.005 still gives 2.
  int density = 1;
  while (density < kMaxDensity && static_cast<float>(density) < wanted - 0.01f) density *= 2;
  return density;
}

// Flat shapes look the same at any density; curved ones and outlines blur when enlarged.
bool GainsFromDensity(const SpriteRecipe& recipe) {
  // An outline or a text has edges of its own, so even a flat rectangle with one of them counts as
  // gaining.
  const bool flat = recipe.shape == SpriteShape::Rect || recipe.shape == SpriteShape::GradientVertical ||
                    recipe.shape == SpriteShape::GradientHorizontal;
  return !flat || recipe.outline > 0 || !recipe.text.empty();
}

}  // namespace

// Keeps references only: the pages, and the fonts when given, must outlive the builder.
FrameBuilder::FrameBuilder(AtlasPages& pages, const FontLibrary* fonts)
    : pages_(pages), fonts_(fonts), generation_(pages.Generation()) {}

void FrameBuilder::Build(const std::vector<Handle<UIWidget>>& widgets, int drawableWidth,
                         int drawableHeight) {
  // Both go together, since negative page numbers in the mesh are indices into externals_.
  mesh_.Clear();
  externals_.clear();
  if (pages_.Exhausted()) {
    // Screens change; start the pages afresh rather than grow them without end.
    if (!reportedFull_) LogInfo("renderer: texture pages full; rasterising afresh");
    reportedFull_ = true;
    // Done before any widget is added, so no quad of this frame can point at a slot that has been
    // thrown away.
    pages_.Clear();
  }
  // Compared after the possible clear above, so the caches empty in the same frame. A slot kept
  // from an earlier generation would show whatever has since been packed in its place.
  if (generation_ != pages_.Generation()) {
    generation_ = pages_.Generation();
    sprites_.clear();
    glyphs_.clear();
    vectorImages_.clear();
  }

  // At least one pixel each way keeps scale_ above zero, which SnapX and SnapY divide by.
  drawableWidth = std::max(1, drawableWidth);
  drawableHeight = std::max(1, drawableHeight);
  // The tighter side decides. With a 1280 x 720 canvas, a 1920 x 1200 drawable gives min(1.5,
  // 1.67) = 1.5, so the canvas is 1920 x 1080 and starts 60 pixels up.
  scale_ = std::min(static_cast<float>(drawableWidth) / UIRoot::kCanvasWidth,
                    static_cast<float>(drawableHeight) / UIRoot::kCanvasHeight);
  const int canvasWidth = static_cast<int>(UIRoot::kCanvasWidth * scale_);
  const int canvasHeight = static_cast<int>(UIRoot::kCanvasHeight * scale_);
  canvas_ = {(drawableWidth - canvasWidth) / 2, (drawableHeight - canvasHeight) / 2, canvasWidth,
             canvasHeight};
  const CanvasRect whole{-kHalfWidth, -kHalfHeight, kHalfWidth, kHalfHeight};

  for (const Handle<UIWidget>& handle : widgets) {
    const UIWidget* widget = handle.Get();
    if (!widget) continue;
    const UILayout& layout = widget->Layout();
    const float alpha = widget->Tint().a * layout.panelAlpha;
    // Written as a negated test so that a NaN alpha is skipped as well.
    if (!(alpha > 0.0f)) continue;
    const CanvasRect visible = layout.clipped ? whole.Intersect(layout.clip) : whole;
    const CanvasRect& rect = layout.rect;
    // Strictly inside, so a widget touching the clip's edge from outside draws nothing.
    if (!(rect.xMax > visible.xMin && rect.xMin < visible.xMax && rect.yMax > visible.yMin &&
          rect.yMin < visible.yMax))
      continue;
    // A visible strip can round to no pixels at all; such a widget is dropped before it adds a
    // scissor or rasterises an image.
    const PixelRect scissor = ToPixels(visible);
    if (scissor.width <= 0 || scissor.height <= 0) continue;
    // Must come before the widget's quads, which are added under the scissor set last.
    mesh_.Scissor(scissor);
    const Affine2D toCanvas = WidgetTransform(*widget);
    if (const auto* sprite = dynamic_cast<const UISprite*>(widget)) {
      const Color& tint = widget->Tint();
      AddSprite(*sprite, toCanvas, Color(tint.r, tint.g, tint.b, alpha));
    } else if (const auto* picture = dynamic_cast<const UITexture*>(widget)) {
      const Color& tint = widget->Tint();
      AddTexture(*picture, toCanvas, Color(tint.r, tint.g, tint.b, alpha));
    } else if (const auto* label = dynamic_cast<const UILabel*>(widget)) {
      // Labels get the panel alpha alone, because the colour and alpha of their text come from the
      // label's runs.
      AddLabel(*label, toCanvas, layout.panelAlpha);
    }
  }
  // After the widgets, so an atlas this frame loaded is taken in the same frame.
  PrepareVectorSprites();
}

Affine2D FrameBuilder::WidgetTransform(const UIWidget& widget) const {
  // Unrotated with positive scales all the way up, the laid-out bounds say it all; otherwise the
  // world transform gives the real corners.
  bool plain = true;
  // Climbs to the root and stops at the first rotated, mirrored or zero-scaled object, since one
  // such parent is enough to make the bounds misleading.
  for (const GameObject* object = &widget.GetGameObject(); object && plain; object = object->Parent()) {
    const Transform& transform = object->GetTransform();
    const Quaternion& rotation = transform.LocalRotation();
    const Vector3& scale = transform.LocalScale();
    plain =
        rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && scale.x > 0.0f && scale.y > 0.0f;
  }
  Affine2D affine;
  if (plain) {
    const CanvasRect local = widget.LocalRect();
    const CanvasRect& rect = widget.Layout().rect;
    // Solves for the scale and shift that carry the local rectangle onto the laid-out one. Local x
    // from -50 to 50 laid out at 100 to 300 gives a = 2 and tx = 200. An empty side keeps scale 1
    // instead of dividing by zero.
    affine.a = local.Width() > 0.0f ? rect.Width() / local.Width() : 1.0f;
    affine.d = local.Height() > 0.0f ? rect.Height() / local.Height() : 1.0f;
    affine.tx = rect.xMin - affine.a * local.xMin;
    affine.ty = rect.yMin - affine.d * local.yMin;
    return affine;
  }
  const Matrix4x4 world = widget.GetGameObject().GetTransform().LocalToWorldMatrix();
  // The first column is where the local x axis goes, the second where y goes and the fourth is the
  // shift; depth is dropped.
  affine.a = world(0, 0);
  affine.b = world(1, 0);
  affine.c = world(0, 1);
  affine.d = world(1, 1);
  affine.tx = world(0, 3);
  affine.ty = world(1, 3);
  return affine;
}

PixelRect FrameBuilder::ToPixels(const CanvasRect& rect) const {
  // Each edge is rounded on its own, not the width, so two clips that share an edge meet on the
  // same pixel with no gap or overlap.
  auto px = [&](float x) {
    return static_cast<int>(std::lround(static_cast<float>(canvas_.x) + (x + kHalfWidth) * scale_));
  };
  auto py = [&](float y) {
    return static_cast<int>(std::lround(static_cast<float>(canvas_.y) + (y + kHalfHeight) * scale_));
  };
  // Clamping keeps the scissor off the black bars; a rectangle wholly outside the canvas collapses
  // to zero width or height, which Build skips.
  const int x0 = std::clamp(px(rect.xMin), canvas_.x, canvas_.x + canvas_.width);
  const int x1 = std::clamp(px(rect.xMax), canvas_.x, canvas_.x + canvas_.width);
  const int y0 = std::clamp(py(rect.yMin), canvas_.y, canvas_.y + canvas_.height);
  const int y1 = std::clamp(py(rect.yMax), canvas_.y, canvas_.y + canvas_.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

float FrameBuilder::SnapX(float x) const {
  // Goes to drawable pixels, rounds and comes back. At scale 1.5 with canvas_.x 0, x = -639.5 is
  // pixel 0.75, rounds to 1 and returns as about -639.33.
  const float pixel = std::round(static_cast<float>(canvas_.x) + (x + kHalfWidth) * scale_);
  return (pixel - static_cast<float>(canvas_.x)) / scale_ - kHalfWidth;
}

float FrameBuilder::SnapY(float y) const {
  const float pixel = std::round(static_cast<float>(canvas_.y) + (y + kHalfHeight) * scale_);
  return (pixel - static_cast<float>(canvas_.y)) / scale_ - kHalfHeight;
}

UvRect FrameBuilder::Uv(const AtlasSlot& slot) const {
  // Slots are in page pixels, so dividing by the page's side gives texture coordinates; v grows
  // with the slot's rows, the first row being the image's top.
  const float size = static_cast<float>(pages_.PageSize());
  return {static_cast<float>(slot.x) / size, static_cast<float>(slot.y) / size,
          static_cast<float>(slot.x + slot.width) / size, static_cast<float>(slot.y + slot.height) / size};
}

void FrameBuilder::PrepareVectorSprites() {
  if (!SpriteAtlases::IsInstalled()) return;
  for (const SpriteAtlas* atlas : SpriteAtlases::Current().Loaded()) {
    // The insert doubles as the test: an atlas already in the set is passed over. Images lost when
    // the pages start afresh come back through SpriteImage as they are needed.
    if (!prepared_.insert(atlas).second) continue;
    for (const SpriteRecipe& recipe : atlas->Sprites()) {
      // Uses the density of an icon drawn at its recipe size; one that is stretched or enlarged
      // may ask for another density later and gets its own entry.
      if (recipe.shape == SpriteShape::Svg) SpriteImage(recipe, Density(scale_));
    }
  }
}

const AtlasSlot* FrameBuilder::SpriteImage(const SpriteRecipe& recipe, int density) {
  // The returned pointer aims into sprites_. Adding entries does not move it, but erasing the
  // entry or clearing the map ends it, so callers use it at once and don't store it.
  const SpriteKey key{&recipe, density};
  if (auto found = sprites_.find(key); found != sprites_.end()) {
    if (SameRecipe(found->second.recipe, recipe)) return &found->second.slot;
    // The address now holds a different recipe, so the old picture must not be handed out under
    // it.
    sprites_.erase(found);
  }
  // Sprites that name the same image at the same size share it ("Rayo" is "Energia"): one
  // rasterisation, one place in the pages.
  const bool vector = recipe.shape == SpriteShape::Svg;
  const VectorKey vectorKey{recipe.file, recipe.width, recipe.height, density,
                            PremultipliedBytes(recipe.color)};
  // Only vector sprites look here; the others go straight to rasterising. The tint is part of the
  // key because the slot holds pixels that are already coloured.
  if (auto found = vector ? vectorImages_.find(vectorKey) : vectorImages_.end();
      found != vectorImages_.end()) {
    return &sprites_.emplace(key, SpriteEntry{recipe, found->second}).first->second.slot;
  }
  const RgbaImage image = RasterizeSprite(recipe, static_cast<float>(density),
                                          SpritePainters{fonts_, &vectors_}, pages_.MaxImageSide());
  const std::optional<AtlasSlot> slot = pages_.Add(image.width, image.height, image.pixels.data());
  // Nothing is cached when the pages have no room, so a later frame asks again instead of
  // remembering the failure.
  if (!slot) return nullptr;
  if (vector) vectorImages_.emplace(vectorKey, *slot);
  return &sprites_.emplace(key, SpriteEntry{recipe, *slot}).first->second.slot;
}

void FrameBuilder::AddSprite(const UISprite& sprite, const Affine2D& toCanvas, const Color& color) {
  const SpriteRecipe* recipe = sprite.Recipe();
  if (!recipe) return;
  const CanvasRect local = sprite.LocalRect();
  // Image pixels needed per recipe pixel when the sprite is shown at its recipe size: the screen's
  // scale times the widget's own enlargement.
  float wanted = scale_ * toCanvas.LinearScale();
  const bool stretched =
      sprite.SpriteType() == UISprite::Type::Simple || sprite.SpriteType() == UISprite::Type::Filled;
  if (stretched && GainsFromDensity(*recipe)) {
    // These types spread the whole image over the widget, so it is enlarged by the larger ratio. A
    // recipe 32 wide in a widget 128 wide at scale 1.5 wants 1.5 * 4 = 6 and gets density 8. The
    // floor of 1 keeps a shrunken sprite from lowering the density.
    wanted *= std::max({1.0f, local.Width() / static_cast<float>(std::max(1, recipe->width)),
                        local.Height() / static_cast<float>(std::max(1, recipe->height))});
  } else if (!GainsFromDensity(*recipe)) {
    // Density 1 at every scale lets flat sprites share a single small image.
    wanted = 1.0f;
  }
  const AtlasSlot* slot = SpriteImage(*recipe, Density(wanted));
  if (!slot) return;

  SpriteGeometry geometry;
  geometry.local = local;
  geometry.toCanvas = toCanvas;
  geometry.page = slot->page;
  geometry.uv = Uv(*slot);
  geometry.type = sprite.SpriteType();
  geometry.fill = sprite.Fill();
  geometry.fillAmount = sprite.FillAmount();
  geometry.invertFill = sprite.InvertFill();
  geometry.flip = sprite.Flipped();
  // Sizes are passed in recipe pixels, not slot pixels, so the chosen density changes sharpness
  // but not the layout.
  geometry.recipeWidth = static_cast<float>(recipe->width);
  geometry.recipeHeight = static_cast<float>(recipe->height);
  geometry.border = static_cast<float>(recipe->border);
  geometry.color = PremultipliedBytes(color);
  platform::AddSprite(mesh_, geometry);
}

void FrameBuilder::AddTexture(const UITexture& widget, const Affine2D& toCanvas, const Color& color) {
  const Texture* texture = widget.GetTexture().get();
  if (!texture || texture->Blank()) return;
  // One entry per texture, so widgets showing the same picture share a page number. The position
  // stays right after push_back because it was the old size.
  auto index = std::find(externals_.begin(), externals_.end(), texture) - externals_.begin();
  if (static_cast<std::size_t>(index) == externals_.size()) externals_.push_back(texture);
  const CanvasRect local = widget.LocalRect();
  const std::array<Vector2, 4> corners = {
      toCanvas.Apply({local.xMin, local.yMin}), toCanvas.Apply({local.xMax, local.yMin}),
      toCanvas.Apply({local.xMax, local.yMax}), toCanvas.Apply({local.xMin, local.yMax})};
  // A render texture's rows run bottom up; a painted one's top down.
  const UvRect uv = texture->renderTarget ? UvRect{0.0f, 1.0f, 1.0f, 0.0f} : UvRect{};
  // Index 0 becomes page -1 and index 2 becomes -3; ExternalTexture undoes it with -1 - page.
  mesh_.Quad(static_cast<int>(-1 - index), corners, uv, PremultipliedBytes(color));
}

const FrameBuilder::GlyphEntry* FrameBuilder::Glyph(char32_t codePoint, int pixelSize, FontFace face) {
  // Packs the code point in the low 21 bits, the pixel size in the 19 above and the face from bit
  // 40. The parts stay apart while the size is below 2^19.
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 40) |
                            (static_cast<std::uint64_t>(pixelSize) << 21) | (codePoint & 0x1FFFFF);
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
  // Blank and missing glyphs are stored too, with no slot, so they are not asked of the font
  // again. This relies on AddLabel having returned early when there are no fonts.
  GlyphEntry entry;
  if (std::optional<GlyphImage> image = fonts_->RenderGlyph(codePoint, pixelSize, face)) {
    entry.left = image->left;
    entry.top = image->top;
    if (image->mask.width > 0) {
      // White, premultiplied: the vertex colour gives the hue.
      scratch_.resize(image->mask.coverage.size() * 4);
      // Coverage goes into all four channels: 128 becomes 128, 128, 128, 128, which is
      // half-covered white in premultiplied form.
      for (std::size_t i = 0; i < image->mask.coverage.size(); ++i) {
        std::fill_n(scratch_.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, image->mask.coverage[i]);
      }
      entry.slot = pages_.Add(image->mask.width, image->mask.height, scratch_.data());
      if (!entry.slot) return nullptr;  // no room: tried again once the pages start afresh
    }
  }
  return &glyphs_.emplace(key, entry).first->second;
}

void FrameBuilder::AddLabel(const UILabel& label, const Affine2D& toCanvas, float panelAlpha) {
  if (!fonts_) return;
  const std::string& shown = label.ShownText();
  if (shown.empty()) return;
  const std::vector<PrintedLine>& lines = label.PrintedLines();
  if (lines.empty()) return;
  const float fontSize = static_cast<float>(label.PrintedFontSize());
  const float enlarge = toCanvas.LinearScale();
  if (!(enlarge > 0.0f)) return;
  // Glyphs are rasterised at the size they cover on screen: font size 20 at scale 1.5 gives 30
  // pixels and a unit of 20 / 30. Above the limit the unit grows instead, so the text keeps its
  // size and only loses sharpness.
  const int pixelSize = static_cast<int>(std::clamp(std::lround(fontSize * scale_ * enlarge), 1L,
                                                    static_cast<long>(FontLibrary::kMaxGlyphPixels)));
  // Widget units per glyph pixel.
  const float unit = fontSize / static_cast<float>(pixelSize);

  runEnds_.clear();
  std::size_t end = 0;
  for (const TextRun& run : label.Runs()) {
    // Ends are running byte totals: runs of 2 and 3 bytes end at 2 and 5, so byte 2 already
    // belongs to the second run.
    end += run.text.size();
    const Color& c = run.color;
    runEnds_.push_back({end, PremultipliedBytes(Color(c.r, c.g, c.b, c.a * panelAlpha))});
  }
  if (runEnds_.empty()) return;

  const CanvasRect local = label.LocalRect();
  const FontFace face = label.Face();
  const float lineSkip = fonts_->LineSkip(face) * fontSize;
  // The block can be taller than the rectangle; the same formula then lets it overflow away from
  // the pivot.
  const float blockHeight = static_cast<float>(lines.size()) * lineSkip;
  // The printed block sits in the rectangle the way the pivot does: at the top for a top pivot.
  const float blockTop = local.yMax - (local.Height() - blockHeight) * (1.0f - label.Pivot().y);
  // Snapping treats the corner as the top left, which holds only without rotation or mirroring.
  const bool snap = toCanvas.AxisAligned() && toCanvas.a > 0.0f && toCanvas.d > 0.0f;
  // Lives across lines and only moves forward, as the text offsets are visited in rising order.
  std::size_t run = 0;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const PrintedLine& line = lines[i];
    // Also keeps substr from throwing, which it does for a start beyond the end of the text.
    if (line.start >= shown.size()) break;
    const std::string_view text = std::string_view(shown).substr(line.start, line.length);
    float x = local.xMin;
    if (label.Align() == UILabel::Alignment::Center) x += (local.Width() - line.width) * 0.5f;
    if (label.Align() == UILabel::Alignment::Right) x = local.xMax - line.width;
    // y points up, so each further line is subtracted, then the ascent takes it from the line's
    // top to its baseline.
    const float baseline = blockTop - static_cast<float>(i) * lineSkip - fonts_->Ascent(face) * fontSize;
    fonts_->Pens(
        text, fontSize,
        [&](char32_t codePoint, std::size_t offset, float pen) {
          const GlyphEntry* glyph = Glyph(codePoint, pixelSize, face);
          if (!glyph || !glyph->slot) return;
          // Pens counts from the start of the line, while runEnds_ counts from the start of the
          // whole text.
          const std::size_t at = line.start + offset;
          while (run + 1 < runEnds_.size() && at >= runEnds_[run].end) ++run;
          const AtlasSlot& slot = *glyph->slot;
          const float left = x + pen + static_cast<float>(glyph->left) * unit;
          const float top = baseline + static_cast<float>(glyph->top) * unit;
          const float width = static_cast<float>(slot.width) * unit;
          const float height = static_cast<float>(slot.height) * unit;
          std::array<Vector2, 4> corners;
          if (snap) {
            // Whole drawable pixels, so the glyph image lands texel for pixel.
            const float canvasLeft = SnapX(toCanvas.a * left + toCanvas.tx);
            const float canvasTop = SnapY(toCanvas.d * top + toCanvas.ty);
            // Only the position is snapped; width and height keep their scaled values.
            const float w = toCanvas.a * width;
            const float h = toCanvas.d * height;
            corners = {Vector2{canvasLeft, canvasTop - h}, Vector2{canvasLeft + w, canvasTop - h},
                       Vector2{canvasLeft + w, canvasTop}, Vector2{canvasLeft, canvasTop}};
          } else {
            corners = {toCanvas.Apply({left, top - height}), toCanvas.Apply({left + width, top - height}),
                       toCanvas.Apply({left + width, top}), toCanvas.Apply({left, top})};
          }
          mesh_.Quad(slot.page, corners, Uv(slot), runEnds_[run].color);
        },
        face);
  }
}

}  // namespace platform
