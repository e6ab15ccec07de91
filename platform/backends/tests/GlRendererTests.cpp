#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/backends/FontLibrary.h"
#include "platform/backends/GlRenderer.h"
#include "platform/backends/Window.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace platform::testing {
namespace {

struct Rgb {
  int r;
  int g;
  int b;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kBackground{18, 28, 41};

bool Near(const Rgb& a, const Rgb& b, int tolerance = 4) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// One window for the whole run, kept open to the end: closing it makes Mesa unload its driver,
// after which the leak checker can no longer name the driver's own leaks to suppress them.
Window* SharedWindow(std::string& error) {
  static std::string openError;
  static Window* window = Window::Open({"Brivantix renderer test", 1280, 720}, openError).release();
  error = openError;
  return window;
}

// A real window (under Xvfb in CI) with the renderer drawing the test world's interface.
class GlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY; run under xvfb-run";
    std::string error;
    window = SharedWindow(error);
    ASSERT_TRUE(window) << error;
    renderer = &static_cast<GlRenderer&>(
        world.GetEngine().AddSystem(std::make_unique<GlRenderer>(*window, world.Ui())));
  }

  UISprite& Sprite(GameObject& parent, std::string name, Vector2 at, Vector2 size,
                   Color tint = Color::White()) {
    GameObject& object = parent.CreateChild(name);
    object.GetTransform().LocalPosition({at.x, at.y, 0});
    auto& sprite = object.AddComponent<UISprite>();
    sprite.AtlasName("Common");
    sprite.SpriteName(std::move(name));
    sprite.Size(size.x, size.y);
    sprite.Tint(tint);
    return sprite;
  }
  GameObject& Panel(std::string name, float alpha = 1.0f) {
    GameObject& object = anchor.CreateChild(std::move(name));
    object.AddComponent<UIPanel>().Alpha(alpha);
    return object;
  }

  void Draw() {
    world.Frames(3);
    width = window->DrawableWidth();
    height = window->DrawableHeight();
    pixels = window->ReadPixels();
  }
  // What was drawn at a canvas point.
  Rgb At(Vector2 canvas) const {
    const float scale = std::min(static_cast<float>(width) / UIRoot::kCanvasWidth,
                                 static_cast<float>(height) / UIRoot::kCanvasHeight);
    const float left = (static_cast<float>(width) - UIRoot::kCanvasWidth * scale) * 0.5f;
    const float bottom = (static_cast<float>(height) - UIRoot::kCanvasHeight * scale) * 0.5f;
    const int x = static_cast<int>(left + (canvas.x + UIRoot::kCanvasWidth * 0.5f) * scale);
    const int y = static_cast<int>(bottom + (canvas.y + UIRoot::kCanvasHeight * 0.5f) * scale);
    const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    return {pixels.at(at), pixels.at(at + 1), pixels.at(at + 2)};
  }

  Window* window = nullptr;
  TestWorld world;
  GameObject& anchor = UIRoot::Create("UI Root");
  GlRenderer* renderer = nullptr;
  std::vector<unsigned char> pixels;
  int width = 0;
  int height = 0;
};

TEST_F(GlRendererTest, DrawsTheScreenWithTintsFillsClipsAndFades) {
  Sprite(anchor, "Blanco", {-320, 0}, {640, 720}, Color::Red());
  Sprite(anchor, "Blanco", {-500, -250}, {100, 100}, Color(1, 1, 1, 0.5f));
  Sprite(anchor, "Circulo", {-200, 200}, {160, 160}, Color::Blue());

  UISprite& bar = Sprite(anchor, "Blanco", {320, 100}, {200, 40}, Color::Green());
  bar.SpriteType(UISprite::Type::Filled);
  bar.FillAmount(0.5f);

  GameObject& clipped = Panel("clipped");
  clipped.GetComponent<UIPanel>()->Clip({320, -50}, {100, 40});
  Sprite(clipped, "Blanco", {320, -50}, {300, 40}, Color::Yellow());
  Sprite(clipped, "Blanco", {520, -50}, {60, 40}, Color::Yellow());

  Sprite(Panel("faded", 0.0f), "Blanco", {320, -150}, {100, 40});
  Sprite(Panel("half", 0.5f), "Blanco", {500, -150}, {100, 40});

  // A quarter turn anticlockwise puts the filled left half at the bottom.
  UISprite& turned = Sprite(anchor, "Blanco", {320, -260}, {200, 20}, Color(1, 0, 1));
  turned.SpriteType(UISprite::Type::Filled);
  turned.FillAmount(0.5f);
  turned.GetGameObject().GetTransform().LocalEulerAngles({0, 0, 90});
  Draw();

  struct Expect {
    const char* what;
    Vector2 at;
    Rgb color;
  };
  const Expect expectations[] = {
      {"the red half", {-600, 300}, {255, 0, 0}},
      {"half-transparent white over red", {-500, -250}, {255, 128, 128}},
      {"the blue circle", {-200, 200}, {0, 0, 255}},
      {"red around the circle, inside its box", {-200 + 75, 200 + 75}, {255, 0, 0}},
      {"the background on the right half", {600, 300}, kBackground},
      {"the filled half of the bar", {270, 100}, {0, 255, 0}},
      {"the empty half of the bar", {370, 100}, kBackground},
      {"the clipped sprite inside its clip", {320, -50}, {255, 255, 0}},
      {"the clipped sprite beyond its clip", {420, -50}, kBackground},
      {"the sprite wholly outside the clip", {520, -50}, kBackground},
      {"the faded-out panel", {320, -150}, kBackground},
      {"the half-faded panel", {500, -150}, {136, 141, 148}},
      {"the turned bar's filled half", {324, -310}, {255, 0, 255}},
      {"the turned bar's empty half", {316, -210}, kBackground},
      {"where the bar would lie unturned", {400, -260}, kBackground},
  };
  for (const Expect& e : expectations) {
    EXPECT_TRUE(Near(At(e.at), e.color)) << e.what << ": " << At(e.at) << " instead of " << e.color;
  }
  EXPECT_LE(renderer->LastFrame().drawCalls, 3) << "before the clip, the clip, after it";
}

TEST_F(GlRendererTest, LabelsPrintWhiteTextWhereTheyAreLaidOut) {
  if (!FontLibrary::Load()) GTEST_SKIP() << "DejaVu Sans is not installed";
  GameObject& object = anchor.CreateChild("title");
  object.GetTransform().LocalPosition({0, 100, 0});
  auto& label = object.AddComponent<UILabel>();
  label.FontSize(48);
  label.Text("BRIVANTIX İŞĞ");
  Draw();

  ASSERT_NE(dynamic_cast<const FontTextMeasurer*>(&TextMeasurer::Active()), nullptr);
  const CanvasRect rect = label.Layout().rect;
  int white = 0;
  for (float x = rect.xMin; x < rect.xMax; x += 1.0f) {
    for (float y = rect.yMin; y < rect.yMax; y += 1.0f) white += Near(At({x, y}), {255, 255, 255}, 8) ? 1 : 0;
  }
  EXPECT_GT(white, 1500) << "solid strokes of 13 capitals";
  // Nothing spills out of the laid-out rectangle.
  for (float x = rect.xMin - 20; x < rect.xMax + 20; x += 1.0f) {
    EXPECT_TRUE(Near(At({x, rect.yMax + 4}), kBackground)) << x;
    EXPECT_TRUE(Near(At({x, rect.yMin - 4}), kBackground)) << x;
  }
  for (float y = rect.yMin; y < rect.yMax; y += 1.0f) {
    EXPECT_TRUE(Near(At({rect.xMin - 4, y}), kBackground)) << y;
    EXPECT_TRUE(Near(At({rect.xMax + 4, y}), kBackground)) << y;
  }
}

TEST_F(GlRendererTest, TheRealMeasurerLivesAsLongAsItsRenderer) {
  if (!FontLibrary::Load()) GTEST_SKIP() << "DejaVu Sans is not installed";
  const TextMeasurer* first = &TextMeasurer::Active();
  ASSERT_NE(dynamic_cast<const FontTextMeasurer*>(first), nullptr);
  {
    GlRenderer second(*window, world.Ui());
    EXPECT_NE(&TextMeasurer::Active(), first);
  }
  EXPECT_EQ(&TextMeasurer::Active(), first) << "the one it replaced comes back";
}

}  // namespace
}  // namespace platform::testing
