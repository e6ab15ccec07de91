/*
 * Checks the triangles AddSprite puts into a MeshBuilder by sampling them at canvas points instead
 * of comparing vertex lists. A SpriteGeometry describes the widget, a fresh builder receives it,
 * and UvAt then tells which texture coordinate shows at a point, or that nothing does. Index
 * counts stand for quads, six indices to each. The batch test skips AddSprite and calls Scissor
 * and Quad itself, to see where a new draw batch starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/backends/MeshBuilder.h"

namespace platform {
namespace {

using Fill = UISprite::FillDirection;

// The texture coordinate the mesh shows at a canvas point, or nothing where it draws nothing.
std::optional<Vector2> UvAt(const MeshBuilder& mesh, Vector2 p) {
  // Walks the triangles in index order and answers from the first that holds the point, so where
  // two meet with different coordinates the earlier one wins.
  const auto& v = mesh.Vertices();
  const auto& index = mesh.Indices();
  for (std::size_t i = 0; i + 2 < index.size(); i += 3) {
    const UiVertex& a = v[index[i]];
    const UiVertex& b = v[index[i + 1]];
    const UiVertex& c = v[index[i + 2]];
    // Twice the signed area. The weights below divide by it, so its sign cancels and either
    // winding works.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    // A triangle with no area would divide by zero below.
    if (std::abs(area) < 1e-9f) continue;
    const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
    const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
    const float wa = 1.0f - wb - wc;
    // The small tolerance keeps a point on a shared edge, like x = 20 on a slice border, from
    // falling between two triangles through rounding.
    if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
    return Vector2{wa * a.u + wb * b.u + wc * c.u, wa * a.v + wb * b.v + wc * c.v};
  }
  return std::nullopt;
}

// A 100 x 100 widget at the origin showing a whole page: u runs with x, v against y.
SpriteGeometry Square() {
  SpriteGeometry sprite;
  sprite.local = {0, 0, 100, 100};
  sprite.recipeWidth = 100;
  sprite.recipeHeight = 100;
  return sprite;
}

TEST(MeshBuilderTest, FillsShowTheRightPartOfTheImage) {
  struct Case {
    Fill direction;
    bool invert;
    float amount;
    Vector2 inside;
    Vector2 outside;
  };
  // Each pair of points lies on either side of a cut. Horizontal at 0.3 cuts at x = 30, or at x =
  // 70 inverted. Radial360 at 0.99 leaves a gap of 3.6 degrees just left of the top: seen from the
  // centre, {49, 99} is about 1.2 degrees left of it and falls in the gap, while {51, 99} is just
  // past the start.
  const Case cases[] = {
      {Fill::Horizontal, false, 0.3f, {20, 50}, {40, 50}},
      {Fill::Horizontal, true, 0.3f, {80, 50}, {60, 50}},
      {Fill::Vertical, false, 0.3f, {50, 20}, {50, 40}},
      {Fill::Vertical, true, 0.3f, {50, 80}, {50, 60}},
      // Clockwise from the top about the centre, and the other way inverted.
      {Fill::Radial360, false, 0.25f, {75, 75}, {25, 75}},
      {Fill::Radial360, false, 0.25f, {75, 75}, {75, 25}},
      {Fill::Radial360, true, 0.25f, {25, 75}, {75, 75}},
      {Fill::Radial360, false, 0.75f, {25, 25}, {25, 75}},
      {Fill::Radial360, false, 0.99f, {51, 99}, {49, 99}},
      // Clockwise from the left about the bottom middle.
      {Fill::Radial180, false, 0.5f, {25, 50}, {75, 50}},
      {Fill::Radial180, true, 0.5f, {75, 50}, {25, 50}},
      // Clockwise from the top about the bottom-left corner.
      {Fill::Radial90, false, 0.5f, {20, 80}, {80, 20}},
      {Fill::Radial90, true, 0.5f, {80, 20}, {20, 80}},
  };
  for (const Case& c : cases) {
    SpriteGeometry sprite = Square();
    sprite.type = UISprite::Type::Filled;
    sprite.fill = c.direction;
    sprite.invertFill = c.invert;
    sprite.fillAmount = c.amount;
    MeshBuilder mesh;
    AddSprite(mesh, sprite);
    const std::string what = "direction " + std::to_string(static_cast<int>(c.direction)) +
                             (c.invert ? " inverted" : "") + " at " + std::to_string(c.amount);
    // At {20, 50} this must be {0.2, 0.5}; an image squeezed into the filled 30 units would give u
    // = 20 / 30, about 0.67.
    const auto uv = UvAt(mesh, c.inside);
    ASSERT_TRUE(uv) << what;
    // Filling cuts the image; it never squeezes it.
    EXPECT_NEAR(uv->x, c.inside.x / 100.0f, 1e-4f) << what;
    EXPECT_NEAR(uv->y, 1.0f - c.inside.y / 100.0f, 1e-4f) << what;
    EXPECT_FALSE(UvAt(mesh, c.outside)) << what;
  }
  // The two ends of the range: a full turn must reach the corners, and zero must draw nothing
  // there.
  for (const float amount : {0.0f, 1.0f}) {
    SpriteGeometry sprite = Square();
    sprite.type = UISprite::Type::Filled;
    sprite.fill = Fill::Radial360;
    sprite.fillAmount = amount;
    MeshBuilder mesh;
    AddSprite(mesh, sprite);
    EXPECT_EQ(UvAt(mesh, {1, 1}).has_value(), amount > 0.0f);
    EXPECT_EQ(UvAt(mesh, {99, 1}).has_value(), amount > 0.0f);
  }
}

TEST(MeshBuilderTest, SlicedSpritesKeepTheirBorders) {
  SpriteGeometry sprite;
  sprite.type = UISprite::Type::Sliced;
  sprite.recipeWidth = 200;
  sprite.recipeHeight = 64;
  sprite.border = 20;
  sprite.local = {0, 0, 400, 100};
  MeshBuilder mesh;
  AddSprite(mesh, sprite);
  // Three columns by three rows, one quad each.
  EXPECT_EQ(mesh.Indices().size(), 9u * 6u);
  // The corner is 20 units whatever the size, and shows the image's 20 of 200 pixels.
  EXPECT_NEAR(UvAt(mesh, {20, 50})->x, 0.1f, 1e-4f);
  EXPECT_NEAR(UvAt(mesh, {380, 50})->x, 0.9f, 1e-4f);
  // y = 80 is 20 below the top edge, where the top border ends, so v is 20 / 64 = 0.3125.
  EXPECT_NEAR(UvAt(mesh, {200, 80})->y, 1.0f - (1.0f - 20.0f / 64.0f), 1e-4f);
  EXPECT_NEAR(UvAt(mesh, {200, 50})->x, 0.5f, 1e-4f) << "the middle stretches";

  // Two borders of 20 do not fit in 30, so each is expected to shrink to 15. The left and right
  // columns then meet at x = 15, where u jumps from 0.1 to 0.9, and UvAt reports whichever comes
  // first in the index order, here the left.
  sprite.local = {0, 0, 30, 30};
  MeshBuilder small;
  AddSprite(small, sprite);
  EXPECT_NEAR(UvAt(small, {15, 15})->x, 0.1f, 1e-4f) << "a widget smaller than two borders squeezes them";
}

TEST(MeshBuilderTest, FlipsMirrorTheImageNotThePlace) {
  struct Case {
    UISprite::Flip flip;
    // In fractions of the sprite's uv rectangle, where v = 1 is the edge shown at the bottom when
    // nothing is flipped.
    Vector2 uvNearBottomLeft;
  };
  for (const Case& c : {Case{UISprite::Flip::Nothing, {0, 1}}, Case{UISprite::Flip::Horizontally, {1, 1}},
                        Case{UISprite::Flip::Vertically, {0, 0}}, Case{UISprite::Flip::Both, {1, 0}}}) {
    SpriteGeometry sprite = Square();
    sprite.flip = c.flip;
    sprite.uv = {0.5f, 0.25f, 0.75f, 0.5f};  // an image inside a page
    MeshBuilder mesh;
    AddSprite(mesh, sprite);
    const auto uv = UvAt(mesh, {0, 0});
    ASSERT_TRUE(uv);
    // The rectangle is 0.25 wide and high, so a horizontal flip moves u at this corner from 0.5 to
    // 0.75 and leaves v at 0.5.
    EXPECT_NEAR(uv->x, 0.5f + 0.25f * c.uvNearBottomLeft.x, 1e-5f) << static_cast<int>(c.flip);
    EXPECT_NEAR(uv->y, 0.25f + 0.25f * c.uvNearBottomLeft.y, 1e-5f) << static_cast<int>(c.flip);
  }
}

TEST(MeshBuilderTest, TilesRepeatFromTheTopLeftAndStayBounded) {
  SpriteGeometry sprite;
  sprite.type = UISprite::Type::Tiled;
  sprite.recipeWidth = 30;
  sprite.recipeHeight = 40;
  sprite.local = {0, 0, 100, 100};
  MeshBuilder mesh;
  AddSprite(mesh, sprite);
  // Columns of 30, 30, 30 and 10 units and rows of 40, 40 and 20: the last of each is cut short
  // but still takes a quad.
  EXPECT_EQ(mesh.Indices().size(), 4u * 3u * 6u);
  EXPECT_NEAR(UvAt(mesh, {1, 99})->x, 1.0f / 30.0f, 1e-3f) << "a whole tile at the top-left";
  EXPECT_NEAR(UvAt(mesh, {31, 99})->x, 1.0f / 30.0f, 1e-3f) << "the next one starts the image again";
  // y = 1 is 99 below the top; two whole rows take 80 of that, leaving 19 of the image's 40.
  EXPECT_NEAR(UvAt(mesh, {1, 1})->y, 19.0f / 40.0f, 1e-3f) << "the bottom row shows the image's top";

  // At their own size, 4 x 4 tiles over 1280 x 720 would take 320 x 180 = 57600 quads.
  sprite.recipeWidth = 4;
  sprite.recipeHeight = 4;
  sprite.local = {-640, -360, 640, 360};
  MeshBuilder flood;
  AddSprite(flood, sprite);
  EXPECT_LE(flood.Indices().size(), static_cast<std::size_t>(kMaxTiles) * 6u);
  for (const Vector2 corner : {Vector2{-639, -359}, Vector2{639, 359}, Vector2{639, -359}}) {
    EXPECT_TRUE(UvAt(flood, corner)) << "larger tiles still cover it all";
  }
}

TEST(MeshBuilderTest, TransformsPlaceTheCornersAndBadSizesDrawNothing) {
  SpriteGeometry sprite;
  sprite.local = {-100, -10, 100, 10};
  sprite.toCanvas = {0, 1, -1, 0, 50, 0};  // a quarter turn, then 50 to the right
  MeshBuilder mesh;
  AddSprite(mesh, sprite);
  // The 200 x 20 strip now stands upright, over x 40 to 60 and y -100 to 100. Moved without the
  // turn it would cover x -50 to 150 and so include {140, 0}.
  EXPECT_TRUE(UvAt(mesh, {50, 90}));
  EXPECT_FALSE(UvAt(mesh, {140, 0}));

  for (const CanvasRect bad :
       {CanvasRect{0, 0, 0, 10}, CanvasRect{0, 0, std::nanf(""), 10}, CanvasRect{0, 0, 10, INFINITY}}) {
    SpriteGeometry empty = Square();
    empty.local = bad;
    // The number of tiles depends on the size, so this type puts the zero, NaN and infinite sides
    // to the hardest use.
    empty.type = UISprite::Type::Tiled;
    MeshBuilder none;
    AddSprite(none, empty);
    EXPECT_TRUE(none.Indices().empty());
  }
}

TEST(MeshBuilderTest, BatchesBreakOnlyWhenThePageOrTheScissorChanges) {
  MeshBuilder mesh;
  const PixelRect whole{0, 0, 1280, 720};
  const PixelRect clip{100, 100, 50, 50};
  const std::array<Vector2, 4> corners = {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
  const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
  mesh.Scissor(whole);
  mesh.Quad(0, corners, {}, white);
  mesh.Quad(0, corners, {}, white);
  mesh.Quad(1, corners, {}, white);
  mesh.Scissor(clip);
  mesh.Quad(1, corners, {}, white);
  mesh.Scissor(whole);
  mesh.Quad(1, corners, {}, white);
  // Going back to the earlier scissor starts a fourth batch rather than joining the second, which
  // keeps the quads in drawing order.
  ASSERT_EQ(mesh.Batches().size(), 4u);
  EXPECT_EQ(mesh.Batches()[0].indexCount, 12u);
  EXPECT_EQ(mesh.Batches()[1].page, 1);
  EXPECT_EQ(mesh.Batches()[2].scissor, clip);
  // The batches must cover the index list with no gap or overlap: they start at 0, 12, 18 and 24,
  // and the last ends at 30.
  std::uint32_t next = 0;
  for (const DrawBatch& batch : mesh.Batches()) {
    EXPECT_EQ(batch.firstIndex, next);
    next += batch.indexCount;
  }
  EXPECT_EQ(next, mesh.Indices().size());
}

}  // namespace
}  // namespace platform
