/*
 * Checks the mesh built from the interface's draw list: quads, scissors, colours and the images
 * placed in atlas pages. The fixture sets up a headless world with a UI root, adds widgets through
 * small helpers, and runs a world frame before each mesh is built through its Build helper.
 * Expected values follow from a 1280x720 canvas with its origin in the middle and y growing
 * upwards. Each sprite quad or visible glyph is 4 vertices and 6 indices, so index counts tell how
 * much was drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backends/FrameBuilder.h"
#include "platform/testing/LogCapture.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace platform::testing {
namespace {

// Starts inside out so that the first vertex sets all four sides; with no vertices it stays that
// way, with xMin above xMax.
struct Bounds {
  float xMin = 1e9f;
  float yMin = 1e9f;
  float xMax = -1e9f;
  float yMax = -1e9f;
};

// Covers the vertices from `from` up to but not including `to`; the default end is cut to the
// mesh's size.
Bounds VertexBounds(const MeshBuilder& mesh, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  Bounds b;
  for (std::size_t i = from; i < std::min(to, mesh.Vertices().size()); ++i) {
    const UiVertex& v = mesh.Vertices()[i];
    b.xMin = std::min(b.xMin, v.x);
    b.yMin = std::min(b.yMin, v.y);
    b.xMax = std::max(b.xMax, v.x);
    b.yMax = std::max(b.yMax, v.y);
  }
  return b;
}

// The headless interface drawn into a mesh, with the real font when it is installed.
class FrameBuilderTest : public ::testing::Test {
 protected:
  // The measurer is installed before the test adds labels, so they are measured with the same
  // fonts that draw them. Without fonts nothing is installed, and tests that need real glyphs skip
  // themselves.
  FrameBuilderTest() {
    if (fonts) {
      measurer = std::make_unique<FontTextMeasurer>(*fonts);
      TextMeasurer::Install(measurer.get());
    }
  }
  // Runs before the members are destroyed, so the installed pointer is withdrawn while the
  // measurer still exists.
  ~FrameBuilderTest() override {
    if (measurer) TextMeasurer::Install(nullptr);
  }

  GameObject& Object(GameObject& parent, std::string name, Vector2 at) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.GetTransform().LocalPosition({at.x, at.y, 0});
    return object;
  }
  UISprite& Sprite(GameObject& parent, std::string sprite, Vector2 at, Vector2 size,
                   std::string atlas = "Common") {
    // The name is copied for the object here, because the widget takes the string by move below.
    auto& widget = Object(parent, sprite, at).AddComponent<UISprite>();
    widget.AtlasName(std::move(atlas));
    widget.SpriteName(std::move(sprite));
    widget.Size(size.x, size.y);
    return widget;
  }
  UILabel& Label(GameObject& parent, std::string text, Vector2 at, int fontSize = 24) {
    auto& label = Object(parent, "label", at).AddComponent<UILabel>();
    label.FontSize(fontSize);
    label.Text(std::move(text));
    return label;
  }
  const MeshBuilder& Build(int width = 1280, int height = 720) {
    // The world's frame comes first so that the draw list reflects widgets changed since the last
    // build. The returned mesh belongs to `frame`, and the next Build refills it.
    world.Frame();
    frame.Build(world.Ui().DrawList(), width, height);
    return frame.Mesh();
  }

  // Order matters here: `frame` takes `pages` and the font pointer when it is constructed, and
  // `measurer` refers to the fonts. Members are destroyed in reverse, so users go before what they
  // use.
  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
  std::unique_ptr<FontLibrary> fonts = FontLibrary::Load();
  std::unique_ptr<FontTextMeasurer> measurer;
  AtlasPages pages;
  FrameBuilder frame{pages, fonts.get()};
};

TEST_F(FrameBuilderTest, HiddenWidgetsAddNothingAndClipsBecomeScissors) {
  Sprite(anchor, "Blanco", {0, 0}, {100, 100});
  GameObject& clipped = Object(anchor, "clipped", {0, 0});
  clipped.AddComponent<UIPanel>().Clip({0, 200}, {100, 50});
  Sprite(clipped, "Blanco", {0, 200}, {300, 50});
  Sprite(clipped, "Circulo", {400, 200}, {60, 60});  // wholly outside the clip
  GameObject& faded = Object(anchor, "faded", {0, 0});
  faded.AddComponent<UIPanel>().Alpha(0.0f);
  Sprite(faded, "Blanco", {-300, 0}, {100, 100});
  Sprite(anchor, "Blanco", {-300, -200}, {100, 100}).Alpha(0.0f);
  Sprite(anchor, "Blanco", {2000, 0}, {100, 100});  // off the canvas

  const MeshBuilder& mesh = Build();
  // Two quads of 6 indices. The sprites outside the clip or the canvas and those with zero alpha,
  // their own or their panel's, must add none.
  EXPECT_EQ(mesh.Indices().size(), 12u) << "only the plain sprite and the clipped one";
  ASSERT_EQ(mesh.Batches().size(), 2u);
  EXPECT_EQ(mesh.Batches()[0].scissor, (PixelRect{0, 0, 1280, 720}));
  // The clip is 100x50 around (0, 200). From the canvas middle (640, 360) its left edge is 640 -
  // 50 = 590 and its lower edge 360 + 200 - 25 = 535, so scissors count y from the bottom.
  EXPECT_EQ(mesh.Batches()[1].scissor, (PixelRect{590, 535, 100, 50}));

  // Letterboxed: the canvas keeps its aspect in the middle of the drawable.
  Build(1000, 1000);
  // Width is the tighter side: 1000 / 1280 = 0.78125. The canvas is then 562.5 high with 218.75
  // below it, which become 562 and 219 in whole pixels.
  EXPECT_FLOAT_EQ(frame.Scale(), 1000.0f / 1280.0f);
  EXPECT_EQ(frame.CanvasPixels(), (PixelRect{0, 219, 1000, 562}));
  EXPECT_EQ(frame.Mesh().Batches()[0].scissor, frame.CanvasPixels());
  Build(2400, 1080);
  // Here height decides: 1080 / 720 = 1.5 against 2400 / 1280 = 1.875. The canvas is 1920 wide,
  // leaving 240 on each side.
  EXPECT_FLOAT_EQ(frame.Scale(), 1.5f);
  EXPECT_EQ(frame.CanvasPixels(), (PixelRect{240, 0, 1920, 1080}));
}

TEST_F(FrameBuilderTest, AScreenOfButtonsTakesAFewDrawCallsAndRasterisesOnce) {
  const char* buttons[] = {"BotonVerde", "BotonAzul", "BotonRojo", "BotonGris"};
  for (int i = 0; i < 24; ++i) {
    // Six columns 200 apart and four rows 90 apart; four button images and two icons are reused
    // across the 24 buttons.
    const Vector2 at{-500.0f + static_cast<float>(i % 6) * 200.0f,
                     250.0f - static_cast<float>(i / 6) * 90.0f};
    Sprite(anchor, buttons[i % 4], at, {180, 64}).SpriteType(UISprite::Type::Sliced);
    Sprite(anchor, i % 2 ? "Moneda" : "Estrella", at + Vector2{-70, 0}, {32, 32});
    Label(anchor, "Jugar " + std::to_string(i), at + Vector2{20, 0});
  }
  GameObject& list = Object(anchor, "list", {0, -250});
  list.AddComponent<UIPanel>().Clip({0, 0}, {600, 150});
  for (int i = 0; i < 10; ++i) {
    // Rows run from 60 down to -390 while the clip spans -75 to 75, so only the first four reach
    // into it.
    const Vector2 at{0.0f, 60.0f - static_cast<float>(i) * 50.0f};
    Sprite(list, "Panel", at, {580, 44}).SpriteType(UISprite::Type::Sliced);
    Label(list, "Fila " + std::to_string(i), at);
  }

  const MeshBuilder& mesh = Build();
  EXPECT_LE(mesh.Batches().size(), 2u) << "one page, two scissors";
  EXPECT_EQ(pages.PageCount(), 1);
  // Taking the rows also clears them, so the check after the second Build sees only what that
  // Build added.
  EXPECT_TRUE(pages.TakeDirtyRows(0));
  Build();
  EXPECT_FALSE(pages.TakeDirtyRows(0)) << "the next frame finds every image and glyph in the page";
}

TEST_F(FrameBuilderTest, RotatedAndMirroredWidgetsDrawTheirRealCorners) {
  GameObject& turned = Sprite(anchor, "Blanco", {100, 0}, {200, 20}).GetGameObject();
  turned.GetTransform().LocalEulerAngles({0, 0, 90});
  Bounds b = VertexBounds(Build());
  // A quarter turn swaps the sides of the 200x20 sprite: 20 wide and 200 high.
  EXPECT_NEAR(b.xMax - b.xMin, 20.0f, 1e-3f);
  EXPECT_NEAR(b.yMax - b.yMin, 200.0f, 1e-3f);
  // Removed so that the bounds below cover the bar alone.
  Destroy(turned);

  // Mirrored, the left half of a half-filled bar shows on the right.
  GameObject& mirror = Object(anchor, "mirror", {0, 0});
  mirror.GetTransform().LocalScale({-1, 1, 1});
  UISprite& bar = Sprite(mirror, "Blanco", {100, 0}, {200, 20});
  bar.SpriteType(UISprite::Type::Filled);
  bar.FillAmount(0.5f);
  b = VertexBounds(Build());
  // The bar spans 0 to 200 in its parent and its filled half 0 to 100; the mirror turns that into
  // -100 to 0.
  EXPECT_NEAR(b.xMin, -100.0f, 1e-3f);
  EXPECT_NEAR(b.xMax, 0.0f, 1e-3f);
}

TEST_F(FrameBuilderTest, LabelsFollowTheirAlignmentRunsAndPivot) {
  if (!fonts) GTEST_SKIP() << "DejaVu Sans is not installed";
  struct Case {
    UILabel::Alignment align;
    Vector2 pivot;
  };
  // Each alignment is paired with a different vertical pivot, so three builds cover both
  // directions.
  for (const Case& c :
       {Case{UILabel::Alignment::Left, {0.5f, 1.0f}}, Case{UILabel::Alignment::Center, {0.5f, 0.5f}},
        Case{UILabel::Alignment::Right, {0.5f, 0.0f}}}) {
    UILabel& label = Label(anchor, "[ff0000]Hola[-] mundo", {0, 0}, 40);
    label.OverflowMode(UILabel::Overflow::ClampContent);
    label.Size(600, 200);
    label.Align(c.align);
    label.Pivot(c.pivot);
    const MeshBuilder& mesh = Build();
    const std::string what = "alignment " + std::to_string(static_cast<int>(c.align));
    // Four letters of "Hola" and five of "mundo"; the space and the colour tags give no quads.
    ASSERT_EQ(mesh.Vertices().size(), 9u * 4u) << what << ": one quad per visible glyph";
    const Bounds ink = VertexBounds(mesh);
    const CanvasRect& rect = label.Layout().rect;
    const float width = label.PrintedSize().x;
    const float expectedLeft = c.align == UILabel::Alignment::Left     ? rect.xMin
                               : c.align == UILabel::Alignment::Center ? rect.Center().x - width * 0.5f
                                                                       : rect.xMax - width;
    // Within the glyphs' side bearings.
    EXPECT_NEAR(ink.xMin, expectedLeft, 6.0f) << what;
    EXPECT_NEAR(ink.xMax, expectedLeft + width, 6.0f) << what;
    // The line's box lies at the top, the middle or the bottom of the rectangle, as the pivot.
    const float lineHeight = label.PrintedSize().y;
    // With a rectangle 200 high and a line of 48, the box starts at the top for pivot 1, 76 lower
    // for 0.5 and 152 lower for 0, where it rests on the bottom.
    const float boxTop = rect.yMax - (rect.Height() - lineHeight) * (1.0f - c.pivot.y);
    EXPECT_LE(ink.yMax, boxTop + 1.0f) << what;
    EXPECT_GE(ink.yMin, boxTop - lineHeight - 1.0f) << what;
    // The ink must also reach the upper half of the line's box, so text that sank within it would
    // fail.
    EXPECT_GT(ink.yMax, boxTop - lineHeight * 0.5f) << what;

    const auto red = std::array<std::uint8_t, 4>{255, 0, 0, 255};
    const auto white = std::array<std::uint8_t, 4>{255, 255, 255, 255};
    for (std::size_t glyph = 0; glyph < 9; ++glyph) {
      // Each glyph's first vertex stands for its quad. The first four glyphs lie inside the red
      // tag, and the closing tag returns the rest to white.
      EXPECT_EQ(mesh.Vertices()[glyph * 4].color, glyph < 4 ? red : white) << what << " glyph " << glyph;
    }
    // Without this the next case's mesh would also hold this label's glyphs, and the vertex count
    // would fail.
    Destroy(label.GetGameObject());
  }
}

TEST_F(FrameBuilderTest, LabelsPrintInTheirFace) {
  if (!fonts) GTEST_SKIP() << "no font is installed";
  UILabel& text = Label(anchor, "CAMPEONATO", {0, 100}, 40);
  UILabel& display = Label(anchor, "CAMPEONATO", {0, -100}, 40);
  display.Face(FontFace::Display);
  const MeshBuilder& mesh = Build();
  ASSERT_EQ(mesh.Vertices().size(), 2u * 10u * 4u);
  for (const UILabel* label : {&text, &display}) {
    // Ten letters of 4 vertices each: the first label owns vertices 0 to 39 and the second 40 to
    // 79.
    const std::size_t first = label == &text ? 0 : 40;
    const Bounds ink = VertexBounds(mesh, first, first + 40);
    const std::string face(FontFaceName(label->Face()));
    EXPECT_NEAR(ink.xMax - ink.xMin, label->PrintedSize().x, 6.0f)
        << face << ": drawn as wide as it was measured";
    // A single line is exactly as high as its own face's line skip at size 40.
    EXPECT_NEAR(label->PrintedSize().y, fonts->LineSkip(label->Face()) * 40.0f, 1e-3f) << face;
  }
  EXPECT_NE(text.PrintedSize().x, display.PrintedSize().x);
}

TEST_F(FrameBuilderTest, VectorSpritesOfLoadedAtlasesAreRasterisedBeforeAScreenShowsThem) {
  ASSERT_NE(world.Ui().Atlases().Get("Common"), nullptr);
  Build();
  ASSERT_EQ(pages.PageCount(), 1);
  // This also clears the mark, so the check after the second Build sees only images added for the
  // two sprites.
  EXPECT_TRUE(pages.TakeDirtyRows(0)) << "the icons went in with an empty screen";
  Sprite(anchor, "Moneda", {0, 0}, {64, 64});
  Sprite(anchor, "BotonPrimario", {0, 100}, {300, 64}).SpriteType(UISprite::Type::Sliced);
  const MeshBuilder& mesh = Build();
  // One quad for the coin and nine for the sliced button, 60 indices together.
  EXPECT_EQ(mesh.Indices().size(), 6u + 9u * 6u);
  EXPECT_FALSE(pages.TakeDirtyRows(0)) << "drawn from what was rasterised at the start";
}

TEST_F(FrameBuilderTest, MissingSpritesAndAtlasesDrawNothingAndSayItOnce) {
  LogCapture log;
  Sprite(anchor, "NoSuchSprite", {0, 0}, {100, 100});
  Sprite(anchor, "Blanco", {0, 0}, {100, 100}, "NoSuchAtlas");
  EXPECT_TRUE(Build().Indices().empty());
  // Counted after the first build, so the two builds that follow must add no error. At least two
  // are expected: one for the sprite and one for the atlas.
  const std::size_t errors = log.Count(LogLevel::Error);
  EXPECT_GE(errors, 2u);
  Build();
  Build();
  EXPECT_EQ(log.Count(LogLevel::Error), errors);
}

TEST_F(FrameBuilderTest, FullPagesStartAfreshOnTheNextFrame) {
  // A page and builder of its own, since the fixture's pages have room for both images. Two
  // 40-pixel images with their rings need 84 pixels side by side or stacked, and the page has 64.
  AtlasPages tiny(64, 1);
  FrameBuilder small(tiny, nullptr);
  Sprite(anchor, "Circulo", {-100, 0}, {40, 40});
  Sprite(anchor, "Anillo", {100, 0}, {40, 40});
  world.Frame();
  small.Build(world.Ui().DrawList(), 1280, 720);
  EXPECT_EQ(small.Mesh().Indices().size(), 6u) << "the second image finds no room";
  const std::uint64_t generation = tiny.Generation();
  // The same draw list again, without a world frame between: the builder itself clears the full
  // page. The generation rises by one and again one image fits.
  small.Build(world.Ui().DrawList(), 1280, 720);
  EXPECT_EQ(tiny.Generation(), generation + 1);
  ASSERT_EQ(small.Mesh().Indices().size(), 6u) << "drawn again from the fresh page";
  EXPECT_EQ(tiny.PageCount(), 1);
}

}  // namespace
}  // namespace platform::testing
